#pragma once

#include <QComboBox>
#include <QFont>

/// A drop-down list of the installed fonts. Its value is a font of the selected face,
/// 8 points, regular; fontChosen follows each new selection by the user.
class FontBox : public QComboBox {
    Q_OBJECT
public:
    explicit FontBox(QWidget* parent = nullptr);

    QFont value() const;
    /// Selects the entry whose name equals family; nothing is selected when none does.
    void selectFamily(const QString& family);

Q_SIGNALS:
    void fontChosen(const QFont& font);
};
