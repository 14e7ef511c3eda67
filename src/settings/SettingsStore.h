#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

/// The per-user tree of keys and text values behind every stored setting.
///
/// Key and value names compare without regard to letter case and keep the case first
/// written; values keep their creation order. Sections are named relative to the root key
/// "Software\Pelmar Editor\Settings"; a section that begins with "\" is taken from the top
/// of the user's tree. The tree is kept in a registry-export text file, written atomically
/// with owner-only rights after every change (or once at the end of a batch).
class SettingsStore {
public:
    enum class Mode { ReadWrite, ReadOnly };
    using Values = QList<QPair<QString, QString>>;

    static constexpr const char* RootKey = "Software\\Pelmar Editor\\Settings";

    /// Opens the store kept in the file at filePath. A file that cannot be read or parsed
    /// is moved aside to filePath + ".bad" (read-write mode only) and the store starts empty.
    explicit SettingsStore(const QString& filePath, Mode mode = Mode::ReadWrite);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// "$XDG_CONFIG_HOME/Pelmar Editor/settings.reg", or the platform's equivalent.
    static QString defaultFilePath();

    QString ReadText(const QString& section, const QString& name, const QString& def) const;
    int ReadNumber(const QString& section, const QString& name, int def) const;
    void WriteText(const QString& section, const QString& name, const QString& text);
    void WriteNumber(const QString& section, const QString& name, int number);
    void WriteFlag(const QString& section, const QString& name, bool flag);
    Values ListSection(const QString& section) const;
    void DeleteSection(const QString& section);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& name) const;
    void DeleteValue(const QString& section, const QString& name);

    /// The number rule of the store: "0x"/"0X" + hex (more than 2 characters), "$" + hex,
    /// else signed decimal; nullopt when the text is not a number.
    static std::optional<int> ParseNumber(const QString& text);

    /// Writes made between beginBatch and the matching endBatch reach the file once.
    void beginBatch();
    void endBatch();

    /// Writes the tree to its file now. False, with lastError(), when that failed.
    bool flush();
    QString lastError() const { return m_lastError; }
    QString filePath() const { return m_filePath; }
    /// True when the file was found damaged at open and set aside.
    bool wasDamaged() const { return m_damaged; }

    /// The file's text for the current tree (what flush writes).
    QByteArray serialize() const;

private:
    struct Key;
    Key* findKey(const QString& section) const;
    Key* makeKey(const QString& section);
    static QStringList keyPath(const QString& section);
    bool parse(const QByteArray& data);
    void changed();

    QString m_filePath;
    Mode m_mode;
    std::unique_ptr<Key> m_top;
    int m_batchDepth = 0;
    bool m_dirty = false;
    bool m_damaged = false;
    QString m_lastError;
};

/// Holds a batch of the store open for the lifetime of the object.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store) : m_store(store) { m_store.beginBatch(); }
    ~SettingsBatch() { m_store.endBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& m_store;
};
