/*
 * Turns a machine's line settings into figures, bytes and text. Each of the four enums has one
 * table of value and name pairs, and both directions of the conversion read that table, so a name
 * that is written can be read back to the same value. The tables do not check themselves against
 * the enums.
 */
#include "transfer/TransferProfile.h"

#include <array>
#include <utility>

namespace {

// Returns an empty string for a value the table does not hold, so a new enumerator needs its own
// row and a larger array size.
template <typename E, std::size_t N>
QString nameOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value)
            return QString::fromLatin1(name);
    return {};
}

// Ignores case but not spaces or spelling: "EVEN" matches "even", "1.50" does not match "1.5". On
// failure out keeps what it held, so the caller must look at the result.
template <typename E, std::size_t N>
bool valueOf(const std::array<std::pair<E, const char*>, N>& table, const QString& name, E& out) {
    for (const auto& [v, n] : table)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            out = v;
            return true;
        }
    return false;
}

using P = TransferProfile;
constexpr std::array<std::pair<P::Parity, const char*>, 5> kParity{{{P::Parity::None, "none"},
                                                                    {P::Parity::Even, "even"},
                                                                    {P::Parity::Odd, "odd"},
                                                                    {P::Parity::Mark, "mark"},
                                                                    {P::Parity::Space, "space"}}};
constexpr std::array<std::pair<P::StopBits, const char*>, 3> kStop{
    {{P::StopBits::One, "1"}, {P::StopBits::OneAndHalf, "1.5"}, {P::StopBits::Two, "2"}}};
constexpr std::array<std::pair<P::Flow, const char*>, 4> kFlow{{{P::Flow::None, "none"},
                                                                {P::Flow::XonXoff, "xonxoff"},
                                                                {P::Flow::RtsCts, "rtscts"},
                                                                {P::Flow::Both, "both"}}};
constexpr std::array<std::pair<P::EndOfBlock, const char*>, 4> kEob{
    {{P::EndOfBlock::Lf, "lf"},
     {P::EndOfBlock::CrLf, "crlf"},
     {P::EndOfBlock::LfCrCr, "lfcrcr"},
     {P::EndOfBlock::Cr, "cr"}}};

} // namespace

double TransferProfile::bitsPerCharacter() const {
    // 8 data bits, no parity and one stop bit give 1 + 8 + 0 + 1 = 10 bits, so 9600 baud carries
    // 960 characters a second; 7 bits, even parity and two stop bits give 11.
    const double stop = stopBits == StopBits::One ? 1.0 : stopBits == StopBits::Two ? 2.0 : 1.5;
    return 1.0 + dataBits + (parity == Parity::None ? 0 : 1) + stop;
}

QByteArray TransferProfile::endOfBlockBytes() const {
    switch (endOfBlock) {
    case EndOfBlock::Lf:
        return QByteArray("\n");
    case EndOfBlock::CrLf:
        return QByteArray("\r\n");
    case EndOfBlock::LfCrCr:
        return QByteArray("\n\r\r");
    case EndOfBlock::Cr:
        return QByteArray("\r");
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return QByteArray("\n");
}

QString TransferProfile::parityName(Parity p) {
    return nameOf(kParity, p);
}
QString TransferProfile::stopBitsName(StopBits s) {
    return nameOf(kStop, s);
}
QString TransferProfile::flowName(Flow f) {
    return nameOf(kFlow, f);
}
QString TransferProfile::endOfBlockName(EndOfBlock e) {
    return nameOf(kEob, e);
}
bool TransferProfile::parityFromName(const QString& n, Parity& out) {
    return valueOf(kParity, n, out);
}
bool TransferProfile::stopBitsFromName(const QString& n, StopBits& out) {
    return valueOf(kStop, n, out);
}
bool TransferProfile::flowFromName(const QString& n, Flow& out) {
    return valueOf(kFlow, n, out);
}
bool TransferProfile::endOfBlockFromName(const QString& n, EndOfBlock& out) {
    return valueOf(kEob, n, out);
}
