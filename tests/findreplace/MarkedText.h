#pragma once

#include "documents/EditorOps.h"

#include <QString>

/// Documents in tests are written with the selection in brackets, "a [foo] b", or the caret as
/// "|"; texts under test hold neither.
struct MarkedText {
    QString text;
    qint64 start = 0;
    qint64 length = 0;

    static MarkedText parse(QString marked) {
        qint64 start = marked.indexOf(u'[');
        qint64 length = 0;
        if (start >= 0) {
            marked.remove(start, 1);
            const qint64 end = marked.indexOf(u']');
            marked.remove(end, 1);
            length = end - start;
        } else {
            start = qMax<qint64>(0, marked.indexOf(u'|'));
            marked.remove(u'|');
        }
        return {marked, start, length};
    }

    /// The editor's text with its selection marked.
    static QString of(const EditorOps& editor) {
        QString text = editor.text();
        const qint64 start = editor.selectionStart();
        if (editor.selectionLength() == 0)
            return text.insert(start, u'|');
        text.insert(start + editor.selectionLength(), u']');
        return text.insert(start, u'[');
    }
};
