/*
 * Supplies the tip texts, with the version, build date, home page and contact filled in from a set
 * of build facts. The facts come from preprocessor macros, and the page and contact have defaults
 * that a build can override. Callers may pass their own facts instead, which makes the texts
 * independent of the build.
 */
#include "views/QuickTips.h"

#ifndef PELMAR_HOMEPAGE
#define PELMAR_HOMEPAGE "https://pelmar-editor.example.org/"
#endif
#ifndef PELMAR_CONTACT
#define PELMAR_CONTACT "support@pelmar-editor.example.org"
#endif

QuickTips::BuildFacts QuickTips::thisBuild() {
    // The values follow the field order of BuildFacts. Each macro must expand to a string literal,
    // and __DATE__ is the day this source was compiled, so it can lag behind a later link.
    return {QStringLiteral(PELMAR_VERSION), QStringLiteral(__DATE__),
            QStringLiteral(PELMAR_HOMEPAGE), QStringLiteral(PELMAR_CONTACT)};
}

// The doubled backslash leaves the two characters "\" and "n" in the text, so whoever shows a tip
// has to turn them into line breaks.
QStringList QuickTips::texts(const BuildFacts& facts) {
    return {
        QStringLiteral("Welcome to Pelmar Editor\\n\\nVersion ") + facts.version +
            QStringLiteral(" of ") + facts.date +
            QStringLiteral(".\\nWritten by the Pelmar Editor developers for part programmers."),
        QStringLiteral("The only Compac II specific source code editor available."),
        QStringLiteral("Context menus are available for just about everything.\\n\\nRight click "
                       "everywhere to see them."),
        QStringLiteral("Search List items can be added, deleted, changed \\nor hidden from the "
                       "options panel."),
        QStringLiteral("Full drag drop support from Windows Explorer.\\nDrop a file from Windows "
                       "Explorer anywhere on Pelmar Editor to open it."),
        QStringLiteral("Files in Pelmar explorer can be opened by drag-drop any where on "
                       "editor.\\nOr double click to execute,\\nOr right click for shell context "
                       "menu."),
        QStringLiteral("Files in Find in Files can be launched or opened \\nfrom the Find in Files "
                       "list\\nJust by double clicking or drag-drop to editor."),
        QStringLiteral("Associated files can be launched or opened \\nfrom the Associated files "
                       "list\\nJust by double clicking or drag-drop to editor."),
        QStringLiteral("Ask for updates, or tell us of a fault you found:\\nwrite to ") +
            facts.contact + QStringLiteral("\\nor visit ") + facts.homePage,
    };
}
