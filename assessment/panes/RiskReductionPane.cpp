#include "assessment/panes/RiskReductionPane.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/dialogs/EditRiskReductionMethodsDlg.h"
#include "core/records/HazardInfo.h"
#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "ui/EditorText.h"
#include "ui/MenuResources.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_MEASURES_HINT = 997;
constexpr int FIELD_MEASURES = 7;

// The Risk Reduction Measures column's limit, from the column table: the pane exists before any
// analysis has built the page's columns.
int MeasuresMaxLength()
{
    CAssessColumnRegistry columns;
    columns.Rebuild(0, nullptr);
    return columns.GetMaxLength(AssessColumn::MEASURES);
}

const PaneControlEntry kControls[] = {
    {CRiskReductionPane::IDC_METHODS_BUTTON, true, false, false, false, PaneEditKind::NONE},
    {CRiskReductionPane::IDC_MEASURES, true, true, true, true, PaneEditKind::EDIT},
};

} // namespace

CRiskReductionPane::CRiskReductionPane(IDetailsPaneOwner &owner, CDynamicChecklist &checklist, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
    , m_checklist(checklist)
{
    setObjectName(u"RiskReductionPane"_s);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(u"What risk reduction method(s) have been or will be applied?"_s, this);
    auto *inGroup = new QVBoxLayout(group);
    auto *label = new QLabel(u"Risk Re&duction Methods:"_s, group);
    inGroup->addWidget(label);
    auto *row = new QHBoxLayout;
    m_measures = new QPlainTextEdit(group);
    SetControlId(m_measures, IDC_MEASURES);
    m_measures->setObjectName(u"Measures"_s);
    m_measures->setPlaceholderText(LoadResString(IDS_MEASURES_HINT));
    m_measures->setTabChangesFocus(true);
    // Four lines: the pane shares the page with the grid, which needs the room more.
    m_measures->setMaximumHeight(4 * m_measures->fontMetrics().lineSpacing()
        + 2 * (m_measures->frameWidth() + int(m_measures->document()->documentMargin())));
    // The grid's cell and this box take the same number of characters.
    LimitTyping(m_measures, MeasuresMaxLength());
    label->setBuddy(m_measures);
    row->addWidget(m_measures, 1);
    m_methodsButton = new QPushButton(u"&Methods >>"_s, group);
    SetControlId(m_methodsButton, IDC_METHODS_BUTTON);
    m_methodsButton->setAutoDefault(false);
    row->addWidget(m_methodsButton, 0, Qt::AlignBottom);
    inGroup->addLayout(row, 1);
    auto *note = new QLabel(u"If a risk reduction measure relies on a safety-related control system (for example an "
                            "interlock switch, light curtain, valve, safety device, etc.), then the Control System "
                            "column MUST be completed."_s,
        group);
    note->setWordWrap(true);
    inGroup->addWidget(note);
    layout->addWidget(group);

    connect(m_measures, &QPlainTextEdit::textChanged, this, &CRiskReductionPane::OnMeasuresChanged);
    connect(m_methodsButton, &QPushButton::clicked, this, [this] { ShowMethodsMenu(-1, -1); });
}

CRiskReductionPane::~CRiskReductionPane() = default;

CPaneControlTable CRiskReductionPane::GetControlTable() const
{
    return kControls;
}

void CRiskReductionPane::LoadFromItem(CHazardInfo *hazard)
{
    m_item = hazard;
    SetMeasuresText(hazard ? hazard->m_measures : QString());
}

void CRiskReductionPane::SetMeasuresText(const QString &text)
{
    CLoadingGuard loading(*this);
    // The hint once stood in the box as text: a measures text equal to it is no measure.
    ShowTextAtEnd(m_measures, text == LoadResString(IDS_MEASURES_HINT) ? QString() : text);
}

void CRiskReductionPane::OnMeasuresChanged()
{
    if (ReportsEdits())
        SendEdit(FIELD_MEASURES, EditorText(m_measures));
}

void CRiskReductionPane::BuildMethodsMenu()
{
    m_methods = CMethodsMenu::Build(m_checklist);
    m_menu = std::make_unique<QMenu>();
    QAction *edit = m_menu->addAction(u"&Edit Risk Reduction Methods..."_s);
    edit->setData(CMethodsMenu::EDIT_METHODS);
    m_menu->addSeparator();
    for (const CMethodsMenu::SCategory &category : m_methods.GetCategories()) {
        QMenu *popup = m_menu->addMenu(category.label);
        for (const CMethodsMenu::SMethod &method : category.methods)
            popup->addAction(method.label)->setData(method.command);
    }
}

void CRiskReductionPane::ShowMethodsMenu(int x, int y)
{
    // Built at each drop: the pane is made before any analysis loads its checklist, and the active
    // checklist changes under it (another analysis, another checklist chosen, the editor).
    BuildMethodsMenu();
    const QPoint at = x == -1 ? MenuPointOf(m_methodsButton, 1) : QPoint(x, y);
    OnMethodsCommand(TrackMenuReturnCommand(m_menu.get(), at));
}

void CRiskReductionPane::OnMethodsCommand(int command)
{
    if (command == CMethodsMenu::EDIT_METHODS) {
        CEditRiskReductionMethodsDlg dialog(m_checklist, this);
        dialog.exec();
        return;
    }
    const QString method = m_methods.GetMethodOfCommand(command);
    if (!method.isEmpty())
        InsertMethod(method);
}

void CRiskReductionPane::InsertMethod(const QString &method)
{
    QTextCursor cursor = m_measures->textCursor();
    const QString inserted =
        MethodInsertion(m_measures->toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), method);
    // One edit of the box: one undo step, one change reported to the page.
    cursor.insertText(inserted);
    m_measures->setTextCursor(cursor);
    m_measures->setFocus(Qt::OtherFocusReason);
}
