#pragma once

#include "transfer/TransferProfile.h"

#include <QString>
#include <QStringList>

/// Every setting of a transfer profile by one name: the settings store keeps each under its
/// name, the command line takes each as "--name VALUE", the profile page lists them all.
class ProfileFields {
public:
    struct Field {
        const char* key;   ///< "baud", "data-bits", ...
        const char* label; ///< what the profile page shows beside it
        const char* hint;  ///< the values it takes
    };
    static const QList<Field>& fields();
    static bool isKey(const QString& key);
    static QString value(const TransferProfile& profile, const QString& key);
    /// Sets one setting from its text; false with a reason when the text is not a value of it.
    static bool setValue(TransferProfile& profile, const QString& key, const QString& text,
                         QString* error);
};
