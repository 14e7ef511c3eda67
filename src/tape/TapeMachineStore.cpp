/*
 * Keeps machines in the settings: one value per machine name under a list key, and a section below
 * that key for each machine's numbers and flags. Names are matched without regard to case, and the
 * spelling in the list forms the section path, so reading, writing and removing all go through
 * names() first. The chosen machine is stored apart as a plain name and is not checked against the
 * list.
 */
#include "tape/TapeMachineStore.h"

#include "settings/SettingsStore.h"

#include <algorithm>

namespace {

const QString kList = QStringLiteral("Tape Machines");
const QString kChoice = QStringLiteral("Tape");

QString sectionOf(const QString& name) {
    return kList + QLatin1Char('\\') + name;
}

double readNumber(const SettingsStore& store, const QString& section, const char* name,
                  double def) {
    bool ok = false;
    const double v = store.ReadText(section, QLatin1String(name), QString()).toDouble(&ok);
    // Text that does not parse gives the default, so a damaged setting does not turn into 0.
    return ok ? v : def;
}

bool readFlag(const SettingsStore& store, const QString& section, const char* name, bool def) {
    return store.ReadNumber(section, QLatin1String(name), def ? 1 : 0) != 0;
}

QString numberText(double v) {
    return QString::number(v, 'g', 12);
}

} // namespace

namespace TapeMachineStore {

QStringList names(const SettingsStore& store) {
    QStringList list;
    for (const auto& value : store.ListSection(kList))
        list << value.first;
    return list;
}

std::optional<TapeMachine> read(const SettingsStore& store, const QString& name) {
    for (const QString& stored : names(store)) {
        if (stored.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString s = sectionOf(stored);
        // Starts from the struct's defaults, which then serve as the fallback for the rates, flags
        // and peck clearance below.
        TapeMachine m;
        m.name = stored;
        m.rapidX = readNumber(store, s, "RapidX", m.rapidX);
        m.rapidY = readNumber(store, s, "RapidY", m.rapidY);
        m.rapidZ = readNumber(store, s, "RapidZ", m.rapidZ);
        m.semicolonComment = readFlag(store, s, "SemicolonComment", m.semicolonComment);
        m.blockDelete = readFlag(store, s, "BlockDelete", m.blockDelete);
        m.leastIncrement = readFlag(store, s, "LeastIncrement", m.leastIncrement);
        m.latheDiameter = readFlag(store, s, "LatheDiameter", m.latheDiameter);
        // Negative clearances become 0. The order of the arguments matters: with 0.0 first, a NaN
        // compares false and gives 0.0 too.
        m.peckClearance = std::max(0.0, readNumber(store, s, "PeckClearance", m.peckClearance));
        m.home.x = readNumber(store, s, "HomeX", 0);
        m.home.y = readNumber(store, s, "HomeY", 0);
        m.home.z = readNumber(store, s, "HomeZ", 0);
        // A rate that is not a positive number would make the cycle time meaningless.
        for (double* rate : {&m.rapidX, &m.rapidY, &m.rapidZ})
            if (!(*rate > 0))
                *rate = TapeMachine().rapidX;
        return m;
    }
    return std::nullopt;
}

bool write(SettingsStore& store, const TapeMachine& m) {
    // A backslash separates the levels of a section path, so a name holding one would point to a
    // deeper section. The refusal comes before anything is written.
    if (m.name.trimmed().isEmpty() || m.name.contains(QLatin1Char('\\')))
        return false;
    SettingsBatch batch(store);
    QString name = m.name;
    // Takes over the spelling already in the list: saving "MILL" when "Mill" exists updates
    // "Mill". Otherwise the list could hold two names that read() cannot tell apart.
    for (const QString& stored : names(store))
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            name = stored;
    // The list entry's name is what counts; names() ignores its value.
    store.WriteText(kList, name, QString());
    const QString s = sectionOf(name);
    store.WriteText(s, QStringLiteral("RapidX"), numberText(m.rapidX));
    store.WriteText(s, QStringLiteral("RapidY"), numberText(m.rapidY));
    store.WriteText(s, QStringLiteral("RapidZ"), numberText(m.rapidZ));
    store.WriteFlag(s, QStringLiteral("SemicolonComment"), m.semicolonComment);
    store.WriteFlag(s, QStringLiteral("BlockDelete"), m.blockDelete);
    store.WriteFlag(s, QStringLiteral("LeastIncrement"), m.leastIncrement);
    store.WriteFlag(s, QStringLiteral("LatheDiameter"), m.latheDiameter);
    store.WriteText(s, QStringLiteral("PeckClearance"), numberText(m.peckClearance));
    store.WriteText(s, QStringLiteral("HomeX"), numberText(m.home.x));
    store.WriteText(s, QStringLiteral("HomeY"), numberText(m.home.y));
    store.WriteText(s, QStringLiteral("HomeZ"), numberText(m.home.z));
    return true;
}

void remove(SettingsStore& store, const QString& name) {
    // names() returns a list of its own, so deleting entries inside the loop does not disturb the
    // walk.
    for (const QString& stored : names(store)) {
        if (stored.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        SettingsBatch batch(store);
        store.DeleteSection(sectionOf(stored));
        store.deleteValue(kList, stored);
        // The choice is cleared only when it names the removed machine, so removing another one
        // keeps it.
        if (current(store).compare(stored, Qt::CaseInsensitive) == 0)
            store.deleteValue(kChoice, QStringLiteral("Machine"));
    }
}

QString current(const SettingsStore& store) {
    return store.ReadText(kChoice, QStringLiteral("Machine"), QString());
}

void setCurrent(SettingsStore& store, const QString& name) {
    store.WriteText(kChoice, QStringLiteral("Machine"), name);
}

} // namespace TapeMachineStore
