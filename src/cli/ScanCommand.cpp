#include "cli/Commands.h"

#include "platform/RegularFile.h"
#include "searchlist/PieceScan.h"
#include "searchlist/SearchItemList.h"
#include "searchlist/SearchItemStore.h"
#include "searchlist/SearchRefresh.h"

#include <QIODevice>
#include <QTextStream>

#include <memory>
#include <new>
#include <vector>

namespace {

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

    // Options come before the item; "--" ends them, so that an item or a file whose name
    // begins with "--" can follow.
    QStringList positional;
    bool optionsDone = false;
    bool items = false;
    for (const QString& arg : ctx.args) {
        const bool option = !optionsDone && positional.isEmpty();
        if (!optionsDone && arg == QLatin1String("--")) {
            optionsDone = true;
        } else if (option && arg == QLatin1String("--items")) {
            items = true;
        } else if (option && arg.startsWith(QLatin1String("--")) && findRow(list, arg) < 0) {
            // A first argument that begins with "--" and names no search item is an option
            // this command does not have.
            ctx.err << "pelmar scan: unknown option '" << arg << "' (see pelmar scan --help)\n";
            return 2;
        } else {
            positional << arg;
        }
    }
    if (items && positional.isEmpty())
        return listItems(ctx, list);
    if (items || positional.size() < 2) {
        ctx.err << "usage: pelmar scan [--] ITEM FILE... | pelmar scan --items\n";
        return 2;
    }
    const int row = findRow(list, positional.first());
    if (row < 0) {
        ctx.err << "pelmar scan: no search item '" << positional.first()
                << "' (see pelmar scan --items)\n";
        return 2;
    }
    const QStringList paths = positional.mid(1);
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
        try {
            // The file is read and scanned in pieces through one buffer, not held whole.
            ScanResult result;
            RegularFile& file = *files[f];
            if (!scanInPieces([&file](char* into, qint64 n) { return file.read(into, n); }, item,
                              result, file.size())) {
                ctx.err << "pelmar scan: cannot read '" << paths[qsizetype(f)]
                        << "': " << file.errorString() << '\n';
                return 2;
            }
            files[f].reset();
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
            ctx.out << countLineText(chooserText, result.count()) << '\n';
        } catch (const std::bad_alloc&) {
            ctx.out.flush();
            ctx.err << "pelmar scan: cannot scan '" << paths[qsizetype(f)]
                    << "': " << RegularFile::noMemoryText() << '\n';
            return 2;
        }
    }
    return 0;
}
