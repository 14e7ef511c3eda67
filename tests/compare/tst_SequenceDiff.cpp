#include "compare/SequenceDiff.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

/// The length of a longest common subsequence, by the textbook table.
int lcsLength(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> row(b.size() + 1, 0), prev(b.size() + 1, 0);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j)
            row[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], row[j - 1]);
        std::swap(row, prev);
    }
    return prev[b.size()];
}

/// The elements left unchanged, in order: they must pair off equal, as a common subsequence.
bool keptPairUp(const std::vector<int>& a, const std::vector<int>& b, const std::vector<char>& ca,
                const std::vector<char>& cb, int& kept) {
    std::vector<int> ka, kb;
    for (size_t i = 0; i < a.size(); ++i)
        if (!ca[i])
            ka.push_back(a[i]);
    for (size_t j = 0; j < b.size(); ++j)
        if (!cb[j])
            kb.push_back(b[j]);
    kept = int(ka.size());
    return ka == kb;
}

} // namespace

class tst_SequenceDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Random pairs over small alphabets (many repeats, many equal-cost scripts) and large
    // ones, of equal and unequal sizes: the script must keep a longest common subsequence.
    void keepsALongestCommonSubsequence_data() {
        QTest::addColumn<int>("alphabet");
        QTest::addColumn<int>("sizeA");
        QTest::addColumn<int>("sizeB");
        QTest::newRow("two letters, short") << 2 << 12 << 9;
        QTest::newRow("two letters, longer") << 2 << 80 << 95;
        QTest::newRow("four letters") << 4 << 60 << 60;
        QTest::newRow("many letters") << 1000 << 70 << 50;
        QTest::newRow("one side empty") << 3 << 0 << 17;
        QTest::newRow("other side empty") << 3 << 17 << 0;
        QTest::newRow("one letter") << 1 << 30 << 11;
    }
    void keepsALongestCommonSubsequence() {
        QFETCH(int, alphabet);
        QFETCH(int, sizeA);
        QFETCH(int, sizeB);
        QRandomGenerator random(quint32(alphabet * 7919 + sizeA * 31 + sizeB));
        for (int round = 0; round < 200; ++round) {
            std::vector<int> a(static_cast<size_t>(sizeA)), b(static_cast<size_t>(sizeB));
            for (int& x : a)
                x = int(random.bounded(alphabet));
            for (int& x : b)
                x = int(random.bounded(alphabet));
            auto eq = [&](int i, int j) { return a[size_t(i)] == b[size_t(j)]; };
            SequenceDiff<decltype(eq)> diff(eq, sizeA, sizeB);
            std::vector<char> ca, cb;
            QVERIFY(diff.run(ca, cb));
            int kept = 0;
            QVERIFY2(keptPairUp(a, b, ca, cb, kept), qPrintable(QString::number(round)));
            QCOMPARE(kept, lcsLength(a, b));
        }
    }

    // Past the cost limit the split is no longer the exact middle: the script must still be
    // a right one (kept elements pair up equal), only perhaps longer.
    void aCostlyPairStillGivesARightScript() {
        QRandomGenerator random(4242);
        std::vector<int> a(30000), b(30000);
        for (int& x : a)
            x = int(random.bounded(50));
        for (int& x : b)
            x = int(random.bounded(50));
        auto eq = [&](int i, int j) { return a[size_t(i)] == b[size_t(j)]; };
        SequenceDiff<decltype(eq)> diff(eq, int(a.size()), int(b.size()));
        std::vector<char> ca, cb;
        QVERIFY(diff.run(ca, cb));
        int kept = 0;
        QVERIFY(keptPairUp(a, b, ca, cb, kept));
        // Random words of fifty letters share about a quarter: the split loses a little.
        QVERIFY(kept > 6000);
    }

    void aSetStopEndsTheSearch() {
        std::vector<int> a(20000), b(20000);
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = int(i);
            b[i] = int(i + 100000);
        }
        // Nothing in common: without the stop the search would run to its cost limit.
        std::atomic<bool> stop{true};
        auto eq = [&](int i, int j) { return a[size_t(i)] == b[size_t(j)]; };
        SequenceDiff<decltype(eq)> diff(eq, int(a.size()), int(b.size()), &stop);
        std::vector<char> ca, cb;
        QVERIFY(!diff.run(ca, cb));
    }
};

QTEST_GUILESS_MAIN(tst_SequenceDiff)
#include "tst_SequenceDiff.moc"
