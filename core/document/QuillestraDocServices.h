#pragma once

#include <QString>

class CRiskModelBase;

// What the analysis document asks of modules that core cannot link: Word automation, the risk scoring
// systems, the library's dynamic checklists and their dialogs. The application installs the real
// services; until then the stand-in answers honestly: Word is not attached, the analysis's system is
// not made current (there is no list of systems), no checklist is in the library or loaded, the
// checklist dialogs cannot be shown (nothing is chosen, so the active checklist stays), and the
// confirmation before saving over an older format is asked as a plain OK/Cancel message.

// What a checklist dialog of the document returned.
struct SChecklistChoice
{
    enum Choice
    {
        KeepActive = 0, // keep the active checklist
        MakeActive = 1, // make the selected checklist the active one
        UseForThisAnalysis = 2, // use the selected checklist with this analysis only
    };
    int choice = KeepActive;
    QString selectedName;
    bool alwaysCheck = true; // the dialog's "Always check..." box
};

namespace DocumentDialogIds {
constexpr int CHECKLIST_SYNC = 626; // "Dynamic Checklist Synchronization": in the library, not active
constexpr int CONFIRM_FILE_UPDATE = 635; // "Confirm File Update"
constexpr int PREVIOUS_VERSIONS_NO_MODEL = 637; // "Dynamic Checklists For Previous Versions"
constexpr int PREVIOUS_VERSIONS = 638; // the same, for an analysis with a risk scoring system
constexpr int CHECKLIST_NOT_IN_LIBRARY = 639; // "Dynamic Checklist Synchronization": not in the library
} // namespace DocumentDialogIds

class IDocumentServices
{
public:
    virtual ~IDocumentServices() = default;

    // Whether Word automation still holds documents that may be attachments.
    virtual bool IsWordConnected() = 0;

    // Makes the analysis's system the current one, filling it when empty (from the legacy built-in
    // system of the file's creator for a system-less old file, else from the library's default).
    virtual void SetCurrentRiskModel(CRiskModelBase *model, bool fromDocument, int creator) = 0;
    // The document owning model is going away: nothing may keep pointing at its system. Services
    // that keep no pointer have nothing to do.
    virtual void ReleaseRiskModel(const CRiskModelBase *) { }

    // Reloads the active dynamic checklist for an analysis of that application kind.
    virtual void LoadActiveChecklist(int applicationKind) = 0;
    virtual bool IsChecklistInLibrary(const QString &name) = 0;

    // Runs checklist dialog dialogId: analysisChecklist is the analysis's checklist (empty for the
    // previous-versions dialogs), activeChecklist the active one.
    virtual SChecklistChoice AskChecklist(
        int dialogId, const QString &analysisChecklist, const QString &activeChecklist) = 0;
    // Dialog 635 before saving a document converted from an older format; false on Cancel.
    virtual bool ConfirmFileUpdate() = 0;
};

IDocumentServices &GetDocumentServices();

// Installs services (not owned; nullptr restores the stand-in) and returns the one it replaces.
IDocumentServices *InstallDocumentServices(IDocumentServices *services);
