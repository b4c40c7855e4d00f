// The pictures of the update history: as it opens (successful runs only) and with all runs shown.

#include <QComboBox>
#include <QTemporaryDir>

#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "update/FolderWithoutLinks.h"
#include "update/HistoryLog.h"
#include "update/ui/UpdateHistoryDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Four runs of Updater: two updates, one that failed and one whose index was incomplete.
void WriteHistory(const QString &folder)
{
    // Listed from oldest to newest, because each run is appended to the log. Two results are 0 and
    // two are negative, so the two views show different lists.
    const struct
    {
        const char *date, *version, *prior;
        qint32 result;
    } runs[] = {
        {"3/2/2026 09:14", "9.1.0", "9.0.4", 0},
        {"6/18/2026 16:40", "9.1.1", "9.1.0", -10},
        {"6/18/2026 16:52", "9.1.1", "9.1.0", 0},
        {"11/30/2026 08:05", "9.1.2", "9.1.1", -8},
    };
    for (const auto &run : runs) {
        SHistoryEntry entry;
        entry.date = QString::fromLatin1(run.date);
        entry.version = QString::fromLatin1(run.version);
        entry.priorVersion = QString::fromLatin1(run.prior);
        entry.result = run.result;
        entry.updaterVersion = u"9.1.1.0"_s;
        // The dialog reads History.log in the folder it is given, so this name must match.
        AppendHistoryLog(ResolvePath(folder) + u"/History.log"_s, entry);
    }
}

QImage RenderHistory(int view)
{
    // Declared before the dialog, so the log's folder outlives it.
    QTemporaryDir updates;
    WriteHistory(updates.path());
    CUpdateHistoryDlg dialog(updates.path(), u"https://updates.quillestra.example/releasenotes.html"_s);
    // Initialised first, so that the view is chosen on a dialog that already has its opening
    // state.
    dialog.EnsureInitialized();
    if (auto *views = qobject_cast<QComboBox *>(FindControlById(&dialog, CUpdateHistoryDlg::IDC_VIEWS)))
        views->setCurrentIndex(view);
    return GrabWidget(dialog);
}

void RegisterUpdateScenes(CSceneRegistry &registry)
{
    // Index 1 is the view of successful runs, index 0 that of all runs.
    registry.Add(u"update-history"_s, [](const SSceneContext &) { return RenderHistory(1); });
    registry.Add(u"update-history-all"_s, [](const SSceneContext &) { return RenderHistory(0); });
}

const CSceneRegistration registration(&RegisterUpdateScenes);

} // namespace
