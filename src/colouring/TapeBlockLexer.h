#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

/// How a machine reads the few things tapes write differently.
struct TapeDialect {
    /// ";" starts a comment to the line's end (true) or marks the end of the block (false).
    bool semicolonComment = true;
    bool operator==(const TapeDialect&) const = default;
};

/// What a stretch of one tape line is.
enum class TapeTokenKind : std::uint8_t {
    Percent,       ///< "%": tape start or end
    Leader,        ///< what stands after the first "%" up to the first end of block
    ProgramNumber, ///< "O1234" or ":1234" at a block's start
    ProgramName,   ///< "<NAME>" at a block's start
    BlockDelete,   ///< "/" or "/1".."/9" at a block's start
    Sequence,      ///< "N10"
    Word,          ///< an address letter and its value: "X-1.5", "G01", "X[#101*2]", "X#5"
    Comment,       ///< "( ... )" (to the line's end when not closed) or "; ..." as a comment
    EndOfBlock,    ///< ";" where the dialect takes it as the end of the block
    Variable,      ///< "#101", "#[...]" standing alone (an assignment's target, an operand)
    Bracket,       ///< "[" or "]" of an expression
    Operator,      ///< "=", "+", "-", "*", "/" inside an expression or assignment
    MacroWord,     ///< IF GOTO WHILE DO END EQ NE GT LT GE LE AND OR XOR
    Function,      ///< SIN COS TAN ATAN SQRT ABS ROUND FIX FUP
    Number,        ///< a number standing alone (inside an expression, after GOTO)
    Blank,         ///< blanks and tabs
    Unknown,       ///< a character no rule takes
};

/// One token of a line. Offsets are bytes from the line's start. For a Word or a Sequence,
/// letter is the address letter in upper case and the value runs from valueStart for
/// valueLength bytes (blanks between letter and number included, as the tape allows).
struct TapeToken {
    TapeTokenKind kind = TapeTokenKind::Unknown;
    int start = 0;
    int length = 0;
    char letter = 0;
    int valueStart = 0;
    int valueLength = 0;
    /// A Comment without its closing ")" on the line.
    bool unclosed = false;
    /// The level of a BlockDelete ("/" is 1, "/3" is 3).
    int level = 0;
};

/// Reads tape lines into tokens. One reader of tape text for the colouring, the interpreter,
/// the outline and the NC functions. The lexer remembers between lines only whether the
/// leader (after the first "%" to the first end of block) is still being read; lines are
/// given without their line end.
class TapeBlockLexer {
public:
    explicit TapeBlockLexer(TapeDialect dialect = {});

    /// Replaces out with the tokens of one line, which cover the line without gaps.
    void lexLine(QByteArrayView line, std::vector<TapeToken>& out);

    /// Starts again as at the top of a file.
    void reset();

    /// The lexer's state between lines, so that a caller starting mid-file can set it.
    bool beforeFirstPercent() const { return m_beforeFirstPercent; }
    void setBeforeFirstPercent(bool before) { m_beforeFirstPercent = before; }

    /// The value of a Word or Sequence token as a number, when it is a plain number
    /// ("-1.5", "01", "5.", ".5", "+3", blanks allowed after the sign); false for an
    /// expression, a variable or no digits. hasPoint says whether a decimal point stood there.
    static bool numberOf(QByteArrayView line, const TapeToken& token, double& value,
                         bool* hasPoint = nullptr);

private:
    TapeDialect m_dialect;
    bool m_beforeFirstPercent = true;
};
