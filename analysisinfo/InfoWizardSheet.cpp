/*
 * Runs the new-analysis wizard's window: gathers the values of ten pages into one
 * SInfoWizardState, lets WizardNext, WizardBack and WizardFinishEarly decide where a button leads,
 * and shows the result. BuildPages has to run before the wizard does, because CollectState reads
 * the pages without null checks. Each handler works on a fresh copy of the state, so what must
 * outlast a step (the Guide Me choice, the chosen template) is copied back into the sheet's
 * members. Once the dialog is accepted, RunNewAnalysisWizard collects the answers again and fills
 * either a new root or the root of an opened template.
 */
#include "analysisinfo/InfoWizardSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabNames.h"
#include "analysisinfo/InfoTabTexts.h"
#include "analysisinfo/StringIds.h"
#include "analysisinfo/WizardPages.h"
#include "analysisinfo/WizardStringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "riskscoring/RiskModel.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned HELP_ID_HELP_BUTTON = 0x80640498;
constexpr QSize PICTURE_SIZE(120, 300);

// Null while the sheet has no button box, so callers test the result.
QDialogButtonBox *ButtonBox(const QWidget *sheet)
{
    return sheet->findChild<QDialogButtonBox *>();
}

} // namespace

CInfoWizard::CInfoWizard(QWidget *parent)
    : CHelpPropertySheet(LoadResString(IDS_WIZARD_CAPTION), parent, 0)
{
    SetWizardMode();
}

CInfoWizard::~CInfoWizard() = default;

void CInfoWizard::BuildPages(const QString &templatesFolder, const QString &formsFolder)
{
    m_general = new CInfoTabGeneral(CInfoTabGeneral::IDD_WIZARD);
    m_template = new CWizardTemplatePage;
    m_template->Fill(templatesFolder);
    m_approach = new CInfoTabApproach;
    m_company = new CInfoTabCompany(CInfoTabCompany::IDD_WIZARD);
    m_names = new CInfoTabNames(CInfoTabNames::IDD_WIZARD);
    m_limits = new CInfoTabLimits(CInfoTabLimits::IDD_WIZARD);
    m_sources = new CInfoTabSources(CInfoTabSources::IDD_WIZARD);
    m_checklist = new CWizardChecklistPage;
    m_riskSystem = new CWizardRiskSystemPage;
    m_form = new CInfoTabForm;
    m_form->Fill(formsFolder);
    // The order must match the WizardPage constants: the step functions speak in those numbers and
    // TakeStep passes them to GetPage. With m_names fifth, for example, WizardPage::NAMES (4)
    // finds it.
    for (CInfoTabPage *page : std::initializer_list<CInfoTabPage *>{m_general,
             m_template,
             m_approach,
             m_company,
             m_names,
             m_limits,
             m_sources,
             m_checklist,
             m_riskSystem,
             m_form})
        AddPage(page);
}

// The base call comes first because the page stack and button box are looked up afterwards among
// the sheet's children. adjustSize comes last, when the picture and the extra buttons count
// towards the size.
void CInfoWizard::OnInitDialog()
{
    CHelpPropertySheet::OnInitDialog();
    // The side picture stands left of the pages.
    if (auto *stack = findChild<QStackedWidget *>(); stack && !m_picture) {
        auto *sheetLayout = qobject_cast<QVBoxLayout *>(layout());
        // Taken before the stack leaves the layout, so that the row holding picture and stack goes
        // in at the same place.
        const int at = sheetLayout->indexOf(stack);
        sheetLayout->removeWidget(stack);
        auto *row = new QHBoxLayout;
        m_picture = new QLabel(this);
        SetControlId(m_picture, IDC_PICTURE);
        m_picture->setFixedSize(PICTURE_SIZE);
        row->addWidget(m_picture, 0, Qt::AlignTop);
        row->addWidget(stack, 1);
        sheetLayout->insertLayout(at, row, 1);
        connect(stack, &QStackedWidget::currentChanged, this, [this](int index) { OnPageShown(index); });
        // The signal reports only later changes; the page already showing needs this call to get
        // its title and picture.
        OnPageShown(stack->currentIndex());
    }
    AddWizardButtons();
    adjustSize();
}

// Does nothing when the buttons exist already, so a second call adds no duplicates.
void CInfoWizard::AddWizardButtons()
{
    QDialogButtonBox *box = ButtonBox(this);
    if (!box || m_finishEarly)
        return;
    m_finishEarly = new QPushButton(u"&Finish >>"_s, this);
    SetControlId(m_finishEarly, IDC_FINISH_EARLY);
    // Keeps Enter from pressing this button just because it has the focus.
    m_finishEarly->setAutoDefault(false);
    m_finishEarly->hide();
    box->addButton(m_finishEarly, QDialogButtonBox::ActionRole);
    connect(m_finishEarly, &QPushButton::clicked, this, [this] { OnFinishEarly(); });

    auto *help = new QPushButton(this);
    SetControlId(help, IDC_HELP_BUTTON);
    help->setObjectName(u"help"_s);
    help->setIcon(QIcon(u":/images/292.png"_s));
    help->setAutoDefault(false);
    help->setToolTip(LoadResString(IDS_DISPLAY_TOPIC_HELP));
    SetContextHelpId(help, HELP_ID_HELP_BUTTON);
    box->addButton(help, QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, this, [] { GetHelpServices().OpenTopic(HELP_TOPIC); });
}

// Undoes what ShowLastPageButtons did to the same button, so going back from the last page brings
// "&Finish >>" back, enabled.
void CInfoWizard::ShowFinishEarlyButton()
{
    if (!m_finishEarly)
        return;
    m_finishEarly->setText(u"&Finish >>"_s);
    m_finishEarly->setEnabled(true);
    m_finishEarly->show();
}

// The early finish button plays a greyed Next here, while the sheet's real Next is hidden. Showing
// both would put two Next buttons side by side.
void CInfoWizard::ShowLastPageButtons()
{
    if (!m_finishEarly)
        return;
    m_finishEarly->setText(u"&Next >"_s);
    m_finishEarly->setEnabled(false);
    m_finishEarly->show();
    // The sheet's own Finish goes right of the disabled Next.
    if (QDialogButtonBox *box = ButtonBox(this)) {
        if (auto *finish = qobject_cast<QPushButton *>(FindControlById(this, IDC_WIZARD_FINISH))) {
            // Removed and added again because the box places a button after those already in its
            // role; that moves Finish behind the disabled Next.
            box->removeButton(finish);
            box->addButton(finish, QDialogButtonBox::ActionRole);
            finish->setDefault(true);
        }
        // Adding a button shows every button of the box again.
        if (QWidget *next = FindControlById(this, IDC_WIZARD_NEXT))
            next->hide();
    }
}

void CInfoWizard::OnPageShown(int index)
{
    // The caption names the step the user is on, as each page's own title says it.
    if (const QWidget *page = findChild<QStackedWidget *>()->widget(index))
        setWindowTitle(page->windowTitle());
    if (m_picture)
        m_picture->setPixmap(DrawWizardPicture(index, PICTURE_SIZE));
}

// Reads the pages' member variables, not their controls, except for the typed analyst name and the
// selected rows. Edits that a page has not yet taken into its members are therefore absent, which
// is why OnPageNext calls UpdateData first.
SInfoWizardState CInfoWizard::CollectState() const
{
    SInfoWizardState state;
    state.info.name = m_general->m_name;
    state.info.description = m_general->m_description;
    state.info.application = m_general->m_application;
    state.info.company = m_company->m_company;
    state.info.facilityLocation = m_company->m_facilityLocation;
    state.info.productIdentifier = m_company->m_productIdentifier;
    state.info.lifecycleStage = m_company->m_lifecycleStage;
    state.info.analysts = m_names->m_analysts;
    state.info.limits = m_limits->m_limits;
    state.info.assessmentTypes = m_limits->m_assessmentTypes;
    state.info.sources = m_sources->m_sources;
    // Comes from the sheet and not from the General page: it is the choice made when that page was
    // last left with Next, whatever is selected there now.
    state.guided = m_bGuided;
    state.hazardBased = m_approach->m_hazardBased;
    if (auto *typed = qobject_cast<QLineEdit *>(FindControlById(m_names, CInfoTabNames::IDC_NAME)))
        state.typedAnalystName = typed->text();

    state.templatesFolder = m_template->m_folder;
    state.templateNames = m_template->m_names;
    state.templatePaths = m_template->m_paths;
    state.templateRow = m_template->SelectedRow();
    // The template taken when a step was last made, as opposed to templateRow, which is the row
    // selected at this moment.
    state.templateName = m_templateName;
    state.templatePath = m_templatePath;

    state.useCurrentChecklist = m_checklist->m_bUseCurrent;
    state.selectedChecklist = m_checklist->m_selected;
    state.useDefaultSystem = m_riskSystem->m_bUseCurrent;
    state.makeDefaultSystem = m_riskSystem->m_bMakeDefault;
    state.selectedSystem = m_riskSystem->m_selected;

    state.attachForm = m_form->m_attach;
    state.editFormNow = m_form->m_editNow;
    state.forms = m_form->m_forms;
    state.formRow = m_form->SelectedRow();
    state.formFileName = m_form->m_formFileName;
    return state;
}

int CInfoWizard::TakeStep(const SWizardStep &step)
{
    if (step.message != 0) {
        PromptMessage(step.message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        if (step.message == IDS_NAME_REQUIRED)
            FindControlById(m_general, CInfoTabGeneral::IDC_NAME)->setFocus();
    }
    if (step.page < 0)
        return -1;
    return int(GetPage(step.page)->GetTemplateId());
}

// Returns -1, leaving the user on the page, when the page rejects its input or WizardNext asks to
// stay.
int CInfoWizard::OnPageNext(int index)
{
    CHelpPropertyPage *page = GetPage(index);
    if (!page || !page->UpdateData(true))
        return -1;
    SInfoWizardState state = CollectState();
    const qsizetype analysts = state.info.analysts.size();
    const SWizardStep step = WizardNext(index, state);
    // The Names page adds the typed name itself, by its own rules.
    if (state.info.analysts.size() > analysts)
        if (auto *add = qobject_cast<QPushButton *>(FindControlById(m_names, CInfoTabNames::IDC_ADD)))
            add->click();
    m_bGuided = state.guided;
    m_templateName = state.templateName;
    m_templatePath = state.templatePath;
    return TakeStep(step);
}

// Takes nothing from the page and writes nothing back, so unfinished input does not hinder going
// back.
int CInfoWizard::OnPageBack(int index)
{
    const SInfoWizardState state = CollectState();
    return TakeStep(WizardBack(index, state));
}

void CInfoWizard::OnFinishEarly()
{
    auto *page = dynamic_cast<CInfoTabPage *>(GetActivePage());
    if (!page || !page->CanFinish())
        return;
    SInfoWizardState state = CollectState();
    const SWizardStep step = WizardFinishEarly(GetActiveIndex(), state);
    // Stored before the dialog closes, because RunNewAnalysisWizard collects the state anew and
    // reads the template from these members.
    m_templateName = state.templateName;
    m_templatePath = state.templatePath;
    TakeStep(step);
    if (step.page == SWizardStep::FINISH)
        accept();
}

// The caller owns made.root, whereas made.templateRoot belongs to the template's document; at most
// one of them is set. On cancel or a template that fails to open both stay null and IsMade() is
// false.
SInfoWizardResult CInfoWizard::RunNewAnalysisWizard(int *result, IWizardDocuments &documents)
{
    SInfoWizardResult made;
    const int answer = exec() == QDialog::Accepted ? 1 : 2;
    if (result)
        *result = answer;
    if (answer == 2)
        return made;

    made.state = CollectState();
    SInfoWizardState &state = made.state;
    TakeTypedAnalystName(state);
    m_nApplication = state.info.application;
    m_bHazardBased = state.hazardBased;
    CAnalysisInfo *root = nullptr;
    if (m_nApplication == 0) {
        CQuillestraDoc *document = documents.OpenTemplate(state.templatePath);
        made.templateRoot = document ? document->GetAnalysisInfo() : nullptr;
        if (!made.templateRoot) {
            // Overwrites the 1 stored above: the user finished the wizard, but no analysis came of
            // it.
            if (result)
                *result = 2;
            return made;
        }
        root = made.templateRoot;
    } else {
        made.root = NewAnalysisRoot(m_nApplication);
        root = made.root.get();
    }
    FillNewAnalysis(*root, state);

    // Asked for only after OpenTemplate, which may have put the template in place of the document
    // open before.
    CQuillestraDoc *document = documents.GetDocument();
    if (auto *system = document ? dynamic_cast<CRiskModel *>(document->GetRiskModel()) : nullptr) {
        // A system that does not load only brings a warning; the analysis is still returned.
        if (!ApplyWizardLibraryChoices(state, *system, made.templateRoot))
            PromptMessage(IDS_RISK_SYSTEM_NOT_LOADED,
                PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING,
                {state.selectedSystem});
    }
    RememberWizardForm(state);
    return made;
}

QPixmap DrawWizardPicture(int index, const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new QPixmap has undefined content, so the gradient covers the whole area before anything
    // else is drawn.
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    sky.setColorAt(1, QColor(0x6f, 0xa8, 0xdc));
    painter.fillRect(area, sky);

    // A few gears and a checklist sheet make the common ground; each page turns the gears a little.
    const qreal turn = 12.0 * index;
    auto gear = [&](QPointF centre, qreal radius, QColor colour) {
        painter.save();
        painter.translate(centre);
        painter.rotate(turn);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (int k = 0; k < 8; ++k) {
            painter.save();
            painter.rotate(45.0 * k);
            // The tooth reaches from 0.75 to 1.25 of the radius; the disc drawn afterwards covers
            // its inner half.
            painter.drawRect(QRectF(-radius * 0.18, -radius * 1.25, radius * 0.36, radius * 0.5));
            painter.restore();
        }
        painter.drawEllipse(QPointF(0, 0), radius, radius);
        painter.setBrush(sky);
        painter.drawEllipse(QPointF(0, 0), radius * 0.4, radius * 0.4);
        painter.restore();
    };
    const qreal w = size.width();
    const qreal h = size.height();
    gear(QPointF(w * 0.35, h * 0.78), w * 0.22, QColor(0xf2, 0xb1, 0x34));
    gear(QPointF(w * 0.72, h * 0.62), w * 0.14, QColor(0xe8, 0xe8, 0xe8));

    const QRectF sheet(w * 0.2, h * 0.1, w * 0.6, h * 0.36);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, 4, 4);
    const int lines = 4;
    for (int k = 0; k < lines; ++k) {
        // Dividing by lines + 1 leaves equal gaps above the first and below the last line: at 120
        // x 300 they fall at 51.6, 73.2, 94.8 and 116.4.
        const qreal y = sheet.top() + sheet.height() * (k + 1) / (lines + 1);
        const QRectF box(sheet.left() + 8, y - 5, 10, 10);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        painter.drawRect(box);
        painter.drawLine(QPointF(box.right() + 6, y), QPointF(sheet.right() - 8, y));
        // The steps already taken are ticked.
        if (k < (index * lines) / WizardPage::COUNT + 1) {
            painter.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 2.5));
            painter.drawLine(box.bottomLeft() + QPointF(2, -5), box.bottomLeft() + QPointF(5, -1));
            painter.drawLine(box.bottomLeft() + QPointF(5, -1), box.topRight() + QPointF(2, -2));
        }
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, h * 0.5, w, 20), Qt::AlignCenter, u"%1 / %2"_s.arg(index + 1).arg(WizardPage::COUNT));
    return picture;
}
