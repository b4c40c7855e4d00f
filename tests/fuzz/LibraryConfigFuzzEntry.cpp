#include "tests/fuzz/LibraryConfigFuzzEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/Industry.h"
#include "library/LibraryConfig.h"
#include "library/LibraryPaths.h"
#include "library/SharedLibraryConfig.h"
#include "library/SharedLibraryRequest.h"
#include "platform/profile/ProfileFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SHARED_LIBRARY = u"Shared Library"_s;

// The settings of this installation as they read now.
struct SSharedSettings
{
    bool enabled;
    bool autoCheck;
    quint32 stamps[3];
    QString path;
    QString remoteName;

    static SSharedSettings Read()
    {
        return {IsSharedLibraryEnabled(),
            IsSharedLibraryAutoCheck(),
            {GetSharedLibraryTimeStamp(), GetSharedLibraryInstallTimeStamp(), GetSharedLibraryNotifyTimeStamp()},
            GetSharedLibraryStoredPath(),
            GetSharedLibraryRemoteName()};
    }
};

bool ReadAndWriteLibConfig(const QString &library, const char *data, std::size_t size)
{
    WriteFuzzScratchFile(u"library/LibConfig.dat"_s, data, size);
    FUZZ_CHECK(GetLibConfigPath() == library + u"/LibConfig.dat"_s);
    const SSharedSettings before = SSharedSettings::Read();
    FUZZ_CHECK(before.path.size() <= 254 && before.remoteName.size() <= 254);
    GetSharedLibraryTimeStampText();
    GetSharedLibraryInstallTimeText();

    // A file past the size a settings file is read up to, or one that the write would take past it,
    // is refused: the write says why, naming the file, and leaves it as it was. The write adds one
    // line at most.
    QString reason;
    if (!SetSharedLibraryNotifyTimeStamp(before.stamps[2] + 1, &reason)) {
        FUZZ_CHECK(reason.contains(GetLibConfigPath()) && reason.contains(u"larger than"_s));
        FUZZ_CHECK(qint64(size) > CProfileFile::MAX_SETTINGS_FILE_SIZE - 256);
        FUZZ_CHECK(QFileInfo(GetLibConfigPath()).size() == qint64(size));
        return false;
    }
    // A write changes its own value and no other.
    const SSharedSettings after = SSharedSettings::Read();
    FUZZ_CHECK(after.stamps[2] == before.stamps[2] + 1);
    FUZZ_CHECK(after.enabled == before.enabled && after.autoCheck == before.autoCheck);
    FUZZ_CHECK(after.stamps[0] == before.stamps[0] && after.stamps[1] == before.stamps[1]);
    FUZZ_CHECK(after.path == before.path && after.remoteName == before.remoteName);
    return !ReadLibConfigValue(SHARED_LIBRARY, u"Enabled"_s).isEmpty();
}

bool ReadSharedConfig(const QString &library, const char *data, std::size_t size)
{
    const QString shared = FuzzScratchFolder() + u"/shared"_s;
    FUZZ_CHECK(QDir().mkpath(shared));
    WriteFuzzScratchFile(u"shared/qvslib.cfg"_s, data, size);
    CSharedLibRequest request;
    request.configPath = MakeSharedLibConfigPath(shared);
    request.localFolder = library;
    request.Run();
    const SSharedLibReadout &out = request.readout;
    // The file was found: it is valid, or its description is not the library's own.
    FUZZ_CHECK(out.result == 1 || out.result == -2);
    FUZZ_CHECK(out.result == 1 || !out.errorText.isEmpty());
    FUZZ_CHECK(out.password.size() <= 254 && out.lastUpdateUser.size() <= 254);
    return out.result == 1;
}

bool ReadIndustries(const char *data, std::size_t size)
{
    const QString path = WriteFuzzScratchFile(u"IndustryCfg.ini"_s, data, size);
    const int builtIn = CIndustryTable::Build(QString()).GetSize();
    const CIndustryTable table = CIndustryTable::Build(path);
    FUZZ_CHECK(table.GetSize() >= builtIn && table.GetSize() <= builtIn + CIndustryTable::MAX_FILE_ROWS);
    return table.GetSize() > builtIn;
}

} // namespace

bool FuzzLibraryConfigFiles(const char *data, std::size_t size)
{
    // Settings and prompts of this input only; the library folder is set as the user would set it.
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    const QString library = FuzzScratchFolder() + u"/library"_s;
    FUZZ_CHECK(QDir().mkpath(library));
    settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library);
    ReloadLibraryFolder();

    const bool libConfig = ReadAndWriteLibConfig(library, data, size);
    const bool shared = ReadSharedConfig(library, data, size);
    const bool industries = ReadIndustries(data, size);
    FUZZ_CHECK(prompt->GetShown().isEmpty());
    return libConfig || shared || industries;
}
