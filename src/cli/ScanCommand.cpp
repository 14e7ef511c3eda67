#include "cli/Commands.h"

#include "platform/RegularFile.h"
#include "searchlist/LineScanner.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchItemStore.h"
#include "searchlist/SearchRefresh.h"

#include <QIODevice>
#include <QTextStream>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

/// Strict UTF-8 (no overlong forms, no surrogates), as the editor decides a file's encoding.
bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, the bulk of a program, are passed over eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

/// The row ITEM names: a position, or else a name compared without regard to case.
int findRow(const SearchItemList& list, const QString& wanted) {
    bool isNumber = false;
    const int position = wanted.toInt(&isNumber);
    if (isNumber)
        return list.contains(position) ? position : -1;
    for (int i = 0; i < list.count(); ++i)
        if (ParseItemText(list.text(i)).name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

/// Writes UTF-8 text to the stream's device as it is, past the stream's own conversion; a
/// stream without a device takes it as a string.
void writeUtf8(QTextStream& out, const QByteArray& text) {
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(text);
    } else {
        out << QString::fromUtf8(text);
    }
}

int listItems(CliContext& ctx, const SearchItemList& list) {
    for (int i = 0; i < list.count(); ++i)
        ctx.out << i << (list.isChecked(i) ? " [x] " : " [ ] ") << list.text(i) << '\n';
    return 0;
}

} // namespace

int runScanCommand(CliContext& ctx) {
    SearchItemList list = SearchItemList::builtIn();
    LoadSearchItems(ctx.settings, list);

    if (ctx.args.size() == 1 && ctx.args.first() == QLatin1String("--items"))
        return listItems(ctx, list);
    // A first argument that begins with "--" and names no search item is an option this
    // command does not have.
    if (!ctx.args.isEmpty() && ctx.args.first().startsWith(QLatin1String("--")) &&
        findRow(list, ctx.args.first()) < 0) {
        ctx.err << "pelmar scan: unknown option '" << ctx.args.first()
                << "' (see pelmar scan --help)\n";
        return 2;
    }
    if (ctx.args.size() < 2) {
        ctx.err << "usage: pelmar scan ITEM FILE... | pelmar scan --items\n";
        return 2;
    }
    const int row = findRow(list, ctx.args.first());
    if (row < 0) {
        ctx.err << "pelmar scan: no search item '" << ctx.args.first()
                << "' (see pelmar scan --items)\n";
        return 2;
    }
    const QStringList paths = ctx.args.mid(1);
    // A FIFO or a device named as a file is refused, not waited on nor read without end.
    std::vector<std::unique_ptr<RegularFile>> files;
    for (const QString& path : paths) {
        auto file = std::make_unique<RegularFile>(path);
        if (!file->isOpen()) {
            ctx.err << "pelmar scan: cannot read '" << path << "': " << file->errorString() << '\n';
            return 2;
        }
        files.push_back(std::move(file));
    }

    const SearchItem item = list.item(row);
    const QString chooserText =
        QString::number(row) + QLatin1Char(' ') + ChooserName(list.text(row));
    for (std::size_t f = 0; f < files.size(); ++f) {
        QByteArray bytes;
        if (!files[f]->readAll(bytes)) {
            ctx.err << "pelmar scan: cannot read '" << paths[qsizetype(f)]
                    << "': " << files[f]->errorString() << '\n';
            return 2;
        }
        files[f].reset();
        try {
            QByteArrayView text(bytes);
            const bool utf8 = isValidUtf8(text);
            if (utf8 && text.startsWith("\xEF\xBB\xBF"))
                text = text.sliced(3);
            const ScanResult result = ScanLines(text, utf8, item);
            if (files.size() > 1)
                ctx.out << paths[qsizetype(f)] << ":\n";
            // The lines go out as bytes, in pieces of a fixed size.
            QByteArray lines;
            constexpr qsizetype kPiece = 1 << 16;
            lines.reserve(kPiece + 4096);
            for (int i = 0; i < result.count(); ++i) {
                result.appendNodeUtf8(i, lines);
                if (lines.size() >= kPiece) {
                    writeUtf8(ctx.out, lines);
                    lines.resize(0);
                }
            }
            writeUtf8(ctx.out, lines);
            ctx.out << CountLineText(chooserText, result.count()) << '\n';
        } catch (const std::bad_alloc&) {
            ctx.out.flush();
            ctx.err << "pelmar scan: cannot scan '" << paths[qsizetype(f)]
                    << "': " << RegularFile::noMemoryText() << '\n';
            return 2;
        }
    }
    return 0;
}
