#include "cli/FindPrinter.h"

#include "platform/NativeName.h"

#include <QFileDevice>
#include <QIODevice>
#include <QTextStream>

namespace {

/// The gathered output is written once it holds this much.
constexpr qsizetype WriteSize = 64 * 1024;

} // namespace

FindPrinter::FindPrinter(const FindStart& start, bool subdirs, char end, QTextStream& out,
                         bool flushEach)
    : m_start(start), m_subdirs(subdirs), m_end(end), m_out(out), m_flushEach(flushEach) {
    m_pending.reserve(WriteSize + 4096);
}

void FindPrinter::changeDirectory(const QString& directory) {
    if (!m_subdirs && m_start.leavesStart(directory))
        m_stop.store(true, std::memory_order_release);
}

// The listed path in the file system's own bytes: the folder as listed, then the name as the
// folder's listing gave it. The entries of a folder come together, so its path is encoded
// once for all of them.
void FindPrinter::fileFound(const QString& directory, const FoundFileInfo& info) {
    if (m_found == 0 || directory != m_folder) {
        m_folder = directory;
        m_folderBytes = NativeName::encode(m_start.pathOf(directory, QString()));
    }
    m_pending += m_folderBytes;
    m_pending += info.native.isEmpty() ? NativeName::encode(info.name) : info.native;
    m_pending += m_end;
    ++m_found;
    if (m_flushEach || m_pending.size() >= WriteSize)
        flush();
}

void FindPrinter::flush() {
    if (m_pending.isEmpty())
        return;
    m_out.flush();
    if (QIODevice* device = m_out.device()) {
        device->write(m_pending);
        if (auto* file = qobject_cast<QFileDevice*>(device))
            file->flush();
    } else {
        m_out << QString::fromUtf8(m_pending);
        m_out.flush();
    }
    m_pending.clear();
}
