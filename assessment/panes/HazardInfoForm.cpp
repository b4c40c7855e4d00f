/*
 * Shows a hazard's category, name, cause and photo caption, and reports edits of the cause.
 * Loading copies the hazard into the fields under a loading guard. Typing goes the other way, from
 * the cause editor's change signal through OnCauseChanged to SendEdit, and the form itself never
 * writes to the hazard. The photo links change nothing here and only post a request to the page.
 */
#include "assessment/panes/HazardInfoForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/PaneWidgets.h"
#include "core/records/HazardInfo.h"
#include "ui/EditorText.h"
#include "ui/HyperLink.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"
#include "ui/VideoHelpButton.h"

using namespace Qt::Literals::StringLiterals;

CHazardInfoForm::CHazardInfoForm(IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
{
    auto *box = new QGroupBox(u"Hazard Information"_s, this);
    m_category = MakePaneLineEdit(box, PaneControls::HAZARD_CATEGORY, true);
    m_hazard = MakePaneLineEdit(box, PaneControls::HAZARD, true);
    // The only field made without the read-only look, and the only one with a typing limit; it is
    // two lines high.
    m_cause = MakePaneTextEdit(box, PaneControls::CAUSE, false, 2, CAUSE_LIMIT);
    m_photos = MakePaneLineEdit(box, PaneControls::PHOTOS, true);

    auto *links = new QHBoxLayout;
    const struct
    {
        int id;
        const char16_t *text;
        int request;
    } commands[] = {
        {PaneControls::WORK_WITH_PHOTOS, u"Work with Photos...", REQUEST_WORK_WITH_PHOTOS},
        {PaneControls::VIEW_PHOTOS, u"View Photos...", REQUEST_VIEW_PHOTOS},
        {PaneControls::ADD_PHOTOS, u"Add Photos...", REQUEST_ADD_PHOTOS},
    };
    for (const auto &command : commands) {
        // No target: a click is a command of the page.
        auto *link = new CHyperLink(QString::fromUtf16(command.text), QString(), box);
        SetControlId(link, command.id);
        link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
        // The handler keeps its own copy of the number, since the table is local to the
        // constructor and gone by the time a link is clicked. A click on "View Photos..." posts
        // -107.
        const int request = command.request;
        connect(link, &CHyperLink::linkClicked, this, [this, request] { PostRequest(request, 0); });
        links->addWidget(link);
    }
    links->addStretch(1);

    auto *grid = new QGridLayout(box);
    grid->addWidget(MakePaneLabel(box, u"Hazard Category:"_s), 0, 0);
    grid->addWidget(m_category, 0, 1);
    grid->addWidget(MakePaneLabel(box, u"Hazard:"_s), 1, 0);
    grid->addWidget(m_hazard, 1, 1);
    grid->addWidget(MakePaneLabel(box, u"Cause/Failure Mode:"_s), 2, 0, Qt::AlignTop);
    grid->addWidget(m_cause, 2, 1);
    grid->addWidget(MakePaneLabel(box, u"Photo(s):"_s), 3, 0);
    grid->addWidget(m_photos, 3, 1);
    grid->addLayout(links, 4, 1);
    grid->addWidget(CreateVideoHelpButton(this), 4, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    connect(m_cause, &QPlainTextEdit::textChanged, this, &CHazardInfoForm::OnCauseChanged);
}

CPaneControlTable CHazardInfoForm::GetControlTable() const
{
    return HazardFormControls();
}

int CHazardInfoForm::GetPaneGroup() const
{
    return PaneGroup::HAZARD;
}

void CHazardInfoForm::LoadFromItem(CHazardInfo *hazard)
{
    // Filling the cause editor emits textChanged. Without the guard, OnCauseChanged would send the
    // loaded text back as an edit, with m_item already on the new hazard.
    const CLoadingGuard loading(*this);
    m_item = hazard;
    ShowTextAtEnd(m_category, hazard ? hazard->m_category : QString());
    ShowTextAtEnd(m_hazard, hazard ? hazard->GetName() : QString());
    ShowCause(hazard ? hazard->m_cause : QString());
    ShowPhotoSetName(hazard ? hazard->m_photos.GetCaption() : QString());
}

// Has its own guard because it can also be called outside a load. Inside LoadFromItem the guards
// nest: the inner one finds the flag true and restores it to true, so the load goes on until the
// outer guard ends.
void CHazardInfoForm::ShowCause(const QString &text)
{
    const CLoadingGuard loading(*this);
    ShowTextAtEnd(m_cause, text);
}

void CHazardInfoForm::ShowPhotoSetName(const QString &text)
{
    const CLoadingGuard loading(*this);
    ShowTextAtEnd(m_photos, text);
}

// Runs on each change of the text, whether typed, pasted or set by code; ReportsEdits separates
// the user's changes from the rest. There is no delay or final confirmation: typing "abc" with a
// hazard shown calls SendEdit three times.
void CHazardInfoForm::OnCauseChanged()
{
    if (ReportsEdits())
        SendEdit(AssessField::CAUSE, EditorText(m_cause));
}
