#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// Documents that are not valid UTF-8 are held byte for byte as Windows-1252.
QString DecodeWindows1252(QByteArrayView bytes);
/// ok is cleared when a character has no Windows-1252 byte (it is left out).
QByteArray EncodeWindows1252(const QString& text, bool* ok = nullptr);
