#pragma once

#include <QList>
#include <QString>

#include <optional>

/// The character formatting of a stretch of Rich Text; default members mean "as the editor's
/// default" (no colour, size or font of its own).
struct RtfFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    /// 0x00RRGGBB.
    std::optional<quint32> color;
    /// Font size in half points (the unit of \fs); 0 for the default size.
    int halfPoints = 0;
    /// Font name from the font table; empty for the default font.
    QString fontName;

    bool operator==(const RtfFormat&) const = default;
};

/// A stretch of the text, from start (a character position) for length characters.
struct RtfRun {
    qsizetype start = 0;
    qsizetype length = 0;
    RtfFormat format;

    bool operator==(const RtfRun&) const = default;
};

/// Plain text with its formatting: line breaks are "\r\n"; the runs follow one another without
/// gaps over the whole text, none empty, and no two neighbours share a format.
struct RtfDocument {
    QString text;
    QList<RtfRun> runs;

    bool operator==(const RtfDocument&) const = default;
};
