#pragma once

#include "library/LibraryCatalog.h"
#include "library/SetupChoices.h"
#include "ui/HelpPropertySheet.h"

class CIndustryTable;
class CSetupPane;

// The first-run set-up wizard: industries, the checklists and risk scoring systems they recommend,
// the two defaults, then the copy of the chosen files from the program's default library into the
// user's library. Nothing is written before the Configuring pane.
class CSetupWizard : public CHelpPropertySheet
{
    Q_OBJECT

public:
    static constexpr int IDC_HELP_BUTTON = 1176;
    static constexpr unsigned HELP_ID_HELP_BUTTON = 0x80640498;

    // industries: the table the Industry pane offers (the process-wide one unless a test gives its own).
    explicit CSetupWizard(const CIndustryTable &industries, QWidget *parent = nullptr);
    CSetupWizard(CIndustryTable &&, QWidget * = nullptr) = delete; // the wizard keeps a reference
    explicit CSetupWizard(QWidget *parent = nullptr);
    ~CSetupWizard() override;

    // Builds the panes and reads the state of the library; Run does it first.
    void Prepare(bool newInstallation);
    // Runs the wizard modally: false when the user cancelled it.
    bool Run(bool newInstallation);

    CSetupChoices &GetChoices() { return m_choices; }
    CLibraryCatalog &GetCatalog() { return m_catalog; }
    const CIndustryTable &GetIndustries() const { return m_industries; }
    bool IsNewInstallation() const { return m_newInstallation; }
    bool IsLibraryIncomplete() const { return m_libraryIncomplete; }
    // The program's default library has no checklist or no risk scoring system to offer: the wizard
    // cannot complete the library, so it never insists on being completed.
    bool IsSourceIncomplete() const { return m_sourceIncomplete; }

    // Moves on from the Configuring pane once the library is configured.
    void PressNext();
    // Ends the wizard as Cancel does, without asking: the user already chose to go on without it.
    void EndWithoutConfiguring();
    // Cancel and Escape ask the active pane first.
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void AddPane(CSetupPane *pane);
    void AddHelpButton();

    const CIndustryTable &m_industries;
    CSetupChoices m_choices;
    CLibraryCatalog m_catalog;
    bool m_newInstallation = false;
    bool m_libraryIncomplete = false;
    bool m_sourceIncomplete = false;
    bool m_prepared = false;
};
