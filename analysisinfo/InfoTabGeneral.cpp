/*
 * Builds and runs the page for an assessment's name, description and application, as a sheet tab
 * or as a wizard page; the template id given to the constructor decides which. Values pass between
 * the controls and the public members in DoDataExchange, in both directions. In the sheet the
 * application is locked and OnNameEdited keeps the OK button in step with the name, while the
 * wizard adds pictures and the Guide Me choice.
 */
#include "analysisinfo/InfoTabGeneral.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysisinfo/AnalysisInformation.h"
#include "analysisinfo/InfoTabSheet.h"
#include "ui/DataExchange.h"
#include "ui/HelpPropertySheet.h"
#include "ui/ThemeButton.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"
#include "ui/VideoHelpButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString PROCESS_PICTURE = u":/images/407.png"_s;
const QString PRODUCT_PICTURE = u":/images/408.png"_s;

} // namespace

CInfoTabGeneral::CInfoTabGeneral(unsigned templateId, QWidget *parent)
    : CInfoTabPage(
        templateId, templateId == IDD_WIZARD ? u"Information Wizard - General Information"_s : u"General"_s, parent)
    , m_nameEdit(new QLineEdit(this))
    , m_descriptionEdit(new QLineEdit(this))
    , m_product(new QRadioButton(u"Pro&duct"_s, this))
    , m_process(new QRadioButton(u"&Process"_s, this))
    , m_guideMe(new QRadioButton(u"&Guide Me"_s, this))
{
    // Replaces the Back and Next set by the base class, as nothing comes before this page in the
    // wizard.
    m_nWizardButtons = PSWIZB_NEXT;
    SetControlId(m_nameEdit, IDC_NAME);
    SetControlId(m_descriptionEdit, IDC_DESCRIPTION);
    SetControlId(m_product, IDC_PRODUCT);
    SetControlId(m_process, IDC_PROCESS);
    SetControlId(m_guideMe, IDC_GUIDE_ME);
    m_nameEdit->setObjectName(u"name"_s);
    m_descriptionEdit->setObjectName(u"description"_s);

    auto *layout = new QVBoxLayout(this);
    auto *nameLabel = new QLabel(u"Assessment Na&me: (required)"_s, this);
    nameLabel->setBuddy(m_nameEdit);
    layout->addWidget(nameLabel);
    layout->addWidget(m_nameEdit);
    auto *descriptionLabel = new QLabel(u"Assessment Des&cription/Comments: (optional)"_s, this);
    descriptionLabel->setBuddy(m_descriptionEdit);
    layout->addWidget(descriptionLabel);
    layout->addWidget(m_descriptionEdit);
    // Adding the radios to this box's layout makes them children of the box. As siblings they
    // exclude one another, so checking one clears the others.
    auto *application = new QGroupBox(u"Application"_s, this);
    auto *radios = new QGridLayout(application);
    radios->addWidget(m_product, 0, 0);
    radios->addWidget(m_process, 1, 0);
    radios->addWidget(m_guideMe, 2, 0);
    if (IsWizardPage()) {
        // The wizard shows what each choice stands for beside it, the pictures in one column.
        AddPicture(application, radios, 0, IDC_PRODUCT_PICTURE, PRODUCT_PICTURE);
        AddPicture(application, radios, 1, IDC_PROCESS_PICTURE, PROCESS_PICTURE);
        // Column 2 holds nothing and takes the spare width, which keeps the pictures close to
        // their radios.
        radios->setColumnStretch(2, 1);
    }
    layout->addWidget(application);
    layout->addStretch();
    // Guide Me is created in the sheet too and only hidden, so DoDataExchange can use it without
    // asking which page this is.
    m_guideMe->setVisible(IsWizardPage());
    auto *helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(CreateVideoHelpButton(this));
    layout->addLayout(helpRow);
    AddVideo(1);
    AddVideo(7);

    connect(m_nameEdit, &QLineEdit::textChanged, this, &CInfoTabGeneral::OnNameEdited);
}

void CInfoTabGeneral::AddPicture(QWidget *box, QGridLayout *radios, int row, int pictureId, const QString &picture)
{
    auto *label = new QLabel(box);
    SetControlId(label, pictureId);
    label->setPixmap(QPixmap(picture));
    radios->addWidget(label, row, 1);
}

void CInfoTabGeneral::OnInitDialog()
{
    // Typing stops at the limits, a paste that loses characters says so, and a longer stored text
    // still shows whole.
    LimitTyping(m_nameEdit, InfoTextLimit::NAME);
    LimitTyping(m_descriptionEdit, InfoTextLimit::DESCRIPTION);
    CInfoTabPage::OnInitDialog();
    if (auto *sheet = dynamic_cast<CInfoTabSheet *>(GetSheet()))
        sheet->AddHelpButton();
    if (!IsWizardPage()) {
        // The sheet shows the application; it is chosen once, when the analysis is made.
        m_product->setEnabled(false);
        m_process->setEnabled(false);
    }
    // Sets OK for the name the page opens with. An empty stored name changes no text and so sends
    // no textChanged.
    OnNameEdited();
}

void CInfoTabGeneral::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_DESCRIPTION, m_description);
    if (dx.IsSaving()) {
        // Product is saved as 2 whatever was loaded: a stored 1 shows as Product and comes back as
        // 2. Guide Me, or no choice at all, gives 0.
        m_application = m_product->isChecked() ? 2 : m_process->isChecked() ? 3 : 0;
    } else {
        m_product->setChecked(m_application == 1 || m_application == 2);
        m_process->setChecked(m_application == 3);
        m_guideMe->setChecked(m_application == 0);
    }
}

void CInfoTabGeneral::OnNameEdited()
{
    if (IsWizardPage())
        return;
    // The button belongs to the sheet and not to this page, so it is looked up by id in the
    // top-level window at each call. Where it is not found nothing happens.
    if (QWidget *ok = FindControlById(window(), IDC_SHEET_OK))
        ok->setEnabled(!m_nameEdit->text().isEmpty());
}
