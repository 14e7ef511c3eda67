#include "cli/Commands.h"

#include "searchlist/LineScanner.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchItemStore.h"
#include "searchlist/SearchRefresh.h"

#include <QFile>
#include <QTextStream>

#include <cstdint>
#include <cstring>
#include <memory>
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

/// The whole file in one read, or an error text.
bool readWhole(QFile& file, QByteArray& bytes) {
    const qint64 size = file.size();
    if (size > 0) {
        bytes.resize(size);
        qint64 got = 0;
        while (got < size) {
            const qint64 n = file.read(bytes.data() + got, size - got);
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    // A file whose size is not known ahead (a pipe, a file under /proc) is read to its end.
    if (!file.atEnd())
        bytes += file.readAll();
    return file.error() == QFileDevice::NoError;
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
    std::vector<std::unique_ptr<QFile>> files;
    for (const QString& path : paths) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) {
            ctx.err << "pelmar scan: cannot read '" << path << "': " << file->errorString() << '\n';
            return 2;
        }
        files.push_back(std::move(file));
    }

    const SearchItem item = list.item(row);
    const QString chooserText =
        QString::number(row) + QLatin1Char(' ') + ChooserName(list.text(row));
    for (std::size_t f = 0; f < files.size(); ++f) {
        // The file's pages as they are in the cache, mapped rather than copied; a file that
        // cannot be mapped (a pipe, an empty file) is read.
        QByteArray bytes;
        const qint64 size = files[f]->size();
        const uchar* mapped = size > 0 ? files[f]->map(0, size) : nullptr;
        if (!mapped && !readWhole(*files[f], bytes)) {
            ctx.err << "pelmar scan: cannot read '" << paths[qsizetype(f)]
                    << "': " << files[f]->errorString() << '\n';
            return 2;
        }
        QByteArrayView text = mapped ? QByteArrayView(mapped, size) : QByteArrayView(bytes);
        const bool utf8 = isValidUtf8(text);
        if (utf8 && text.startsWith("\xEF\xBB\xBF"))
            text = text.sliced(3);
        const ScanResult result = ScanLines(text, utf8, item);
        if (files.size() > 1)
            ctx.out << paths[qsizetype(f)] << ":\n";
        // The lines go out in pieces of a fixed size.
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
        files[f].reset();
        ctx.out << CountLineText(chooserText, result.count()) << '\n';
    }
    return 0;
}
