#include "views/HelpFile.h"

#include <QFile>
#include <QRegularExpression>

HelpFile HelpFile::read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(f.readAll()));
}

HelpFile HelpFile::parse(const QString& text) {
    static const QRegularExpression heading(QStringLiteral("^#(\\d+)\\s*(.*)$"));
    HelpFile help;
    Topic* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch m = heading.match(line);
        if (m.hasMatch()) {
            current = &help.m_topics[m.captured(1).toInt()];
            current->title = m.captured(2).trimmed();
            continue;
        }
        if (current)
            current->text += (current->text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    return help;
}

HelpFile::Topic HelpFile::topic(int number) const {
    if (m_topics.contains(number))
        return m_topics.value(number);
    return m_topics.isEmpty() ? Topic{} : m_topics.first();
}
