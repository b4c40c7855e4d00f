#include "tests/fuzz/ResourcesFuzzEntry.h"

#include <QDir>
#include <QFileInfo>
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

    // A file larger than a settings file is read is refused: the menu has no groups, and a save
    // fails, naming the file, and leaves it as it was.
    if (qint64(size) > CProfileFile::MAX_SETTINGS_FILE_SIZE) {
        FUZZ_CHECK(config.GetGroupCount() == 0);
        QString reason;
        FUZZ_CHECK(!config.Save(&reason) && reason.contains(config.GetFile()));
        FUZZ_CHECK(QFileInfo(config.GetFile()).size() == qint64(size));
        return false;
    }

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

    // A save writes every group anew; the file then holds exactly these groups. A save that would
    // take the file past the settings limit (the empty groups a count makes) is refused and changes
    // nothing.
    QString reason;
    if (!config.Save(&reason)) {
        FUZZ_CHECK(reason.contains(config.GetFile()) && reason.contains(u"larger than"_s));
        FUZZ_CHECK(QFileInfo(config.GetFile()).size() == qint64(size));
        return false;
    }
    CResourcesConfig reread(folder);
    FUZZ_CHECK(reread.Load() == 0);
    FUZZ_CHECK(reread.GetGroupCount() == groups);
    for (int g = 0; g < groups; ++g)
        FUZZ_CHECK(reread.GetGroup(g)->GetItems().size() <= config.GetGroup(g)->GetItems().size());
    return groups > 0;
}
