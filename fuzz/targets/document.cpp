// Document load and unedited save on any bytes under any of the editor's extensions: the
// file is read as the editor reads it, its format detected, and saving it back unedited
// writes exactly the bytes that were read, whatever they are.

#include "FuzzSupport.h"

#include "files/DocumentFile.h"
#include "files/TextFormat.h"

namespace {

const char* const kExtensions[] = {".src", ".use", ".lst", ".lis", ".tap", ".rtf",
                                   ".RTF", ".txt", ".ddd", "",     ".SRC", ".x.rtf"};

// Whether the unedited save writes the file's own bytes rather than the editor's text: rich
// text always, and any other document the loader says the editor does not hold as it is.
template <typename Loaded> bool savesOwnBytes(const Loaded& loaded) {
    if constexpr (requires { loaded.keepsOwnBytes(); })
        return loaded.keepsOwnBytes();
    else
        return loaded.format.rtf;
}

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
    FUZZ_CHECK(f == TextFormat::detect(bytes), "detection depends on the bytes alone");
    if (f.encoding == TextFormat::Encoding::Ascii)
        FUZZ_CHECK(TextFormat::asciiPrefixLength(bytes) == bytes.size(), "ASCII is all ASCII");
    if (f.encoding == TextFormat::Encoding::Utf8 && !f.rtf)
        FUZZ_CHECK(TextFormat::isValidUtf8(f.bufferOf(bytes)), "UTF-8 is well formed");
    if (!TextFormat::isValidUtf8(bytes))
        FUZZ_CHECK(f.encoding == TextFormat::Encoding::Windows1252 ||
                       f.encoding == TextFormat::Encoding::Utf16Le ||
                       f.encoding == TextFormat::Encoding::Utf16Be,
                   "what is not UTF-8 is Windows-1252, or UTF-16 after its mark");

    // The unedited save, as the editor makes it.
    const QString saved = fuzz::scratchDir() + QStringLiteral("/saved") + QLatin1String(ext);
    const QString error = savesOwnBytes(loaded) ? DocumentFile::save(saved, loaded.bytes)
                                                : DocumentFile::save(saved, loaded.buffer(), f);
    FUZZ_CHECK(error.isEmpty(), "the save succeeds");
    FUZZ_CHECK(fuzz::readWhole(saved) == bytes, "an unedited save gives back the bytes read");
    return 0;
}
