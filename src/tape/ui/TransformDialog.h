#pragma once

#include "tape/TapeMachine.h"
#include "tape/TapeTransform.h"

#include <QByteArray>
#include <QDialog>

class BackplotPage;
class PlotBuilder;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// Move, rotate, mirror, scale or convert the units of a tape, previewed in a backplot of
/// the result before it is applied. The dialog works out the change; its owner applies it.
class TransformDialog : public QDialog {
    Q_OBJECT
public:
    /// text: the document's bytes; the selected lines, when a selection spans some, are
    /// firstLine to lastLine (from 0), else -1.
    TransformDialog(const QByteArray& text, const TapeMachine& machine, int firstLine, int lastLine,
                    QWidget* parent = nullptr);
    ~TransformDialog() override;

    TapeChange change() const;
    /// The change for what is asked now (refusals included).
    TapeTransform::Result result() const;

    QComboBox* kindBox() const { return m_kind; }
    QLineEdit* field(const QString& name) const;
    QCheckBox* selectionOnly() const { return m_selectionOnly; }
    BackplotPage* preview() const { return m_preview; }
    QLabel* message() const { return m_message; }
    QPushButton* applyButton() const { return m_apply; }

private:
    void kindChanged();
    void recompute();

    QByteArray m_text;
    TapeMachine m_machine;
    int m_firstLine, m_lastLine;
    QComboBox* m_kind;
    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_z;
    QLineEdit* m_angle;
    QLineEdit* m_aboutX;
    QLineEdit* m_aboutY;
    QLineEdit* m_factor;
    QCheckBox* m_mirrorX;
    QCheckBox* m_mirrorY;
    QCheckBox* m_selectionOnly;
    QLabel* m_message;
    QPushButton* m_apply;
    BackplotPage* m_preview;
    PlotBuilder* m_builder;
};
