/*
 * Keeps the list as numbered entries, Item0 upward, in two sections that share positions: one
 * holds the texts, the other the check marks, each with its own stored count. Loading first adds
 * the rows unchecked and then lays the marks over them by position, so both sections must be
 * written from the same list.
 */
#include "searchlist/SearchItemStore.h"

#include "searchlist/SearchItemList.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace {

const QString kItemsSection = QStringLiteral("Search Items");
const QString kCountSection = QStringLiteral("Search Items\\count");
const QString kMarksSection = QStringLiteral("TOptionsFormListBox1");

QString itemName(int i) {
    return QStringLiteral("Item") + QString::number(i);
}

} // namespace

LoadedSearchItems LoadSearchItems(const SettingsStore& settings, SearchItemList& list) {
    // A "total" beyond the stored items reads only the items that are there.
    const int total = settings.presentItemCount(
        kItemsSection, settings.ReadNumber(kCountSection, QStringLiteral("total"), 0));
    // This return has to come before clear(), or a missing stored list would empty the caller's
    // rows.
    if (total <= 0)
        return {};

    list.clear();
    for (int i = 0; i < total; ++i)
        list.append(settings.ReadText(kItemsSection, itemName(i), QStringLiteral("Blank")), false);

    // The smaller count bounds the loop: with 5 marks stored and 3 rows, only marks 0 to 2 are
    // read. Rows beyond the stored marks stay unchecked.
    const int marks =
        std::min(settings.ReadNumber(kMarksSection, QStringLiteral("Count"), 0), list.count());
    for (int i = 0; i < marks; ++i)
        list.setChecked(i, settings.ReadNumber(kMarksSection, itemName(i), 0) == 1);

    LoadedSearchItems loaded;
    loaded.storedListExists = true;
    loaded.singleClickText =
        settings.ReadText(QStringLiteral("Options Settings"), QStringLiteral("CheckBox5_checked"),
                          QStringLiteral("false"));
    return loaded;
}

void SaveSearchItems(SettingsStore& settings, const SearchItemList& list,
                     const std::function<void()>& betweenSteps) {
    SettingsBatch batch(settings);
    // The loop below writes only positions under count(), so marks left by a longer list have to
    // go first.
    settings.DeleteSection(kMarksSection);
    settings.WriteNumber(kMarksSection, QStringLiteral("Count"), list.count());
    for (int i = 0; i < list.count(); ++i)
        settings.WriteText(kMarksSection, itemName(i),
                           list.isChecked(i) ? QStringLiteral("1") : QStringLiteral("0"));
    if (betweenSteps)
        betweenSteps();

    settings.WriteNumber(kCountSection, QStringLiteral("total"), list.count());
    for (int i = 0; i < list.count(); ++i)
        settings.WriteText(kItemsSection, itemName(i), list.text(i));
}
