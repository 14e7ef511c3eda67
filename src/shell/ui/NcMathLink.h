#pragma once

#include <QObject>
#include <QPointer>

class CalculatorsDialog;
class DocumentCommands;
class SettingsStore;
class QWidget;

/// The NC menu's math: a transform of the document in front (or its selected lines),
/// previewed and then applied as one Undo step; the shop calculators, whose results go in at
/// the caret; and the calculator applied to the word under the caret.
class NcMathLink : public QObject {
    Q_OBJECT
public:
    NcMathLink(DocumentCommands& documents, SettingsStore& settings, QWidget* window);

    void transform();
    void calculators();
    /// expression: what to do to the word ("*2", "+1.5", "25.4/2"); asked for when empty.
    void calculateOnWord(const QString& expression = {});

private:
    DocumentCommands& m_documents;
    SettingsStore& m_settings;
    QWidget* m_window;
    QPointer<CalculatorsDialog> m_calculators;
};
