#pragma once

#include "transfer/TransferProfile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

/// What goes down the line for a document: the profile's leader, every line of the text as a
/// block ending in the profile's end of block (whatever the document's own line ends), and the
/// trailer. The block starts are kept so that a sender can count blocks and pause after each.
struct TapeFraming {
    QByteArray bytes;
    /// Offsets in bytes where each block of the text ends (one past its end of block).
    std::vector<qint64> blockEnds;
    /// Where the text's first block starts (after the leader) and where the trailer starts.
    qint64 textStart = 0;
    qint64 trailerStart = 0;

    static TapeFraming frame(QByteArrayView text, const TransferProfile& profile);
    /// The block that holds the given byte offset, counted from 0 (blocks of the leader count
    /// as -1, of the trailer as blockEnds.size()).
    int blockAt(qint64 offset) const;
};
