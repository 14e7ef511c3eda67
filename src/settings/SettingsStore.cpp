/*
 * Holds a tree of keys and text values in memory and keeps a registry-export text file in step
 * with it. The constructor loads the file through readFrom and parse, or sets an unusable one
 * aside and starts empty. Reads find their key with findKey and leave the tree alone; writes and
 * deletions end in changed, which flushes at once or leaves that to the outermost endBatch. flush
 * serializes the whole tree and replaces the file only when the bytes differ. Lookups go through
 * indexes of folded names, which must stay in step with the vectors beside them.
 */
#include "settings/SettingsStore.h"

#include "settings/SettingsFileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kUserHive = QStringLiteral("HKEY_CURRENT_USER");
const QLatin1String kEol("\r\n");

// The form of a name used in both indexes. An index looked up or filled with an unfolded name
// would miss keys that differ only in letter case.
QString folded(const QString& name) {
    return name.toCaseFolded();
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The reverse of readQuoted. Line ends must be escaped because parse splits the text into lines
// first, so a value has to fit on one line.
void appendEscaped(QString& out, const QString& s) {
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
}

/// Reads a quoted text starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> readQuoted(QStringView text, qsizetype& pos) {
    if (pos >= text.size() || text[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c == QLatin1Char('\\')) {
            // A backslash as the last character leaves the text unfinished, so the whole line is
            // refused.
            if (++pos >= text.size())
                return std::nullopt;
            const QChar e = text[pos];
            // Only n and r have a meaning of their own; another escaped character stands for
            // itself, which covers the backslash and the quote.
            if (e == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (e == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += e;
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

/// `"name"="text"` and nothing else on the (trimmed) line.
std::optional<std::pair<QString, QString>> parseValueLine(QStringView line) {
    qsizetype pos = 0;
    auto name = readQuoted(line, pos);
    if (!name || pos >= line.size() || line[pos] != QLatin1Char('='))
        return std::nullopt;
    ++pos;
    auto value = readQuoted(line, pos);
    // Something after the closing quote, such as a remark, makes this fail, so parse keeps the
    // whole line as text instead of losing the rest.
    if (!value || pos != line.size())
        return std::nullopt;
    return std::pair{std::move(*name), std::move(*value)};
}

} // namespace

/// A value, or lines the store does not understand (kept as they were read).
struct SettingsStore::Entry {
    QString name;
    QString text;
    // Not empty exactly when the entry is kept text; name and text are then unused.
    QStringList lines;
    // Marks a deleted entry that still holds its place, so that the positions in valueIndex stay
    // right until compact runs.
    bool removed = false;
    bool isValue() const { return lines.isEmpty(); }
};

struct SettingsStore::Key {
    QString name;
    std::vector<Entry> entries;
    // Folded name to position in entries. Kept lines and removed values have no place here.
    QHash<QString, qsizetype> valueIndex;
    qsizetype valueCount = 0;
    std::vector<std::unique_ptr<Key>> children;
    // Points into children, which owns the keys. The pointers survive growth of that vector
    // because each key is allocated on its own.
    QHash<QString, Key*> childIndex;
    /// On the top only: keys too deep for the registry, each its header line and the lines
    /// after it, kept as text.
    std::vector<QStringList> tail;

    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // Iteratively, so that a deep tree cannot exhaust the stack.
    ~Key() {
        std::vector<std::unique_ptr<Key>> rest = std::move(children);
        while (!rest.empty()) {
            std::unique_ptr<Key> k = std::move(rest.back());
            rest.pop_back();
            for (auto& c : k->children)
                rest.push_back(std::move(c));
            // The moved-from pointers are null. If they stayed, the destructor of k would put them
            // in its own list and dereference them.
            k->children.clear();
        }
    }

    Key* child(const QString& n) const { return childIndex.value(folded(n), nullptr); }
    // Returns the existing key when the name differs only in case, so the spelling first seen is
    // the one written to the file.
    Key* makeChild(const QString& n) {
        const QString f = folded(n);
        if (Key* c = childIndex.value(f, nullptr))
            return c;
        children.push_back(std::make_unique<Key>());
        children.back()->name = n;
        childIndex.insert(f, children.back().get());
        return children.back().get();
    }
    void removeChild(const QString& n) {
        const QString f = folded(n);
        Key* c = childIndex.value(f, nullptr);
        if (!c)
            return;
        // The index entry goes before the key is destroyed, so no dangling pointer stays behind.
        // The keys below it go with it.
        childIndex.remove(f);
        for (auto it = children.begin(); it != children.end(); ++it)
            if (it->get() == c) {
                children.erase(it);
                return;
            }
    }
    const Entry* value(const QString& n) const {
        const auto it = valueIndex.constFind(folded(n));
        return it == valueIndex.constEnd() ? nullptr : &entries[*it];
    }
    void setValue(const QString& n, const QString& text) {
        const QString f = folded(n);
        const auto it = valueIndex.constFind(f);
        if (it != valueIndex.constEnd()) {
            // Only the text changes: the value keeps its place and the spelling of its name. A
            // value that was deleted and is written again comes last instead.
            entries[*it].text = text;
            return;
        }
        // The position must be taken before push_back, while size() is still the index of the new
        // entry.
        valueIndex.insert(f, qsizetype(entries.size()));
        entries.push_back(Entry{n, text, {}, false});
        ++valueCount;
    }
    void removeValue(const QString& n) {
        const auto it = valueIndex.find(folded(n));
        if (it == valueIndex.end())
            return;
        entries[*it].removed = true;
        valueIndex.erase(it);
        --valueCount;
        // Clears out removed entries once they dominate, so that a deletion need not shift the
        // vector each time. With 17 entries and 3 values left, 17 > 4 * (3 + 1) holds and compact
        // runs; with 4 values left it does not.
        if (entries.size() > 16 && qsizetype(entries.size()) > 4 * (valueCount + 1))
            compact();
    }
    // Moves the remaining entries together in their old order and rebuilds valueIndex, since the
    // positions change. Pointers obtained from value() are invalid afterwards.
    void compact() {
        std::vector<Entry> kept;
        kept.reserve(entries.size());
        valueIndex.clear();
        for (Entry& e : entries) {
            if (e.removed)
                continue;
            if (e.isValue())
                valueIndex.insert(folded(e.name), qsizetype(kept.size()));
            kept.push_back(std::move(e));
        }
        entries = std::move(kept);
    }
    void addLines(QStringList lines) { entries.push_back(Entry{{}, {}, std::move(lines), false}); }
    bool hasEntries() const {
        for (const Entry& e : entries)
            if (!e.removed)
                return true;
        return false;
    }
};

SettingsStore::SettingsStore(const QString& filePath, Mode mode)
    : m_filePath(filePath), m_mode(mode), m_top(std::make_unique<Key>()) {
    // An empty path gives a store that lives in memory only; flush then reports success without
    // writing.
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    // A missing file is the normal first start: the tree is empty and the store does not count as
    // damaged.
    if (!file.exists())
        return;
    bool ok = file.open(QIODevice::ReadOnly);
    QByteArray data;
    if (ok) {
        data = file.readAll();
        // readAll returns what it got even after an error, so the error state must be checked, or
        // a partly read file could pass for the whole.
        ok = file.error() == QFileDevice::NoError;
        file.close();
    }
    if (ok && readFrom(data)) {
        // Remembering the bytes lets flush skip the write while the tree still serializes to the
        // same file.
        m_written = data;
        return;
    }
    m_damaged = true;
    if (m_mode == Mode::ReadWrite) {
        // An earlier copy may be the only one of the user's settings: never replace it.
        for (int n = 1; n < 1000; ++n) {
            const QString bad =
                m_filePath + QStringLiteral(".bad") + (n == 1 ? QString() : QString::number(n));
            // exists() follows links and is false for one whose target is gone, so the link itself
            // is tested as well.
            if (QFileInfo::exists(bad) || QFileInfo(bad).isSymLink())
                continue;
            if (QFile::rename(m_filePath, bad))
                m_setAside = bad;
            break;
        }
    }
}

SettingsStore::~SettingsStore() {
    // Still dirty here means an open batch or a failed write. This last attempt can call the
    // failure handler, so what the handler uses must outlive the store.
    if (m_dirty)
        flush();
}

QString SettingsStore::defaultFilePath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Pelmar Editor/settings.reg");
}

// Turns a section into key names from the hive down. "Fonts" gives HKEY_CURRENT_USER, Software,
// Pelmar Editor, Settings, Fonts, while "\Software\X" gives HKEY_CURRENT_USER, Software, X. The
// result has at least the hive in it, and doubled backslashes add no empty names.
QStringList SettingsStore::keyPath(const QString& section) {
    QStringList parts{kUserHive};
    QString rest = section;
    if (rest.startsWith(QLatin1Char('\\')))
        rest = rest.mid(1);
    else
        parts << QString::fromLatin1(RootKey).split(QLatin1Char('\\'));
    for (const QString& p : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts << p;
    return parts;
}

// Never creates a key, so reading a missing section leaves no trace in the file.
SettingsStore::Key* SettingsStore::findKey(const QString& section) const {
    Key* k = m_top.get();
    for (const QString& p : keyPath(section)) {
        k = k->child(p);
        if (!k)
            return nullptr;
    }
    return k;
}

SettingsStore::Key* SettingsStore::makeKey(const QString& section) {
    const QStringList path = keyPath(section);
    // The path includes the hive, which MaxKeyDepth does not count, hence the one extra. The test
    // comes before the loop so that a refused path leaves no half-made keys.
    if (path.size() > MaxKeyDepth + 1)
        return nullptr;
    Key* k = m_top.get();
    for (const QString& p : path)
        k = k->makeChild(p);
    return k;
}

std::optional<int> SettingsStore::parseNumber(const QString& raw) {
    const QString text = raw.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (text.size() > 2 && text[0] == QLatin1Char('0') &&
        (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
        v = text.mid(2).toLongLong(&ok, 16);
        // A minus sign gets through toLongLong, so negative results are refused here along with
        // those over 32 bits.
        if (!ok || v < 0 || v > 0xFFFFFFFFLL)
            return std::nullopt;
        // Hex covers the full 32 bits and wraps into the sign: "0xFFFFFFFF" gives -1 and
        // "0x80000008" gives -2147483640. Decimal text must fit an int as it stands.
        return static_cast<int>(static_cast<quint32>(v));
    }
    if (text.startsWith(QLatin1Char('$'))) {
        v = text.mid(1).toLongLong(&ok, 16);
        if (!ok || v < 0 || v > 0xFFFFFFFFLL)
            return std::nullopt;
        return static_cast<int>(static_cast<quint32>(v));
    }
    int d = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return d;
}

QString SettingsStore::ReadText(const QString& section, const QString& name,
                                const QString& def) const {
    const Key* k = findKey(section);
    const Entry* e = k ? k->value(name) : nullptr;
    // The cut applies to the returned copy only; the tree keeps the full text and writes it back.
    return e ? e->text.left(MaxTextLength) : def;
}

int SettingsStore::ReadNumber(const QString& section, const QString& name, int def) const {
    const Key* k = findKey(section);
    const Entry* e = k ? k->value(name) : nullptr;
    // A value that is present but not a number gives def, just like a missing one.
    return e ? parseNumber(e->text).value_or(def) : def;
}

void SettingsStore::WriteText(const QString& section, const QString& name, const QString& text) {
    Key* k = makeKey(section);
    // A section nested too deep is ignored: neither the tree nor the file changes.
    if (!k)
        return;
    k->setValue(name, text);
    changed();
}

void SettingsStore::WriteNumber(const QString& section, const QString& name, int number) {
    WriteText(section, name, QString::number(number));
}

void SettingsStore::WriteFlag(const QString& section, const QString& name, bool flag) {
    WriteText(section, name, flag ? QStringLiteral("1") : QStringLiteral("0"));
}

SettingsStore::Values SettingsStore::ListSection(const QString& section) const {
    const Key* k = findKey(section);
    Values out;
    if (!k)
        return out;
    out.reserve(k->valueCount);
    for (const Entry& e : k->entries)
        if (!e.removed && e.isValue())
            out.append({e.name, e.text.left(MaxTextLength)});
    return out;
}

qsizetype SettingsStore::valueCount(const QString& section) const {
    const Key* k = findKey(section);
    return k ? k->valueCount : 0;
}

int SettingsStore::presentItemCount(const QString& section, int limit) const {
    const Key* k = findKey(section);
    if (!k)
        return 0;
    int rows = 0;
    for (const Entry& e : k->entries) {
        // Five characters are the least that can hold "Item" and a digit, which also makes front()
        // below valid.
        if (e.removed || !e.isValue() || e.name.size() < 5 ||
            !e.name.startsWith(QLatin1String("Item"), Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(e.name).mid(4);
        // toInt would accept a sign, so "Item+3" has to be ruled out here.
        if (!digits.front().isDigit())
            continue;
        bool ok = false;
        const int index = digits.toInt(&ok);
        // With Item0, Item2 and Item9 and a limit of 5, the result is 3: gaps count as rows, and
        // Item9 is passed over.
        if (ok && index < limit)
            rows = std::max(rows, index + 1);
    }
    return rows;
}

bool SettingsStore::sectionExists(const QString& section) const {
    return findKey(section) != nullptr;
}

bool SettingsStore::valueExists(const QString& section, const QString& name) const {
    const Key* k = findKey(section);
    return k && k->value(name);
}

void SettingsStore::deleteValue(const QString& section, const QString& name) {
    Key* k = findKey(section);
    if (!k || !k->value(name))
        return;
    k->removeValue(name);
    changed();
}

// Removes the key with its values, kept lines and subkeys, but leaves its parents even if they are
// now empty. The section "\" names the hive itself, so the whole user tree goes.
void SettingsStore::DeleteSection(const QString& section) {
    const QStringList path = keyPath(section);
    Key* parent = m_top.get();
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        parent = parent->child(path[i]);
        if (!parent)
            return;
    }
    if (!parent->child(path.last()))
        return;
    parent->removeChild(path.last());
    changed();
}

void SettingsStore::beginBatch() {
    ++m_batchDepth;
}

void SettingsStore::endBatch() {
    // Batches nest, and only the end of the outermost one writes. An endBatch without a beginBatch
    // is ignored, because the depth is tested before it is lowered.
    if (m_batchDepth > 0 && --m_batchDepth == 0 && m_dirty)
        flush();
}

void SettingsStore::changed() {
    // Set before flush, which clears it on success. After a failure it stays set, so a later
    // change, batch end or the destructor tries again.
    m_dirty = true;
    if (m_batchDepth == 0)
        flush();
}

QByteArray SettingsStore::serialize() const {
    QString out;
    auto writeEntries = [&out](const Key& key) {
        for (const Entry& e : key.entries) {
            if (e.removed)
                continue;
            if (!e.isValue()) {
                for (const QString& line : e.lines)
                    out += line + kEol;
                continue;
            }
            out += QLatin1Char('"');
            appendEscaped(out, e.name);
            out += QStringLiteral("\"=\"");
            appendEscaped(out, e.text);
            out += QStringLiteral("\"\r\n");
        }
    };
    // Lines that came before the first key.
    writeEntries(*m_top);
    if (!out.isEmpty())
        out += kEol;

    // Depth first with one path buffer; a key is written when it holds something or has no
    // keys below it (the others come into being through the keys below them).
    struct Step {
        const Key* key;
        // The length of the path up to this key; cutting back to it removes the names a finished
        // branch has added.
        qsizetype pathLength;
        size_t next;
    };
    QString path;
    std::vector<Step> stack;
    stack.push_back({m_top.get(), 0, 0});
    while (!stack.empty()) {
        // This reference is invalid once push_back has run, so s must not be used after the end of
        // the loop body.
        Step& s = stack.back();
        if (s.next >= s.key->children.size()) {
            stack.pop_back();
            continue;
        }
        const Key* k = s.key->children[s.next++].get();
        path.truncate(s.pathLength);
        // Only the top is on the stack while a hive is visited, and a hive's name takes no
        // separator before it.
        if (stack.size() > 1)
            path += QLatin1Char('\\');
        path += k->name;
        // A key holding only subkeys gets no header. An empty key without subkeys does, or it
        // would be gone after the next reading.
        if (k->hasEntries() || k->children.empty()) {
            out += QLatin1Char('[') + path + QStringLiteral("]\r\n");
            writeEntries(*k);
            out += kEol;
        }
        stack.push_back({k, path.size(), 0});
    }
    for (const QStringList& block : m_top->tail) {
        for (const QString& line : block)
            out += line + kEol;
        out += kEol;
    }
    return SettingsFileText::encode(out);
}

bool SettingsStore::readFrom(const QByteArray& data) {
    // The old tree is dropped before parsing, so pointers to its keys become invalid. m_dirty is
    // not touched: the new tree reaches the file with the next write or an explicit flush.
    m_top = std::make_unique<Key>();
    if (parse(SettingsFileText::decode(data)))
        return true;
    m_top = std::make_unique<Key>();
    return false;
}

// Fails only when the first line that is not blank is not a known header. A text of blank lines
// alone passes and gives an empty tree.
bool SettingsStore::parse(const QString& text) {
    qsizetype pos = 0;
    // The next line without its line end; false at the end of the text.
    auto nextLine = [&](QStringView& line) {
        // The position after the last line is one past the size, which ends the loop. A text
        // ending in a line feed yields one more, empty line, which is skipped as blank.
        if (pos > text.size())
            return false;
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = text.size();
        line = QStringView(text).mid(pos, end - pos);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        pos = end + 1;
        return true;
    };
    auto peekLine = [&](QStringView& line) {
        const qsizetype keep = pos;
        const bool ok = nextLine(line);
        pos = keep;
        return ok;
    };

    bool headerSeen = false;
    Key* current = m_top.get();
    // Set while the lines belong to a key that is too deep; they then go to that key's block
    // untouched.
    QStringList* deep = nullptr;
    QStringView line;
    while (nextLine(line)) {
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (!headerSeen) {
            if (t != QLatin1String(SettingsFileText::OldHeader) &&
                t != QLatin1String(SettingsFileText::NewHeader))
                return false;
            headerSeen = true;
            continue;
        }
        if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const auto parts = t.mid(1, t.size() - 2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
            if (parts.size() > MaxKeyDepth + 1) {
                m_top->tail.push_back({line.toString()});
                // Taken anew after each push_back, which may move the blocks and invalidate the
                // earlier pointer.
                deep = &m_top->tail.back();
                continue;
            }
            // A header without a name, such as "[]", opens no key and is kept below as an ordinary
            // line.
            if (!parts.isEmpty()) {
                current = m_top.get();
                for (QStringView p : parts)
                    current = current->makeChild(p.toString());
                deep = nullptr;
                continue;
            }
        }
        if (deep) {
            deep->append(line.toString());
            continue;
        }
        // Before the first key even a well-formed value is kept as text, since a value needs a key
        // to belong to. When a name comes twice in a key, the later text wins in the earlier
        // place.
        if (current != m_top.get())
            if (auto v = parseValueLine(t)) {
                current->setValue(v->first, v->second);
                continue;
            }
        // Kept as it stands; a line ending in "\" takes the indented lines after it along
        // (the registry editor's long values).
        qsizetype start = 0;
        // The indent is dropped because this line may be written right after one ending in "\" and
        // would then be read as its continuation.
        while (start < line.size() && isBlank(line[start]))
            ++start;
        QStringList group{line.mid(start).toString()};
        QStringView more;
        // Peeks first, so that a line outside the group is left for the main loop. Continuation
        // lines keep their indent, by which the next reading recognises them.
        while (group.last().endsWith(QLatin1Char('\\')) && peekLine(more) && !more.isEmpty() &&
               isBlank(more.front()) && !more.trimmed().isEmpty()) {
            nextLine(more);
            group.append(more.toString());
        }
        current->addLines(std::move(group));
    }
    return true;
}

void SettingsStore::reportWriteFailure(const QString& reason) {
    m_lastError = reason;
    if (m_failureTold || !m_onWriteFailure)
        return;
    // Set before the call, so that a write failing inside the handler does not call it again.
    m_failureTold = true;
    // Both texts go into one arg call, so a "%2" within the path is not taken for a placeholder.
    m_onWriteFailure(QStringLiteral("The settings cannot be saved in \"%1\": %2. The editor "
                                    "goes on without saving them.")
                         .arg(QDir::toNativeSeparators(m_filePath), reason));
}

bool SettingsStore::flush() {
    // Changes to such a store stay in memory, and that counts as success.
    if (m_mode == Mode::ReadOnly || m_filePath.isEmpty()) {
        m_dirty = false;
        return true;
    }
    // The same bytes are not written again: a save of everything at once costs no disk work
    // when nothing changed.
    const QByteArray bytes = serialize();
    // The file must also still exist; if it was deleted meanwhile, equal bytes are written again.
    if (bytes == m_written && QFileInfo::exists(m_filePath)) {
        m_dirty = false;
        return true;
    }
    const QFileInfo info(m_filePath);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        reportWriteFailure(QStringLiteral("the folder \"%1\" cannot be created")
                               .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // The owner needs the execute right to reach files inside a folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Unbuffered, so that every write reports what the system says (a full disk as soon as it
    // is full) and nothing waits for the commit, which must only put a whole file in place.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reportWriteFailure(file.errorString());
        return false;
    }
    // The rights are narrowed before the first byte is written, so the settings are not readable
    // by others in the meantime.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (QByteArrayView rest(bytes); !rest.isEmpty();) {
        const qint64 n = file.write(rest.data(), rest.size());
        if (n <= 0) {
            // The reason is read before cancelWriting, so that the report carries the error of the
            // write itself.
            const QString reason = file.errorString();
            file.cancelWriting();
            reportWriteFailure(reason);
            return false;
        }
        // A write may take only part of the data: if 4096 of 10000 bytes went out, the loop goes
        // on with the remaining 5904.
        rest = rest.sliced(n);
    }
    // Until this succeeds the old file stands untouched, as QSaveFile writes to a temporary one.
    if (!file.commit()) {
        reportWriteFailure(file.errorString());
        return false;
    }
    // The state changes only after the commit, so a failed save stays dirty. Clearing
    // m_failureTold lets the handler speak again at the next failure.
    m_written = bytes;
    m_dirty = false;
    m_failureTold = false;
    m_lastError.clear();
    return true;
}
