#pragma once

#include <QString>
#include <QStringList>

// The one engine through which the library's files move between folders (backup, restore, import,
// export, the shared library, the set-up wizard, the Resources folder). It resolves each name to a
// source and a target file, asks what to do when the target exists, copies with retry, reports
// progress through the caller's window and returns counts. It never reads file content.

// How the target-exists dialog names a folder.
namespace LibraryLocation {
constexpr int LIBRARY = 0;
constexpr int BACKUP = 1;
constexpr int INSTALLED_LIBRARY = 2;
constexpr int SHARED_LIBRARY = 3;
constexpr int OTHER_FOLDER = 4;
constexpr int RESOURCES = 5;
} // namespace LibraryLocation

// Kinds of work item.
namespace LibraryItemKind {
constexpr int CHECKLIST = 0;
constexpr int RISK_SYSTEM = 1;
constexpr int PICTURE = 2;
constexpr int OTHER_FILE = 3;
} // namespace LibraryItemKind

// Bits of the options.
namespace LibraryCopyOptions {
constexpr int NO_PROGRESS = 1;
constexpr int REPLACE_ALL = 2;
constexpr int REPLACE_ALL_TOO = 4;
constexpr int SKIP_ALL = 8;
} // namespace LibraryCopyOptions

// Bits of the result beside the two counts (copied in bits 0-7, skipped in 8-15, each at most 255).
namespace LibraryCopyResult {
constexpr unsigned FINISHED = 1u << 24;
constexpr unsigned CANCELLED = 1u << 25;
constexpr unsigned NO_TARGET_FOLDER = 1u << 26;
inline int Copied(unsigned result) { return int(result & 0xFF); }
inline int Skipped(unsigned result) { return int((result >> 8) & 0xFF); }
} // namespace LibraryCopyResult

// What the target-exists dialog is asked.
struct STargetExistsQuestion
{
    int kind = LibraryItemKind::CHECKLIST;
    QString name; // the item's name as requested
    QString sourceFolder;
    int sourceLocation = LibraryLocation::LIBRARY;
    QString targetFolder;
    int targetLocation = LibraryLocation::LIBRARY;
    bool confirmLockedOverwrite = true;
};

// Its answer.
struct STargetExistsAnswer
{
    enum : int
    {
        REPLACE = 1,
        OTHER_NAME = 2,
        SKIP = 3,
    };
    bool cancelled = false; // the whole copy stops
    int answer = REPLACE;
    bool useForAll = false;
    QString newName; // for OTHER_NAME, without extension
    bool confirmLockedOverwrite = true;
};

// The window the copy reports to and asks through. The engine shows nothing itself but the error
// messages (through the prompt service); a window stands behind this interface.
class ILibraryCopyUi
{
public:
    virtual ~ILibraryCopyUi() = default;

    // The progress window appears (or the caller's controls are taken over) for the copy.
    virtual void Begin() { }
    virtual void SetTitle(const QString &) { }
    virtual void SetMessage(const QString &) { }
    virtual void SetRange(int) { }
    virtual void SetPosition(int) { }
    // Lets the window repaint and the user read what it says.
    virtual void Pause(int) { }
    // Whether the window is the engine's own, which closes at the end (rather than showing the summary).
    virtual bool IsOwnWindow() const { return false; }
    // The copy ended; an own window closes here and gives the caller's window back.
    virtual void End() { }

    virtual STargetExistsAnswer AskTargetExists(const STargetExistsQuestion &question) = 0;
};

struct SLibraryCopyRequest
{
    QString sourceFolder;
    int sourceLocation = LibraryLocation::LIBRARY;
    QString targetFolder;
    int targetLocation = LibraryLocation::LIBRARY;
    QStringList checklists; // ".qvd" added as needed
    QStringList riskSystems; // ".rmd" added as needed; each one's picture goes with it
    QStringList otherFiles; // file names as they are
    int options = 0;
    ILibraryCopyUi *ui = nullptr; // needed unless every conflict is settled by the options
    // For every item processed, its target name, or an empty text when it was skipped.
    QStringList *checklistResults = nullptr;
    QStringList *riskSystemResults = nullptr;
    QStringList *otherResults = nullptr;
};

unsigned CopyLibraryFiles(const SLibraryCopyRequest &request);

// The names the last copy skipped, by kind (pictures among the other files).
const QStringList &GetSkippedChecklists();
const QStringList &GetSkippedRiskSystems();
const QStringList &GetSkippedOtherFiles();
