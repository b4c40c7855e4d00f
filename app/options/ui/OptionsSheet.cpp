#include "app/options/ui/OptionsSheet.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "app/help/HtmlMgr.h"
#include "app/options/FactorNames.h"
#include "app/options/ui/OptionsAnalysisPage.h"
#include "app/options/ui/OptionsAppearancePage.h"
#include "app/options/ui/OptionsAssessPage.h"
#include "app/options/ui/OptionsGeneralPage.h"
#include "app/options/ui/OptionsGridColors.h"
#include "app/options/ui/OptionsHelpPage.h"
#include "app/options/ui/OptionsLeanPage.h"
#include "app/options/ui/OptionsLibraryPage.h"
#include "app/options/ui/OptionsSpellingPage.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "riskscoring/RiskModelList.h"
#include "spelling/SpellingManager.h"
#include "ui/HelpPropertyPage.h"
#include "ui/HelpSupport.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

COptionsSheet::COptionsSheet(QWidget *parent)
    : CHelpPropertySheet(LoadResString(IDS_CAPTION), parent)
{
    setObjectName(u"OptionsSheet"_s);
}

void COptionsSheet::BuildPages(const SOptionsContext &context)
{
    CSpellingManager &spelling = GetSpellingManager();
    m_values = ReadOptionValues(GetSettingsStore(), spelling);
    m_values.factorNames = ReadFactorNames(GetRiskModelList(), context.placeholderShown);
    const CHtmlMgr &html = GetHtmlMgr();
    // Without a parent until the sheet lays them out, so that the tabs come first in the Tab order.
    AddPage(new COptionsGeneralPage(m_values));
    AddPage(new COptionsAnalysisPage(m_values));
    AddPage(new COptionsLeanPage(m_values));
    AddPage(new COptionsAssessPage(m_values));
    AddPage(new COptionsAppearancePage(m_values));
    AddPage(new COptionsGridColors(m_values));
    AddPage(new COptionsLibraryPage(m_values));
    AddPage(new COptionsSpellingPage(m_values, spelling));
    AddPage(new COptionsHelpPage(m_values, html.IsIeFound(), html.IsNetscapeFound()));
}

void COptionsSheet::OnInitDialog()
{
    CHelpPropertySheet::OnInitDialog();
    if (auto *tabs = findChild<QTabWidget *>())
        tabs->setUsesScrollButtons(false);
}

int COptionsSheet::RunOptionsSheet(const SOptionsContext &context)
{
    BuildPages(context);
    if (exec() != QDialog::Accepted)
        return PromptButtons::IDCANCEL;
    WriteOptionValues(m_values, GetSettingsStore(), GetSpellingManager());
    if (context.restartAutoSave)
        context.restartAutoSave();
    return PromptButtons::IDOK;
}

void COptionsSheet::AddTopicHelpButton()
{
    if (FindControlById(this, IDC_TOPIC_HELP))
        return;
    auto *box = findChild<QDialogButtonBox *>();
    auto *rows = qobject_cast<QBoxLayout *>(layout());
    if (!box || !rows)
        return;
    auto *button = new QPushButton(this);
    SetControlId(button, IDC_TOPIC_HELP);
    button->setObjectName(u"help"_s);
    button->setIcon(QIcon(u":/images/292.png"_s));
    button->setToolTip(PlainToolTip(LoadResString(IDS_DISPLAY_TOPIC_HELP)));
    // Left of OK, in the row of the sheet's buttons; Tab reaches it just before OK.
    const int index = rows->indexOf(box);
    rows->removeWidget(box);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    row->addWidget(box);
    rows->insertLayout(index, row);
    QWidget *ok = FindControlById(box, IDC_SHEET_OK);
    QWidget *cancel = FindControlById(box, IDC_SHEET_CANCEL);
    if (ok && cancel) {
        setTabOrder(button, ok);
        setTabOrder(ok, cancel);
    }
    // The sheet has no topic of its own: the active page opens its own.
    connect(button, &QPushButton::clicked, this, [this] {
        if (CHelpPropertyPage *page = GetActivePage())
            page->GetHelpSupport().OnHelpButton(page);
    });
}
