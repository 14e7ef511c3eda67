#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kTopName = QStringLiteral("HKEY_CURRENT_USER");

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString escapeText(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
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
    return out;
}

/// Reads a quoted text starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> readQuoted(const QString& text, qsizetype& pos) {
    if (pos >= text.size() || text[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < text.size(); ++pos) {
        QChar c = text[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c == QLatin1Char('\\')) {
            if (++pos >= text.size())
                return std::nullopt;
            QChar e = text[pos];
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

} // namespace

struct SettingsStore::Key {
    QString name;
    Values values;
    std::vector<std::unique_ptr<Key>> children;

    Key* child(const QString& n) const {
        for (const auto& c : children)
            if (sameName(c->name, n))
                return c.get();
        return nullptr;
    }
    Key* makeChild(const QString& n) {
        if (Key* c = child(n))
            return c;
        children.push_back(std::make_unique<Key>());
        children.back()->name = n;
        return children.back().get();
    }
    qsizetype valueIndex(const QString& n) const {
        for (qsizetype i = 0; i < values.size(); ++i)
            if (sameName(values[i].first, n))
                return i;
        return -1;
    }
};

SettingsStore::SettingsStore(const QString& filePath, Mode mode)
    : m_filePath(filePath), m_mode(mode), m_top(std::make_unique<Key>()) {
    m_top->name = kTopName;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    bool ok = file.open(QIODevice::ReadOnly);
    QByteArray data;
    if (ok) {
        data = file.readAll();
        ok = file.error() == QFileDevice::NoError;
        file.close();
    }
    if (ok && parse(data))
        return;
    m_damaged = true;
    m_top = std::make_unique<Key>();
    m_top->name = kTopName;
    if (m_mode == Mode::ReadWrite) {
        const QString bad = m_filePath + QStringLiteral(".bad");
        QFile::remove(bad);
        QFile::rename(m_filePath, bad);
    }
}

SettingsStore::~SettingsStore() {
    if (m_dirty)
        flush();
}

QString SettingsStore::defaultFilePath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Pelmar Editor/settings.reg");
}

QStringList SettingsStore::keyPath(const QString& section) {
    QStringList parts;
    QString rest = section;
    if (rest.startsWith(QLatin1Char('\\'))) {
        rest = rest.mid(1);
    } else {
        parts = QString::fromLatin1(RootKey).split(QLatin1Char('\\'));
    }
    for (const QString& p : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts << p;
    return parts;
}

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
    Key* k = m_top.get();
    for (const QString& p : keyPath(section))
        k = k->makeChild(p);
    return k;
}

std::optional<int> SettingsStore::ParseNumber(const QString& raw) {
    const QString text = raw.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (text.size() > 2 && text[0] == QLatin1Char('0') &&
        (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
        v = text.mid(2).toLongLong(&ok, 16);
        if (!ok || v < 0 || v > 0xFFFFFFFFLL)
            return std::nullopt;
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
    if (!k)
        return def;
    qsizetype i = k->valueIndex(name);
    return i < 0 ? def : k->values[i].second;
}

int SettingsStore::ReadNumber(const QString& section, const QString& name, int def) const {
    const Key* k = findKey(section);
    if (!k)
        return def;
    qsizetype i = k->valueIndex(name);
    if (i < 0)
        return def;
    return ParseNumber(k->values[i].second).value_or(def);
}

void SettingsStore::WriteText(const QString& section, const QString& name, const QString& text) {
    Key* k = makeKey(section);
    qsizetype i = k->valueIndex(name);
    if (i < 0)
        k->values.append({name, text});
    else
        k->values[i].second = text;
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
    return k ? k->values : Values{};
}

bool SettingsStore::SectionExists(const QString& section) const {
    return findKey(section) != nullptr;
}

bool SettingsStore::ValueExists(const QString& section, const QString& name) const {
    const Key* k = findKey(section);
    return k && k->valueIndex(name) >= 0;
}

void SettingsStore::DeleteValue(const QString& section, const QString& name) {
    Key* k = findKey(section);
    if (!k)
        return;
    qsizetype i = k->valueIndex(name);
    if (i < 0)
        return;
    k->values.removeAt(i);
    changed();
}

void SettingsStore::DeleteSection(const QString& section) {
    const QStringList path = keyPath(section);
    if (path.isEmpty())
        return;
    Key* parent = m_top.get();
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        parent = parent->child(path[i]);
        if (!parent)
            return;
    }
    auto& kids = parent->children;
    for (auto it = kids.begin(); it != kids.end(); ++it) {
        if (sameName((*it)->name, path.last())) {
            kids.erase(it);
            changed();
            return;
        }
    }
}

void SettingsStore::beginBatch() {
    ++m_batchDepth;
}

void SettingsStore::endBatch() {
    if (m_batchDepth > 0 && --m_batchDepth == 0 && m_dirty)
        flush();
}

void SettingsStore::changed() {
    m_dirty = true;
    if (m_batchDepth == 0)
        flush();
}

QByteArray SettingsStore::serialize() const {
    QString out = QStringLiteral("REGEDIT4\n");
    std::vector<std::pair<QString, const Key*>> stack;
    for (auto it = m_top->children.rbegin(); it != m_top->children.rend(); ++it)
        stack.emplace_back(kTopName + QLatin1Char('\\') + (*it)->name, it->get());
    while (!stack.empty()) {
        auto [path, key] = stack.back();
        stack.pop_back();
        out += QStringLiteral("\n[") + path + QStringLiteral("]\n");
        for (const auto& v : key->values)
            out += QLatin1Char('"') + escapeText(v.first) + QStringLiteral("\"=\"") +
                   escapeText(v.second) + QStringLiteral("\"\n");
        for (auto it = key->children.rbegin(); it != key->children.rend(); ++it)
            stack.emplace_back(path + QLatin1Char('\\') + (*it)->name, it->get());
    }
    return out.toUtf8();
}

bool SettingsStore::parse(const QByteArray& data) {
    const QString text = QString::fromUtf8(data);
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool headerSeen = false;
    Key* current = nullptr;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (!headerSeen) {
            if (trimmed != QLatin1String("REGEDIT4") &&
                trimmed != QLatin1String("Windows Registry Editor Version 5.00"))
                return false;
            headerSeen = true;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')))
                return false;
            QStringList parts =
                trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
            if (parts.isEmpty() || !sameName(parts.first(), kTopName))
                return false;
            current = m_top.get();
            for (qsizetype i = 1; i < parts.size(); ++i)
                current = current->makeChild(parts[i]);
            continue;
        }
        if (!current)
            return false;
        qsizetype pos = 0;
        auto name = readQuoted(trimmed, pos);
        if (!name || pos >= trimmed.size() || trimmed[pos] != QLatin1Char('='))
            return false;
        ++pos;
        auto value = readQuoted(trimmed, pos);
        if (!value || pos != trimmed.size())
            return false;
        qsizetype i = current->valueIndex(*name);
        if (i < 0)
            current->values.append({*name, *value});
        else
            current->values[i].second = *value;
    }
    return headerSeen || text.trimmed().isEmpty();
}

bool SettingsStore::flush() {
    if (m_mode == Mode::ReadOnly) {
        m_dirty = false;
        return true;
    }
    const QFileInfo info(m_filePath);
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = file.errorString();
        return false;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(serialize());
    if (!file.commit()) {
        m_lastError = file.errorString();
        return false;
    }
    m_dirty = false;
    return true;
}
