/*
 * Saves the list of open documents to a settings section and reads it back, tolerating damaged
 * values. Writing clears the whole section first, so the reopen flag stored there has to be
 * carried across.
 */
#include "documents/LastSession.h"

#include "settings/SettingsStore.h"

#include <algorithm>

namespace {

QString section() {
    return QString::fromLatin1(LastSession::Section);
}

QString indexed(const char* name, int i) {
    return QLatin1String(name) + QString::number(i);
}

int lineNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

} // namespace

bool LastSession::reopenAtStart(const SettingsStore& store) {
    return store.ReadNumber(section(), QStringLiteral("Reopen"), 0) != 0;
}

void LastSession::setReopenAtStart(SettingsStore& store, bool on) {
    store.WriteNumber(section(), QStringLiteral("Reopen"), on ? 1 : 0);
}

LastSession LastSession::read(const SettingsStore& store) {
    LastSession session;
    const int count =
        std::clamp(store.ReadNumber(section(), QStringLiteral("Count"), 0), 0, MaxDocuments);
    const int front = store.ReadNumber(section(), QStringLiteral("Front"), 0);
    for (int i = 0; i < count; ++i) {
        // A missing value ends the list even if Count is higher, whereas a blank path is merely
        // skipped.
        if (!store.valueExists(section(), indexed("File", i)))
            break;
        const QString path = store.ReadText(section(), indexed("File", i), QString());
        if (path.trimmed().isEmpty())
            continue;
        const QStringList lines =
            store.ReadText(section(), indexed("Line", i), QString()).split(QLatin1Char(','));
        // Front is stored as a value number, but skipped entries shift the list. With File0 blank
        // and Front 1, File1 lands at index 0 and front becomes 0; if the front entry itself is
        // skipped, front stays 0.
        if (i == front)
            session.front = int(session.documents.size());
        session.documents.append({path, lineNumber(lines.value(0)), lineNumber(lines.value(1))});
    }
    return session;
}

void LastSession::write(SettingsStore& store) const {
    // Must be read before DeleteSection(), which removes the flag along with the documents.
    const bool reopen = reopenAtStart(store);
    store.beginBatch();
    store.DeleteSection(section());
    setReopenAtStart(store, reopen);
    store.WriteNumber(section(), QStringLiteral("Count"), int(documents.size()));
    store.WriteNumber(section(), QStringLiteral("Front"), front);
    for (int i = 0; i < documents.size(); ++i) {
        const Document& d = documents.at(i);
        store.WriteText(section(), indexed("File", i), d.path);
        store.WriteText(section(), indexed("Line", i),
                        QStringLiteral("%1,%2").arg(d.caretLine).arg(d.firstLine));
    }
    store.endBatch();
}
