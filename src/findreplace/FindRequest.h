#pragma once

#include <QString>

/// What one search looks for: the text and the two options of the dialog that asks.
struct FindRequest {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
};
