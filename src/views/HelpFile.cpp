/*
 * Turns a plain-text help document into numbered topics and renders them as small HTML pages.
 * Reading decodes the file and hands the text to the parser, which fills a map from number to
 * topic and a list of the numbers in file order. The page builders, the search and the link list
 * only read these two. Topic text is HTML-escaped on its way into a page, and links become anchors
 * that carry a topic number.
 */
#include "views/HelpFile.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Group 1 is the topic number, group 2 the optional label, which cannot contain "]". Both
// "[[140]]" and "[[140|]]" leave group 2 empty, and linkHtml() then shows the title. inlineHtml()
// and links() share this pattern, so a change here affects both.
const QRegularExpression& linkPattern() {
    static const QRegularExpression link(QStringLiteral("\\[\\[(\\d+)(?:\\|([^\\]]*))?\\]\\]"));
    return link;
}
} // namespace

HelpFile HelpFile::read(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an object without topics, which isEmpty() reports.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(f.readAll()));
}

HelpFile HelpFile::parse(const QString& text) {
    static const QRegularExpression heading(QStringLiteral("^#(\\d+)\\s*(.*)$"));
    HelpFile help;
    Topic* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // read() opens the file without newline translation, so lines of a CRLF file still end in
        // a carriage return here.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch m = heading.match(line);
        if (m.hasMatch()) {
            const int number = m.captured(1).toInt();
            // A number that appears twice keeps its first place in the order, while the later
            // title and text replace the earlier ones.
            if (!help.m_topics.contains(number))
                help.m_order << number;
            current = &help.m_topics[number];
            current->title = m.captured(2).trimmed();
            current->text.clear();
            continue;
        }
        // Lines before the first heading belong to no topic and are dropped. Blank lines right
        // after a heading vanish too, because the text is still empty when the next line arrives.
        if (current)
            current->text += (current->text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    for (Topic& t : help.m_topics) {
        while (t.text.endsWith(QLatin1Char('\n')))
            t.text.chop(1);
    }
    return help;
}

HelpFile::Topic HelpFile::topic(int number) const {
    if (m_topics.contains(number))
        return m_topics.value(number);
    // The map is sorted by key, so the fallback is the topic with the lowest number, not the one
    // that comes first in the file.
    return m_topics.isEmpty() ? Topic{} : m_topics.first();
}

QString HelpFile::linkHtml(int number, const QString& text) const {
    const QString shown = text.isEmpty() ? m_topics.value(number).title : text;
    if (!m_topics.contains(number))
        return shown.toHtmlEscaped();
    // The label goes in last, so a "%1" or "%2" inside it is not taken for a placeholder.
    return QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(number).arg(shown.toHtmlEscaped());
}

QString HelpFile::inlineHtml(const QString& line) const {
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = linkPattern().globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // For "see [[140|find]] now" this copies "see " (0 to 4), the link covers 4 to 16, and the
        // rest from 16 is added after the loop.
        out += line.mid(from, m.capturedStart() - from).toHtmlEscaped();
        out += linkHtml(m.captured(1).toInt(), m.captured(2));
        from = m.capturedEnd();
    }
    return out + line.mid(from).toHtmlEscaped();
}

QString HelpFile::html(int number) const {
    const Topic t = topic(number);
    QString out = QStringLiteral("<h2>") + t.title.toHtmlEscaped() + QStringLiteral("</h2>");
    QString paragraph;
    bool inList = false;
    auto flush = [&] {
        if (!paragraph.isEmpty())
            out += QStringLiteral("<p>") + paragraph + QStringLiteral("</p>");
        paragraph.clear();
    };
    auto closeList = [&] {
        if (inList)
            out += QStringLiteral("</ul>");
        inList = false;
    };
    for (const QString& raw : t.text.split(QLatin1Char('\n'))) {
        // Markers are tested on the trimmed line, so an indented "- " still starts a new item; the
        // untrimmed line is needed below to recognise a continuation.
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
            closeList();
        } else if (line.startsWith(QStringLiteral("- "))) {
            flush();
            if (!inList)
                out += QStringLiteral("<ul>");
            inList = true;
            out += QStringLiteral("<li>") + inlineHtml(line.mid(2)) + QStringLiteral("</li>");
        } else if (line.startsWith(QStringLiteral("== "))) {
            flush();
            closeList();
            out += QStringLiteral("<h3>") + inlineHtml(line.mid(3)) + QStringLiteral("</h3>");
        } else if (inList && raw.front().isSpace()) {
            // A list item runs on over the indented lines after it.
            out.chop(int(QStringLiteral("</li>").size()));
            // While inList is true the output ends with a finished item, so the chop above removes
            // exactly its closing tag.
            out += QLatin1Char(' ') + inlineHtml(line) + QStringLiteral("</li>");
        } else {
            // An unindented line ends the list. Paragraph lines are only collected here; flush()
            // writes them out once something else begins.
            closeList();
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + inlineHtml(line);
        }
    }
    flush();
    closeList();
    return out;
}

QString HelpFile::contentsHtml() const {
    QString out = QStringLiteral("<h2>Contents</h2><ul>");
    for (int n : m_order)
        out += QStringLiteral("<li>") + linkHtml(n, {}) + QStringLiteral("</li>");
    return out + QStringLiteral("</ul>");
}

QList<int> HelpFile::search(const QString& words) const {
    const QStringList wanted = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    if (wanted.isEmpty())
        return found;
    for (int n : m_order) {
        const Topic& t = m_topics[n];
        // The line break keeps a word from matching across the end of the title and the start of
        // the text. Matching is by substring, so "find" also hits "Finding".
        const QString all = t.title + QLatin1Char('\n') + t.text;
        bool every = true;
        for (const QString& w : wanted)
            every = every && all.contains(w, Qt::CaseInsensitive);
        if (every)
            found << n;
    }
    return found;
}

QString HelpFile::searchHtml(const QString& words) const {
    const QList<int> found = search(words);
    QString out =
        QStringLiteral("<h2>Topics holding \"") + words.toHtmlEscaped() + QStringLiteral("\"</h2>");
    if (found.isEmpty())
        return out + QStringLiteral("<p>No topic holds these words.</p>");
    out += QStringLiteral("<ul>");
    for (int n : found)
        out += QStringLiteral("<li>") + linkHtml(n, {}) + QStringLiteral("</li>");
    return out + QStringLiteral("</ul>");
}

// Repeated links stay repeated, and targets without a topic are included. An unknown number yields
// the links of the topic that topic() falls back on.
QList<int> HelpFile::links(int number) const {
    QList<int> out;
    QRegularExpressionMatchIterator it = linkPattern().globalMatch(topic(number).text);
    while (it.hasNext())
        out << it.next().captured(1).toInt();
    return out;
}
