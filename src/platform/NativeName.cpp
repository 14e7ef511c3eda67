/*
 * Converts names between bytes and text so that bytes which are not UTF-8 survive, each as one
 * escape code unit. decode finds such bytes with sequenceLength, and encode, shown and
 * hasEscapedBytes recognise the escapes with isEscapeAt, so both sides must agree on the range
 * U+DC80 to U+DCFF. fromShown rebuilds escapes from typed text and passes them through encode and
 * decode. resolved starts from text in which Qt already lost the byte and searches the folders for
 * it.
 */
#include "platform/NativeName.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

// The byte is added to this: 0xFF becomes U+DCFF. Bytes below 0x80 are plain ASCII and are not
// escaped, so the escapes start at U+DC80.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence starting at p (at least one byte, 0x80 or more),
// 0 when there is none: no overlong form, no surrogate, nothing beyond U+10FFFF.
int sequenceLength(const uchar* p, qsizetype left) {
    const uchar b = p[0];
    int length = 0;
    // Bounds of the second byte. The cases below narrow them: after E0 or F0 a lower second byte
    // would be an overlong form, after ED a higher one would be a surrogate, and after F4 a higher
    // one would pass U+10FFFF.
    uchar lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            lo = 0xA0;
        else if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F;
    }
    // The length is compared with what is left before p[1] is read, so a sequence cut off at the
    // end of the name is not read past. Length 0 covers stray continuation bytes and the lead
    // bytes C0, C1 and F5 to FF.
    if (length == 0 || left < length || p[1] < lo || p[1] > hi)
        return 0;
    for (int k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return length;
}

// The escape at index i of name: a code point of U+DC80..U+DCFF that is not the second half
// of a surrogate pair.
bool isEscapeAt(QStringView name, qsizetype i) {
    // The look at the previous unit keeps real characters whole: U+10080 is stored as D800 DC80,
    // and its second half must not be taken for the byte 0x80.
    const char16_t c = name[i].unicode();
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF &&
           !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()));
}

} // namespace

// Valid stretches are converted in one piece, and only a bad byte ends a run. For the bytes 61 FF
// 62, "a" is flushed at i = 1, U+DCFF is appended, run becomes 2, and "b" follows as the tail.
QString NativeName::decode(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    QString out;
    qsizetype run = 0; // start of the bytes not yet decoded
    for (qsizetype i = 0; i < size;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        if (const int length = sequenceLength(p + i, size - i)) {
            i += length;
            continue;
        }
        out += QString::fromUtf8(bytes.sliced(run, i - run));
        out += QChar(char16_t(kEscapeBase + p[i]));
        run = ++i;
    }
    // An escape moves run to at least 1, even when it is the first byte, so 0 means that there was
    // none.
    if (run == 0)
        return QString::fromUtf8(bytes);
    out += QString::fromUtf8(bytes.sliced(run));
    return out;
}

// Mirrors decode: text between escapes goes through toUtf8, and each escape gives back its single
// byte. toUtf8 must not see an escape, since a lone surrogate has no UTF-8 form.
QByteArray NativeName::encode(QStringView name) {
    QByteArray out;
    qsizetype run = 0; // start of the characters not yet encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapeAt(name, i))
            continue;
        out += name.sliced(run, i - run).toUtf8();
        out += char(name[i].unicode() - kEscapeBase);
        run = i + 1;
    }
    if (run == 0)
        return name.toUtf8();
    out += name.sliced(run).toUtf8();
    return out;
}

QStringList NativeName::arguments(int argc, const char* const* argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i)
        out << decode(QByteArrayView(argv[i]));
    return out;
}

bool NativeName::hasEscapedBytes(QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapeAt(name, i))
            return true;
    return false;
}

QString NativeName::shown(QStringView name) {
    if (!hasEscapedBytes(name))
        return name.toString();
    QString out;
    out.reserve(name.size() + 8);
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The number has two digits in each case, as an escaped byte is 0x80 or more.
        if (isEscapeAt(name, i))
            out += QStringLiteral("\\x") +
                   QString::number(name[i].unicode() - kEscapeBase, 16).toUpper();
        else
            out += name[i];
    }
    return out;
}

QString NativeName::fromShown(QStringView text) {
    const auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'0' && u <= u'9'   ? int(u - u'0')
               : u >= u'a' && u <= u'f' ? int(u - u'a' + 10)
               : u >= u'A' && u <= u'F' ? int(u - u'A' + 10)
                                        : -1;
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The first digit must be 8 or more because smaller bytes are never escaped: "\x41" stays
        // as the four characters typed. For "\xFF" the sum is 15 * 16 + 15 = 255, which gives
        // U+DCFF.
        const bool escape = text[i] == u'\\' && i + 3 < text.size() && text[i + 1] == u'x' &&
                            hex(text[i + 2]) >= 8 && hex(text[i + 3]) >= 0;
        if (escape) {
            out += QChar(char16_t(kEscapeBase + hex(text[i + 2]) * 16 + hex(text[i + 3])));
            i += 3;
        } else {
            out += text[i];
        }
    }
    // Bytes given one by one that form UTF-8 are that character, as the system reads them.
    return decode(encode(out));
}

QString NativeName::resolved(const QString& path) {
#ifdef Q_OS_UNIX
    const QChar lost(QChar::ReplacementCharacter);
    if (!path.startsWith(u'/') || !path.contains(lost))
        return path;
    struct stat st {};
    // lstat, so that a link whose target is gone still counts as a name that exists.
    if (::lstat(encode(path).constData(), &st) == 0)
        return path;
    // The path found so far, with lost bytes restored; later parts are looked up beneath it. While
    // it is empty the folder is the root.
    QString done;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString next = done + u'/' + part;
        if (!part.contains(lost) || ::lstat(encode(next).constData(), &st) == 0) {
            done = next;
            continue;
        }
        // The one entry of the folder that Qt reads as this part.
        DIR* dir = ::opendir(done.isEmpty() ? "/" : encode(done).constData());
        if (!dir)
            return path;
        QString found;
        int matches = 0;
        while (const dirent* e = ::readdir(dir)) {
            if (QString::fromUtf8(e->d_name) == part) {
                found = decode(QByteArrayView(e->d_name));
                ++matches;
            }
        }
        ::closedir(dir);
        // Two entries, such as "a" followed by FE and "a" followed by FF, can read alike once the
        // byte is lost. Picking one could open the wrong file, so the path is given back
        // unchanged.
        if (matches != 1)
            return path;
        done += u'/' + found;
    }
    return done.isEmpty() ? path : done;
#else
    return path;
#endif
}
