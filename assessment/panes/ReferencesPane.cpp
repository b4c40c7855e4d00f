/*
 * Edits a hazard's comments, reference and hyperlink in three text fields that share one path in
 * each direction. Loading goes through Show, which fills a field under the loading guard. Typing
 * goes through OnEdited, which sends the field's text with the field code bound to it in the
 * constructor.
 */
#include "assessment/panes/ReferencesPane.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/PaneWidgets.h"
#include "core/records/HazardInfo.h"
#include "ui/EditorText.h"

using namespace Qt::Literals::StringLiterals;

CReferencesPane::CReferencesPane(IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
{
    auto *box = new QGroupBox(u"Supplementary Information: Any comments or other reference information?"_s, this);
    m_comments = MakePaneTextEdit(box, PaneControls::COMMENTS, false, 2, TEXT_LIMIT);
    m_reference = MakePaneTextEdit(box, PaneControls::REFERENCE, false, 2, TEXT_LIMIT);
    m_hyperlink = MakePaneTextEdit(box, PaneControls::HYPERLINK, false, 1, TEXT_LIMIT);
    auto *grid = new QGridLayout(box);
    // Ties each editor to its caption and field code; a code in the wrong entry would send the
    // text to another field of the hazard. The ampersands mark the shortcut letters C, N and Y,
    // which need to stay different from each other.
    const struct
    {
        const char16_t *label;
        QPlainTextEdit *edit;
        int fieldCode;
    } fields[] = {
        {u"&Comments:", m_comments, AssessField::COMMENTS},
        {u"Refere&nce:", m_reference, AssessField::REFERENCE},
        {u"H&yperlink:", m_hyperlink, AssessField::HYPERLINK},
    };
    int row = 0;
    for (const auto &field : fields) {
        QLabel *label = MakePaneLabel(box, QString::fromUtf16(field.label));
        // The buddy makes the shortcut work, so that Alt+N moves the focus to the reference field.
        // Without one, the label would show the ampersand as plain text.
        label->setBuddy(field.edit);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(field.edit, row, 1);
        QPlainTextEdit *edit = field.edit;
        const int fieldCode = field.fieldCode;
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, fieldCode] { OnEdited(edit, fieldCode); });
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // After the loop row is 3, the first row below the fields, and it takes the spare height.
    grid->setRowStretch(row, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

CPaneControlTable CReferencesPane::GetControlTable() const
{
    return ReferencesPaneControls();
}

int CReferencesPane::GetPaneGroup() const
{
    return PaneGroup::REFERENCES;
}

void CReferencesPane::LoadFromItem(CHazardInfo *hazard)
{
    // Spans all three fields. The guards inside Show restore the state they found, so the first
    // field does not end the load for the other two.
    const CLoadingGuard loading(*this);
    m_item = hazard;
    ShowComments(hazard ? hazard->m_comments : QString());
    ShowReference(hazard ? hazard->m_reference : QString());
    ShowHyperlink(hazard ? hazard->m_hyperlink : QString());
}

void CReferencesPane::ShowComments(const QString &text)
{
    Show(m_comments, text);
}

void CReferencesPane::ShowReference(const QString &text)
{
    Show(m_reference, text);
}

void CReferencesPane::ShowHyperlink(const QString &text)
{
    Show(m_hyperlink, text);
}

// Guards itself because the public Show methods can be called outside LoadFromItem, and setting
// the text would otherwise reach OnEdited as the user's edit.
void CReferencesPane::Show(QPlainTextEdit *edit, const QString &text)
{
    const CLoadingGuard loading(*this);
    ShowTextAtEnd(edit, text);
}

void CReferencesPane::OnEdited(QPlainTextEdit *edit, int fieldCode)
{
    if (ReportsEdits())
        SendEdit(fieldCode, EditorText(edit));
}
