// The pictures of the first-run set-up wizard, one per pane, over a default library of the scene's own
// (the built-in risk scoring systems and a few checklists under the names the industries recommend)
// and an empty library folder.

#include <QFile>
#include <QTemporaryDir>

#include "core/settings/SettingsStore.h"
#include "core/util/FileResources.h"
#include "library/Industry.h"
#include "library/LibraryPaths.h"
#include "library/ui/SetupWizard.h"
#include "library/ui/SetupWizardLists.h"
#include "library/ui/SetupWizardProgress.h"
#include "platform/profile/Profile.h"
#include "scenes/SceneRegistry.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A checklist of the default library: name is the file name without ".qvd", and description is the
// one entry written into the file.
struct SSceneFile
{
    const char16_t *name;
    const char16_t *description;
};

const SSceneFile kChecklists[] = {
    {u"quillestra short list", u"General machinery users, tasks and hazards"},
    {u"quillestra-Industrial", u"Industrial plants and production lines"},
    {u"Packaging machinery", u"Fillers, cappers, wrappers and case packers"},
    {u"Food Safety", u"Food processing equipment and hygiene"},
    {u"Robotics Industries", u"Industrial robots and robot cells"},
    {u"Construction", u"Building sites and construction machinery"},
};

struct SSceneSystem
{
    // The number FileResourcePath turns into the path of the file to copy; name becomes the copy's
    // file name, before ".rmd".
    unsigned resource;
    const char16_t *name;
};

const SSceneSystem kSystems[] = {
    {374, u"ANSI B11.0 Two Factor"},
    {278, u"ANSI RIA R15.06-1999"},
    {277, u"MIL STD 882 "},
    {280, u"ANSI AIHA Z10 2005"},
    {279, u"SEMI S10 (2015)"},
};

// The program folder and the library folder of the scenes, for as long as the object lives.
class CSceneSetupHome
{
public:
    // The old value of QUILLESTRA_HOME is saved in the initializer list, before the body
    // overwrites the variable. The variable belongs to the whole process, so the destructor has to
    // put it back.
    CSceneSetupHome()
        : m_previousHome(qgetenv("QUILLESTRA_HOME"))
    {
        qputenv("QUILLESTRA_HOME", m_program.path().toLocal8Bit());
        const QString library = m_program.filePath(u"Library"_s);
        // QTemporaryDir makes only its own folder, and QFile::copy creates no missing folders, so
        // the subfolder has to exist before the loops below.
        QDir().mkpath(library);
        for (const SSceneFile &checklist : kChecklists) {
            WriteProfileString(library + u'/' + QString::fromUtf16(checklist.name) + u".qvd"_s,
                u"General"_s,
                u"Description"_s,
                QString::fromUtf16(checklist.description));
        }
        for (const SSceneSystem &system : kSystems) {
            const QString target = library + u'/' + QString::fromUtf16(system.name) + u".rmd"_s;
            QFile::copy(FileResourcePath(system.resource), target);
            // QFile::copy carries over the permissions of its source; setting them here makes the
            // copy writable by its owner whatever the source allows.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        const QString folder = m_library.path();
        m_previousFolder = GetLibraryFolder();
        GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder, -1, true);
        ReloadLibraryFolder();
    }
    ~CSceneSetupHome()
    {
        GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr, -1, true);
        ReloadLibraryFolder();
        // qgetenv returns an empty array both for an unset variable and for an empty one, so in
        // either case the variable ends up unset.
        if (m_previousHome.isEmpty())
            qunsetenv("QUILLESTRA_HOME");
        else
            qputenv("QUILLESTRA_HOME", m_previousHome);
    }
    CSceneSetupHome(const CSceneSetupHome &) = delete;
    CSceneSetupHome &operator=(const CSceneSetupHome &) = delete;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_library;
    QByteArray m_previousHome;
    QString m_previousFolder;
};

// The wizard on pane index, with Packaging and Food checked on the way.
QImage GrabPane(int index)
{
    // Declared first and so destroyed last: the folders and the environment variable outlast the
    // wizard that is built over them.
    CSceneSetupHome home;
    const CIndustryTable industries = CIndustryTable::Build(QString());
    CSetupWizard wizard(industries);
    wizard.Prepare(true);
    // Pages count from 0, so page 6 is the seventh picture. The hold is set before the wizard is
    // initialized or any pane is activated.
    if (auto *progress = dynamic_cast<CSetupPaneProgress *>(wizard.GetPage(6)))
        progress->HoldAtStart();
    wizard.EnsureInitialized();
    // Goes through the panes in order instead of jumping to the last one: index 3 activates 1, 2
    // and 3. For index 0 the loop does not run and the wizard is grabbed as initialized.
    for (int pane = 1; pane <= index; ++pane) {
        // The industries are checked while pane 1 is still the active one, just before the step to
        // pane 2. The pictures of panes 0 and 1 are therefore taken without these checks.
        if (pane == 2) {
            if (auto *list =
                    qobject_cast<CEmptyTextListCtrl *>(FindControlById(&wizard, CSetupPaneIndustry::IDC_LIST))) {
                for (int row = 0; row < list->GetItemCount(); ++row) {
                    const QString name = list->GetItemText(row, 0);
                    if (name == u"Packaging"_s || name == u"Food"_s)
                        list->SetCheck(row, CHECK_CHECKED);
                }
            }
        }
        // A pane that cannot be activated gives a null image, not a picture of the wrong pane.
        if (!wizard.SetActivePage(pane))
            return {};
    }
    return GrabWidget(wizard);
}

void RegisterSetupWizardScenes(CSceneRegistry &registry)
{
    // In pane order: the position in this array is the index handed to GrabPane.
    const char16_t *const names[] = {u"library-setup-wizard-1-welcome-742",
        u"library-setup-wizard-2-industry-743",
        u"library-setup-wizard-3-checklists-645",
        u"library-setup-wizard-4-risk-systems-647",
        u"library-setup-wizard-5-defaults-648",
        u"library-setup-wizard-6-almost-finished-654",
        u"library-setup-wizard-7-configuring-661",
        u"library-setup-wizard-8-complete-660"};
    // The bound has to match the number of names above. pane is captured by value, so each scene
    // keeps its own number after the loop has moved on.
    for (int pane = 0; pane < 8; ++pane)
        registry.Add(QString::fromUtf16(names[pane]), [pane](const SSceneContext &) { return GrabPane(pane); });
}

// Constructed during static initialization, which is how the function above gets handed over;
// nothing in this file calls it by name.
const CSceneRegistration registration(&RegisterSetupWizardScenes);

} // namespace
