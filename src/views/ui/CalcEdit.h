#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class QFrame;

/// A numeric edit box with a drop-down calculator (Alt+Down or the arrow opens it).
/// Values show with five decimal places.
class CalcEdit : public QWidget {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* parent = nullptr);
    ~CalcEdit() override;

    double value() const { return m_value; }
    void setValue(double v);
    QString text() const;
    static QString format(double v);

    void showCalculator();
    QFrame* calculator() const { return m_popup; }
    /// Feeds one key of the calculator: digits, ".", "+", "-", "*", "/", "=", "C".
    void press(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;

private:
    void commitEntry();

    QLineEdit* m_edit;
    QToolButton* m_drop;
    QFrame* m_popup;
    QLineEdit* m_display;
    double m_value = 0.0;
    double m_accumulator = 0.0;
    QString m_pending;
    QString m_entry;
};
