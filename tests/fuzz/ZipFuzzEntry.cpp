#include "tests/fuzz/ZipFuzzEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/formats/ZipArchive.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Small, so that an archive made to fill the disk costs a run no time.
constexpr qint64 EXTRACT_LIMIT = 1 << 20;

// Everything under outside must be the target folder or a plain file directly in it.
void CheckOnlyInside(const QString &outside, const QString &target)
{
    QDirIterator it(
        outside, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.filePath() == target)
            continue;
        FUZZ_CHECK(info.path() == target);
        FUZZ_CHECK(info.isFile() && !info.isSymLink());
    }
}

} // namespace

bool FuzzZipArchive(const char *data, std::size_t size)
{
    const QString path = WriteFuzzScratchFile(u"input.zip"_s, data, size);
    const QString outside = FuzzScratchFolder() + u"/out"_s;
    const QString target = outside + u"/target"_s;
    FUZZ_CHECK(QDir().mkpath(target));

    int extracted = 0;
    {
        CZipArchive zip;
        zip.SetExtractLimit(EXTRACT_LIMIT);
        if (zip.Open(path, false)) {
            extracted = zip.ExtractAll({}, target, false);
            zip.ExtractFile(u"quillestra.xml"_s, target, u"named.xml"_s);
            zip.Close();
        }
    }
    CheckOnlyInside(outside, target);
    FUZZ_CHECK(QDir(outside).removeRecursively());
    return extracted > 0;
}
