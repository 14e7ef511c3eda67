#pragma once

#include <QByteArrayView>

/// The editor's positions over its UTF-8 buffer: one for each character, two for each line
/// break (CR LF, LF or CR), the way every editor command counts them.
namespace EditorPositions {

/// The positions the bytes [from, to) of the buffer take.
qint64 between(QByteArrayView buffer, qint64 from, qint64 to);
/// The byte reached from byte b by going on n positions, and past the rest of the character
/// it ends in; the buffer's end at the most.
qint64 advance(QByteArrayView buffer, qint64 b, qint64 n);

} // namespace EditorPositions
