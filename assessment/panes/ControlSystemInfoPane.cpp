/*
 * Shows four read-only texts about a control system and a link that asks the owner to open the
 * related work. The constructor lays out the controls, and the caller then supplies the texts
 * through SetData or the single setters. The control table and pane group tell the base class and
 * its users which controls belong here.
 */
#include "assessment/panes/ControlSystemInfoPane.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/PaneWidgets.h"
#include "ui/HyperLink.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CControlSystemInfoPane::CControlSystemInfoPane(IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
{
    setObjectName(u"ControlSystemInfoPane"_s);
    auto *box = new QGroupBox(u"Control System Information"_s, this);
    m_name = MakePaneLineEdit(box, PaneControls::CONTROL_SYSTEM_NAME, true);
    m_description = MakePaneTextEdit(box, PaneControls::CONTROL_SYSTEM_DESCRIPTION, true, 2);
    m_person = MakePaneLineEdit(box, PaneControls::CONTROL_SYSTEM_PERSON, true);
    m_specification = MakePaneLineEdit(box, PaneControls::CONTROL_SYSTEM_SPECIFICATION, true);
    m_link = new CHyperLink(u"Work with Control Systems..."_s, {}, box);
    SetControlId(m_link, PaneControls::WORK_WITH_CONTROL_SYSTEMS);
    m_link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    // The click is passed to the pane's owner as a request code, and the pane itself opens
    // nothing.
    connect(m_link, &CHyperLink::linkClicked, this, [this] { PostRequest(REQUEST_WORK_WITH_CONTROL_SYSTEMS); });

    auto *grid = new QGridLayout(box);
    const struct
    {
        const char16_t *label;
        QWidget *field;
    } fields[] = {
        {u"&Name:", m_name},
        {u"&Description:", m_description},
        {u"&Person:", m_person},
        {u"Design Spe&cification:", m_specification},
    };
    int row = 0;
    for (const auto &field : fields) {
        QLabel *label = MakePaneLabel(box, QString::fromUtf16(field.label));
        // The buddy makes the label's access key move the focus to the field beside it.
        label->setBuddy(field.field);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(field.field, row, 1);
        ++row;
    }
    // After the loop row is 4, so the link sits below the four fields. The empty row 5 takes the
    // spare height and keeps everything above it together at the top.
    grid->addWidget(m_link, row, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row + 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

CPaneControlTable CControlSystemInfoPane::GetControlTable() const
{
    return ControlSystemPaneControls();
}

int CControlSystemInfoPane::GetPaneGroup() const
{
    return PaneGroup::CONTROL_SYSTEM;
}

// Remembers the hazard without touching the fields, so the texts shown stay as they were until a
// setter is called.
void CControlSystemInfoPane::LoadFromItem(CHazardInfo *hazard)
{
    m_item = hazard;
}

// The position in the array decides the field: 0 name, 1 description, 2 person, 3 design
// specification.
void CControlSystemInfoPane::SetData(const std::array<QString, 4> &texts)
{
    SetName(texts[0]);
    SetDescription(texts[1]);
    SetPerson(texts[2]);
    SetDesignSpecification(texts[3]);
}

// ShowTextAtEnd replaces the text when it differs and moves the cursor to the end in either case,
// as in the other three setters.
void CControlSystemInfoPane::SetName(const QString &text)
{
    ShowTextAtEnd(m_name, text);
}

void CControlSystemInfoPane::SetDescription(const QString &text)
{
    ShowTextAtEnd(m_description, text);
}

void CControlSystemInfoPane::SetPerson(const QString &text)
{
    ShowTextAtEnd(m_person, text);
}

void CControlSystemInfoPane::SetDesignSpecification(const QString &text)
{
    ShowTextAtEnd(m_specification, text);
}
