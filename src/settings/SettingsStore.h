#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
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
///
/// Lines of the file the store does not understand (other value types, comments, typos) are
/// kept where they stood in their key and written back as they were; keys deeper than the
/// registry allows are kept as text too. Reading and writing take time and memory in
/// proportion to the file.
class SettingsStore {
public:
    enum class Mode { ReadWrite, ReadOnly };
    using Values = QList<QPair<QString, QString>>;
    using FailureHandler = std::function<void(const QString& text)>;

    static constexpr const char* RootKey = "Software\\Pelmar Editor\\Settings";
    /// Key levels below a hive, as many as the registry allows.
    static constexpr int MaxKeyDepth = 512;
    /// Texts are read up to this many characters (the most an edit field holds); the file
    /// keeps a longer one whole until it is written anew.
    static constexpr qsizetype MaxTextLength = 32767;

    /// Opens the store kept in the file at filePath. A file that cannot be read, or that is
    /// not a registry export, is moved aside (read-write mode only) to filePath + ".bad",
    /// or ".bad2", ".bad3"... when an earlier copy is there, and the store starts empty.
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
    /// The number of values in the section (0 when it is missing).
    qsizetype valueCount(const QString& section) const;
    /// The rows a stored list of values "Item0", "Item1"... holds: one past the highest
    /// index present below limit (a stored count is believed only that far).
    int presentItemCount(const QString& section, int limit) const;
    void DeleteSection(const QString& section);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& name) const;
    void deleteValue(const QString& section, const QString& name);

    /// The number rule of the store: "0x"/"0X" + hex (more than 2 characters), "$" + hex,
    /// else signed decimal; nullopt when the text is not a number.
    static std::optional<int> parseNumber(const QString& text);

    /// Writes made between beginBatch and the matching endBatch reach the file once.
    void beginBatch();
    void endBatch();

    /// Writes the tree to its file now (nothing when the file already holds these bytes).
    /// False, with lastError(), when that failed: the file then holds what it held.
    bool flush();
    QString lastError() const { return m_lastError; }
    /// Called with a text for the user (naming the file and the reason) when a write fails;
    /// once, until a write succeeds again.
    void setWriteFailureHandler(FailureHandler handler) { m_onWriteFailure = std::move(handler); }
    QString filePath() const { return m_filePath; }
    /// True when the file was found damaged at open and set aside.
    bool wasDamaged() const { return m_damaged; }
    /// Where the damaged file was moved to (empty when it was not).
    QString setAsidePath() const { return m_setAside; }

    /// The file's bytes for the current tree (what flush writes).
    QByteArray serialize() const;
    /// Replaces the tree by the one in data, the bytes of a settings file. False, with an
    /// empty tree, when data is not a registry export. What it accepts, serialize writes so
    /// that reading it again gives the same tree.
    bool readFrom(const QByteArray& data);

private:
    struct Key;
    struct Entry;
    Key* findKey(const QString& section) const;
    Key* makeKey(const QString& section);
    static QStringList keyPath(const QString& section);
    bool parse(const QString& text);
    void changed();
    void reportWriteFailure(const QString& reason);

    QString m_filePath;
    Mode m_mode;
    std::unique_ptr<Key> m_top;
    int m_batchDepth = 0;
    bool m_dirty = false;
    bool m_damaged = false;
    bool m_failureTold = false;
    QString m_setAside;
    QString m_lastError;
    QByteArray m_written; ///< the file's bytes as last read or written
    FailureHandler m_onWriteFailure;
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
