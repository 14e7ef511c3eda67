#pragma once

#include <QObject>

#include <array>

class LayoutCommands;
class QSplitter;
class QTabWidget;
class QWidget;

/// The side panel beside the documents: which of its pages is in front, told apart from the
/// user's own switching, and the width it keeps while hidden.
class SidePanel : public QObject {
    Q_OBJECT
public:
    enum class Page { Explorer, Search, FindFiles, Associated, Outline };
    static constexpr int kPageCount = 5;
    /// The least width the editor keeps beside the panel.
    static constexpr int kEditorRoom = 200;

    /// tabs is the panel, one of the splitter's two widgets, holding the pages in Page order.
    SidePanel(QTabWidget* tabs, QSplitter* splitter, const std::array<QWidget*, kPageCount>& pages,
              LayoutCommands& layout, QObject* parent = nullptr);

    QWidget* page(Page which) const { return m_pages[static_cast<size_t>(which)]; }
    /// Shows the panel with a page in front (a button's doing, not the user switching pages).
    void show(Page which);
    /// Brings a page to the front as the program's own change, leaving the panel as it is.
    void bringToFront(QWidget* page);

    /// The width when the panel was last shown: what is stored, also while it is hidden.
    int width() const { return m_width; }
    /// Takes a stored width and gives it to the panel if it is shown.
    void setWidth(int width);

Q_SIGNALS:
    /// The user brought another page to the front.
    void userChangedPage();
    /// The shown panel changed its width.
    void resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyWidth();

    QTabWidget* m_tabs;
    QSplitter* m_splitter;
    std::array<QWidget*, kPageCount> m_pages;
    LayoutCommands& m_layout;
    bool m_programPageChange = false;
    int m_width = 193;
};
