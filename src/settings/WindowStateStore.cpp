/*
 * Moves values between a window's controls and text values in one settings section by way of
 * stored closures. Each add method wraps the caller's getter and setter in a restore and a save
 * closure; restore() and doSave() run these in the order added, after the window's placement. The
 * closures hold this object's address, so a copy's entries would act on the original. Saves do
 * nothing until a restore has set m_restored, which keeps stored values from being overwritten
 * before they were read. An exception in one entry does not stop the entries after it.
 */
#include "settings/WindowStateStore.h"

#include "settings/SettingsStore.h"

#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// The comma form that parseFour() reads back: {10, 20, 810, 620} becomes "10,20,810,620".
QString fourText(const std::array<int, 4>& v) {
    return QStringLiteral("%1,%2,%3,%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

// Any text but the two words, in whatever letter case, gives nullopt rather than false, so
// addBool() leaves the property alone when it meets "1" or "yes".
std::optional<bool> parseBool(const QString& text) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

/// A stored text longer than any control takes is cut there.
QString bounded(const QString& text) {
    return text.size() > WindowStateStore::MaxTextLength
               ? text.left(WindowStateStore::MaxTextLength)
               : text;
}

QString boolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// The first match wins, with letter case and the blanks around the text ignored; -1 tells the
// callers to leave the property as it is.
int indexOfIdentifier(const QStringList& ids, const QString& text) {
    for (qsizetype i = 0; i < ids.size(); ++i)
        if (ids[i].compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// An exception_ptr cannot be read directly, so the exception is thrown again and sorted by type.
// The pointer must not be null, which holds inside a catch block.
QString errorText(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return QString::fromLocal8Bit(ex.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

// The settings are held by reference and must outlive this object. The window is not owned; while
// it is null only the entries are restored and saved.
WindowStateStore::WindowStateStore(SettingsStore& settings, const QString& section, Window* window)
    : m_settings(settings), m_section(section), m_window(window) {}

// Replaces every dot, not just the first, so two entries that differ only in "." against "_" would
// share one stored value.
QString WindowStateStore::valueName(const QString& entry) {
    QString name = entry;
    return name.replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString WindowStateStore::screenSuffix(QSize screen) {
    return QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
}

std::optional<std::array<int, 4>> WindowStateStore::parseFour(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    // Empty parts are dropped, so separators at either end or in a row make no extra field: " 10,
    // 20 810,620" still yields four parts, "1,2,3" is refused.
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> n = SettingsStore::parseNumber(parts[i]);
        // One unreadable number refuses the whole text, so a caller gets four stored numbers or
        // none.
        if (!n)
            return std::nullopt;
        v[i] = *n;
    }
    return v;
}

// Asks for existence first, so that a missing value (nullopt, the property stays) is told apart
// from a stored empty text (the property may become empty).
std::optional<QString> WindowStateStore::read(const QString& name) const {
    if (!m_settings.valueExists(m_section, name))
        return std::nullopt;
    return m_settings.ReadText(m_section, name, QString());
}

void WindowStateStore::write(const QString& name, const QString& text) {
    // Written anew, so that the section lists its values in the order they are saved in.
    m_settings.deleteValue(m_section, name);
    m_settings.WriteText(m_section, name, text);
}

// Without a handler the error is dropped silently.
void WindowStateStore::report(const QString& text) const {
    if (m_onError)
        m_onError(text);
}

void WindowStateStore::addEntry(const QString& entry, std::function<void()> restore,
                                std::function<void()> save) {
    m_entries.push_back(Entry{entry, std::move(restore), std::move(save)});
}

// The closures keep their own copies of get and set, so whatever those refer to must live as long
// as entries can still be restored or saved. The other add methods work the same way.
void WindowStateStore::addBool(const QString& entry, Getter<bool> get, Setter<bool> set) {
    const QString name = valueName(entry);
    addEntry(
        entry,
        [this, name, set] {
            if (const auto text = read(name))
                if (const auto b = parseBool(*text))
                    set(*b);
        },
        [this, name, get] { write(name, boolText(get())); });
}

// A stored text that is no number never reaches the setter. addColor() relies on this too.
void WindowStateStore::addInt(const QString& entry, Getter<int> get, Setter<int> set) {
    const QString name = valueName(entry);
    addEntry(
        entry,
        [this, name, set] {
            if (const auto text = read(name))
                if (const auto n = SettingsStore::parseNumber(text->trimmed()))
                    set(*n);
        },
        [this, name, get] { write(name, QString::number(get())); });
}

// The length limit applies on restore only; a save writes the getter's text whole.
void WindowStateStore::addText(const QString& entry, Getter<QString> get, Setter<QString> set) {
    const QString name = valueName(entry);
    addEntry(
        entry,
        [this, name, set] {
            if (const auto text = read(name))
                set(bounded(*text));
        },
        [this, name, get] { write(name, get()); });
}

void WindowStateStore::addColor(const QString& entry, Getter<qint32> get, Setter<qint32> set) {
    addInt(entry, std::move(get), [set](const int& v) { set(qint32(v)); });
}

void WindowStateStore::addFont(const QString& entry, Getter<StoredFont> get,
                               Setter<StoredFont> set) {
    const QString prefix = valueName(entry);
    addEntry(
        entry,
        [this, prefix, get, set] {
            // Starts from the font the control has now, so parts that are missing or unreadable
            // keep their present value: with only "Size" stored as 10, the same font comes back at
            // size 10.
            StoredFont font = get();
            bool any = false;
            // Reads one numeric part into its field and notes that something was found; the field
            // is taken as auto& so that members of different number types can share it.
            auto number = [&](const char* part, auto& field) {
                if (const auto text = read(prefix + QLatin1String(part)))
                    if (const auto n = SettingsStore::parseNumber(text->trimmed())) {
                        field = *n;
                        any = true;
                    }
            };
            number("Charset", font.charset);
            number("Color", font.color);
            number("Height", font.height);
            if (const auto text = read(prefix + QLatin1String("Name"))) {
                font.name = *text;
                any = true;
            }
            if (const auto text = read(prefix + QLatin1String("Pitch"))) {
                const int i = indexOfIdentifier(StoredFont::pitchNames(), *text);
                if (i >= 0) {
                    // The index is cast straight to the enumeration, and the save casts back, so
                    // pitchNames() must list its names in the order of StoredFont::Pitch.
                    font.pitch = StoredFont::Pitch(i);
                    any = true;
                }
            }
            number("Size", font.size);
            if (const auto text = read(prefix + QLatin1String("Style")))
                if (const auto styles = parseFontStyleSet(*text)) {
                    font.style = *styles;
                    any = true;
                }
            // The setter runs once with the complete font, and not at all when no part could be
            // read.
            if (any)
                set(font);
        },
        [this, prefix, get] {
            const StoredFont font = get();
            write(prefix + QLatin1String("Charset"), QString::number(font.charset));
            write(prefix + QLatin1String("Color"), QString::number(font.color));
            write(prefix + QLatin1String("Height"), QString::number(font.height));
            write(prefix + QLatin1String("Name"), font.name);
            write(prefix + QLatin1String("Pitch"), StoredFont::pitchNames().at(int(font.pitch)));
            write(prefix + QLatin1String("Size"), QString::number(font.size));
            write(prefix + QLatin1String("Style"), fontStyleSetText(font.style));
        });
}

void WindowStateStore::addStrings(const QString& entry, Getter<QStringList> get,
                                  Setter<QStringList> set) {
    // The list has a section to itself, so these closures call m_settings directly; read() and
    // write() work on m_section only. Section "Main" with entry "Page.Items" gives
    // "Main.Page_Items".
    const QString key = m_section + QLatin1Char('.') + valueName(entry);
    addEntry(
        entry,
        [this, key, set] {
            if (!m_settings.sectionExists(key))
                return;
            // The stored "Count" is believed only as far as the values that are there.
            const std::optional<int> count = SettingsStore::parseNumber(
                m_settings.ReadText(key, QStringLiteral("Count"), QString()).trimmed());
            // A negative count becomes 0 and 5000 becomes 1000; a missing or unreadable one leaves
            // the full 1000 as the limit.
            const int limit =
                int(count ? std::clamp<qsizetype>(*count, 0, MaxListItems) : MaxListItems);
            const int n = m_settings.presentItemCount(key, limit);
            QStringList lines;
            for (int i = 0; i < n; ++i) {
                const QString item = QStringLiteral("Item%1").arg(i);
                // Without a count the first missing item ends the list. With one, a gap does not
                // end it, and the item is asked for with an empty default.
                if (!count && !m_settings.valueExists(key, item))
                    break;
                lines << bounded(m_settings.ReadText(key, item, QString()));
            }
            // When nothing was read the control keeps the lines it has.
            if (!lines.isEmpty())
                set(lines);
        },
        [this, key, get] {
            const QStringList lines = get();
            // The old section goes first, since a shorter list would otherwise leave items behind:
            // three lines saved over five would keep "Item3" and "Item4".
            m_settings.DeleteSection(key);
            if (lines.isEmpty())
                return;
            m_settings.WriteNumber(key, QStringLiteral("Count"), int(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i)
                m_settings.WriteText(key, QStringLiteral("Item%1").arg(i), lines[i]);
        });
}

void WindowStateStore::addEnum(const QString& entry, const QStringList& identifiers,
                               Getter<int> get, Setter<int> set) {
    const QString name = valueName(entry);
    addEntry(
        entry,
        [this, name, identifiers, set] {
            if (const auto text = read(name)) {
                const int i = indexOfIdentifier(identifiers, *text);
                if (i >= 0)
                    set(i);
            }
        },
        [this, name, identifiers, get] {
            const int i = get();
            // The throw comes before write(), so the value stored earlier stays in place while
            // doSave() reports the error and goes on.
            if (i < 0 || i >= identifiers.size())
                throw std::out_of_range("no identifier for the value of " + name.toStdString());
            write(name, identifiers[i]);
        });
}

void WindowStateStore::addReference(const QString& entry, Getter<QString> get,
                                    Setter<QString> set) {
    // Wraps the setter so that a blank stored name is not passed on and the reference stays as it
    // is. An exception from the setter ends up in restore(), which drops it.
    addText(entry, std::move(get), [set](const QString& name) {
        if (!name.trimmed().isEmpty())
            set(name.trimmed());
    });
}

// Tries the value saved for this screen size first, such as "NormPos(1920x1080)", then plain
// "NormPos", which holds the last save on whatever screen. An unreadable first value falls through
// to the second as well.
std::optional<std::array<int, 4>> WindowStateStore::readPlacementFour(const QString& name,
                                                                      QSize screen) const {
    for (const QString& n : {name + screenSuffix(screen), name})
        if (const auto text = read(n))
            if (const auto four = parseFour(*text))
                return four;
    return std::nullopt;
}

// "Flags" and "MinMaxPos" are not applied to the window: they are kept in members so that
// savePlacement() can write them back. What is missing or unreadable leaves the present state
// alone.
void WindowStateStore::restorePlacement() {
    if (const auto text = read(QStringLiteral("Flags")))
        if (const auto n = SettingsStore::parseNumber(text->trimmed()))
            m_flags = *n;
    const QSize screen = m_window->screenSize();
    if (const auto four = readPlacementFour(QStringLiteral("MinMaxPos"), screen))
        m_minMax = *four;
    if (const auto four = readPlacementFour(QStringLiteral("NormPos"), screen)) {
        const auto [left, top, right, bottom] = *four;
        // A rectangle without width, such as four zeros, is ignored and the window stays where it
        // is.
        if (left < right) {
            Rect rect{left, top, right, bottom};
            // A fixed-size window takes the stored corner but keeps its present size: stored
            // 100,50,900,650 on a window of 400 by 300 becomes 100,50,500,350.
            if (!m_window->resizable()) {
                const Rect now = m_window->normalRect();
                rect.right = left + (now.right - now.left);
                rect.bottom = top + (now.bottom - now.top);
            }
            m_window->setNormalRect(rect);
        }
    }
    if (const auto text = read(QStringLiteral("ShowCmd"))) {
        // Several stored numbers share one state, while a save writes only 1, 2 or 3, so a 9
        // restored and saved in the normal state turns into 1. A missing number becomes -1 and
        // changes nothing.
        switch (SettingsStore::parseNumber(text->trimmed()).value_or(-1)) {
        case 1:
        case 5:
        case 9:
            m_window->setShowState(ShowState::Normal);
            break;
        case 2:
        case 6:
        case 7:
            m_window->setShowState(ShowState::Minimised);
            break;
        case 3:
            m_window->setShowState(ShowState::Maximised);
            break;
        default:
            break;
        }
    }
}

void WindowStateStore::restore() {
    if (m_window) {
        try {
            restorePlacement();
        } catch (...) {
            report(errorText(std::current_exception()));
        }
    }
    for (const Entry& e : m_entries) {
        try {
            e.restore();
        } catch (...) {
            // A property that cannot take its stored value keeps the one it has.
        }
    }
    // Set even after errors, so that later saves are allowed. Clearing m_saved lets
    // saveDestroying() write again for this new showing of the window.
    m_restored = true;
    m_saved = false;
}

void WindowStateStore::savePlacement(bool destroying) {
    const QSize screen = m_window->screenSize();
    const Rect r = m_window->normalRect();
    const std::array<int, 4> norm{r.left, r.top, r.right, r.bottom};
    int showCmd = 1;
    switch (m_window->showState()) {
    case ShowState::Normal:
        showCmd = 1;
        break;
    case ShowState::Minimised:
        showCmd = 2;
        break;
    case ShowState::Maximised:
        showCmd = 3;
        break;
    }
    write(QStringLiteral("Flags"), QString::number(m_flags));
    write(QStringLiteral("ShowCmd"), QString::number(showCmd));
    write(QStringLiteral("MinMaxPos"), fourText(m_minMax));
    // The second copy is kept per screen size, so a save on one screen leaves the position
    // remembered for another size untouched.
    write(QStringLiteral("MinMaxPos") + screenSuffix(screen), fourText(m_minMax));
    write(QStringLiteral("NormPos"), fourText(norm));
    write(QStringLiteral("NormPos") + screenSuffix(screen), fourText(norm));
    write(QStringLiteral("Visible"), destroying ? QStringLiteral("1") : QStringLiteral("0"));
}

void WindowStateStore::doSave(bool destroying) {
    SettingsBatch batch(m_settings);
    if (m_window) {
        try {
            savePlacement(destroying);
        } catch (...) {
            report(errorText(std::current_exception()));
        }
    }
    // Each entry has its own try block, so one failing getter is reported and the rest are still
    // saved.
    for (const Entry& e : m_entries) {
        try {
            e.save();
        } catch (...) {
            report(errorText(std::current_exception()));
        }
    }
    // A failed write is the settings store's to tell.
    m_settings.flush();
    m_saved = true;
}

void WindowStateStore::save() {
    if (m_restored)
        doSave(false);
}

void WindowStateStore::saveSoFar() {
    if (!m_restored)
        return;
    // doSave() sets m_saved. Left at true, it would make saveDestroying() skip its save, and
    // "Visible" would stay "0" for a window destroyed while open.
    const bool saved = m_saved;
    doSave(false);
    m_saved = saved;
}

// After an ordinary close m_saved is already true, so the destruction writes nothing and the "0"
// from save() stands.
void WindowStateStore::saveDestroying() {
    if (m_restored && !m_saved)
        doSave(true);
}
