/*
 * Asks for the name of a checklist copy and whether the copy becomes active. The OK button follows
 * the edit, disabled while it is empty, and accept then tests the name against the library. The
 * results are copied out of the controls only when the name is free.
 */
#include "library/ui/NewChecklistNameDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/LibraryPaths.h"
#include "library/ui/ItemForm.h"
#include "ui/FileNameTyping.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CHECKLIST_EXISTS = 404;

} // namespace

CNewChecklistNameDlg::CNewChecklistNameDlg(const QString &proposedName, QWidget *parent)
    : QDialog(parent)
{
    // A plain QDialog has no template id, so it is attached as a property and the help topic is
    // looked up from it here.
    setProperty("templateId", IDD);
    SetWindowHelpTopic(this, GetWindowHelpTopic(IDD));
    setWindowTitle(u"New Dynamic Checklist Name"_s);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"A new custom version of the currently active dynamic checklist will be created with the "
                            "name you specify below. This new dynamic checklist will be created without the security "
                            "limitations of the current active dynamic checklist to allow changes."_s,
        this);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    layout->addWidget(text);
    m_edit = new QLineEdit(proposedName, this);
    SetControlId(m_edit, IDC_NAME);
    LimitTyping(m_edit, MAX_NAME_LENGTH);
    layout->addWidget(m_edit);
    m_makeActiveBox = new QCheckBox(u"&Make the new dynamic checklist the active dynamic checklist"_s, this);
    SetControlId(m_makeActiveBox, IDC_MAKE_ACTIVE);
    m_makeActiveBox->setChecked(true);
    layout->addWidget(m_makeActiveBox);
    m_ok = AddOkCancel(this, layout)->button(QDialogButtonBox::Ok);
    // The proposed name was put in before the callback below is attached, so the button's first
    // state is set by hand.
    m_ok->setEnabled(!proposedName.isEmpty());
    RefuseFileNameCharacters(m_edit, [this](const QString &text) { m_ok->setEnabled(!text.isEmpty()); });
    m_edit->selectAll();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CNewChecklistNameDlg::accept()
{
    const QString name = m_edit->text();
    // A taken name keeps the dialog open with the text selected, ready to be typed over.
    if (ChecklistFileExists(name)) {
        PromptMessage(IDS_CHECKLIST_EXISTS, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_edit->selectAll();
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Until here GetName is empty and GetMakeActive is true, so after a Cancel the two say nothing
    // about the user's wishes.
    m_name = name;
    m_makeActive = m_makeActiveBox->isChecked();
    QDialog::accept();
}
