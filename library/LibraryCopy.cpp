/*
 * Copies checklists, risk scoring systems with their pictures, and other files from one folder to
 * another, asking the user about conflicts and failures. The request is first flattened into one
 * work list, which is then handled item by item: find the paths, decide what to do about an
 * existing target, copy with retries, and record the outcome. Answers the user wants applied to
 * everything carry over to later items. The outcome goes to the caller's result lists, to the
 * return value and to lists of skipped names that stay readable until the next copy starts.
 */
#include "library/LibraryCopy.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <vector>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/TargetExistsRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_CONFIRM_LOCKED_REPLACE = 82;

constexpr unsigned IDS_ERROR_COPY_CHECKLIST = 787;
constexpr unsigned IDS_ERROR_COPY_RISK_SYSTEM = 788;
constexpr unsigned IDS_ERROR_TARGET_FOLDER = 792;
constexpr unsigned IDS_VALIDATING = 801;
constexpr unsigned IDS_CHECKING_FOLDERS = 802;
constexpr unsigned IDS_COPYING_CHECKLISTS = 803;
constexpr unsigned IDS_COPYING_RISK_SYSTEMS = 804;
constexpr unsigned IDS_COPYING_ITEM = 805;
constexpr unsigned IDS_COMPLETED = 809;
constexpr unsigned IDS_SUMMARY = 810;
constexpr unsigned IDS_SKIPPING_ITEM = 812;
constexpr unsigned IDS_COPYING_FILES = 1005;
constexpr unsigned IDS_ERROR_COPY_FILE = 1007;

// Shared by the whole process and indexed by Bucket. Each run of CopyLibraryFiles clears it first.
std::array<QStringList, 3> g_skipped; // checklists, risk scoring systems, other files

struct SWorkItem
{
    int kind;
    QString name; // as requested: the text of messages and of the skipped list
};

// Which of the three counts (and result and skipped lists) an item belongs to: pictures go with the
// other files.
int Bucket(int kind)
{
    // The same index serves g_skipped, processed and results, so the order 0, 1, 2 must agree in
    // all of them.
    return kind == LibraryItemKind::CHECKLIST ? 0 : (kind == LibraryItemKind::RISK_SYSTEM ? 1 : 2);
}

// Pictures run under the risk scoring systems' title although Bucket counts them with the other
// files.
unsigned TitleFor(int kind)
{
    switch (kind) {
    case LibraryItemKind::CHECKLIST:
        return IDS_COPYING_CHECKLISTS;
    case LibraryItemKind::RISK_SYSTEM:
    case LibraryItemKind::PICTURE:
        return IDS_COPYING_RISK_SYSTEMS;
    default:
        return IDS_COPYING_FILES;
    }
}

// Checklists and risk scoring systems are read up to a limit: a larger file would be of no use in
// the target either.
qint64 SizeLimitFor(int kind)
{
    return kind == LibraryItemKind::CHECKLIST || kind == LibraryItemKind::RISK_SYSTEM ? MAX_LIBRARY_FILE_SIZE
                                                                                      : NO_LIBRARY_FILE_LIMIT;
}

// A picture gets the message for plain files, through the default case.
unsigned CopyErrorFor(int kind)
{
    switch (kind) {
    case LibraryItemKind::CHECKLIST:
        return IDS_ERROR_COPY_CHECKLIST;
    case LibraryItemKind::RISK_SYSTEM:
        return IDS_ERROR_COPY_RISK_SYSTEM;
    default:
        return IDS_ERROR_COPY_FILE;
    }
}

// The progress window, when the caller gave one and did not ask for silence.
class CProgress
{
public:
    // With a null window each call below does nothing, so the copy code need not test for one.
    // Quiet mode silences only this object: error messages and the question about existing files
    // do not go through it.
    CProgress(ILibraryCopyUi *ui, bool quiet)
        : m_ui(quiet ? nullptr : ui)
    {
    }
    void Begin() { Call([](ILibraryCopyUi &ui) { ui.Begin(); }); }
    void Title(unsigned id) { Call([id](ILibraryCopyUi &ui) { ui.SetTitle(LoadResString(id)); }); }
    void Message(const QString &text) { Call([&text](ILibraryCopyUi &ui) { ui.SetMessage(text); }); }
    void Range(int n) { Call([n](ILibraryCopyUi &ui) { ui.SetRange(n); }); }
    void Position(int n) { Call([n](ILibraryCopyUi &ui) { ui.SetPosition(n); }); }
    void Pause(int ms) { Call([ms](ILibraryCopyUi &ui) { ui.Pause(ms); }); }
    bool IsOwnWindow() const { return m_ui && m_ui->IsOwnWindow(); }
    void End() { Call([](ILibraryCopyUi &ui) { ui.End(); }); }

private:
    // The one place that tests the pointer; the methods above pass their work in as a lambda.
    template <typename F>
    void Call(F f)
    {
        if (m_ui)
            f(*m_ui);
    }
    ILibraryCopyUi *m_ui;
};

QString Summary(const std::array<int, 3> &processed)
{
    // Each pass replaces the first "%d" still left, so the counts fill the text from left to
    // right: 4, 2 and 1 turn "%d, %d, %d" into "4, 2, 1". The loaded text must hold three of them,
    // in Bucket's order.
    QString text = LoadResString(IDS_SUMMARY);
    for (const int count : processed)
        text.replace(text.indexOf(u"%d"_s), 2, QString::number(count));
    return text;
}

// The file name an alternate name from the dialog gives: the dialog shows names without extension,
// so a checklist or system gets its own back, and another file that of the file it replaces.
QString AlternateFileName(int kind, const QString &newName, const QString &original)
{
    switch (kind) {
    case LibraryItemKind::CHECKLIST:
        return newName + u".qvd"_s;
    case LibraryItemKind::RISK_SYSTEM:
        return newName + u".rmd"_s;
    default: {
        // For the original "notes.txt", the new name "plan" becomes "plan.txt", while "plan.doc"
        // already has a dot and stays as typed. An original without an extension adds nothing.
        const QString suffix = QFileInfo(original).suffix();
        return newName.contains(u'.') || suffix.isEmpty() ? newName : newName + u'.' + suffix;
    }
    }
}

} // namespace

unsigned CopyLibraryFiles(const SLibraryCopyRequest &request)
{
    // Each result list is optional. They are emptied before the folder check, so an early return
    // does not leave results of a previous run in them.
    for (QStringList *results : {request.checklistResults, request.riskSystemResults, request.otherResults}) {
        if (results)
            results->clear();
    }
    for (QStringList &skipped : g_skipped)
        skipped.clear();

    CProgress progress(request.ui, request.options & LibraryCopyOptions::NO_PROGRESS);
    progress.Begin();
    progress.Title(IDS_VALIDATING);
    progress.Message(LoadResString(IDS_CHECKING_FOLDERS));
    progress.Pause(250);

    QString reason;
    // Nothing has been copied at this point, so a folder that cannot be made ends the run with its
    // own result code and no counts.
    if (!MakeLibraryFolder(request.targetFolder, &reason)) {
        ShowLibraryMessage(IDS_ERROR_TARGET_FOLDER, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {reason});
        progress.End();
        return LibraryCopyResult::NO_TARGET_FOLDER;
    }

    // Built completely before the first copy so that the progress range is known. Items are
    // handled in this order: checklists, systems, pictures of the systems, other files.
    std::vector<SWorkItem> work;
    for (const QString &name : request.checklists)
        work.push_back({LibraryItemKind::CHECKLIST, name});
    for (const QString &name : request.riskSystems)
        work.push_back({LibraryItemKind::RISK_SYSTEM, name});
    for (const QString &name : request.riskSystems) {
        // The picture search gets only names that pass the file name check. A name that fails
        // keeps its own work item and merely has no picture looked up.
        const QString picture = IsSafeLibraryFileName(name) ? FindRiskSystemPicture(name, request.sourceFolder) : QString();
        if (!picture.isEmpty())
            work.push_back({LibraryItemKind::PICTURE, picture});
    }
    for (const QString &name : request.otherFiles)
        work.push_back({LibraryItemKind::OTHER_FILE, name});
    progress.Title(!request.checklists.isEmpty()
            ? IDS_COPYING_CHECKLISTS
            : (!request.riskSystems.isEmpty() ? IDS_COPYING_RISK_SYSTEMS : IDS_COPYING_FILES));
    progress.Range(int(work.size()));
    progress.Position(0);

    // Starts from the user's setting and then follows what the question dialog returns, for the
    // rest of this run only; nothing here writes it back.
    bool confirmLocked = GetSettingsStore().GetNumber(SETTING_CONFIRM_LOCKED_REPLACE) != 0;
    // The answer to use for later conflicts; 0 means none was given yet.
    int remembered = 0;
    int copied = 0;
    int skippedCount = 0;
    int position = 0;
    bool cancelled = false;
    std::array<int, 3> processed{};
    std::array<QStringList *, 3> results{request.checklistResults, request.riskSystemResults, request.otherResults};
    const int pause = progress.IsOwnWindow() ? 75 : 100;

    for (const SWorkItem &item : work) {
        progress.Title(TitleFor(item.kind));
        const QString source = LibraryItemPath(item.kind, item.name, request.sourceFolder);
        QString target = LibraryItemPath(item.kind, item.name, request.targetFolder);
        QString targetName = QFileInfo(target).fileName();
        // Stays 0 when the target does not exist yet, and 0 leads on to a plain copy.
        int answer = 0;
        // A link, a FIFO or a file past the limit among the source's files is no library file of the
        // folder: trying again would not help, so it is reported once and skipped.
        const qint64 limit = SizeLimitFor(item.kind);
        const QString refusal = source.isEmpty() ? QString() : LibraryFileRefusal(source, limit);
        if (!refusal.isEmpty()) {
            ShowLibraryMessage(
                CopyErrorFor(item.kind), PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {item.name, refusal});
            answer = STargetExistsAnswer::SKIP;
        } else if (!source.isEmpty() && !target.isEmpty() && QFileInfo(source).isFile() && QFileInfo::exists(target)) {
            // Only checklists and systems are tested for a password; pictures and other files
            // count as unlocked.
            const bool locked = (item.kind == LibraryItemKind::CHECKLIST || item.kind == LibraryItemKind::RISK_SYSTEM)
                && HasLibraryFilePassword(target);
            // The options decide first, and replacing wins over skipping if both are set. Then
            // comes a remembered answer, except that a remembered "replace" does not cover a
            // locked target while confirmation is on or the target is the shared library: the user
            // is asked again for that file. If none of these applies, answer stays 0 and the
            // question follows.
            if (request.options & (LibraryCopyOptions::REPLACE_ALL | LibraryCopyOptions::REPLACE_ALL_TOO))
                answer = STargetExistsAnswer::REPLACE;
            else if (request.options & LibraryCopyOptions::SKIP_ALL)
                answer = STargetExistsAnswer::SKIP;
            else if (remembered != 0
                && !(remembered == STargetExistsAnswer::REPLACE && locked
                    && (confirmLocked || request.targetLocation == LibraryLocation::SHARED_LIBRARY)))
                answer = remembered;
            if (answer == 0) {
                progress.Message(FormatLibraryMessage(IDS_COPYING_ITEM, {item.name}));
                // Without a window nobody can agree to a replacement: the existing file stays.
                STargetExistsAnswer asked;
                asked.answer = STargetExistsAnswer::SKIP;
                if (request.ui) {
                    asked = request.ui->AskTargetExists({item.kind,
                        item.name,
                        request.sourceFolder,
                        request.sourceLocation,
                        request.targetFolder,
                        request.targetLocation,
                        confirmLocked});
                }
                // Leaves the item loop before anything is recorded, so this item counts neither as
                // copied nor as skipped.
                if (asked.cancelled) {
                    cancelled = true;
                    break;
                }
                answer = asked.answer;
                // A new name suits one file only, so it is not remembered even when the user asked
                // to use the answer for all.
                if (asked.useForAll && answer != STargetExistsAnswer::OTHER_NAME)
                    remembered = answer;
                confirmLocked = asked.confirmLockedOverwrite;
                if (answer == STargetExistsAnswer::OTHER_NAME) {
                    // A typed name that is not a plain file name leaves the target empty, and the
                    // copy loop below then reports it instead of writing outside the folder.
                    const QString file = AlternateFileName(item.kind, asked.newName, item.name);
                    target = IsSafeLibraryFileName(file) ? request.targetFolder + u'/' + file : QString();
                    targetName = file;
                }
            }
        }
        const bool skip = answer == STargetExistsAnswer::SKIP;
        progress.Message(FormatLibraryMessage(skip ? IDS_SKIPPING_ITEM : IDS_COPYING_ITEM, {item.name}));
        progress.Pause(pause);
        if (!target.isEmpty())
            ClearReadOnlyAttribute(target);

        bool skipped = skip;
        // There are three ways out: a successful copy leaves skipped false, Ignore sets it, and
        // any button other than Retry and Ignore cancels the whole run. Retry goes round again
        // with the same paths. An item already marked as skipped does not enter the loop.
        while (!skipped) {
            QString error;
            if (source.isEmpty() || target.isEmpty())
                error = u"The name is not a plain file name."_s;
            else if (CopyLibraryFile(source, target, &error, limit))
                break;
            const int button = ShowLibraryMessage(CopyErrorFor(item.kind),
                PromptButtons::MB_ABORTRETRYIGNORE | PromptButtons::MB_ICONERROR,
                {item.name, error});
            if (button == PromptButtons::IDRETRY)
                continue;
            if (button == PromptButtons::IDIGNORE) {
                skipped = true;
                break;
            }
            cancelled = true;
            break;
        }
        // Files copied earlier stay in the target and in the counts; only the current item goes
        // unrecorded.
        if (cancelled)
            break;

        const int bucket = Bucket(item.kind);
        // Counts skipped items too, so the summary shows how many were dealt with, not how many
        // were copied.
        ++processed[size_t(bucket)];
        progress.Position(++position);
        // A skipped item adds an empty string, which keeps the list in step with the request: the
        // second checklist result belongs to the second requested checklist. In the third list the
        // pictures' results come before those of the requested other files.
        if (results[size_t(bucket)])
            results[size_t(bucket)]->append(skipped ? QString() : targetName);
        if (skipped) {
            ++skippedCount;
            g_skipped[size_t(bucket)].append(item.name);
        } else {
            ++copied;
        }
    }

    // A window of the copy's own closes at once; otherwise the summary is shown for a moment
    // before the end.
    if (progress.IsOwnWindow()) {
        progress.End();
    } else {
        progress.Title(IDS_COMPLETED);
        progress.Message(Summary(processed));
        progress.Pause(1250);
        progress.End();
    }
    // Callers use the counts only for their messages; larger counts show as the most a field holds.
    const unsigned result = unsigned(std::min(copied, 255)) | unsigned(std::min(skippedCount, 255)) << 8;
    return result | (cancelled ? LibraryCopyResult::CANCELLED : LibraryCopyResult::FINISHED);
}

// Returns a reference to the shared list, so a caller that needs the names after another copy has
// started must keep its own copy.
const QStringList &GetSkippedChecklists()
{
    return g_skipped[0];
}

const QStringList &GetSkippedRiskSystems()
{
    return g_skipped[1];
}

const QStringList &GetSkippedOtherFiles()
{
    return g_skipped[2];
}
