/*
 * Gives each setting of a TransferProfile a text key, so that a profile can be shown and edited as
 * strings. fields() lists the keys with a label and a hint, value() turns a setting into text, and
 * setValue() parses, checks and stores it. The three are tied together only by the spelling of the
 * keys: a new setting needs an entry in fields() and a branch in each of the other two. The
 * parsing helpers write their output only when they accept the text.
 */
#include "transfer/ProfileFields.h"

namespace {

using P = TransferProfile;

// Writes one fixed spelling for each state, and flagFrom() accepts both, so a flag survives the
// trip to text and back.
QString flagText(bool b) {
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

// The return value says whether the text was a flag at all; the flag itself goes to out. " Off "
// returns true with out set to false, while "maybe" returns false and leaves out alone.
bool flagFrom(const QString& t, bool& out) {
    const QString s = t.trimmed().toLower();
    if (s == QLatin1String("yes") || s == QLatin1String("1") || s == QLatin1String("on") ||
        s == QLatin1String("true")) {
        out = true;
        return true;
    }
    if (s == QLatin1String("no") || s == QLatin1String("0") || s == QLatin1String("off") ||
        s == QLatin1String("false")) {
        out = false;
        return true;
    }
    return false;
}

// Both bounds are included: with 110 as low, "110" is taken and "109" refused. Empty text fails in
// toInt(), and so does a number too large for an int.
bool numberFrom(const QString& t, int low, int high, int& out) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    out = n;
    return true;
}

/// A character setting: a number (17, 0x11) or one character.
bool characterFrom(const QString& t, char& out) {
    const QString s = t.trimmed();
    bool ok = false;
    // Base 0 follows the C prefixes, so "17", "0x11" and "021" all give 17.
    const int n = s.toInt(&ok, 0);
    // The number is tried first, so a single digit is a code and not a character: "7" gives byte
    // 7, and the digit itself has to be written as 0x37.
    if (ok && n >= 0 && n < 256) {
        out = char(n);
        return true;
    }
    // Reached by text that is not a code from 0 to 255, such as "%", which gives 0x25. Only ASCII
    // is taken, since a wider character has no single agreed byte; higher bytes can be given as
    // numbers. A lone space is trimmed away above and has to be written as 32.
    if (s.size() == 1 && s.at(0).unicode() < 128) {
        out = char(s.at(0).unicode());
        return true;
    }
    return false;
}

// Byte 17 becomes "0x11", which characterFrom() reads back through its prefix. The uchar step
// keeps bytes above 127 at two digits.
QString characterText(char c) {
    return QStringLiteral("0x%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0'));
}

} // namespace

const QList<ProfileFields::Field>& ProfileFields::fields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The hints are plain text that setValue() quotes in its errors; the limits themselves
    // stand in setValue(), so a changed range has to be changed in both places.
    static const QList<Field> list{
        {"port", "Port", "the serial device, for example /dev/ttyUSB0"},
        {"baud", "Baud rate", "110 to 4000000"},
        {"data-bits", "Data bits", "5, 6, 7 or 8"},
        {"parity", "Parity", "none, even, odd, mark or space"},
        {"stop-bits", "Stop bits", "1, 1.5 or 2"},
        {"flow", "Flow control", "none, xonxoff, rtscts or both"},
        {"xon", "XON character", "a number, 0x11 at first"},
        {"xoff", "XOFF character", "a number, 0x13 at first"},
        {"leader-eob", "Leader: end of block first", "yes or no"},
        {"leader-nuls", "Leader: NULs", "0 to 10000"},
        {"leader-percent", "Leader: %", "yes or no (not when the text starts with %)"},
        {"trailer-percent", "Trailer: %", "yes or no (not when the text ends with %)"},
        {"trailer-nuls", "Trailer: NULs", "0 to 10000"},
        {"eob", "End of block sent", "lf, crlf, lfcrcr or cr"},
        {"block-delay", "Delay after each block (ms)", "0 to 10000"},
        {"send-timeout", "Send timeout (s)", "longest wait for XON or CTS, 0 for none"},
        {"wait-xon", "Wait for XON before the first byte", "yes or no"},
        {"pending", "Bytes handed to the system at most", "1 to 4096, 16 at first"},
        {"start-trigger", "Receive: start trigger", "text that starts the program, or empty"},
        {"end-trigger", "Receive: end trigger", "text that ends it, % at first"},
        {"receive-timeout", "Receive: wait for the first byte (s)", "0 for no limit"},
        {"idle-timeout", "Receive: silence that ends it (s)", "10 at first"},
        {"drop-nul", "Receive: drop NULs", "yes or no"},
        {"drop-control", "Receive: drop other characters below 32", "yes or no"},
        {"name-from-text", "Receive: name from O, : or <name>", "yes or no"},
        {"split", "Receive: one file per program", "yes or no"},
        {"out", "Receive: folder", "where received programs are saved"},
        {"ext", "Receive: extension", "tap at first"},
    };
    return list;
}

// The match is exact and case matters: "baud" is a key, "Baud" is not.
bool ProfileFields::isKey(const QString& key) {
    for (const Field& f : fields())
        if (key == QLatin1String(f.key))
            return true;
    return false;
}

// An unknown key gives an empty string, which looks the same as a text setting that is empty, such
// as a start trigger. isKey() tells the two apart.
QString ProfileFields::value(const TransferProfile& p, const QString& key) {
    if (key == QLatin1String("port"))
        return p.port;
    if (key == QLatin1String("baud"))
        return QString::number(p.baud);
    if (key == QLatin1String("data-bits"))
        return QString::number(p.dataBits);
    // Settings with a fixed set of choices use the names from TransferProfile, whose matching
    // parsers read them again in setValue().
    if (key == QLatin1String("parity"))
        return P::parityName(p.parity);
    if (key == QLatin1String("stop-bits"))
        return P::stopBitsName(p.stopBits);
    if (key == QLatin1String("flow"))
        return P::flowName(p.flow);
    // Shown as a code rather than as the character, because flow-control bytes are usually not
    // printable.
    if (key == QLatin1String("xon"))
        return characterText(p.xon);
    if (key == QLatin1String("xoff"))
        return characterText(p.xoff);
    if (key == QLatin1String("leader-eob"))
        return flagText(p.leaderEndOfBlock);
    if (key == QLatin1String("leader-nuls"))
        return QString::number(p.leaderNuls);
    if (key == QLatin1String("leader-percent"))
        return flagText(p.leaderPercent);
    if (key == QLatin1String("trailer-percent"))
        return flagText(p.trailerPercent);
    if (key == QLatin1String("trailer-nuls"))
        return QString::number(p.trailerNuls);
    if (key == QLatin1String("eob"))
        return P::endOfBlockName(p.endOfBlock);
    if (key == QLatin1String("block-delay"))
        return QString::number(p.blockDelayMs);
    if (key == QLatin1String("send-timeout"))
        return QString::number(p.sendTimeoutS);
    if (key == QLatin1String("wait-xon"))
        return flagText(p.waitForXon);
    if (key == QLatin1String("pending"))
        return QString::number(p.pendingLimit);
    if (key == QLatin1String("start-trigger"))
        return p.startTrigger;
    if (key == QLatin1String("end-trigger"))
        return p.endTrigger;
    if (key == QLatin1String("receive-timeout"))
        return QString::number(p.receiveTimeoutS);
    if (key == QLatin1String("idle-timeout"))
        return QString::number(p.idleTimeoutS);
    if (key == QLatin1String("drop-nul"))
        return flagText(p.dropNul);
    if (key == QLatin1String("drop-control"))
        return flagText(p.dropControl);
    if (key == QLatin1String("name-from-text"))
        return flagText(p.nameFromText);
    if (key == QLatin1String("split"))
        return flagText(p.splitPrograms);
    if (key == QLatin1String("out"))
        return p.folder;
    if (key == QLatin1String("ext"))
        return p.extension;
    return {};
}

// Returns whether the text was accepted. error may be null and is written only on a refusal, so a
// caller has to go by the return value and not by an error text left from an earlier call.
bool ProfileFields::setValue(TransferProfile& p, const QString& key, const QString& text,
                             QString* error) {
    bool ok = false;
    if (key == QLatin1String("port")) {
        // Stored exactly as given, with no check: whether such a device exists shows only when the
        // port is opened.
        p.port = text;
        ok = true;
    } else if (key == QLatin1String("baud")) {
        // numberFrom() writes straight into the profile, but only once the number is in range, so
        // "50" is refused and the old rate stays.
        ok = numberFrom(text, 110, 4000000, p.baud);
    } else if (key == QLatin1String("data-bits")) {
        ok = numberFrom(text, 5, 8, p.dataBits);
    } else if (key == QLatin1String("parity")) {
        // Names are trimmed before the profile's own parser sees them, so blanks around a typed
        // name do no harm.
        ok = P::parityFromName(text.trimmed(), p.parity);
    } else if (key == QLatin1String("stop-bits")) {
        ok = P::stopBitsFromName(text.trimmed(), p.stopBits);
    } else if (key == QLatin1String("flow")) {
        ok = P::flowFromName(text.trimmed(), p.flow);
    } else if (key == QLatin1String("xon")) {
        // Takes a code or a character, so "0x11" and "17" set the same byte.
        ok = characterFrom(text, p.xon);
    } else if (key == QLatin1String("xoff")) {
        ok = characterFrom(text, p.xoff);
    } else if (key == QLatin1String("leader-eob")) {
        ok = flagFrom(text, p.leaderEndOfBlock);
    } else if (key == QLatin1String("leader-nuls")) {
        ok = numberFrom(text, 0, 10000, p.leaderNuls);
    } else if (key == QLatin1String("leader-percent")) {
        ok = flagFrom(text, p.leaderPercent);
    } else if (key == QLatin1String("trailer-percent")) {
        ok = flagFrom(text, p.trailerPercent);
    } else if (key == QLatin1String("trailer-nuls")) {
        ok = numberFrom(text, 0, 10000, p.trailerNuls);
    } else if (key == QLatin1String("eob")) {
        ok = P::endOfBlockFromName(text.trimmed(), p.endOfBlock);
    } else if (key == QLatin1String("block-delay")) {
        ok = numberFrom(text, 0, 10000, p.blockDelayMs);
    } else if (key == QLatin1String("send-timeout")) {
        // The setting is in seconds, so the upper limit of 86400 is one day; 0 stands for no
        // limit, as the hint in fields() says.
        ok = numberFrom(text, 0, 86400, p.sendTimeoutS);
    } else if (key == QLatin1String("wait-xon")) {
        ok = flagFrom(text, p.waitForXon);
    } else if (key == QLatin1String("pending")) {
        // The lower bound is 1 and not 0, since a limit of no bytes would leave nothing that may
        // be handed over.
        ok = numberFrom(text, 1, 4096, p.pendingLimit);
    } else if (key == QLatin1String("start-trigger")) {
        // The triggers are not trimmed, unlike most other settings, because blanks can be part of
        // the text to look for. Empty text is accepted too.
        p.startTrigger = text;
        ok = true;
    } else if (key == QLatin1String("end-trigger")) {
        p.endTrigger = text;
        ok = true;
    } else if (key == QLatin1String("receive-timeout")) {
        ok = numberFrom(text, 0, 86400, p.receiveTimeoutS);
    } else if (key == QLatin1String("idle-timeout")) {
        ok = numberFrom(text, 0, 86400, p.idleTimeoutS);
    } else if (key == QLatin1String("drop-nul")) {
        ok = flagFrom(text, p.dropNul);
    } else if (key == QLatin1String("drop-control")) {
        ok = flagFrom(text, p.dropControl);
    } else if (key == QLatin1String("name-from-text")) {
        ok = flagFrom(text, p.nameFromText);
    } else if (key == QLatin1String("split")) {
        ok = flagFrom(text, p.splitPrograms);
    } else if (key == QLatin1String("out")) {
        p.folder = text;
        ok = true;
    } else if (key == QLatin1String("ext")) {
        p.extension = text.trimmed();
        ok = !p.extension.contains(QLatin1Char('/'));
    } else {
        // An unknown key has no hint to quote, so it gets its own message and leaves before the
        // lookup below.
        if (error)
            *error = QStringLiteral("no setting '%1'").arg(key);
        return false;
    }
    // Setting baud to "50" gives "'50' is not a value of baud (110 to 4000000)". The three texts
    // go into one arg() call, which fills all the places in a single pass, so a "%2" typed by the
    // user is not taken for a place marker.
    if (!ok && error) {
        for (const Field& f : fields())
            if (key == QLatin1String(f.key))
                *error = QStringLiteral("'%1' is not a value of %2 (%3)")
                             .arg(text, key, QLatin1String(f.hint));
    }
    return ok;
}
