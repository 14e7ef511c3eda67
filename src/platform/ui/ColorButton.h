#pragma once

#include <QPushButton>

class ColorPalette;
class Prompts;

/// A push button showing a colour swatch (after its caption, if any); the colour, in the
/// platform colour form, is its value. A click drops down the palette; picking a colour
/// there, or in the system colour dialog behind "&Other", sets it and emits colorChanged.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(Prompts& prompts, const QString& caption = {}, QWidget* parent = nullptr);

    qint32 colorForm() const { return m_color; }
    /// Sets the value without the change event.
    void setColorForm(qint32 color);

    ColorPalette* palettePopup() const { return m_palette; }
    /// "&Other": the system colour dialog on the colour.
    void chooseOther();

Q_SIGNALS:
    void colorChanged(qint32 color);

protected:
    void paintEvent(QPaintEvent* e) override;
    QSize sizeHint() const override;

private:
    void pick(qint32 color);
    void dropDown();

    Prompts& m_prompts;
    qint32 m_color = 0;
    ColorPalette* m_palette;
};
