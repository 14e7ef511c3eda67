#pragma once

#include "settings/WindowStateStore.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabWidget;

/// Attaches a window-state store to a window and its controls.
///
/// Restores the store each time the window is shown, before the window's own show handling
/// (then emits restored(), after which the window's show handler may run); saves it when the
/// window is asked to close, before the window's own close handling (a dialog: whenever it
/// is finished, by OK or Cancel) and, unless saved since the last restore, when the window
/// is destroyed. For that last save the binder must
/// go before the controls it reads: make it the window's last member, or call
/// windowDestroying() first thing in the window's destructor.
///
/// A window is never placed or sized beyond its screen's available area: a stored placement
/// that no longer fits (another screen, a scale factor) and a window's own first size are
/// brought inside it when the window is shown, and again with its frame once the window
/// system has framed it.
///
/// The bind functions name their entry after the control's object name and the property
/// ("PelmarStuff" + ".Checked") unless given an entry.
class WindowStateBinder : public QObject, private WindowStateStore::Window {
    Q_OBJECT
public:
    WindowStateBinder(QWidget* window, SettingsStore& settings, const QString& section);
    ~WindowStateBinder() override;

    /// The store's generic forms take an entry name ("DanHint1.HintDirection"), a getter and
    /// a setter (see WindowStateStore for the value form of each).
    WindowStateStore& store() { return m_store; }

    /// Receives every error but a property that could not be restored.
    void setErrorHandler(WindowStateStore::ErrorHandler handler);
    /// Overrides the guess (minimum size equal to maximum size means fixed).
    void setResizable(bool resizable) { m_resizable = resizable; }

    void bindChecked(QAction* action, const QString& entry = {});
    void bindChecked(QAbstractButton* button, const QString& entry = {});
    /// Whether the control is shown in its window (not hidden), whether or not the window
    /// itself is visible at the time.
    void bindVisible(QWidget* widget, const QString& entry = {});
    /// In a QSplitter the width is the widget's share of it.
    void bindWidth(QWidget* widget, const QString& entry = {});
    /// The control's background in the colour form ("Color").
    void bindColor(QWidget* widget, const QString& entry = {});
    /// The control's font and text colour as the seven font values ("Font").
    void bindFont(QWidget* widget, const QString& entry = {});
    /// The combo box's list ("Items"), kept in a key of its own.
    void bindItems(QComboBox* combo, const QString& entry = {});
    void bindText(QComboBox* combo, const QString& entry = {});
    void bindText(QLineEdit* edit, const QString& entry = {});
    /// The page in front ("ActivePage") by name; pageNames[i] names page i (pages beyond the
    /// list go by their object names). An unknown stored name leaves the page in front.
    void bindCurrentPage(QTabWidget* tabs, const QStringList& pageNames = {},
                         const QString& entry = {});
    void bindCurrentPage(QStackedWidget* stack, const QStringList& pageNames = {},
                         const QString& entry = {});

    void restore();
    void save();
    /// The save of a window being destroyed; does nothing when saved since the last restore.
    void windowDestroying();

Q_SIGNALS:
    /// The section has just been restored as the window is shown.
    void restored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowStateStore::Rect normalRect() const override;
    WindowStateStore::ShowState showState() const override;
    bool resizable() const override;
    QSize screenSize() const override;
    void setNormalRect(const WindowStateStore::Rect& rect) override;
    void setShowState(WindowStateStore::ShowState state) override;

    /// Brings the window inside its screen's available area (see ScreenFit::fit).
    void keepOnScreen();
    QRect fittedOnScreen(const QRect& client) const;
    /// The frame the window system puts around the window (none until it is framed).
    QMargins frameMargins() const;
    void waitForTheFrame(int triesLeft);

    void addPageEntry(const QString& entry, const QStringList& names, std::function<int()> current,
                      std::function<int()> count, std::function<void(int)> setCurrent);
    static QString entryFor(const QObject* control, const QString& entry, const char* property);

    QPointer<QWidget> m_window;
    WindowStateStore m_store;
    std::optional<bool> m_resizable;
};
