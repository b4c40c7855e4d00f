#include "workspace/StandInStepPane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/QVInfo.h"
#include "core/services/StringTable.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_PANE_LATER = 62409;
constexpr int IDC_TITLE = 1204;
constexpr int IDC_SEPARATOR = 1016;

} // namespace

CStandInStepPane::CStandInStepPane(
    unsigned templateId, CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item)
    : CStepPane(templateId, page, node, item)
{
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(FillPrintfFields(LoadResString(IDS_PANE_LATER), {item.GetName()}), this);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    SetControlId(title, IDC_TITLE);
    layout->addWidget(title, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    SetControlId(line, IDC_SEPARATOR);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    auto *back = new QPushButton(u"<< &Back"_s, this);
    SetControlId(back, IDC_BACK);
    auto *next = new QPushButton(u"&Next >>"_s, this);
    SetControlId(next, IDC_NEXT);
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(next);
    layout->addLayout(buttons);
    ConnectStepButtons();
}

void CStandInStepPane::OnInitDialog()
{
    CStepPane::OnInitDialog();
    Refresh(0);
}

QModelIndex CStandInStepPane::GetBackNode() const
{
    if (GetTemplateId() != IDD_SUB_PROCESS_PANE)
        return CStepPane::GetBackNode();
    return m_node.isValid() ? m_page.GetTree().indexAbove(m_node) : QModelIndex();
}

QModelIndex CStandInStepPane::GetNextNode() const
{
    if (GetTemplateId() != IDD_SUB_PROCESS_PANE)
        return CStepPane::GetNextNode();
    return m_node.isValid() ? m_page.GetTree().indexBelow(m_node) : QModelIndex();
}
