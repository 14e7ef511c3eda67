#pragma once

#include <QString>

/// The explorer page's decisions that need no widget.
namespace ExplorerRules {
/// The status strip's first panel: the items listed under the selected one, plus one.
QString countText(int listedChildren);
/// A double click launches the item when its caption has an extension.
bool launchesOnDoubleClick(const QString& caption);
/// The title label reloads an existing folder or an existing drive root ("C:\").
bool canReload(const QString& path);
} // namespace ExplorerRules
