#pragma once

#include "settings/SettingsStore.h"
#include "settings/StoredFont.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class SettingsStore;

/// Keeps one window's placement and a fixed list of its controls' properties in a section
/// of the settings store.
///
/// Each entry names a component and a property ("PelmarPage.Width") and is stored under
/// "PelmarPage_Width" in the value form of its type. The store is restored when its window
/// is shown, saved when the window closes and, unless saved since the last restore, when
/// it is destroyed. Nothing is written before the first restore.
class WindowStateStore {
public:
    enum class ShowState { Normal, Minimised, Maximised };

    /// A window rectangle; right and bottom lie just outside it.
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    /// What the store needs of its window.
    class Window {
    public:
        virtual ~Window() = default;
        /// The rectangle of the window in its normal (not minimised or maximised) state.
        virtual Rect normalRect() const = 0;
        virtual ShowState showState() const = 0;
        /// False for a window whose border cannot be resized: it takes only the position.
        virtual bool resizable() const = 0;
        virtual QSize screenSize() const = 0;
        virtual void setNormalRect(const Rect& rect) = 0;
        virtual void setShowState(ShowState state) = 0;
    };

    using ErrorHandler = std::function<void(const QString&)>;
    template <typename T> using Getter = std::function<T()>;
    template <typename T> using Setter = std::function<void(const T&)>;

    /// Stored texts are read up to this many characters (the most an edit field holds).
    static constexpr qsizetype MaxTextLength = SettingsStore::MaxTextLength;
    /// Stored string lists are read up to this many lines.
    static constexpr qsizetype MaxListItems = 1000;

    WindowStateStore(SettingsStore& settings, const QString& section, Window* window = nullptr);
    WindowStateStore(const WindowStateStore&) = delete;
    WindowStateStore& operator=(const WindowStateStore&) = delete;

    void setWindow(Window* window) { m_window = window; }
    /// Receives the text of every error other than a failed restore of one property.
    void setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
    QString section() const { return m_section; }

    /// Stored as "True" / "False".
    void addBool(const QString& entry, Getter<bool> get, Setter<bool> set);
    /// Stored as signed decimal.
    void addInt(const QString& entry, Getter<int> get, Setter<int> set);
    void addText(const QString& entry, Getter<QString> get, Setter<QString> set);
    /// A colour in the platform colour form, stored as signed decimal.
    void addColor(const QString& entry, Getter<qint32> get, Setter<qint32> set);
    /// The seven font values "<entry>Charset" ... "<entry>Style".
    void addFont(const QString& entry, Getter<StoredFont> get, Setter<StoredFont> set);
    /// A key of its own, section + "." + value name, holding "Count" and "Item0"... A
    /// "Count" beyond the values present reads only those.
    void addStrings(const QString& entry, Getter<QStringList> get, Setter<QStringList> set);
    /// An enumeration stored by identifier; get and set take the index into identifiers.
    void addEnum(const QString& entry, const QStringList& identifiers, Getter<int> get,
                 Setter<int> set);
    /// A reference to a component, stored by its name. The setter may throw for a name it
    /// does not know: the property is then left as it was.
    void addReference(const QString& entry, Getter<QString> get, Setter<QString> set);

    /// Placement first, then the properties in the order they were added.
    void restore();
    /// The save as the window closes ("Visible" = "0"). Does nothing before a restore.
    void save();
    /// The save as the window is destroyed ("Visible" = "1"), unless saved since the last
    /// restore.
    void saveDestroying();
    /// The values as they stand while the window is open, as the close would save them, so
    /// that a crash or a kill loses none of them; the saves of the close and of the
    /// destruction are made as if it had not been.
    void saveSoFar();

    bool wasRestored() const { return m_restored; }
    bool savedSinceRestore() const { return m_saved; }

    /// "PelmarPage.Width" -> "PelmarPage_Width".
    static QString valueName(const QString& entry);
    /// "(1024x768)".
    static QString screenSuffix(QSize screen);
    /// Four numbers separated by commas or blanks; nullopt otherwise.
    static std::optional<std::array<int, 4>> parseFour(const QString& text);

private:
    struct Entry {
        QString entry;
        std::function<void()> restore;
        std::function<void()> save;
    };

    void addEntry(const QString& entry, std::function<void()> restore, std::function<void()> save);
    std::optional<QString> read(const QString& name) const;
    void write(const QString& name, const QString& text);
    std::optional<std::array<int, 4>> readPlacementFour(const QString& name, QSize screen) const;
    void restorePlacement();
    void savePlacement(bool destroying);
    void doSave(bool destroying);
    void report(const QString& text) const;

    SettingsStore& m_settings;
    QString m_section;
    Window* m_window;
    ErrorHandler m_onError;
    std::vector<Entry> m_entries;
    int m_flags = 0;
    std::array<int, 4> m_minMax{-1, -1, -1, -1};
    bool m_restored = false;
    bool m_saved = false;
};
