#include "workspace/QuillestraPropertySheet.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>

#include "ui/EditHandOver.h"
#include "ui/HelpSupport.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/AssessmentPageLink.h"
#include "workspace/SheetPage.h"
#include "workspace/SheetSpellCycle.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The tabs' font: the desktop's font at six fifths of its size, built once.
const QFont &GetSheetTabFont()
{
    static const QFont font = [] {
        const QFont base = GetDefaultGuiFont();
        QFont tabFont = base;
        if (base.pixelSize() > 0)
            tabFont.setPixelSize(base.pixelSize() * 6 / 5);
        else
            tabFont.setPointSizeF(base.pointSizeF() * 6 / 5);
        tabFont.setWeight(QFont::Normal);
        return tabFont;
    }();
    return font;
}

// A page that no page maker made. The pages after Identify Hazards come from the modules above the
// workspace; the workspace on its own (its scenes, tests and benchmarks) shows them empty.
class CEmptySheetPage final : public CSheetPage
{
public:
    CEmptySheetPage(int index, CQuillestraPropertySheet &sheet)
        : CSheetPage(TemplateId(index), CQuillestraPropertySheet::PageCaption(index), sheet)
    {
    }

    void OnDocumentChanged(CQuillestraDoc *) override { }

private:
    static unsigned TemplateId(int index)
    {
        switch (index) {
        case 1:
            return CQuillestraPropertySheet::IDD_ASSESSMENT_PAGE;
        case 2:
            return CQuillestraPropertySheet::IDD_CSA_PAGE;
        default:
            return CQuillestraPropertySheet::IDD_ALT_METHOD_PAGE;
        }
    }
};

} // namespace

CQuillestraPropertySheet::CQuillestraPropertySheet(
    CDynamicChecklist &checklist, QWidget *parent, const PageFactory &factory)
    : QTabWidget(parent)
{
    setObjectName(u"quillestra"_s);
    tabBar()->setFont(GetSheetTabFont());
    m_analysisPage = new CAnalysisPropertyPage(*this, checklist);
    addTab(m_analysisPage, PageCaption(0));
    for (int index = 1; index < PAGE_COUNT; ++index) {
        CSheetPage *page = factory ? factory(index, *this) : nullptr;
        if (!page)
            page = new CEmptySheetPage(index, *this);
        addTab(page, PageCaption(index));
    }
    m_analysisPage->EnsureInitialized();
    m_analysisPage->OnSetActive();
    connect(this, &QTabWidget::currentChanged, this, &CQuillestraPropertySheet::OnTabChanged);
    qApp->installEventFilter(this);
    // F1 on the tabs opens the help of the page on show, as F1 inside the page does.
    InstallHelpKey(this, [this] {
        if (CSheetPage *page = GetSheetPage(currentIndex()))
            page->GetHelpSupport().OpenWindowHelp(page);
    });
}

CQuillestraPropertySheet::~CQuillestraPropertySheet() = default;

QString CQuillestraPropertySheet::PageCaption(int index)
{
    static const QString names[] = {
        u"Identify Hazards"_s, u"Assess and Reduce Risk"_s, u"Control System Assessment"_s, u"Alternative Method"_s};
    const QString blanks(5, u' ');
    return index >= 0 && index < PAGE_COUNT ? blanks + names[index] + blanks : QString();
}

CSheetPage *CQuillestraPropertySheet::GetSheetPage(int index) const
{
    return qobject_cast<CSheetPage *>(widget(index));
}

IAssessmentPage *CQuillestraPropertySheet::AssessmentPage() const
{
    return dynamic_cast<IAssessmentPage *>(GetSheetPage(1));
}

void CQuillestraPropertySheet::OnDocumentChanged(CQuillestraDoc *document)
{
    for (int index = 0; index < PAGE_COUNT; ++index) {
        if (CSheetPage *page = GetSheetPage(index))
            page->OnDocumentChanged(document);
    }
}

void CQuillestraPropertySheet::RememberActivePage()
{
    m_previous = m_current;
    m_current = currentIndex();
}

void CQuillestraPropertySheet::InvalidatePage(int index)
{
    if (CSheetPage *page = GetSheetPage(index))
        page->update();
}

void CQuillestraPropertySheet::ActivatePage(int index)
{
    if (currentIndex() != index)
        setCurrentIndex(index);
}

void CQuillestraPropertySheet::OnTabChanged(int index)
{
    if (m_reverting)
        return;
    CSheetPage *page = GetSheetPage(index);
    if (!page)
        return;
    // The page that was shown hears that it is left, once its editors have handed over what they
    // hold, so that the page now shown finds it in the analysis.
    if (m_accepted != index) {
        if (CSheetPage *left = GetSheetPage(m_accepted)) {
            HandOverOpenEdits(left);
            left->OnKillActive();
        }
    }
    page->EnsureInitialized();
    if (page->OnSetActive()) {
        m_accepted = index;
        return;
    }
    // The page refused: go back to the page that was shown, once this change has been processed.
    const int back = m_accepted;
    QMetaObject::invokeMethod(
        this,
        [this, back] {
            m_reverting = true;
            setCurrentIndex(back);
            m_reverting = false;
            if (CSheetPage *page = GetSheetPage(back))
                page->OnSetActive();
        },
        Qt::QueuedConnection);
}

void CQuillestraPropertySheet::PostToAssessmentPage(int code, const QString &value)
{
    IAssessmentPage *page = AssessmentPage();
    if (!page)
        return;
    if (currentIndex() == 1) {
        page->SetFilterCriterion(code, value);
        return;
    }
    page->SetPendingCriterion(code, value);
    ActivatePage(1);
}

void CQuillestraPropertySheet::LocateInAssessment(CQVInfo *item)
{
    if (IAssessmentPage *page = AssessmentPage())
        page->SetItemToLocate(item);
    ActivatePage(1);
}

void CQuillestraPropertySheet::ActivateCSAPage(const QString &)
{
    ActivatePage(2);
}

void CQuillestraPropertySheet::LocateInIdentifyPage(const QStringList &path, const QString &name, const QString &group)
{
    m_analysisPage->LocateInTree(path, name, group);
}

bool CQuillestraPropertySheet::IsRiskScoringWindowVisible() const
{
    const IAssessmentPage *page = AssessmentPage();
    return page && page->IsRiskScoringWindowVisible();
}

bool CQuillestraPropertySheet::IsRiskScoringWindowShown() const
{
    const IAssessmentPage *page = AssessmentPage();
    return page && page->IsRiskScoringWindowShown();
}

void CQuillestraPropertySheet::ShowRiskScoringWindow(int mode)
{
    if (IAssessmentPage *page = AssessmentPage())
        page->ShowRiskScoringWindow(mode);
}

void CQuillestraPropertySheet::PostPageRequest(int index, int code)
{
    CSheetPage *page = GetSheetPage(index);
    if (!page)
        return;
    ActivatePage(index);
    if (m_accepted != index)
        return;
    QMetaObject::invokeMethod(
        this,
        [target = QPointer<CSheetPage>(page), code] {
            if (target)
                target->OnPageRequest(code);
        },
        Qt::QueuedConnection);
}

void CQuillestraPropertySheet::SpellCheckPage(int index)
{
    PostPageRequest(index, CSheetPage::REQUEST_CHECK_SPELLING);
}

void CQuillestraPropertySheet::FinishSpellCheck(int index)
{
    PostPageRequest(index, CSheetPage::REQUEST_SPELLING_COMPLETE);
}

void CQuillestraPropertySheet::OnPageSpellChecked(CSheetPage &page, const SPageSpellEnd &end)
{
    const SSheetSpellStep step = NextSheetSpellStep(indexOf(&page), m_spellOrigin, end, [this](int index) {
        const CSheetPage *other = GetSheetPage(index);
        return other && other->HasSpellingCheck();
    });
    switch (step.kind) {
    case SSheetSpellStep::Kind::CheckPage:
        SpellCheckPage(step.page);
        break;
    case SSheetSpellStep::Kind::Finish:
        FinishSpellCheck(step.page);
        break;
    case SSheetSpellStep::Kind::End:
        break;
    }
}

bool CQuillestraPropertySheet::OnCommand(int id)
{
    CSheetPage *page = GetSheetPage(currentIndex());
    return page && page->OnCommand(id);
}

bool CQuillestraPropertySheet::UpdateCommand(int id, QAction &action)
{
    CSheetPage *page = GetSheetPage(currentIndex());
    return page && page->UpdateCommand(id, action);
}

bool CQuillestraPropertySheet::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab switch pages wherever the focus is inside the sheet. They are taken
    // before the focused control sees them: a list would keep them, a tab widget on a page would
    // switch its own tabs.
    if (event->type() != QEvent::KeyPress)
        return QTabWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    QWidget *focus = QApplication::focusWidget();
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier)
        || watched != focus || (focus != this && !isAncestorOf(focus)) || QApplication::activePopupWidget())
        return QTabWidget::eventFilter(watched, event);
    const int step = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    setCurrentIndex((currentIndex() + step + count()) % count());
    return true;
}
