#include "tests/fuzz/ResourcesFuzzEntry.h"

#include <QDir>
#include <QString>

#include "platform/profile/ProfileFile.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

bool FuzzResourcesFile(const char *data, std::size_t size)
{
    const QString folder = FuzzScratchFolder() + u"/Resources"_s;
    FUZZ_CHECK(QDir().mkpath(folder));
    CResourcesConfig config(folder);
    WriteFuzzScratchFile(u"Resources/Resources.ini"_s, data, size);
    FUZZ_CHECK(config.Load() == 0);

    // Every group past the file's own sections is empty, and there are never more of those than the
    // menu shows.
    CProfileFile file;
    FUZZ_CHECK(file.Load(config.GetFile()));
    const int groups = config.GetGroupCount();
    FUZZ_CHECK(groups <= file.SectionNames().size() + CResourcesConfig::MAX_GROUPS);
    for (int g = 0; g < groups; ++g) {
        for (const CResourcesItem &item : config.GetGroup(g)->GetItems()) {
            FUZZ_CHECK(!item.displayName.isEmpty());
            const SResourcePath resolved = config.SetItem(item.path);
            FUZZ_CHECK(resolved.full.endsWith(resolved.fileName));
        }
    }

    // A save writes every group anew; the file then holds exactly these groups.
    FUZZ_CHECK(config.Save());
    CResourcesConfig reread(folder);
    FUZZ_CHECK(reread.Load() == 0);
    FUZZ_CHECK(reread.GetGroupCount() == groups);
    for (int g = 0; g < groups; ++g)
        FUZZ_CHECK(reread.GetGroup(g)->GetItems().size() <= config.GetGroup(g)->GetItems().size());
    return groups > 0;
}
