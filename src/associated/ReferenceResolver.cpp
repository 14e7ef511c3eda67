/*
 * Turns a document's path and text into the tree of files that belong with it. AssoFiles looks at
 * the extension first: four kinds of document get the full tree, the rest a fixed notice. For the
 * full tree it derives the companions from the base name, then AssoOtherFiles scans the text once
 * per keyword and hands the whole line around a hit to modelReference or useReference. Each name
 * found ends in fileEntry, where the caller's existence test decides the icon. The counts are made
 * last, from the finished groups.
 */
#include "associated/ReferenceResolver.h"

#include "platform/PathRules.h"

namespace {

// The statement rules count positions from 1, with 0 for a text that does not occur.
qsizetype pos(QStringView t, QStringView s) {
    return s.indexOf(t) + 1;
}

// Clamps instead of failing: a start below 1 becomes 1, a length of zero or less gives an empty
// view, and a length past the end is cut. For "ABCDE", start 4 and length 10 give "DE". The
// statement readers rely on this when a closing text is not found.
QStringView substring(QStringView s, qsizetype i, qsizetype n) {
    if (i < 1)
        i = 1;
    if (n <= 0 || i > s.size())
        return {};
    return s.mid(i - 1, std::min(n, s.size() - (i - 1)));
}

// Strips every code unit up to 32 at both ends, so tabs and control characters go as well as
// spaces; a no-break space (160) stays.
QStringView trim(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

char16_t foldAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// The first occurrence of an ASCII keyword at or after from, letters compared without
// regard to case; Qt's general search folds every character and is several times slower.
qsizetype findKeyword(QStringView text, QStringView keyword, qsizetype from) {
    const qsizetype n = keyword.size();
    const char16_t first = foldAscii(keyword[0].unicode());
    const char16_t* data = text.utf16();
    // A text shorter than the keyword makes last negative, so the loop does not run and the result
    // is -1. Stopping at last also keeps data[i + k] inside the text. The keyword must not be
    // empty, as its first character is read above.
    for (qsizetype i = from, last = text.size() - n; i <= last; ++i) {
        if (foldAscii(data[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < n && foldAscii(data[i + k]) == foldAscii(keyword[k].unicode()))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

AssociatedNode node(const QString& text, AssociatedIcon icon) {
    AssociatedNode n;
    n.text = text;
    n.icon = icon;
    return n;
}

} // namespace

ReferenceResolver::ReferenceResolver(const QString& path, QStringView text, ExistsFn exists)
    : m_path(path), m_text(text), m_exists(std::move(exists)),
      // The document's own path is the file system's unless written with a drive letter.
      m_dir(PathRules::hasDrive(path) ? PathRules::folder(path) : PathRules::hostFolder(path)) {}

AssociatedTree ReferenceResolver::initialTree() {
    AssociatedTree tree{node(CommonGroup, AssociatedIcon::Initial),
                        node(QStringLiteral("Model Files"), AssociatedIcon::Initial),
                        node(QStringLiteral("Use Files"), AssociatedIcon::Initial)};
    tree[0].selectedIcon = AssociatedIcon::Marked;
    return tree;
}

AssociatedTree ReferenceResolver::AssoFiles() const {
    const QString name = m_path.mid(m_dir.size());
    const QString ext = PathRules::extension(name).toLower();
    if (ext != QLatin1String(".src") && ext != QLatin1String(".use") &&
        ext != QLatin1String(".lis") && ext != QLatin1String(".lst")) {
        AssociatedNode root = node(QStringLiteral("Associated Files"), AssociatedIcon::Root);
        root.children.push_back(
            node(QStringLiteral("Not Availible"), AssociatedIcon::NotAvailable));
        return {root};
    }

    AssociatedTree tree{
        node(RootText, AssociatedIcon::Root), node(CommonGroup, AssociatedIcon::Group),
        node(ModelGroup, AssociatedIcon::Group), node(UseGroup, AssociatedIcon::Group)};
    // The base keeps its dot: PART1.src gives PART1. and the companions PART1.src, PART1.lst...
    const QString base = m_dir + name.chopped(3);
    // Every accepted extension has three letters after the dot, which is why cutting three
    // characters leaves the base. "src" must stay first: hasMissing in the associated command
    // judges only the first entry of this group.
    for (const char* companion : {"src", "lst", "lis", "tap"})
        tree[1].children.push_back(fileEntry(base + QLatin1String(companion), false));
    AssoOtherFiles(QStringLiteral("GEMFIL("), tree[2]);
    AssoOtherFiles(QStringLiteral("USE("), tree[3]);

    auto summary = [](size_t count, const char* what) {
        return node(QString::number(count) + QLatin1String(what), AssociatedIcon::Summary);
    };
    // Counts entries, not distinct files: a file named by two statements counts twice. The groups
    // must be filled before this point.
    tree[0].children = {summary(tree[1].children.size(), " File(s) with same name."),
                        summary(tree[2].children.size(), " Model file(s) called in."),
                        summary(tree[3].children.size(), " Use file(s) called in.")};
    for (size_t i = 1; i < tree.size(); ++i)
        tree[i].bold = true;
    return tree;
}

void ReferenceResolver::AssoOtherFiles(const QString& keyword, AssociatedNode& group) const {
    const bool model = keyword == QLatin1String("GEMFIL(");
    // Every occurrence on one line names the file of that whole line: the line is found and
    // read, and its file tested for existence, once, however many statements it holds (a
    // name can be nearly as long as its line, so a test per statement would cost the line's
    // length for each of them).
    qsizetype lineEnd = -1;
    AssociatedNode entry;
    qsizetype start = 0;
    for (;;) {
        const qsizetype found = findKeyword(m_text, keyword, start);
        if (found < 0)
            return;
        // lineEnd is the offset of the line's break, so a hit before it lies on the line already
        // read and reuses entry. The initial -1 makes the first hit read its line.
        if (found >= lineEnd) {
            const qsizetype begin = lineStart(found);
            lineEnd = lineStop(found);
            const QStringView line = trim(m_text.mid(begin, lineEnd - begin));
            const Reference reference = model ? modelReference(line) : useReference(line);
            entry = fileEntry(reference.text, reference.markable);
        }
        group.children.push_back(entry);
        start = found + 1;
    }
}

qsizetype ReferenceResolver::lineStart(qsizetype offset) const {
    qsizetype begin = offset;
    while (begin > 0 && !isLineBreak(m_text[begin - 1]))
        --begin;
    return begin;
}

qsizetype ReferenceResolver::lineStop(qsizetype offset) const {
    qsizetype end = offset;
    while (end < m_text.size() && !isLineBreak(m_text[end]))
        ++end;
    return end;
}

ReferenceResolver::Reference ReferenceResolver::modelReference(QStringView line) const {
    const qsizetype pD = pos(u"DIRPTH(", line);
    const qsizetype pB = pos(u"\\)", line);
    QString folder = trim(substring(line, pD + 7, pB + 1 - (pD + 7))).toString();
    const qsizetype pF = pos(u"FILE(", line);
    const qsizetype pP = pos(u"))", line);
    const QString file = trim(substring(line, pF + 5, pP - (pF + 5))).toString();
    if (line.startsWith(u'$'))
        folder.prepend(u'$');
    QString entry = folder + file;
    if (!PathRules::hasExtension(file))
        entry += QLatin1String(".ddd");
    return {entry, folder.startsWith(u'$')};
}

ReferenceResolver::Reference ReferenceResolver::useReference(QStringView line) const {
    const qsizetype p1 = pos(u"(", line);
    const qsizetype p2 = pos(u")", line);
    QString name = trim(substring(line, p1 + 1, p2 - (p1 + 1))).toString();
    if (name.mid(1, 2) != QLatin1String(":\\"))
        name.prepend(m_dir);
    // Comes after the drive test, which looks at fixed positions that a leading "$" would shift,
    // and after the folder, so that "$" stands before the whole path.
    if (line.startsWith(u'$'))
        name.prepend(u'$');
    const bool markable = name.startsWith(u'$');
    if (!PathRules::hasExtension(name))
        name += QLatin1String(".use");
    return {name, markable};
}

// Existence wins over the mark: a markable name that exists is Present, and Marked appears only
// for one that was not found. The test receives the text as it is shown, with any "$" still in
// front.
AssociatedNode ReferenceResolver::fileEntry(const QString& text, bool markable) const {
    if (m_exists(text))
        return node(text, AssociatedIcon::Present);
    return node(text, markable ? AssociatedIcon::Marked : AssociatedIcon::Missing);
}
