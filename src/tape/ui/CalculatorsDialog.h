#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;

/// The shop calculators: spindle and cutting speed, feed per tooth and feed, a bolt-hole
/// circle, a right triangle. Each result can be put in at the caret.
class CalculatorsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorsDialog(QWidget* parent = nullptr);

    QLineEdit* field(const QString& name) const;
    QTabWidget* pages() const { return m_pages; }
    /// What Insert puts in at the caret for the page in front ("S3820", "F764.", the holes'
    /// blocks), empty while the page has no result.
    QString insertion() const;

signals:
    void insertRequested(const QString& text);

private:
    void recompute();

    QTabWidget* m_pages;
    QLabel* m_speedResult;
    QLabel* m_feedResult;
    QLabel* m_holesResult;
    QLabel* m_triangleResult;
    QString m_speedInsert, m_feedInsert, m_holesInsert, m_triangleInsert;
};
