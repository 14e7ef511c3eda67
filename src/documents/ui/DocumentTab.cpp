/*
 * Holds one editor in a page without margins, and tells whether a file on disk still has the time
 * and size last recorded for it.
 */
#include "documents/ui/DocumentTab.h"

#include "platform/NativeFile.h"

#include <QVBoxLayout>

namespace {

std::optional<qint64> sizeOf(const QString& path) {
    const qint64 size = NativeFile::size(path);
    if (size < 0)
        return std::nullopt;
    return size;
}

} // namespace

DocumentTab::DocumentTab(QWidget* parent) : QWidget(parent), m_editor(new ScintillaEditor(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
}

void DocumentTab::recordFile(const QString& path) {
    m_recordedTime = FileTime::of(path);
    m_recordedSize = sizeOf(path);
}

bool DocumentTab::fileAsRecorded(const QString& path) const {
    const std::optional<FileTime> now = FileTime::of(path);
    // With no time on one side there is nothing to compare, so a missing file counts as unchanged.
    if (!now || !m_recordedTime)
        return true;
    if (*now != *m_recordedTime)
        return false;
    return !m_recordedSize || sizeOf(path) == m_recordedSize;
}
