#pragma once

#include <QMap>
#include <QString>

/// The help file: numbered topics, each starting with a line "#<number> <title>".
class HelpFile {
public:
    struct Topic {
        QString title;
        QString text;
    };

    static HelpFile read(const QString& path);
    static HelpFile parse(const QString& text);

    bool isEmpty() const { return m_topics.isEmpty(); }
    /// The topic with that number, or the first topic when there is none.
    Topic topic(int number) const;
    QList<int> numbers() const { return m_topics.keys(); }

private:
    QMap<int, Topic> m_topics;
};
