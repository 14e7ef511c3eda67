#pragma once

#include "documents/ui/ScintillaEditor.h"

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
    std::optional<qint64> recordedTime() const { return m_recordedTime; }
    void setRecordedTime(std::optional<qint64> t) { m_recordedTime = t; }

    /// 1 while the editor is not modified, 2 while it is.
    int stateIcon() const { return m_stateIcon; }
    void setStateIcon(int icon) { m_stateIcon = icon; }

    /// How the file's bytes were read, so that saving writes them back the same way.
    struct Encoding {
        bool utf8 = false;
        bool bom = false;
        bool rtf = false;
    };
    Encoding encoding() const { return m_encoding; }
    void setEncoding(const Encoding& e) { m_encoding = e; }

private:
    ScintillaEditor* m_editor;
    QString m_caption;
    QString m_path;
    std::optional<qint64> m_recordedTime;
    int m_stateIcon = 1;
    Encoding m_encoding;
};
