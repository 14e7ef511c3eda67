#pragma once

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;
class TabStrip;

/// The document area: a tab strip over (or under) a stack of pages, one page per document.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int count() const;
    QWidget* page(int index) const;
    int indexOf(QWidget* page) const;
    void addPage(QWidget* page, const QString& caption, const QIcon& icon);
    /// Takes a page out without deleting it.
    void removePage(int index);
    int currentIndex() const;
    QWidget* currentPage() const;
    /// Brings a page to the front from the program's own code (no userChanged).
    void setCurrentIndex(int index);
    void setCaption(int index, const QString& caption);
    void setIcon(int index, const QIcon& icon);
    void movePage(int from, int to);

    TabStrip* strip() const { return m_strip; }
    void setMultiLine(bool on);
    bool multiLine() const;
    void setTabsAtBottom(bool bottom);
    bool tabsAtBottom() const;

Q_SIGNALS:
    /// The user brought another tab to the front.
    void userChanged(int index);

private:
    TabStrip* m_strip;
    QStackedWidget* m_stack;
    QVBoxLayout* m_layout;
};
