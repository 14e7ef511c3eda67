/*
 * Turns the bytes of a receive into named programs and writes them to files. split() walks the
 * lines to find the block heads and the "%" lines, cuts the bytes at the heads and names every
 * part from its own head or from the time passed in; save() then takes that list and looks for a
 * free path for each program. The line walker and headName() serve both the cutting and the
 * naming, so a block that starts a program is also one that can name it.
 */
#include "transfer/ReceivedPrograms.h"

#include "files/SafeWrite.h"
#include "platform/NativeFile.h"
#include "platform/NativeName.h"

#include <QDir>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The head of a block: the name an O, ":" or <name> word gives, after blanks and a
/// sequence number; empty when the block gives none.
QString headName(QByteArrayView line) {
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    skipBlanks();
    if (i < line.size() && (line[i] == 'O' || line[i] == 'o' || line[i] == ':')) {
        ++i;
        skipBlanks();
        const qsizetype from = i;
        while (i < line.size() && isDigit(line[i]))
            ++i;
        if (i == from)
            return {};
        // toInt() also gives 0 for a number too large for an int, so O9999999999 names nothing,
        // just as O0000 does. The name is built from the digits as they came: O0012 stays "O0012".
        const QByteArrayView digits = line.sliced(from, i - from);
        if (digits.toInt() == 0) // O0 is not a program number
            return {};
        return QStringLiteral("O") + QString::fromLatin1(digits);
    }
    if (i < line.size() && line[i] == '<') {
        const qsizetype close = line.indexOf('>', i);
        if (close < 0)
            return {};
        QString name = QString::fromLatin1(line.sliced(i + 1, close - i - 1)).trimmed();
        // The replacement leaves no path separator in the name, and the leading dots go after it:
        // "<../A B>" becomes ".._A_B" and then "_A_B". "<..>" ends up empty and so counts as no
        // head.
        for (QChar& c : name)
            if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
                  c == QLatin1Char('.')))
                c = QLatin1Char('_');
        while (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
        return name;
    }
    return {};
}

// Calls take with a line, its offset and the offset where the next one begins. Up to three
// line-end characters in a row count as one end, which covers CR LF and LF CR CR. Blank lines are
// therefore swallowed or passed on as empty ones; both callers here ignore empty lines.
template <typename F> void forEachLine(QByteArrayView text, F&& take) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        qsizetype next = end;
        while (next < text.size() && (text[next] == '\n' || text[next] == '\r') && next - end < 3)
            ++next;
        take(text.sliced(start, end - start), start, next);
        start = next;
    }
}

// The first line end in the text decides, so LF CR CR gives LF; a text without one gets CR LF.
QByteArray lineEndOf(QByteArrayView text) {
    const qsizetype i = text.indexOf('\n');
    const qsizetype j = text.indexOf('\r');
    if (i < 0 && j < 0)
        return QByteArray("\r\n");
    if (j >= 0 && (i < 0 || j < i))
        return j + 1 < text.size() && text[j + 1] == '\n' ? QByteArray("\r\n") : QByteArray("\r");
    return QByteArray("\n");
}

} // namespace

QString ReceivedPrograms::nameFromText(QByteArrayView text) {
    QString name;
    forEachLine(text, [&](QByteArrayView line, qsizetype, qsizetype) {
        if (name.isEmpty())
            name = headName(line);
    });
    return name;
}

std::vector<ReceivedPrograms::Program> ReceivedPrograms::split(QByteArrayView received,
                                                               const TransferProfile& profile,
                                                               const QDateTime& when) {
    const QString stamp =
        QStringLiteral("received-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    std::vector<qsizetype> starts;
    bool percentFirst = false;
    bool percentLast = false;
    qsizetype bodyStart = 0, bodyEnd = received.size();
    forEachLine(received, [&](QByteArrayView line, qsizetype from, qsizetype next) {
        const QByteArrayView t = line.trimmed();
        if (t.startsWith("%")) {
            // A "%" line opens the tape if nothing but blanks stands before it. Any other moves
            // bodyEnd, so the last one marks the end of the body.
            if (starts.empty() && !percentFirst &&
                QByteArrayView(received.sliced(0, from)).trimmed().isEmpty()) {
                percentFirst = true;
                bodyStart = next;
            } else {
                percentLast = true;
                bodyEnd = from;
            }
            return;
        }
        if (!headName(line).isEmpty())
            starts.push_back(from);
    });
    std::vector<Program> out;
    // With fewer than two heads there is nothing to cut, and the bytes go out unchanged, "%" lines
    // included.
    if (!profile.splitPrograms || starts.size() < 2) {
        QString name = profile.nameFromText ? nameFromText(received) : QString();
        out.push_back({name.isEmpty() ? stamp : name, received.toByteArray()});
        return out;
    }
    const QByteArray eol = lineEndOf(received);
    if (starts.front() > bodyStart)
        starts.front() = bodyStart; // what stands before the first head goes with it
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const qsizetype from = starts[k];
        const qsizetype to = k + 1 < starts.size() ? starts[k + 1] : bodyEnd;
        if (to <= from)
            continue;
        const QByteArrayView body = received.sliced(from, to - from);
        QByteArray bytes;
        // Each part becomes a tape of its own. With LF line ends, the lines %, O1, M30, O2, M30, %
        // give two files: %, O1, M30, % and %, O2, M30, %.
        if (percentFirst)
            bytes += '%' + eol;
        bytes += body;
        if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += eol;
        if (percentLast)
            bytes += '%' + eol;
        QString name = profile.nameFromText ? nameFromText(body) : QString();
        if (name.isEmpty())
            name = stamp + QStringLiteral("-%1").arg(k + 1);
        out.push_back({name, bytes});
    }
    return out;
}

bool ReceivedPrograms::save(const std::vector<Program>& programs, const QString& folder,
                            const QString& extension, bool complete, QStringList& written,
                            QString& error) {
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    const QString where = dir.absolutePath();
    // Qt's classes cannot reach a folder named with a byte that is not UTF-8: such a folder
    // is taken when it is there, never made.
    if (!NativeFile::isFolder(where) &&
        (NativeName::hasEscapedBytes(where) || !QDir().mkpath(where))) {
        error = QStringLiteral("the folder %1 cannot be made").arg(NativeName::shown(where));
        return false;
    }
    const QString ext = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    for (const Program& p : programs) {
        const QString base = p.name + (complete ? QString() : QStringLiteral("-incomplete"));
        QString path = dir.filePath(base + ext);
        // Two programs of one receive with the same name are kept apart here too: the first is
        // already on disk when the second looks, so O1234 is followed by O1234-2.
        for (int n = 2; NativeFile::exists(path); ++n)
            path = dir.filePath(base + QStringLiteral("-%1").arg(n) + ext);
        // Written as a document is: a name of any bytes (a program's name comes from the
        // machine) is reached, and a failed write leaves nothing half written.
        const QString failure = SafeWrite::write(path, {}, p.bytes);
        if (!failure.isEmpty()) {
            // The programs saved before this one stay on disk and in written; those after it are
            // not tried.
            error = failure;
            return false;
        }
        written << path;
    }
    return true;
}
