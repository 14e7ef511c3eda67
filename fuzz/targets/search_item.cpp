// The one-line search item text. Any text read as an item and written again reads back to
// the same item; and any item whose fields the text can hold (a name without "=", patterns
// without "~", no blanks or control characters at the ends of a field) is written and read
// back unchanged.

#include "FuzzSupport.h"

#include "searchlist/SearchItem.h"

namespace {

bool sameItem(const SearchItem& a, const SearchItem& b) {
    return a.name == b.name && a.patterns == b.patterns && a.withNumber == b.withNumber &&
           a.anywhere == b.anywhere && a.checked == b.checked;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);

    // Text first.
    const QString text = in.text();
    const SearchItem parsed = ParseItemText(text);
    FUZZ_CHECK(!parsed.checked, "the check mark is left clear");
    const QString built = BuildItemText(parsed);
    FUZZ_CHECK(sameItem(ParseItemText(built), parsed), "a read item writes and reads back");
    FUZZ_CHECK(BuildItemText(ParseItemText(built)) == built, "an item text is a fixed point");

    // Item first.
    SearchItem item;
    item.name = trimControl(in.text()).remove(QLatin1Char('='));
    for (QString& p : item.patterns)
        p = trimControl(trimControl(in.text()).remove(QLatin1Char('~')));
    item.name = trimControl(item.name);
    const uint8_t flags = in.byte();
    item.withNumber = flags & 1;
    item.anywhere = flags & 2;
    const SearchItem back = ParseItemText(BuildItemText(item));
    FUZZ_CHECK(sameItem(back, item), "an item writes and reads back unchanged");
    return 0;
}
