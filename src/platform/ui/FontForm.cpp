/*
 * Converts between stored fonts, QFont and a widget's look. What QFont cannot carry travels beside
 * it: apply leaves charset and pitch as widget properties and the colour with ColorForm, and of
 * reads them back as the kept values for fromQFont.
 */
#include "platform/ui/FontForm.h"

#include "platform/ui/ColorForm.h"

#include <QWidget>

#include <cmath>

namespace {

constexpr double kPixelsPerInch = 96.0;
const char* const kCharset = "pelmarFontCharset";
const char* const kPitch = "pelmarFontPitch";

} // namespace

void FontForm::setStyles(QFont& font, FontStyles styles) {
    // All four styles are set, so those missing from the set are switched off.
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

FontStyles FontForm::styles(const QFont& font) {
    FontStyles s;
    if (font.bold())
        s |= FontStyle::Bold;
    if (font.italic())
        s |= FontStyle::Italic;
    if (font.underline())
        s |= FontStyle::Underline;
    if (font.strikeOut())
        s |= FontStyle::StrikeOut;
    return s;
}

QFont FontForm::toQFont(const StoredFont& f) {
    QFont font(f.name);
    // The sign of the height is dropped: -16 and 16 both give 16 pixels. With size and height both
    // 0, the QFont keeps its default size.
    if (f.size > 0)
        font.setPointSize(f.size);
    else if (f.height < 0)
        font.setPixelSize(-f.height);
    else if (f.height > 0)
        font.setPixelSize(f.height);
    font.setFixedPitch(f.pitch == StoredFont::Pitch::Fixed);
    if (f.pitch == StoredFont::Pitch::Fixed)
        font.setStyleHint(QFont::TypeWriter);
    setStyles(font, f.style);
    return font;
}

StoredFont FontForm::fromQFont(const QFont& font, const StoredFont& kept) {
    StoredFont f = kept;
    f.name = font.family();
    double points = font.pointSizeF();
    // A font set in pixels has no point size, so it is derived: 16 pixels give 16 * 72 / 96 = 12
    // points.
    if (points <= 0)
        points = font.pixelSize() * 72.0 / kPixelsPerInch;
    const int pixels =
        font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(points * kPixelsPerInch / 72.0));
    f.size = int(std::lround(points));
    // Both measures are filled in, the height as a negative number: 8 points are 10.67 pixels,
    // stored as -11.
    f.height = -pixels;
    if (font.fixedPitch())
        f.pitch = StoredFont::Pitch::Fixed;
    else if (kept.pitch == StoredFont::Pitch::Fixed)
        f.pitch = StoredFont::Pitch::Default;
    f.style = styles(font);
    return f;
}

StoredFont FontForm::of(const QWidget* w) {
    StoredFont kept;
    // A widget that never went through apply lacks these properties and gets StoredFont's own
    // defaults.
    if (const QVariant v = w->property(kCharset); v.isValid())
        kept.charset = v.toInt();
    if (const QVariant v = w->property(kPitch); v.isValid())
        kept.pitch = StoredFont::Pitch(v.toInt());
    kept.color = ColorForm::foreground(w);
    return fromQFont(w->font(), kept);
}

void FontForm::apply(QWidget* w, const StoredFont& f) {
    w->setFont(toQFont(f));
    ColorForm::setForeground(w, f.color);
    w->setProperty(kCharset, f.charset);
    w->setProperty(kPitch, int(f.pitch));
}
