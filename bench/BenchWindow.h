#pragma once

#include "platform/ui/AppServices.h"
#include "settings/SettingsStore.h"
#include "shell/ui/MainPas.h"
#include "support/PdfPrinters.h"
#include "support/RecordingShellOpen.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <memory>

namespace bench {

/// The real main window as the program builds it, over a settings file and program folder of
/// the benchmark's own, with scripted prompts (nothing modal waits for a hand), recorded shell
/// calls and printing to a PDF file in that folder. The settings can be written before start().
class Window {
public:
    explicit Window(const QString& folder,
                    const QString& settingsName = QStringLiteral("settings.reg"))
        : settings(folder + QLatin1Char('/') + settingsName), m_folder(folder),
          m_printers(folder + QStringLiteral("/p.pdf")) {}

    /// Builds and shows the window (at size, when given) and lets it settle.
    TMainForm& start(QSize size = {}) {
        AppServices services{settings, m_prompts, m_shell, m_printers};
        m_form = std::make_unique<TMainForm>(services, TMainForm::StartInfo{{}, m_folder});
        if (size.isValid())
            m_form->resize(size);
        m_form->show();
        QCoreApplication::processEvents();
        return *m_form;
    }

    SettingsStore settings;
    /// The answers the window's dialogs get.
    ScriptedPrompts& prompts() { return m_prompts; }

private:
    QString m_folder;
    ScriptedPrompts m_prompts;
    RecordingShellOpen m_shell;
    PdfPrinters m_printers;
    std::unique_ptr<TMainForm> m_form;
};

} // namespace bench
