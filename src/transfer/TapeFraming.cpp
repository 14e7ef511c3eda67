#include "transfer/TapeFraming.h"

#include <algorithm>

namespace {

/// The lines of a text without their line ends: CR LF, LF, CR and LF CR CR each end one line
/// (LF CR CR being how EIA tapes punched back end their blocks). A last line without an end
/// is a line too; an empty text has none.
template <typename F> void forEachLine(QByteArrayView text, F&& take) {
    const char* p = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = p[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        take(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            i += 2;
        else if (c == '\n' && i + 2 < n && p[i + 1] == '\r' && p[i + 2] == '\r')
            i += 3;
        else
            ++i;
        start = i;
    }
    if (start < n)
        take(text.sliced(start));
}

bool isBlank(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool isPercentLine(QByteArrayView line) {
    const QByteArrayView t = line.trimmed();
    return !t.isEmpty() && t.front() == '%';
}

} // namespace

TapeFraming TapeFraming::frame(QByteArrayView text, const TransferProfile& profile) {
    TapeFraming f;
    const QByteArray eob = profile.endOfBlockBytes();
    std::vector<QByteArrayView> lines;
    forEachLine(text, [&](QByteArrayView line) { lines.push_back(line); });
    // The tape's own "%" stands in for the leader's and the trailer's.
    auto firstReal =
        std::find_if(lines.begin(), lines.end(), [](QByteArrayView l) { return !isBlank(l); });
    auto lastReal =
        std::find_if(lines.rbegin(), lines.rend(), [](QByteArrayView l) { return !isBlank(l); });
    const bool startsWithPercent = firstReal != lines.end() && isPercentLine(*firstReal);
    const bool endsWithPercent =
        lastReal != lines.rend() && isPercentLine(*lastReal) && (lastReal.base() - 1) != firstReal;

    qsizetype size = text.size() + qsizetype(lines.size()) * eob.size() + profile.leaderNuls +
                     profile.trailerNuls + 4 * eob.size() + 2;
    f.bytes.reserve(size);
    if (profile.leaderEndOfBlock)
        f.bytes += eob;
    f.bytes.append(profile.leaderNuls, '\0');
    if (profile.leaderPercent && !startsWithPercent) {
        f.bytes += '%';
        f.bytes += eob;
    }
    f.textStart = f.bytes.size();
    f.blockEnds.reserve(lines.size());
    for (QByteArrayView line : lines) {
        f.bytes.append(line.data(), line.size());
        f.bytes += eob;
        f.blockEnds.push_back(f.bytes.size());
    }
    f.trailerStart = f.bytes.size();
    if (profile.trailerPercent && !endsWithPercent) {
        f.bytes += '%';
        f.bytes += eob;
    }
    f.bytes.append(profile.trailerNuls, '\0');
    return f;
}

int TapeFraming::blockAt(qint64 offset) const {
    if (offset < textStart)
        return -1;
    auto it = std::upper_bound(blockEnds.begin(), blockEnds.end(), offset);
    return int(it - blockEnds.begin());
}
