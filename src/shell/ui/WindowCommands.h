#pragma once

#include "documents/FormatChoice.h"
#include "documents/ui/ScintillaEditor.h"
#include "shell/ui/SidePanel.h"

/// The commands of the command table that only the main window carries out.
class WindowCommands {
public:
    virtual ~WindowCommands() = default;
    virtual void mmExitClick() = 0;
    virtual void redoActive() = 0;
    virtual void showSidePage(SidePanel::Page page) = 0;
    virtual void AssButClick() = 0;
    virtual void showBackplot(bool on) = 0;
    /// Sets one of the View menu's switches for every editor, and stores it.
    virtual void setViewSwitch(bool ScintillaEditor::ViewOptions::*field, bool on) = 0;
    virtual void zoomBy(int steps) = 0;
    virtual void zoomReset() = 0;
    virtual void cycleTabs(int steps) = 0;
    virtual void Options1Click() = 0;
    virtual void Contents1Click() = 0;
    virtual void mmPrintClick() = 0;
    virtual void mmPrinterSetupClick() = 0;
    virtual void ReadMe1Click() = 0;
    virtual void TipsClick() = 0;
    virtual void mmAboutClick() = 0;
    virtual void Rename1Click() = 0;
    virtual void findBackwards() = 0;
    virtual void askGoToLine() = 0;
    virtual void compareActive() = 0;
    /// The File menu's encodings and line ends, for the document in front.
    virtual void chooseEncoding(FormatChoice::Encoding encoding) = 0;
    virtual void chooseLineEnd(TextFormat::LineEnd lineEnd) = 0;
    /// The "Machines" dialog: the machines tapes are read for and the one in use.
    virtual void editMachines() = 0;
};
