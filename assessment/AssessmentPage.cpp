#include "assessment/AssessmentPage.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessStringIds.h"
#include "assessment/GridKeyboard.h"
#include "assessment/ZoomRule.h"
#include "assessment/dialogs/AnalysisReviewDlg.h"
#include "assessment/dialogs/ZoomDlg.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/QVChildArray.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridView.h"
#include "ui/MenuResources.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_REVIEW_WARNING = 5;
constexpr int SETTING_ZOOM_CUSTOM = 58;

// The items in the order the rows show them. The workspace may reorder items without changing what
// the file stores (a checklist entry moved), so the content checksum alone would miss it.
size_t ShownOrderKey(const CQVInfo &item, size_t seed = 0)
{
    const CQVChildArray &children = item.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        if (const CQVInfo *child = children.GetAt(k))
            seed = ShownOrderKey(*child, qHashMulti(seed, child, k));
    }
    return seed;
}

// A ">>" button of the guide strip's end whose menu comes later: disabled, its tip says so.
QToolButton *MakeLaterButton(QWidget *parent, int id, unsigned tipId, unsigned laterId)
{
    auto *button = new QToolButton(parent);
    button->setProperty("id", id);
    button->setText(u">>"_s);
    button->setToolTip(LoadResString(tipId) + u'\n' + LoadResString(laterId));
    button->setEnabled(false);
    return button;
}

// The photo dialogs and the control-system assessment come later: the lists offer their actions as
// disabled entries, so choosing one can neither run what is not there nor take the hazard's photo set
// or control systems away.
void DisableActionEntries(QWidget *editor, int actions, unsigned tipId)
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    auto *entries = combo ? qobject_cast<QStandardItemModel *>(combo->model()) : nullptr;
    if (!entries)
        return;
    const QString later = LoadResString(tipId);
    for (int k = 0; k < actions && k < entries->rowCount(); ++k) {
        entries->item(k)->setEnabled(false);
        entries->item(k)->setToolTip(later);
    }
}

} // namespace

CAssessmentPage::CAssessmentPage(CQuillestraPropertySheet &sheet)
    : CSheetPage(IDD, CQuillestraPropertySheet::PageCaption(1), sheet)
    , m_core(m_grid, &m_guide, GetAssessColumnRegistry())
{
    setProperty("id", IDD);
    setObjectName(u"AssessmentPage"_s);
    m_guideView = new CGridView(m_guide, this);
    m_guideView->setProperty("id", IDC_GUIDE_GRID);
    m_guideView->setObjectName(u"GuideGrid"_s);
    m_guideView->SetGuideStrip(true);
    m_guideView->setFocusPolicy(Qt::NoFocus);
    m_gridView = new CGridView(m_grid, this);
    m_gridView->setProperty("id", IDC_ASSESSMENT_GRID);
    m_gridView->setObjectName(u"AssessmentGrid"_s);
    m_grid.SetListener(&m_core);
    m_keyboard = new CGridKeyboard(*m_gridView);
    m_gridView->Delegate().SetEditorHook([this](QWidget *editor, int, int col) {
        const int columnId = m_core.GetColumnIdAt(col);
        if (columnId == AssessColumn::PHOTOS)
            DisableActionEntries(editor, CAssessChoiceLists::PHOTO_ACTIONS, IDS_PHOTOS_LATER);
        else if (columnId == AssessColumn::CONTROL_SYSTEM)
            DisableActionEntries(editor, CAssessChoiceLists::CONTROL_SYSTEM_ACTIONS, IDS_CONTROL_SYSTEMS_LATER);
    });

    auto *strip = new QHBoxLayout;
    strip->addWidget(m_guideView, 1);
    strip->addWidget(MakeLaterButton(this, IDC_FILTER_MENU, IDS_FILTER_TIP, IDS_FILTER_LATER), 0, Qt::AlignTop);
    m_zoomButton = new QToolButton(this);
    m_zoomButton->setProperty("id", IDC_ZOOM_MENU);
    m_zoomButton->setText(u">>"_s);
    m_zoomButton->setToolTip(LoadResString(IDS_ZOOM_TIP));
    connect(m_zoomButton, &QToolButton::clicked, this, &CAssessmentPage::ShowZoomMenu);
    strip->addWidget(m_zoomButton, 0, Qt::AlignTop);
    // The details-pane area under the grid says what it will hold.
    auto *panes = new QLabel(LoadResString(IDS_PANES_LATER), this);
    panes->setProperty("id", IDC_DETAILS_AREA);
    panes->setTextFormat(Qt::PlainText);
    panes->setWordWrap(true);
    panes->setAlignment(Qt::AlignCenter);
    panes->setFrameShape(QFrame::StyledPanel);
    panes->setMinimumHeight(3 * panes->fontMetrics().height());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_gridView, 1);
    layout->addWidget(panes);
}

CAssessmentPage::~CAssessmentPage()
{
    m_grid.SetListener(nullptr);
    // A view lets go of its grid as it goes, so the views go while the grids are here: the grids are
    // members, gone before the widget deletes its children.
    delete m_gridView;
    delete m_guideView;
}

void CAssessmentPage::ResetView(CQuillestraDoc *doc)
{
    m_doc = doc;
    // The rows shown so far belong to the analysis that went; the next refresh fills them again.
    m_core.ClearRows();
    m_core.ClearCurrentRowIdentity();
    m_criteria.Clear();
    m_fillChecksum = 0;
    m_rebuildColumns = true;
    ApplyZoom(100);
}

bool CAssessmentPage::RefreshGrid(bool forceBuild, bool forceFill)
{
    if (forceBuild || m_rebuildColumns || m_fillChecksum == 0) {
        if (m_fillChecksum != 0)
            m_core.CaptureCurrentRowIdentity();
        m_fillChecksum = 0;
        m_core.SetSettings(SAssessGridSettings::Read(GetSettingsStore()));
        m_core.SetAnalysis(m_doc ? m_doc->GetAnalysisInfo() : nullptr, m_doc ? m_doc->GetRiskModel() : nullptr);
        m_core.BuildColumns();
        // The strip's own titles stand in its first row: its header row takes no room.
        m_guide.SetRowHeight(0, 0);
        m_guideView->setFixedHeight(m_guide.GetRowHeight(1) + m_guide.GetRowHeight(2) + 2 * m_guideView->frameWidth());
        m_rebuildColumns = false;
    }
    const quint32 checksum = m_doc ? m_doc->ComputeChecksum() : 0;
    CAnalysisInfo *root = m_doc ? m_doc->GetAnalysisInfo() : nullptr;
    const size_t orderKey = root ? ShownOrderKey(*root) : 0;
    if (!forceFill && checksum == m_fillChecksum && m_fillChecksum != 0 && orderKey == m_fillOrderKey)
        return false;
    m_core.CaptureCurrentRowIdentity();
    m_core.FillRows();
    m_fillChecksum = checksum == 0 ? 1 : checksum;
    m_fillOrderKey = orderKey;
    m_gridView->setFocus();
    return true;
}

void CAssessmentPage::OnDocumentChanged(CQuillestraDoc *document)
{
    ResetView(document);
    m_pendingKind = NO_CRITERION;
    m_pendingValue.clear();
    m_itemToLocate = nullptr;
    if (Sheet().GetCurrentPageIndex() == 1 && isVisible())
        RefreshGrid(false, false);
}

bool CAssessmentPage::OnSetActive()
{
    if (!CSheetPage::OnSetActive())
        return false;
    // The reminder to finish identifying hazards first; anything but Continue stays on the page before.
    if (GetSettingsStore().GetNumber(SETTING_REVIEW_WARNING) != 0
        && CAnalysisReviewDlg(this).Run() != CAnalysisReviewDlg::IDC_CONTINUE)
        return false;
    RefreshGrid(false, false);
    if (m_itemToLocate) {
        m_core.LocateItem(*m_itemToLocate);
        m_itemToLocate = nullptr;
    }
    if (m_pendingKind != NO_CRITERION) {
        SetFilterCriterion(m_pendingKind, m_pendingValue);
        m_pendingKind = NO_CRITERION;
        m_pendingValue.clear();
    }
    return true;
}

void CAssessmentPage::SetFilterCriterion(int code, const QString &value)
{
    // The filter itself comes later: the criterion is kept and no row is hidden.
    m_criteria.SetText(static_cast<quint32>(code), value);
}

void CAssessmentPage::SetPendingCriterion(int code, const QString &value)
{
    m_pendingKind = code;
    m_pendingValue = value;
}

void CAssessmentPage::SetItemToLocate(CQVInfo *item)
{
    m_itemToLocate = item;
}

bool CAssessmentPage::OnCommand(int id)
{
    if (id != ID_GRID_ZOOM)
        return CSheetPage::OnCommand(id);
    RunZoomDialog();
    return true;
}

bool CAssessmentPage::UpdateCommand(int id, QAction &action)
{
    if (id != ID_GRID_ZOOM)
        return CSheetPage::UpdateCommand(id, action);
    action.setEnabled(true);
    return true;
}

void CAssessmentPage::ShowZoomMenu()
{
    const int remembered = GetSettingsStore().GetNumber(SETTING_ZOOM_CUSTOM);
    QMenu menu;
    const auto add = [&menu, this](const QString &text, int command) {
        QAction *action = menu.addAction(text);
        action->setData(command);
        action->setCheckable(true);
        action->setChecked(command == ZoomMenu::CheckedCommand(m_zoom));
    };
    add(u"&200%"_s, ZoomMenu::ZOOM_200);
    add(u"15&0%"_s, ZoomMenu::ZOOM_150);
    add(u"12&5%"_s, ZoomMenu::ZOOM_125);
    add(u"&100%"_s, ZoomMenu::ZOOM_100);
    add(u"&75%"_s, ZoomMenu::ZOOM_75);
    menu.addSeparator();
    menu.addAction(u"&Custom..."_s)->setData(ZoomMenu::CUSTOM_DIALOG);
    if (remembered != 0) {
        menu.addSeparator();
        add(u"C&ustom (%1%)"_s.arg(remembered), ZoomMenu::CUSTOM_REMEMBERED);
    }
    const int command = TrackMenuReturnCommand(&menu, MenuPointOf(m_zoomButton, 1));
    if (command == ZoomMenu::CUSTOM_DIALOG) {
        if (!RunZoomDialog())
            return;
    } else if (command == ZoomMenu::CUSTOM_REMEMBERED) {
        ApplyZoom(remembered);
    } else if (const int preset = ZoomMenu::PresetOfCommand(command)) {
        ApplyZoom(preset);
    }
    m_gridView->setFocus();
}

bool CAssessmentPage::RunZoomDialog()
{
    CZoomDlg dialog(this, m_grid.GetZoom(), GetSettingsStore().GetNumber(SETTING_ZOOM_CUSTOM));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.IsCustomChosen()) {
        const int custom = dialog.GetZoomPercent();
        GetSettingsStore().SetValue(SETTING_ZOOM_CUSTOM, &custom, nullptr);
    }
    ApplyZoom(dialog.GetZoomPercent());
    m_gridView->setFocus();
    return true;
}

void CAssessmentPage::ApplyZoom(int percent)
{
    m_zoom = percent;
    if (m_grid.GetZoom() != percent)
        m_grid.SetZoom(percent);
}

CSheetPage *MakeAssessmentSheetPage(int index, CQuillestraPropertySheet &sheet)
{
    return index == 1 ? new CAssessmentPage(sheet) : nullptr;
}
