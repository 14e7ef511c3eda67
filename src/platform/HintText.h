#pragma once

#include <QString>

/// A hint has the form "tooltip|status line text".
namespace HintText {

/// The tooltip's part: the text before the first "|", else the whole hint.
QString shortPart(const QString& hint);
/// The status line's part: the text after the first "|", else the whole hint.
QString longPart(const QString& hint);

} // namespace HintText
