/*
 * Builds a modal wizard sheet from twelve panes that are all created up front, and gives the panes
 * their common behaviour. A pane reaches the sheet through Wizard() and shares its choices,
 * library catalog and service with the other panes. Each activation puts the pane's title and
 * button mask on the sheet. The enabled state of the Cancel button also serves as the lock that
 * reject() tests.
 */
#include "library/ui/SharedLibraryWizard.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/LibraryPaths.h"
#include "library/ui/SharedLibraryWizardPanes.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CSharedLibWizard::CSharedLibWizard(ISharedLibWizardService &service, QWidget *parent)
    : CHelpPropertySheet(LoadResString(IDS_CAPTION), parent)
    , m_service(service)
{
    SetWizardMode();
    // The order matters: Next goes to the following pane, and the creation moves one or two panes on.
    AddPage(new CSharedLibPaneTask);
    AddPage(new CSharedLibPaneAssoc);
    AddPage(new CSharedLibPaneDone2);
    AddPage(new CSharedLibPaneCreate);
    AddPage(new CSharedLibPaneLocation);
    AddPage(new CSharedLibPaneDict);
    AddPage(new CSharedLibPaneRSS);
    AddPage(new CSharedLibPanePwd);
    AddPage(new CSharedLibPaneFinish);
    AddPage(new CSharedLibPaneProgress);
    AddPage(new CSharedLibPaneError);
    AddPage(new CSharedLibPaneDone);
    m_catalog.SetFolder(GetLibraryFolder());
}

bool CSharedLibWizard::Run()
{
    return exec() == QDialog::Accepted;
}

// Disabling the button also blocks Escape and the close box, as Qt sends both through reject(),
// which tests this button.
void CSharedLibWizard::SetCancelEnabled(bool enabled)
{
    if (QWidget *cancel = FindControlById(this, IDC_SHEET_CANCEL))
        cancel->setEnabled(enabled);
}

void CSharedLibWizard::reject()
{
    // While the library is made, and once it is made, the wizard ends only through its own buttons.
    if (QWidget *cancel = FindControlById(this, IDC_SHEET_CANCEL); cancel && !cancel->isEnabled())
        return;
    CHelpPropertySheet::reject();
}

CSharedLibPane::CSharedLibPane(unsigned templateId, const QString &caption, int buttons)
    : CHelpPropertyPage(templateId, caption)
    , m_buttons(buttons)
{
}

// Null when the pane is not in a CSharedLibWizard; the pane handlers that use the result untested
// need to run inside one.
CSharedLibWizard *CSharedLibPane::Wizard() const
{
    return qobject_cast<CSharedLibWizard *>(GetSheet());
}

bool CSharedLibPane::OnSetActive()
{
    CHelpPropertyPage::OnSetActive();
    if (CSharedLibWizard *wizard = Wizard()) {
        wizard->setWindowTitle(windowTitle());
        wizard->SetWizardButtons(m_buttons);
    }
    return true;
}

// The mask is stored in any case but shown only by the active pane; an inactive one applies it at
// its next activation.
void CSharedLibPane::SetButtons(int buttons)
{
    m_buttons = buttons;
    if (CSharedLibWizard *wizard = Wizard(); wizard && wizard->GetActivePage() == this)
        wizard->SetWizardButtons(buttons);
}

// Returns the last label added: the text's, or the heading's when there is no text. A layout the
// pane already has must be a QVBoxLayout.
QLabel *CSharedLibPane::AddHeading(const QString &heading, const QString &text)
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout)
        layout = new QVBoxLayout(this);
    auto *title = new QLabel(heading, this);
    SetControlId(title, IDC_HEADING);
    // Qt reports -1 for the unit a font was not set in, so 9 points become 10, or 12 pixels become
    // 13.
    QFont bold = title->font();
    bold.setBold(true);
    // A step larger than the pane's text, as the dialog font is set in pixels or in points.
    if (bold.pointSizeF() > 0)
        bold.setPointSizeF(bold.pointSizeF() + 1);
    else if (bold.pixelSize() > 0)
        bold.setPixelSize(bold.pixelSize() + 1);
    title->setFont(bold);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    if (text.isEmpty())
        return title;
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    SetLineLength(label, PARAGRAPH_CHARS);
    layout->addWidget(label);
    return label;
}
