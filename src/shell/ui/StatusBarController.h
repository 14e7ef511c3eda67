#pragma once

#include <QElapsedTimer>
#include <QString>

class KeyboardState;
struct TextFormat;
class ScintillaEditor;
class StatusPanels;

/// What the status bar's panels show, fed by the window: the caret and selection of the
/// document in front, its modified mark, the key states and the hint line.
class StatusBarController {
public:
    StatusBarController(StatusPanels* panels, KeyboardState* keys);

    /// The caret's line and column and the selection's length.
    void showCaret(const ScintillaEditor& editor);
    void showModified();
    void clearModified();
    /// The encoding and line ends of the document in front.
    void showFormat(const TextFormat& format);
    /// Nothing is open: no panel goes on describing a closed document.
    void clearDocument();
    /// Insert, Caps Lock and Num Lock as the keyboard has them now.
    void showKeys();
    /// A control's hint: the long part, after its bar.
    void showHint(const QString& hint);
    /// A message of the program's own in the hint panel.
    void showMessage(const QString& text);

    /// Input came in: the key panels may be out of date.
    void noteInput() { m_inputSinceKeys = true; }
    /// True when the key panels are to be asked again: after input, or a while after the last
    /// time (asking is a round trip to the display server).
    bool keysDue() const;
    /// The key panels were just brought up to date.
    void keysShown();

private:
    StatusPanels* m_panels;
    KeyboardState* m_keys;
    bool m_inputSinceKeys = true;
    QElapsedTimer m_keysAsked;
};
