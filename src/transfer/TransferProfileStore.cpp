/*
 * Keeps profiles as a numbered list of names plus one settings key for each name. Loading, saving
 * and removing first look the name up in that list, ignoring case, and the key is then built from
 * a name cleaned of its separator. A settings key without its name in the list is therefore not
 * found by loading.
 */
#include "transfer/TransferProfileStore.h"

#include "settings/SettingsStore.h"
#include "transfer/ProfileFields.h"

namespace {

const QString kListKey = QStringLiteral("Transfer Profiles");

QString profileKey(const QString& name) {
    return kListKey + QLatin1Char('\\') + name;
}

/// A name is a key of its own, so it may not hold the key separator.
QString keyName(const QString& name) {
    QString n = name.trimmed();
    // "Lathe\2" becomes "Lathe/2"; left as it was, the backslash would open a further key level.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

} // namespace

QStringList TransferProfileStore::names(const SettingsStore& settings) {
    QStringList out;
    // Of names that differ only in case the first one stays, so a lookup matches at most one.
    for (const auto& [valueName, text] : settings.ListSection(kListKey))
        if (!text.isEmpty() && !out.contains(text, Qt::CaseInsensitive))
            out << text;
    return out;
}

std::optional<TransferProfile> TransferProfileStore::load(const SettingsStore& settings,
                                                          const QString& name) {
    QString kept;
    for (const QString& n : names(settings))
        if (n.compare(keyName(name), Qt::CaseInsensitive) == 0)
            kept = n;
    if (kept.isEmpty())
        return std::nullopt;
    TransferProfile profile;
    profile.name = kept;
    for (const auto& [key, text] : settings.ListSection(profileKey(kept)))
        if (ProfileFields::isKey(key))
            ProfileFields::setValue(profile, key, text, nullptr); // a bad value keeps its default
    return profile;
}

void TransferProfileStore::save(const TransferProfile& profile) {
    const QString name = keyName(profile.name);
    if (name.isEmpty())
        return;
    SettingsBatch batch(m_settings);
    QStringList list = names(m_settings);
    bool known = false;
    for (const QString& n : list)
        known = known || n.compare(name, Qt::CaseInsensitive) == 0;
    if (!known) {
        // The new name goes last and the list is numbered again from Profile1.
        list << name;
        int i = 0;
        for (const QString& n : list)
            m_settings.WriteText(kListKey, QStringLiteral("Profile%1").arg(++i), n);
    }
    for (const ProfileFields::Field& f : ProfileFields::fields())
        m_settings.WriteText(profileKey(name), QLatin1String(f.key),
                             ProfileFields::value(profile, QLatin1String(f.key)));
}

void TransferProfileStore::remove(const QString& name) {
    SettingsBatch batch(m_settings);
    QStringList list = names(m_settings);
    QString kept;
    for (const QString& n : list)
        if (n.compare(keyName(name), Qt::CaseInsensitive) == 0)
            kept = n;
    if (kept.isEmpty())
        return;
    list.removeAll(kept);
    // Old values go first because the list is now shorter: after removing the third of three
    // names, a leftover Profile3 would bring it back.
    for (const auto& [valueName, text] : m_settings.ListSection(kListKey))
        m_settings.deleteValue(kListKey, valueName);
    int i = 0;
    for (const QString& n : list)
        m_settings.WriteText(kListKey, QStringLiteral("Profile%1").arg(++i), n);
    m_settings.DeleteSection(profileKey(kept));
}
