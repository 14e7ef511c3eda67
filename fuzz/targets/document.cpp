// Document load and unedited save on any bytes under any of the editor's extensions: the
// file is read as the editor reads it, its format detected, and saving it back unedited
// writes exactly the bytes that were read. The editor's buffer gets the bytes without a
// UTF-8 byte-order mark; a Rich Text file keeps its original bytes for the unedited save.

#include "FuzzSupport.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

namespace {

const char* const kExtensions[] = {".src", ".use", ".lst", ".lis", ".tap", ".rtf",
                                   ".RTF", ".txt", ".ddd", "",     ".SRC", ".x.rtf"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const char* ext = kExtensions[in.byte() % (sizeof kExtensions / sizeof *kExtensions)];
    const QByteArrayView bytes = in.rest();
    const QString path = fuzz::scratchDir() + QStringLiteral("/doc") + QLatin1String(ext);
    FUZZ_CHECK(fuzz::writeWhole(path, bytes), "the scratch file is written");

    const DocumentFile::Loaded loaded = DocumentFile::load(path);
    FUZZ_CHECK(loaded.ok(), "a regular file loads");
    FUZZ_CHECK(loaded.bytes == bytes, "the whole file is read");

    const TextFormat& f = loaded.format;
    const QByteArrayView buffer = loaded.buffer();
    FUZZ_CHECK(f == TextFormat::detect(bytes), "detection depends on the bytes alone");
    FUZZ_CHECK(!f.bom || f.encoding == TextFormat::Encoding::Utf8, "a BOM only with UTF-8");
    FUZZ_CHECK(f.bom == (bytes.startsWith(TextFormat::Utf8Bom) && f.isUtf8()),
               "the BOM is seen where it stands");
    FUZZ_CHECK((f.bom ? TextFormat::Utf8Bom.toByteArray() : QByteArray()) + buffer.toByteArray() ==
                   bytes,
               "the buffer is the file less its BOM");
    switch (f.encoding) {
    case TextFormat::Encoding::Ascii:
        FUZZ_CHECK(TextFormat::asciiPrefixLength(bytes) == bytes.size(), "ASCII is all ASCII");
        break;
    case TextFormat::Encoding::Utf8:
        FUZZ_CHECK(TextFormat::isValidUtf8(buffer), "UTF-8 is well formed");
        break;
    case TextFormat::Encoding::Windows1252:
        FUZZ_CHECK(!TextFormat::isValidUtf8(buffer), "only what is not UTF-8 is Windows-1252");
        break;
    }

    // The unedited save: rich text writes its original bytes, the rest the BOM and the buffer.
    const QString saved = fuzz::scratchDir() + QStringLiteral("/saved") + QLatin1String(ext);
    const QString error =
        f.rtf ? DocumentFile::save(saved, loaded.bytes) : DocumentFile::save(saved, buffer, f);
    FUZZ_CHECK(error.isEmpty(), "the save succeeds");
    FUZZ_CHECK(fuzz::readWhole(saved) == bytes, "an unedited save gives back the bytes read");
    return 0;
}
