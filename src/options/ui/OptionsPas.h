#pragma once

#include "platform/ui/BalloonHint.h"
#include "searchlist/SearchItemList.h"

#include <QDialog>

#include <functional>

class ColorButton;
class EditorLook;
class FontBox;
class FontButton;
class HintService;
class LayoutCommands;
class ListLook;
class Prompts;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class RecentFiles;
class SearchItemsPage;
class SearchPage;
class SettingsStore;
class StatusPanels;
class ToolBarArea;
class WindowStateStore;

/// The options dialog: fonts and colours of the editor and the side lists, positions of the
/// side panel and the tool bar area, captions, clock, tips and hints ("General", "Hints"),
/// and the search-item editor ("Search"). Made hidden at start, shown modally.
///
/// Some choices act on the main window at once (positions, clock, tips, hints); the others
/// only through OK (OK1Click). Cancel undoes nothing.
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    /// What of the main window the dialog reads and sets: the documents' and the side
    /// pages' looks through the small interfaces they offer, and the window's own switches.
    struct MainWindowParts {
        EditorLook* editors = nullptr;
        /// Its lists' look, its click mode and its chooser (refilled after OK).
        SearchPage* search = nullptr;
        ListLook* foundFiles = nullptr;
        ListLook* associated = nullptr;
        ToolBarArea* toolBar = nullptr;
        LayoutCommands* layout = nullptr;
        StatusPanels* statusBar = nullptr;
        RecentFiles* recent = nullptr;
        HintService* hints = nullptr;
        std::function<void(bool right)> placeSidePanel;
        std::function<void(bool bottom)> placeToolBar;
        std::function<bool()> tipsOnStart;
        std::function<void(bool)> setTipsOnStart;
        /// Balloon hints were switched (the main window keeps the stored state).
        std::function<void(bool)> balloonSwitched;
        std::function<void(int topic)> showHelp;
    };

    /// items is the live search list, which the Search page edits and OK stores.
    TOptionsForm(SettingsStore& settings, Prompts& prompts, SearchItemList& items,
                 QWidget* parent = nullptr);

    /// Connects the dialog to the main window; called once, before the dialog is used.
    void attach(const MainWindowParts& parts);
    /// The dialog's entries of the window-state store ("Options Settings").
    void addStoredSettings(WindowStateStore& store);
    /// The start-up step: the two hint switches as they stand, then the clock box.
    void applyStartupSwitches();

    /// The live search list the Search page (the check list ListBox1) edits.
    SearchItemList& searchItems() { return m_items; }
    SearchItemsPage* searchPage() const { return m_searchPage; }

    /// Shows the dialog modally; whichever way it closes, the edit-window colour of documents
    /// opened later becomes ColorB1's. Returns the dialog's result.
    int Options1Click();
    void FormShow();
    void OK1Click();
    void BitBtn1Click();
    void FButton1Click();
    void FButton4Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void CheckClockClick();
    void CheckBox3Click();
    void CheckBox6Click();
    void ShowHintCBClick();
    void HintDFSColorButton1ColorChange();
    void RzFontComboBox1Change();
    void PageControl1Change();
    /// The balloon direction from "Hint Pos".
    BalloonHint::Direction hintDirection() const;
    /// The help topic of the page in front (230, 240, 250).
    int currentHelpTopic() const;

    QLabel* HeaderLabel;
    QTabWidget* PageControl1;
    QWidget* GeneralTab;
    QWidget* HintsTab;
    QPushButton* OK1;
    QPushButton* CancelBtbtn;
    QPushButton* BitBtn1;
    FontButton* FButton1;
    FontButton* FButton2;
    FontButton* FButton3;
    FontButton* FButton4;
    ColorButton* ColorB1;
    ColorButton* ColorB2;
    ColorButton* ColorB3;
    ColorButton* ColorB4;
    QGroupBox* RadioGroup2;
    QGroupBox* RadioGroup3;
    QCheckBox* Checktext;
    QCheckBox* CheckClock;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    /// Reopen the documents of the last run at start (LastSession), set through OK.
    QCheckBox* CheckSession;
    QGroupBox* HintRadioGroup;
    QCheckBox* CheckBox6;
    QCheckBox* ShowHintCB;
    ColorButton* HintDFSColorButton1;
    FontBox* RzFontComboBox1;

    /// The item chosen in a radio group, from 0.
    static int itemIndex(const QGroupBox* group);
    static void setItemIndex(QGroupBox* group, int index);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    QWidget* buildGeneralPage();
    QWidget* buildHintsPage();
    QGroupBox* radioGroup(const char* name, const QString& caption, const QStringList& items,
                          int columns, QWidget* parent);
    void blink();

    SettingsStore& m_settings;
    Prompts& m_prompts;
    MainWindowParts m_main;
    SearchItemList& m_items;
    SearchItemsPage* m_searchPage = nullptr;
    QTimer* m_blink = nullptr;
    bool m_blinkBlue = false;
};
