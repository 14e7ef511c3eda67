// The reference resolver on any document text, against a plain reference: the text split
// into its lines once, every occurrence of a keyword found by a plain scan, and the entry of
// each occurrence taken from resolving its line on its own. Existence is a fixed function of
// the path, so both sides see the same files.

#include "FuzzSupport.h"

#include "associated/ReferenceResolver.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

const char* const kPaths[] = {"C:\\JOBS\\PART1.src", "C:\\JOBS\\TOOLS.USE", "/home/u/p.lst",
                              "D:\\X.lis",           "C:\\JOBS\\PART1.tap", "untitled1"};

bool exists(const QString& path) {
    return qHash(path) % 3 == 0;
}

char16_t fold(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

std::vector<qsizetype> occurrences(const QString& text, QStringView keyword) {
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i + keyword.size() <= text.size(); ++i) {
        qsizetype k = 0;
        while (k < keyword.size() && fold(text[i + k].unicode()) == keyword[k].unicode())
            ++k;
        if (k == keyword.size())
            at.push_back(i);
    }
    return at;
}

struct Line {
    qsizetype begin;
    qsizetype end;
};

std::vector<Line> splitLines(const QString& text) {
    std::vector<Line> lines;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
            lines.push_back({begin, i});
            begin = i + 1;
        }
    }
    return lines;
}

// Equal entries; a text shared by both is equal without comparing it again, so a long name
// repeated by many statements costs its length once, not once per statement.
bool sameEntry(const AssociatedNode& a, const AssociatedNode& b) {
    if (a.text.constData() != b.text.constData() || a.text.size() != b.text.size())
        return a == b;
    return a.icon == b.icon && a.selectedIcon == b.selectedIcon && a.bold == b.bold &&
           a.children == b.children;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const QString path = QString::fromLatin1(kPaths[in.byte() % (sizeof kPaths / sizeof *kPaths)]);
    const QString text = QString::fromUtf8(in.rest());

    const AssociatedTree tree = ReferenceResolver::resolve(path, text, exists);
    if (tree.size() == 1)
        return 0; // the reduced tree: nothing is read from the text
    FUZZ_CHECK(tree.size() == 4, "the full tree has its root and three groups");

    const std::vector<Line> lines = splitLines(text);
    QHash<qsizetype, AssociatedNode> entryOfLine[2];
    const QStringView keywords[2] = {u"GEMFIL(", u"USE("};
    for (int g = 0; g < 2; ++g) {
        const std::vector<AssociatedNode>& got = tree[size_t(2 + g)].children;
        const std::vector<qsizetype> at = occurrences(text, keywords[g]);
        FUZZ_CHECK(got.size() == at.size(), "one entry per statement");
        for (size_t i = 0; i < at.size(); ++i) {
            const auto line =
                std::upper_bound(lines.begin(), lines.end(), at[i],
                                 [](qsizetype pos, const Line& l) { return pos < l.end; });
            const qsizetype index = line - lines.begin();
            const auto cached = entryOfLine[g].constFind(index);
            if (cached == entryOfLine[g].cend()) {
                const QString lineText = text.mid(line->begin, line->end - line->begin);
                const AssociatedTree alone = ReferenceResolver::resolve(path, lineText, exists);
                FUZZ_CHECK(!alone[size_t(2 + g)].children.empty(), "a line keeps its statement");
                FUZZ_CHECK(got[i] == alone[size_t(2 + g)].children.front(),
                           "each entry is that of its statement's line");
                entryOfLine[g].insert(index, got[i]);
            } else {
                FUZZ_CHECK(sameEntry(got[i], *cached),
                           "each entry is that of its statement's line");
            }
        }
    }
    FUZZ_CHECK(tree[0].children.size() == 3, "three summaries");
    FUZZ_CHECK(tree[0].children[2].text.startsWith(QString::number(tree[3].children.size()) +
                                                   QLatin1Char(' ')),
               "the use summary counts the use entries");
    return 0;
}
