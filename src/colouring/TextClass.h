#pragma once

#include <QString>

#include <cstdint>

/// What a stretch of a program's text is, for colouring it. Compac II and tape files share
/// the one list; each language uses the classes that fit it.
enum class TextClass : std::uint8_t {
    Plain,
    Geometry,      ///< DPT, DLN, DCIR and the other definitions
    Motion,        ///< CUT, MOVE, ICON, DRL and the words of feeds and speeds
    Control,       ///< DO, GOTO
    Label,         ///< <n>
    Variable,      ///< #n
    FileStatement, ///< USE, SAVE, GEMFIL, DIRPTH, FILE
    Machine,       ///< MACHIN, IDENT, BASE, XFTM, ATCHG and other set-up words
    Number,
    Brace,
    Comment,      ///< "$" lines, INSRT text, parenthesised tape comments
    BlockNumber,  ///< N words
    GCode,        ///< G words
    MCode,        ///< M words
    Axis,         ///< X Y Z I J K A B C words
    Word,         ///< F S T D words
    ProgramStart, ///< "%" and program numbers
    BlockDelete,  ///< the block-delete slash "/" or "/n" of a tape block
    MacroWord,    ///< IF GOTO WHILE DO END, the comparisons and functions of tape macros
    Expression,   ///< brackets and operators of tape expressions
};

constexpr int kTextClassCount = int(TextClass::Expression) + 1;

/// The languages a document can be coloured in.
enum class ColourLanguage { None, Compac, Tape };

/// The language of a document by its path: Compac II for .src, .use, .lst, .lis and untitled
/// documents, tape for .tap, none for every other file and for rich text.
ColourLanguage colourLanguageFor(const QString& path, bool richText);
