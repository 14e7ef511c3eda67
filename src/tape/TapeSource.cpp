/*
 * Decides which text stands for a document as a tape, judging first by the file's suffix and then
 * by its content. forDocument() takes ".tap" as its own text, looks beside ".src" for a tape
 * through siblingTape(), and hands the head of anything else to holdsGcode(). That one splits the
 * head into lines, has classify() sort each line, and weighs the counts. Nothing is kept between
 * calls.
 */
#include "tape/TapeSource.h"
#include "platform/NativeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

/// A word's value starts here: a sign, a point or a digit, after blanks.
bool valueAt(QByteArrayView s, qsizetype i) {
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i < s.size() && (isDigit(s[i]) || s[i] == '-' || s[i] == '+' || s[i] == '.');
}

enum class LineKind { Empty, Block, Moving, Other };

// Reads a line as letter and value pairs. One pair that does not fit makes the whole line Other:
// "N10 G1 X5" is Moving, while "IF" fails at once because F is no value. An optional slash is
// passed over only at the start.
LineKind classify(QByteArrayView line) {
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i]))
            ++i;
    };
    skipBlanks();
    if (i == line.size() || line[i] == '%' || line[i] == '(' || line[i] == ';')
        return LineKind::Empty;
    if (line[i] == '/')
        ++i;
    bool words = false;
    bool moving = false;
    while (true) {
        skipBlanks();
        if (i == line.size() || line[i] == '(' || line[i] == ';')
            break;
        const char letter = upper(line[i]);
        if (letter < 'A' || letter > 'Z' || !valueAt(line, i + 1))
            return LineKind::Other;
        ++i;
        // valueAt() allowed blanks between letter and value, so they are skipped here too; "X 10"
        // reads like "X10".
        skipBlanks();
        const qsizetype valueStart = i;
        if (i < line.size() && (line[i] == '-' || line[i] == '+'))
            ++i;
        while (i < line.size() && (isDigit(line[i]) || line[i] == '.'))
            ++i;
        const QByteArrayView value = line.sliced(valueStart, i - valueStart);
        if (letter == 'X' || letter == 'Y' || letter == 'Z')
            moving = true;
        if (letter == 'G') {
            const int g = value.toByteArray().toInt();
            moving = moving || g <= 3 || (g >= 73 && g <= 89);
        }
        words = true;
    }
    if (!words)
        return LineKind::Empty;
    return moving ? LineKind::Moving : LineKind::Block;
}

} // namespace

// Empty lines count neither for nor against. Two blocks are needed for each other line, and at
// least three blocks, or all counted lines when there are fewer than three.
bool TapeSource::holdsGcode(QByteArrayView head) {
    int blocks = 0, others = 0, moving = 0, looked = 0;
    qsizetype start = 0;
    while (start < head.size() && looked < 200) {
        qsizetype end = start;
        while (end < head.size() && head[end] != '\n' && head[end] != '\r')
            ++end;
        switch (classify(head.sliced(start, end - start))) {
        case LineKind::Empty:
            break;
        case LineKind::Moving:
            ++moving;
            [[fallthrough]];
        case LineKind::Block:
            ++blocks;
            ++looked;
            break;
        case LineKind::Other:
            ++others;
            ++looked;
            break;
        }
        // Steps over one line end character. For CR LF the LF then gives an empty line, which is
        // not counted.
        start = end + 1;
    }
    return moving > 0 && blocks >= 2 * others && blocks >= std::min(3, looked);
}

QString TapeSource::siblingTape(const QString& programPath) {
    const QFileInfo program(programPath);
    // completeBaseName() drops only the last suffix, so "part.v2.src" looks for "part.v2.tap".
    const QString wanted = program.completeBaseName() + QStringLiteral(".tap");
    const QDir folder = program.absoluteDir();
    if (NativeFile::isFile(folder.filePath(wanted)))
        return folder.filePath(wanted);
    // Where file names are case sensitive, "part.TAP" is found only by listing the folder.
    const QStringList names =
        folder.entryList({program.completeBaseName() + QStringLiteral(".*")}, QDir::Files);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return {};
}

TapeSource::Choice TapeSource::forDocument(const QString& path, QByteArrayView head) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tap"))
        return {Kind::OwnText, {}};
    // A ".src" without a tape ends here with None; its own text is not tried as G-code.
    if (suffix == QLatin1String("src")) {
        const QString tape = siblingTape(path);
        return tape.isEmpty() ? Choice{} : Choice{Kind::SiblingTape, tape};
    }
    // first() must not be asked for more than head holds, hence the min.
    if (holdsGcode(head.first(std::min<qsizetype>(head.size(), HeadBytes))))
        return {Kind::OwnText, {}};
    return {};
}
