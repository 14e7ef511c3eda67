// The settings reader on any file: whatever it reads, what it writes for that tree reads
// back to the same tree, and writing that again gives the same bytes.

#include "FuzzSupport.h"

#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::scratchDir() + QStringLiteral("/settings.reg");
    fuzz::writeWhole(path, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    QByteArray first;
    {
        const SettingsStore store(path, SettingsStore::Mode::ReadOnly);
        first = store.serialize();
    }
    fuzz::writeWhole(path, first);
    const SettingsStore again(path, SettingsStore::Mode::ReadOnly);
    FUZZ_CHECK(!again.wasDamaged(), "the store reads what it wrote");
    FUZZ_CHECK(again.serialize() == first, "what it wrote reads back to the same tree");
    return 0;
}
