/*
 * Asks for a library name and turns it into the path of the file to write. Edits in the field
 * steer the OK button, and accept hands the text to RiskSystemSaveAs, closing the dialog only when
 * nothing is refused. Name and path are stored together at that moment, so both are still empty
 * after a cancel.
 */
#include "analysisinfo/SaveRiskSystemAsDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysisinfo/RiskSystemTabRules.h"
#include "core/services/Prompt.h"
#include "library/ui/ItemForm.h"
#include "ui/FileNameTyping.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CSaveRiskSystemAsDlg::CSaveRiskSystemAsDlg(const QString &libraryFolder, const QString &name, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_libraryFolder(libraryFolder)
    , m_edit(new QLineEdit(name, this))
{
    setWindowTitle(u"Save Risk Scoring System As"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(u"&Name:"_s, this);
    label->setBuddy(m_edit);
    layout->addWidget(label);
    SetControlId(m_edit, IDC_NAME);
    m_edit->setMinimumWidth(CharsWidth(m_edit, NAME_CHARS));
    layout->addWidget(m_edit);
    m_ok = AddOkCancel(this, layout)->button(QDialogButtonBox::Ok);
    // The callback below follows later edits; the proposed name is already in the field, so the
    // first state is set here.
    m_ok->setEnabled(!name.isEmpty());
    // The name is the library file's and the one saved inside it, in the code page: both must agree.
    KeepToCodePage(m_edit);
    RefuseFileNameCharacters(m_edit, [this](const QString &text) { m_ok->setEnabled(!text.isEmpty()); });
    m_edit->selectAll();
}

void CSaveRiskSystemAsDlg::accept()
{
    const QString name = m_edit->text();
    const SRiskSystemSaveAs target = RiskSystemSaveAs(m_libraryFolder, name);
    // A refusal leaves the dialog open with the whole text selected, so the next key typed
    // replaces the name.
    if (target.refusal != 0) {
        PromptMessage(target.refusal, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {name});
        m_edit->selectAll();
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_name = name;
    m_path = target.path;
    CHelpDialog::accept();
}
