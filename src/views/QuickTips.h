#pragma once

#include <QString>
#include <QStringList>

/// The quick tips shown at start and from the Help menu, in their order. "\n" in a text
/// stands for a line break.
namespace QuickTips {
struct BuildFacts {
    QString version;
    QString date;
    QString homePage;
    QString contact;
};
/// The facts of this build: its version and date, the project's page and address.
BuildFacts thisBuild();
QStringList texts(const BuildFacts& facts = thisBuild());
} // namespace QuickTips
