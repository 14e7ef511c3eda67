// The settings writer: values written under any sections and names, then saved, read back
// from the file exactly as they were written (names without regard to letter case, the last
// write of a name winning). Value names and values are any text; key names are the program's
// own, so they are taken as the program forms them: printable, without brackets, quotes or
// blanks at their ends.

#include "FuzzSupport.h"

#include "settings/SettingsStore.h"

#include <QList>

namespace {

QStringList sectionParts(const QString& section) {
    return section.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool isProgramKeyName(const QString& part) {
    if (part.trimmed() != part)
        return false;
    for (QChar c : part) {
        if (c.unicode() < 32 || c == QLatin1Char('[') || c == QLatin1Char(']') ||
            c == QLatin1Char('"') || !c.isPrint())
            return false;
    }
    return true;
}

bool sameSection(const QString& a, const QString& b) {
    const QStringList pa = sectionParts(a);
    const QStringList pb = sectionParts(b);
    if (pa.size() != pb.size())
        return false;
    for (qsizetype i = 0; i < pa.size(); ++i)
        if (pa[i].compare(pb[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

struct Written {
    QString section;
    QString name;
    QString value;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const QString path = fuzz::scratchDir() + QStringLiteral("/written.reg");
    QFile::remove(path);

    QList<Written> writes;
    QByteArray bytes;
    {
        SettingsStore store(path, SettingsStore::Mode::ReadOnly);
        for (int i = 0; i < 64 && !in.empty(); ++i) {
            Written w{in.text(), in.text(), in.text()};
            const QStringList parts = sectionParts(w.section);
            // Sections below the program's own key, a few levels deep, as every caller names
            // them.
            if (parts.isEmpty() || parts.size() > 8 || w.section.startsWith(QLatin1Char('\\')) ||
                !std::all_of(parts.begin(), parts.end(), isProgramKeyName))
                continue;
            store.WriteText(w.section, w.name, w.value);
            writes.append(w);
        }
        bytes = store.serialize();
    }
    fuzz::writeWhole(path, bytes);
    const SettingsStore read(path, SettingsStore::Mode::ReadOnly);
    FUZZ_CHECK(!read.wasDamaged(), "the store reads what it wrote");

    for (const Written& w : writes) {
        QString expected;
        for (qsizetype k = writes.size() - 1; k >= 0; --k) {
            if (sameSection(writes[k].section, w.section) &&
                writes[k].name.compare(w.name, Qt::CaseInsensitive) == 0) {
                expected = writes[k].value;
                break;
            }
        }
        FUZZ_CHECK(read.valueExists(w.section, w.name), "a written value exists after reading");
        FUZZ_CHECK(read.ReadText(w.section, w.name, QStringLiteral("\x01missing")) == expected,
                   "a written value reads back as written");
    }
    FUZZ_CHECK(read.serialize() == bytes, "the tree read back writes the same bytes");
    return 0;
}
