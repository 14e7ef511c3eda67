/*
 * Checks what the main window leaves in the "Main Settings" section when it exits, and what a
 * later start makes of it. The cases drive a MainWindowFixture, which holds the settings store,
 * the window and the scripted answers to its dialogs. Stored values are read only after start()
 * and restart(), because the exit in between is what writes them.
 */
#include "support/MainWindowFixture.h"

class tst_MainSettingsTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row as well as each case, so every row begins with a first start.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void aFirstExitWritesTheSectionAsTheTableGivesIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The negative values are system colours, 0x80000000 plus an index, written as signed
        // numbers: -2147483644 is 0x80000004, index 4, the menu colour.
        QTest::newRow("details list in the menu colour") << "DetailsList_Color"
                                                         << "-2147483644";
        QTest::newRow("chooser text in the window-text colour") << "ComboBox1_FontColor"
                                                                << "-2147483640";
        QTest::newRow("chooser in the button face") << "ComboBox1_Color"
                                                    << "-2147483633";
        QTest::newRow("results in the window colour") << "TreeView1_Color"
                                                      << "-2147483643";
        QTest::newRow("results in navy") << "TreeView1_FontColor"
                                         << "8388608";
        // Red is the lowest byte, so 128 is half red, maroon, while the navy above is 0x800000.
        QTest::newRow("details in maroon") << "DetailsList_FontColor"
                                           << "128";
        QTest::newRow("find panel in the button face") << "Panel4_Color"
                                                       << "-2147483633";
    }
    void aFirstExitWritesTheSectionAsTheTableGivesIt() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        f->start();
        f->restart();
        // The default is empty, so a value that was never written fails the comparison.
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"), name, {}), text);
    }

    void theValuesFollowTheOrderOfTheTable() {
        f->start();
        f->restart();
        QStringList names;
        // Window placement is left out. Any name containing "Pos" is dropped, but the other three
        // must match in full, so CoolBar1_Visible stays in. A new setting with "Pos" in its name
        // would go unchecked here.
        for (const auto& v : f->settings->ListSection(QStringLiteral("Main Settings")))
            if (!v.first.contains(QLatin1String("Pos")) && v.first != QLatin1String("Flags") &&
                v.first != QLatin1String("ShowCmd") && v.first != QLatin1String("Visible"))
                names << v.first;
        // Gives the seven values of one font in stored order: "ComboBox1_Font" becomes
        // ComboBox1_FontCharset through ComboBox1_FontStyle.
        auto fonts = [](const QString& prefix) {
            QStringList out;
            for (const char* part :
                 {"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"})
                out << prefix + QLatin1String(part);
            return out;
        };
        const QStringList table =
            QStringList{"OpenDialog1_InitialDir",  "SaveDialog1_InitialDir",
                        "OpenDialog1_FilterIndex", "OpenDialog1_FileName",
                        "PelmarStuff_Checked",     "ToolBar_Checked",
                        "CoolBar1_Visible",        "TipOfTheDay1_ShowOnStart",
                        "PelmarPage_Width",        "StatusBar_Visible",
                        "mmStatusBar_Checked",     "DanHint1_HintActive",
                        "DanHint1_HintDirection",  "Refresh1_Checked",
                        "PelmarPage_Visible",      "FindTxt_Text",
                        "ComboDir_Text",           "MaskEdit1_Text",
                        "Stacktabs_Checked",       "PelmarPage_ActivePage",
                        "PageControl1_MultiLine",  "ComboBox1_Color"} +
            fonts("ComboBox1_Font") + QStringList{"TreeView1_Color"} + fonts("TreeView1_Font") +
            QStringList{"DetailsList_Color"} + fonts("DetailsList_Font") +
            QStringList{"Panel4_Color", "AutoUpdate1_Checked", "AssTab_ImageIndex"};
        // Order and contents are compared at once, so a setting that is added, removed or moved
        // needs the same change in the list above.
        QCOMPARE(names, table);
    }

    void theOpenDialogsFileNameIsItsFullPath() {
        const QString a = f->write(QStringLiteral("a.src"), "A\r\n");
        f->start();
        // The answer has to be queued before the click that asks for it.
        f->prompts.openAnswers.push_back(ScriptedPrompts::files({a}));
        f->docs().mmOpenClick();
        f->restart();
        QCOMPARE(f->settings->ReadText(QStringLiteral("Main Settings"),
                                       QStringLiteral("OpenDialog1_FileName"), {}),
                 a);
        f->start();
        // This time the dialog is answered without a file; what counts is the request, which shows
        // the name the dialog was opened with.
        f->prompts.openAnswers.push_back(std::nullopt);
        f->docs().mmOpenClick();
        QCOMPARE(f->prompts.openRequests.last().fileName, a);
    }

    void aSettingsFolderThatCannotBeWrittenIsToldOnce() {
        // A file where the folder should be stops even root from writing there.
        f->write(QStringLiteral("blocker"), "not a folder");
        const QString path = f->path(QStringLiteral("blocker/settings.reg"));
        // Swapped in before start(), so that the window works with the unwritable store from the
        // beginning.
        f->settings = std::make_unique<SettingsStore>(path);
        f->start();
        f->form->mmExitClick();
        // The window is destroyed before the errors are counted, so a second message from its end
        // would be noticed too.
        f->form.reset();
        QCOMPARE(f->prompts.errors.size(), 1);
        QVERIFY2(f->prompts.errors.first().contains(path), qPrintable(f->prompts.errors.first()));
        QVERIFY(f->prompts.errors.first().contains(QStringLiteral("cannot be created")));
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(tst_MainSettingsTable)
#include "tst_MainSettingsTable.moc"
