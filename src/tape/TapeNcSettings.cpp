#include "tape/TapeNcSettings.h"

#include "settings/SettingsStore.h"
#include "tape/TapeRenumber.h"

#include <QtGlobal>

TapeNcSettings TapeNcSettings::read(const SettingsStore& s) {
    const QString section = QString::fromLatin1(kSection);
    TapeNcSettings t;
    t.start = qBound(0, s.ReadNumber(section, QStringLiteral("RenumberStart"), t.start),
                     TapeRenumber::kMaxNumber);
    t.step = qBound(1, s.ReadNumber(section, QStringLiteral("RenumberStep"), t.step),
                    TapeRenumber::kMaxNumber);
    t.digits = qBound(0, s.ReadNumber(section, QStringLiteral("RenumberDigits"), t.digits), 9);
    t.onlyNumbered = s.ReadNumber(section, QStringLiteral("RenumberOnlyNumbered"), 0) != 0;
    t.numberComments = s.ReadNumber(section, QStringLiteral("RenumberComments"), 0) != 0;
    t.numberEmpty = s.ReadNumber(section, QStringLiteral("RenumberEmpty"), 0) != 0;
    t.numberAssignments = s.ReadNumber(section, QStringLiteral("RenumberAssignments"), 0) != 0;
    t.numberPrograms = s.ReadNumber(section, QStringLiteral("RenumberPrograms"), 0) != 0;
    t.wrapNumbers = s.ReadNumber(section, QStringLiteral("WrapNumbers"), 0) != 0;
    return t;
}

void TapeNcSettings::write(SettingsStore& s) const {
    const QString section = QString::fromLatin1(kSection);
    s.beginBatch();
    s.WriteNumber(section, QStringLiteral("RenumberStart"), start);
    s.WriteNumber(section, QStringLiteral("RenumberStep"), step);
    s.WriteNumber(section, QStringLiteral("RenumberDigits"), digits);
    s.WriteFlag(section, QStringLiteral("RenumberOnlyNumbered"), onlyNumbered);
    s.WriteFlag(section, QStringLiteral("RenumberComments"), numberComments);
    s.WriteFlag(section, QStringLiteral("RenumberEmpty"), numberEmpty);
    s.WriteFlag(section, QStringLiteral("RenumberAssignments"), numberAssignments);
    s.WriteFlag(section, QStringLiteral("RenumberPrograms"), numberPrograms);
    s.WriteFlag(section, QStringLiteral("WrapNumbers"), wrapNumbers);
    s.endBatch();
}
