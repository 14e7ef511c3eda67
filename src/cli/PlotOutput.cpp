/*
 * Builds the texts that describe a finished TapeRun: a JSON object, a readable summary and a plain
 * list of diagnostics. Each is put together in a QByteArray and returned whole; nothing is written
 * to a stream here and the run is not changed. The helpers append to the caller's buffer, so the
 * JSON is built in one pass, with its punctuation placed by hand. Line numbers are held from 0 in
 * the run and get 1 added wherever they are printed.
 */
#include "cli/PlotOutput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

/// The shortest text that reads back as the same single-precision value: the moves are kept
/// in single precision, so "12.345" comes out as it was written.
void number(QByteArray& out, double v) {
    // Comparing with zero after the conversion to float also catches negative zero and values too
    // small for a float, so "-0" is not printed. The shortest form may use an exponent: 100000
    // comes out as 1e+05, which JSON accepts.
    char buffer[32];
    const float f = float(v) == 0.0f ? 0.0f : float(v);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    out.append(buffer, result.ptr - buffer);
}

void jsonString(QByteArray& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: the bytes of a non-ASCII character would be
            // negative, pass for control characters and be escaped one by one. As unsigned values
            // of 0x80 and more they are copied as they are.
            if (std::uint8_t(c) < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(std::uint8_t(c)));
                out += esc;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void point(QByteArray& out, const MoveList::Point& p) {
    out += '[';
    number(out, p.x);
    out += ',';
    number(out, p.y);
    out += ',';
    number(out, p.z);
    out += ']';
}

const char* kindName(MoveKind kind) {
    switch (kind) {
    case MoveKind::Rapid:
        return "rapid";
    case MoveKind::Feed:
        return "feed";
    case MoveKind::ArcCw:
        return "arc-cw";
    case MoveKind::ArcCcw:
        return "arc-ccw";
    }
    return "";
}

const char* planeName(ArcPlane plane) {
    switch (plane) {
    case ArcPlane::XY:
        return "XY";
    case ArcPlane::ZX:
        return "ZX";
    case ArcPlane::YZ:
        return "YZ";
    }
    return "";
}

// Appends one member of the range object, such as "x":[0,12.5]. An axis without a range gives
// null, so that a reader can tell it from a range of 0 to 0.
void range(QByteArray& out, const char* axis, const TapeRun::Range& r) {
    out += '"';
    out += axis;
    out += "\":";
    if (!r.set) {
        out += "null";
        return;
    }
    out += '[';
    number(out, r.min);
    out += ',';
    number(out, r.max);
    out += ']';
}

// One decimal, as bare digits that serve both as a JSON number and in the summary: 12.34 gives
// 12.3.
QByteArray seconds(double s) {
    return QByteArray::number(std::round(s * 10) / 10, 'f', 1);
}

/// "1:02:03" for a time of an hour or more, "2:03" under it.
QByteArray clock(double s) {
    // Rounding to whole seconds comes before the split, so a carry reaches the minutes and hours:
    // 3599.6 becomes 3600 and prints as 1:00:00, not 59:60.
    const long total = std::lround(s);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

} // namespace

namespace PlotOutput {

QByteArray json(const TapeRun& run, const QString& file) {
    const MoveList& moves = run.moves;
    QByteArray out;
    // A rough guess at 64 bytes a move, to spare repeated growth on long tapes. It is no limit;
    // the array still grows when it is exceeded.
    out.reserve(qsizetype(moves.size()) * 64 + 4096);
    out += "{\"file\":";
    jsonString(out, file);
    out += ",\"units\":\"mm\",\n\"moves\":[";
    for (int i = 0; i < moves.size(); ++i) {
        // The separator goes before every element except the first, since JSON allows no comma
        // after the last one.
        out += i ? ",\n" : "\n";
        out += "{\"line\":";
        out += QByteArray::number(moves.line(i) + 1);
        out += ",\"kind\":\"";
        out += kindName(moves.kind(i));
        out += "\",\"to\":";
        point(out, moves.to(i));
        // The centre and plane are given for arcs only, and the turns only when they are not zero;
        // a reader has to take a missing "turns" as 0.
        if (moves.isArc(i)) {
            out += ",\"center\":";
            point(out, moves.centre(i));
            out += ",\"plane\":\"";
            out += planeName(moves.plane(i));
            out += '"';
            if (moves.turns(i)) {
                out += ",\"turns\":";
                out += QByteArray::number(moves.turns(i));
            }
        }
        out += ",\"feed\":";
        number(out, moves.feed(i));
        out += '}';
    }
    out += "],\n\"range\":{";
    range(out, "x", run.x);
    out += ',';
    range(out, "y", run.y);
    out += ',';
    range(out, "z", run.z);
    out += "},\n\"tools\":[";
    for (size_t i = 0; i < run.tools.size(); ++i) {
        out += i ? "," : "";
        out += "{\"tool\":" + QByteArray::number(run.tools[i].tool) +
               ",\"line\":" + QByteArray::number(run.tools[i].line + 1) + ",\"comment\":";
        jsonString(out, run.tools[i].comment);
        out += '}';
    }
    out += "],\n\"time_s\":" + seconds(run.seconds) + ",\n\"diagnostics\":[";
    for (size_t i = 0; i < run.diagnostics.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += "{\"line\":" + QByteArray::number(run.diagnostics[i].line + 1) + ",\"message\":";
        jsonString(out, run.diagnostics[i].message);
        out += '}';
    }
    out += "]}\n";
    return out;
}

QByteArray stats(const TapeRun& run, const QString& file) {
    QByteArray out;
    out += "file: " + file.toUtf8() + '\n';
    out += QByteArray("units: mm") + (run.inch ? " (the program's own: inch)" : "") + '\n';
    // Indexed by the value of MoveKind, so the array depends on rapid being 0, feed 1 and the two
    // arc directions 2 and 3. A kind added to the enum needs a place here and in the sum below.
    int kinds[4] = {};
    for (int i = 0; i < run.moves.size(); ++i)
        ++kinds[int(run.moves.kind(i))];
    out += "moves: " + QByteArray::number(run.moves.size()) + " (rapid " +
           QByteArray::number(kinds[0]) + ", feed " + QByteArray::number(kinds[1]) + ", arc " +
           QByteArray::number(kinds[2] + kinds[3]) + ")\n";
    const std::pair<const char*, const TapeRun::Range*> ranges[] = {
        {"X", &run.x}, {"Y", &run.y}, {"Z", &run.z}};
    for (const auto& [axis, r] : ranges) {
        out += QByteArray("range ") + axis + ": ";
        if (r->set) {
            number(out, r->min);
            out += " .. ";
            number(out, r->max);
        } else {
            out += "none";
        }
        out += '\n';
    }
    out += "tools: " + QByteArray::number(qsizetype(run.tools.size())) + '\n';
    for (const auto& t : run.tools)
        out += "  T" + QByteArray::number(t.tool) + " line " + QByteArray::number(t.line + 1) +
               (t.comment.isEmpty() ? QByteArray() : "  " + t.comment.toUtf8()) + '\n';
    out += "feeds (mm/min):";
    for (double f : run.feeds) {
        out += ' ';
        number(out, f);
    }
    out += "\nspindle speeds:";
    for (double s : run.speeds) {
        out += ' ';
        number(out, s);
    }
    // The two forms are rounded separately, the clock to whole seconds and the other to tenths:
    // 59.5 seconds prints as "1:00 (59.5 s)".
    out += "\ntime: " + clock(run.seconds) + " (" + seconds(run.seconds) + " s)\n";
    out += "diagnostics: " + QByteArray::number(qsizetype(run.diagnostics.size())) + '\n';
    for (const auto& d : run.diagnostics)
        out += "  line " + QByteArray::number(d.line + 1) + ": " + d.message.toUtf8() + '\n';
    return out;
}

// Returns an empty array for a run without diagnostics. The file name is repeated on every line,
// so that each line can be understood by itself.
QByteArray diagnostics(const TapeRun& run, const QString& file) {
    QByteArray out;
    for (const auto& d : run.diagnostics)
        out +=
            file.toUtf8() + ':' + QByteArray::number(d.line + 1) + ": " + d.message.toUtf8() + '\n';
    return out;
}

} // namespace PlotOutput
