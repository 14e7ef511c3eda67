#pragma once

#include <QList>
#include <QMap>
#include <QString>

/// The help file: numbered topics, each starting with a line "#<number> <title>".
///
/// A topic's text is plain text: a blank line starts a new paragraph, a line starting with
/// "- " is an item of a list (indented lines after it carry it on), a line starting with
/// "== " a heading inside the topic, and
/// "[[140]]" or "[[140|find in files]]" links to another topic (by its title, or the text).
class HelpFile {
public:
    struct Topic {
        QString title;
        QString text;
    };
    /// The topic number the contents page stands under.
    static constexpr int kContents = 0;

    static HelpFile read(const QString& path);
    static HelpFile parse(const QString& text);

    bool isEmpty() const { return m_topics.isEmpty(); }
    bool contains(int number) const { return m_topics.contains(number); }
    /// The topic with that number, or the first topic when there is none.
    Topic topic(int number) const;
    QList<int> numbers() const { return m_topics.keys(); }
    /// The topics in the order the file gives them.
    QList<int> order() const { return m_order; }

    /// A topic as a page: links are "topic:<number>" addresses.
    QString html(int number) const;
    /// Every topic as a link, in the file's order.
    QString contentsHtml() const;
    /// The topics whose title or text holds every word, letter case aside, in the file's order.
    QList<int> search(const QString& words) const;
    QString searchHtml(const QString& words) const;
    /// The numbers a topic links to.
    QList<int> links(int number) const;

private:
    QString linkHtml(int number, const QString& text) const;
    QString inlineHtml(const QString& line) const;

    QMap<int, Topic> m_topics;
    QList<int> m_order;
};
