/*
 * Holds, for the whole process, the open analysis's risk scoring system together with the library
 * folder and the default file name. InitDefault settles the folder and the default name.
 * SetCurrent then takes an analysis's model and, when it is empty, fills it from a built-in system
 * or from that default file. ShowOpeningNotice reads the legacy flag SetCurrent left behind to
 * decide which notice to run. The dialogs are reached through an installed pointer, so with none
 * installed the notices are skipped.
 */
#include "riskscoring/RiskModelList.h"

#include <QDir>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskLibraryFolders.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ID_RISK_MODEL_SYNC_CHECK = 14;
constexpr int ID_RISK_MODEL_SYNC_CHECK_SECURITY = 15;
constexpr int ID_DEFAULT_RISK_MODEL = 104;

constexpr unsigned IDS_BASE_MADE_DEFAULT = 414;
constexpr unsigned IDS_FOUND_MADE_DEFAULT = 415;
constexpr unsigned IDS_MISSING_BASE_MADE_DEFAULT = 533;
constexpr unsigned IDS_MISSING_FOUND_MADE_DEFAULT = 534;

constexpr quint32 COMPARE_ALL = 0xffffff;
constexpr quint32 COMPARE_SECURITY = 0x400000;

// Null until a dialog is installed, so each use tests it first.
IRiskModelSyncDialog *g_syncDialog = nullptr;

QString RmdFileName(const QString &name)
{
    return name + u".rmd"_s;
}

// Without leave to write (the text rendering), the choice holds for this run only.
void SetDefaultSetting(const QString &fileName, bool allowWrite)
{
    GetSettingsStore().SetValue(ID_DEFAULT_RISK_MODEL, nullptr, &fileName, -1, !allowWrite);
}

// The first system file of the library, in name order.
QString FirstLibrarySystem(const QString &folder)
{
    // An empty path would make QDir list the program's working directory.
    if (folder.isEmpty())
        return {};
    // With no match the list is empty and value(0) gives an empty string, which InitDefault reads
    // as "none found".
    const QStringList files = QDir(folder).entryList({u"*.rmd"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return files.value(0);
}

} // namespace

IRiskModelSyncDialog *InstallRiskModelSyncDialog(IRiskModelSyncDialog *dialog)
{
    IRiskModelSyncDialog *previous = g_syncDialog;
    g_syncDialog = dialog;
    return previous;
}

CRiskModelList &GetRiskModelList()
{
    static CRiskModelList list;
    return list;
}

int CRiskModelList::InitDefault(bool allowWrite)
{
    // The folder comes first because every lookup below searches in it.
    m_libraryFolder = GetRiskLibraryFolders().GetLibraryFolder();
    m_defaultName = GetSettingsStore().GetText(ID_DEFAULT_RISK_MODEL);
    if (!FindRiskModelFile(m_libraryFolder, m_defaultName).isEmpty())
        return 1;

    // Kept before m_defaultName is overwritten, since the messages name the missing system. It is
    // empty when nothing was set, and then the shorter message without an old name is used.
    const QString oldName = StripRmdExtension(m_defaultName);
    // The pair (0, 1) is also what SaveBuiltInToLibrary loads with, so the file written further
    // down holds the system this name belongs to.
    const QString base = RmdFileName(GetBaseRiskModelResource(0, 1).name);
    const QString baseName = StripRmdExtension(base);
    if (!FindRiskModelFile(m_libraryFolder, base).isEmpty()) {
        SetDefaultSetting(base, allowWrite);
        if (!oldName.isEmpty())
            PromptMessage(IDS_MISSING_BASE_MADE_DEFAULT, PromptButtons::MB_OK, {oldName, baseName});
        else
            PromptMessage(IDS_BASE_MADE_DEFAULT, PromptButtons::MB_OK, {baseName});
        m_defaultName = base;
        return 1;
    }

    const QString found = FirstLibrarySystem(m_libraryFolder);
    if (!found.isEmpty()) {
        SetDefaultSetting(found, allowWrite);
        if (!oldName.isEmpty())
            PromptMessage(IDS_MISSING_FOUND_MADE_DEFAULT, PromptButtons::MB_OK, {oldName, StripRmdExtension(found)});
        else
            PromptMessage(IDS_FOUND_MADE_DEFAULT, PromptButtons::MB_OK, {StripRmdExtension(found)});
        m_defaultName = found;
        return 1;
    }

    // The file is looked up again after it is written, so the setting changes only once the
    // library can find the new file under that name.
    if (allowWrite && !m_libraryFolder.isEmpty() && SaveBuiltInToLibrary(m_libraryFolder + u'/' + base)
        && !FindRiskModelFile(m_libraryFolder, base).isEmpty()) {
        SetDefaultSetting(base, allowWrite);
        PromptMessage(IDS_BASE_MADE_DEFAULT, PromptButtons::MB_OK, {baseName});
        m_defaultName = base;
    }
    // Also reached when nothing could be settled. m_defaultName then still holds the setting's
    // text, and SetCurrent returns 0 for an empty new model as long as no such file exists.
    return 1;
}

// Releasing a model that is no longer current changes nothing, so a late release cannot drop the
// model that replaced it.
void CRiskModelList::Release(const CRiskModelBase *model)
{
    if (model && m_current == model)
        m_current = nullptr;
}

int CRiskModelList::SetCurrent(CRiskModel *model, bool fromDocument, int creator)
{
    // Set before any loading, so the model stays current even when filling it fails and 0 is
    // returned.
    m_current = model;
    if (!model)
        return 0;
    if (fromDocument) {
        // Cleared before the early return, so an analysis that brings its own system does not
        // inherit the flag of one opened earlier.
        m_legacy = 0;
        if (model->IsLoaded())
            return 1;
        LoadFromResource(*model, 1, creator);
        m_legacy = 1;
        return model->IsLoaded() ? 1 : 0;
    }
    if (model->IsLoaded())
        return 1;
    // The folder is fetched here if InitDefault has not done so. The default name has no such
    // fallback: InitDefault or SetDefaultName must have run before.
    if (m_libraryFolder.isEmpty())
        m_libraryFolder = GetRiskLibraryFolders().GetLibraryFolder();
    const QString path = FindRiskModelFile(m_libraryFolder, m_defaultName);
    if (path.isEmpty())
        return 0;
    return model->LoadRmd(path);
}

int CRiskModelList::CheckSync()
{
    CSettingsStore &settings = GetSettingsStore();
    if (settings.GetNumber(ID_RISK_MODEL_SYNC_CHECK) == 0 || !m_current)
        return -1;

    if (m_libraryFolder.isEmpty())
        m_libraryFolder = GetRiskLibraryFolders().GetLibraryFolder();
    // A superseded name is swapped for its current one, so that the library is searched for the
    // system that took its place.
    QString name = m_current->GetName();
    const QString current = SupersededRiskModelName(name);
    if (!current.isEmpty())
        name = current;
    // The name comes from the analysis: FindRiskModelFile refuses anything but a plain file name.
    const QString path = FindRiskModelFile(m_libraryFolder, RmdFileName(name));
    if (path.isEmpty())
        return -1;
    CRiskModel library;
    library.LoadRmd(path);

    // With the security check off the mask is 0xffffff & ~0x400000 = 0xbfffff: one bit is cleared
    // and the other 23 stay set.
    const quint32 mask =
        settings.GetNumber(ID_RISK_MODEL_SYNC_CHECK_SECURITY) != 0 ? COMPARE_ALL : COMPARE_ALL & ~COMPARE_SECURITY;
    if (m_current->Compare(library, mask) == 0 || !g_syncDialog)
        return -1;
    return g_syncDialog->Run(*m_current, library);
}

// The legacy flag wins, so an analysis that was just given a legacy system is not compared with
// the library. CheckSync's -1 for "nothing shown" differs from 1310 and so yields false.
bool CRiskModelList::ShowOpeningNotice()
{
    constexpr int PREVIOUS_VERSIONS_PROPERTIES = 1400;
    constexpr int SYNC_PROPERTIES = 1310;
    if (m_legacy != 0)
        return g_syncDialog && g_syncDialog->RunPreviousVersions() == PREVIOUS_VERSIONS_PROPERTIES;
    return CheckSync() == SYNC_PROPERTIES;
}

bool CRiskModelList::LoadFromResource(CRiskModel &model, int legacy, int creator)
{
    const SBuiltInRiskModel entry = GetBaseRiskModelResource(legacy, creator);
    return LoadRiskModelResource(model, entry.resource, entry.name);
}

bool CRiskModelList::SaveBuiltInToLibrary(const QString &path)
{
    // A temporary model is used, so the current one is untouched, and a failed load stops before
    // anything is written.
    CRiskModel model;
    return LoadFromResource(model, 0, 1) && model.SaveRmd(path) == 1;
}
