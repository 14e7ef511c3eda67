/*
 * Turns a document's text and formatting runs into one RTF byte string. The distinct fonts and
 * colours are gathered first, because the body refers to them by their place in tables that stand
 * ahead of it. The body is then built stretch by stretch in order of run start, and header, tables
 * and body are joined.
 */
#include "files/RtfWriter.h"

#include "files/Windows1252.h"

#include <algorithm>

namespace {

class Writer {
public:
    // Only a reference is kept, so the document must outlive the writer.
    explicit Writer(const RtfDocument& doc) : m_doc(doc) {}

    QByteArray run() {
        collectTables();
        QByteArray body;
        QList<RtfRun> runs = m_doc.runs;
        // The sort is stable, so of two runs with the same start the one listed first keeps the
        // text they share.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const RtfRun& a, const RtfRun& b) { return a.start < b.start; });
        const qsizetype size = m_doc.text.size();
        qsizetype pos = 0;
        for (const RtfRun& run : runs) {
            // Clamping to pos and size keeps stretches in order and inside the text. With 10
            // characters, runs 0+6 and 4+20 give 0..6 and 6..10: the earlier run keeps the
            // overlap.
            const qsizetype start = qBound<qsizetype>(pos, run.start, size);
            const qsizetype end = qBound<qsizetype>(start, run.start + run.length, size);
            segment(body, pos, start, RtfFormat{});
            segment(body, start, end, run.format);
            pos = end;
        }
        segment(body, pos, size, RtfFormat{});

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
        if (!m_fonts.isEmpty()) {
            out += "{\\fonttbl";
            for (int i = 0; i < m_fonts.size(); ++i) {
                out += "{\\f" + QByteArray::number(i) + "\\fnil ";
                text(out, m_fonts[i]);
                out += ";}";
            }
            out += "}";
        }
        if (!m_colors.isEmpty()) {
            // The empty entry before the first ";" is colour 0, the default, so listed colours
            // count from 1.
            out += "{\\colortbl ;";
            for (const quint32 rgb : m_colors) {
                out += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green" +
                       QByteArray::number((rgb >> 8) & 0xFF) + "\\blue" +
                       QByteArray::number(rgb & 0xFF) + ";";
            }
            out += "}";
        }
        out += "\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    void collectTables() {
        for (const RtfRun& run : m_doc.runs) {
            // Names are compared as cleaned by fontName(), and segment() looks them up the same
            // way, so its indexOf() finds them.
            const QString name = fontName(run.format);
            if (!name.isEmpty() && !m_fonts.contains(name))
                m_fonts.append(name);
            if (run.format.color && !m_colors.contains(*run.format.color))
                m_colors.append(*run.format.color);
        }
    }

    // The table cannot hold a ";" or a control character in a name.
    static QString fontName(const RtfFormat& f) {
        QString name = f.fontName;
        name.removeIf([](QChar c) { return c == u';' || c.unicode() < 0x20; });
        return name.trimmed();
    }

    void segment(QByteArray& out, qsizetype from, qsizetype to, const RtfFormat& f) {
        if (from >= to)
            return;
        const QStringView part = QStringView(m_doc.text).sliced(from, to - from);
        if (f == RtfFormat{}) {
            text(out, part);
            return;
        }
        // The group confines the format, so nothing has to be switched off afterwards.
        out += '{';
        if (f.bold)
            out += "\\b";
        if (f.italic)
            out += "\\i";
        if (f.underline)
            out += "\\ul";
        if (f.strikeOut)
            out += "\\strike";
        if (f.color)
            out += "\\cf" + QByteArray::number(m_colors.indexOf(*f.color) + 1);
        if (f.halfPoints > 0)
            out += "\\fs" + QByteArray::number(f.halfPoints);
        if (const QString name = fontName(f); !name.isEmpty())
            out += "\\f" + QByteArray::number(m_fonts.indexOf(name));
        // Ends the last control word: without it, bold "old" would read as \bold.
        out += ' ';
        text(out, part);
        out += '}';
    }

    static void text(QByteArray& out, QStringView s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar ch = s[i];
            const char16_t u = ch.unicode();
            if (u == u'\r' || u == u'\n') {
                if (u == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                    ++i;
                out += "\\par\r\n";
            } else if (u == u'\t') {
                out += "\\tab ";
            } else if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += char(u);
            } else if (u >= 0x20 && u < 0x80) {
                out += char(u);
            } else if (const int b = Windows1252::fromUnicode(ch); b >= 0) {
                out += "\\'";
                out += QByteArray::number(b, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }

    const RtfDocument& m_doc;
    QStringList m_fonts;
    QList<quint32> m_colors;
};

} // namespace

QByteArray RtfWriter::write(const RtfDocument& document) {
    return Writer(document).run();
}
