// The pictures of the spelling windows, over the installed American English dictionary.

#include <QDir>
#include <QTemporaryDir>

#include "core/settings/ScopedSettingsStore.h"
#include "platform/spelling/UserDictionary.h"
#include "scenes/SceneRegistry.h"
#include "spelling/CheckSpellingDlg.h"
#include "spelling/SpellingDictionariesDlg.h"
#include "spelling/SpellingManager.h"
#include "spelling/SpellingOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A spelling session of its own: settings and user dictionaries in a temporary folder.
struct SSceneSession
{
    SSceneSession()
        : manager(folder.path())
    {
        const QString userFolder = QDir(folder.path()).filePath(u"user"_s);
        QDir().mkpath(userFolder);
        manager.GetEngine().SetUserLexPath(userFolder);
        manager.Initialize();
        CUserDictionary *dictionary = manager.GetEngine().GetUserDictionaries().front();
        dictionary->Add(u"platen"_s);
        dictionary->Add(u"guarding"_s);
        dictionary->Add(u"teh"_s, CUserDictionary::Action::AutoChange, u"the"_s);
        dictionary->Save();
    }

    QTemporaryDir folder;
    CScopedSettingsStore settings;
    CSpellingManager manager;
};

QImage RenderCheck(const SSceneContext &)
{
    SSceneSession session;
    CCheckSpellingDlg dialog(session.manager,
        u"Hands can be caught between the platen and the bed when the operator reaches into the die area "
        u"to remove a part; the hazzard is highest during setting."_s);
    dialog.Start();
    return GrabWidget(dialog);
}

QImage RenderDictionaries(const SSceneContext &)
{
    SSceneSession session;
    CSpellingDictionariesDlg dialog(session.manager);
    return GrabWidget(dialog);
}

QImage RenderOptions(const SSceneContext &)
{
    SSceneSession session;
    CSpellingOptionsDlg dialog(session.manager);
    return GrabWidget(dialog);
}

void RegisterSpellingScenes(CSceneRegistry &registry)
{
    registry.Add(u"spelling-check"_s, RenderCheck);
    registry.Add(u"spelling-dictionaries"_s, RenderDictionaries);
    registry.Add(u"spelling-options"_s, RenderOptions);
}

const CSceneRegistration registration(&RegisterSpellingScenes);

} // namespace
