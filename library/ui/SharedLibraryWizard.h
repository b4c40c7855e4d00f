#pragma once

#include "library/LibraryCatalog.h"
#include "library/SharedLibraryWizard.h"
#include "ui/HelpPropertyPage.h"
#include "ui/HelpPropertySheet.h"

class QLabel;

// "Shared Library Wizard": associates this installation with an existing shared library, or creates
// a new one from the library's checklists and risk scoring systems. It works on the configuration
// dialog's shared-library object and hands back the chosen folder in its choices.
class CSharedLibWizard : public CHelpPropertySheet
{
    Q_OBJECT

public:
    static constexpr unsigned IDS_CAPTION = 901;

    explicit CSharedLibWizard(ISharedLibWizardService &service, QWidget *parent = nullptr);

    // Runs the wizard modally: true when it ended with Finish.
    bool Run();

    CSharedLibWizardChoices &Choices() { return m_choices; }
    CLibraryCatalog &Catalog() { return m_catalog; }
    ISharedLibWizardService &Service() { return m_service; }
    void SetCancelEnabled(bool enabled);

    void reject() override;

private:
    CSharedLibWizardChoices m_choices;
    CLibraryCatalog m_catalog;
    ISharedLibWizardService &m_service;
};

// The base of the wizard's panes: its wizard buttons (PSWIZB_* mask), set whenever it becomes active,
// and the bold heading font.
class CSharedLibPane : public CHelpPropertyPage
{
    Q_OBJECT

public:
    static constexpr int IDC_HEADING = 1565;

    CSharedLibPane(unsigned templateId, const QString &caption, int buttons);

    bool OnSetActive() override;
    CSharedLibWizard *Wizard() const;

protected:
    void SetButtons(int buttons);
    // The heading and the text under it, as every pane starts.
    QLabel *AddHeading(const QString &heading, const QString &text = {});

    int m_buttons;
};
