#include "tests/fuzz/VersionFuzzEntry.h"

#include <QByteArrayView>

#include "core/formats/ElfVersionNote.h"
#include "core/formats/PeImage.h"
#include "core/formats/VersionInfo.h"
#include "core/formats/VersionResource.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

bool FuzzVersionRecords(const char *data, std::size_t size)
{
    const QByteArrayView image(data, qsizetype(size));
    bool found = false;
    if (IsPortableExecutable(image)) {
        if (const auto resource = FindPeVersionResource(image))
            found = ParseVersionResource(*resource).has_value();
    } else {
        found = ReadElfVersionNote(image).has_value();
    }
    // The resource parser on its own, so that the fuzzer reaches it without building a whole file.
    ParseVersionResource(image);

    const CFileVersionInfo info(WriteFuzzScratchFile(u"program.exe"_s, data, size));
    FUZZ_CHECK(info.IsLoaded() == found);
    if (const auto version = info.GetStringValue(u"FileVersion"_s))
        CompareVersionStrings(*version, u"9.0.0.1"_s);
    info.GetStringValue(u"040904B0\\ProductVersion"_s);
    info.GetStringValue(u"\\VarFileInfo\\Translation"_s);
    return found;
}
