#pragma once

#include "documents/ui/ScintillaEditor.h"
#include "files/FileTime.h"
#include "files/TextFormat.h"
#include "platform/FileIdentity.h"

#include <QWidget>

#include <optional>

/// One open file or new document: a page of the document area with its editor.
class DocumentTab : public QWidget {
    Q_OBJECT
public:
    explicit DocumentTab(QWidget* parent = nullptr);

    ScintillaEditor* editor() const { return m_editor; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    /// The full path as opened or saved; "untitled" + a number for a new document.
    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    /// The file's last-write time as recorded at open, save and after a change prompt.
    std::optional<FileTime> recordedTime() const { return m_recordedTime; }
    void setRecordedTime(std::optional<FileTime> t) { m_recordedTime = t; }
    /// The file's size recorded with its time (nullopt where only the time is known).
    std::optional<qint64> recordedSize() const { return m_recordedSize; }
    void setRecordedSize(std::optional<qint64> size) { m_recordedSize = size; }
    /// Records the last-write time and the size of the file at path as they are now.
    void recordFile(const QString& path);
    /// Whether the file at path has the time and size recorded (a size that was not recorded
    /// is not compared); true when there is no file to compare.
    bool fileAsRecorded(const QString& path) const;

    /// The file the text was read from or last saved to, so that a save notices another file
    /// (or a link) put in its place.
    std::optional<FileIdentity> identity() const { return m_identity; }
    void setIdentity(std::optional<FileIdentity> id) { m_identity = id; }

    /// The state its tab shows, by the values the tab's image index takes.
    enum class State { Unmodified = 1, Modified = 2 };
    State stateIcon() const { return m_stateIcon; }
    void setStateIcon(State state) { m_stateIcon = state; }

    /// How the file's bytes were read, so that saving writes them back the same way.
    TextFormat format() const { return m_format; }
    void setFormat(const TextFormat& f) { m_format = f; }
    /// The file's own bytes when the editor does not hold its text as it is (rich text, lines
    /// broken at the length limit), so that an unedited document saves back unchanged.
    QByteArray ownBytes() const { return m_ownBytes; }
    void setOwnBytes(const QByteArray& bytes) { m_ownBytes = bytes; }

private:
    ScintillaEditor* m_editor;
    QString m_caption;
    QString m_path;
    std::optional<FileTime> m_recordedTime;
    std::optional<qint64> m_recordedSize;
    std::optional<FileIdentity> m_identity;
    State m_stateIcon = State::Unmodified;
    TextFormat m_format;
    QByteArray m_ownBytes;
};
