#include "documents/RichStyles.h"

#include <QTest>

// Rich-text formats on the editor's free styles, and a document's runs on those styles.
class tst_RichStyles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void styleAndFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("style");
        QTest::newRow("first format, style 1") << 0 << 1;
        QTest::newRow("last below the component's styles") << 30 << 31;
        QTest::newRow("first after them, style 40") << 31 << 40;
        QTest::newRow("the last format, style 255") << RichStyles::kMaxFormats - 1 << 255;
    }
    void styleAndFormat() {
        QFETCH(int, format);
        QFETCH(int, style);
        QCOMPARE(RichStyles::styleOfFormat(format), style);
        QCOMPARE(RichStyles::formatOfStyle(style), format);
    }

    void theComponentsStylesShowNoFormat_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("default") << 0;
        QTest::newRow("first own") << 32;
        QTest::newRow("last own") << 39;
    }
    void theComponentsStylesShowNoFormat() {
        QFETCH(int, style);
        QCOMPARE(RichStyles::formatOfStyle(style), -1);
    }

    // Formats are numbered in their first order; a repeated one keeps its style; the default
    // format is style 0; lengths are UTF-8 bytes, not characters.
    void aDocumentsRunsOnStyles() {
        RtfFormat bold;
        bold.bold = true;
        RtfFormat red;
        red.color = 0xFF0000;
        RtfDocument doc;
        doc.text = QStringLiteral("ab\u00e9cd\r\nef");
        doc.runs = {{0, 2, bold}, {2, 1, red}, {3, 2, {}}, {5, 4, bold}};
        const RichStyles::Plan p = RichStyles::plan(doc);
        QCOMPARE(p.formats, (QList<RtfFormat>{bold, red}));
        QCOMPARE(p.spans.size(), size_t(4));
        const std::pair<qint64, int> expected[] = {{2, 1}, {2, 2}, {2, 0}, {4, 1}};
        for (size_t i = 0; i < 4; ++i) {
            QCOMPARE(p.spans[i].bytes, expected[i].first);
            QCOMPARE(p.spans[i].style, expected[i].second);
        }
    }

    // Past the last free style a new format is shown in the default one; formats already
    // given a style keep it.
    void formatsPastTheLastStyleTakeTheDefault() {
        RtfDocument doc;
        for (int i = 0; i <= RichStyles::kMaxFormats; ++i) {
            RtfFormat f;
            f.halfPoints = 2 * (i + 1);
            doc.text += QLatin1Char('x');
            doc.runs.append({i, 1, f});
        }
        RtfFormat first;
        first.halfPoints = 2;
        doc.text += QLatin1Char('y');
        doc.runs.append({RichStyles::kMaxFormats + 1, 1, first});
        const RichStyles::Plan p = RichStyles::plan(doc);
        QCOMPARE(p.formats.size(), RichStyles::kMaxFormats);
        QCOMPARE(p.spans[RichStyles::kMaxFormats - 1].style, 255);
        QCOMPARE(p.spans[RichStyles::kMaxFormats].style, 0);
        QCOMPARE(p.spans.back().style, 1);
    }
};

QTEST_GUILESS_MAIN(tst_RichStyles)
#include "tst_RichStyles.moc"
