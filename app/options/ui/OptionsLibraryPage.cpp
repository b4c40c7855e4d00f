#include "app/options/ui/OptionsLibraryPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "ui/DataExchange.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

COptionsLibraryPage::COptionsLibraryPage(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"Library"_s, values, parent)
{
    auto *layout = new QVBoxLayout(this);
    AddCheck(layout,
        IDC_RISK_MODEL_SYNC,
        u"Always perform the Risk Scoring System Synchronization check when an analysis file is opened"_s);
    AddCheck(layout, IDC_RISK_MODEL_SYNC_SECURITY, u"Include security attributes (read-only, locked)"_s, true);
    AddCheck(layout,
        IDC_DICTIONARY_SYNC,
        u"Always perform the Dynamic Checklist Synchronization check when an analysis file is opened"_s);
    AddCheck(layout,
        IDC_DICTIONARY_SYNC_NO_PROMPT,
        u"Whenever possible, use the dynamic checklist that was active when the analysis file was last saved "
        u"without prompting"_s,
        true);
    AddCheck(
        layout, IDC_MARK_ALERT, u"Always display the Mark Alert dialog when changes are made to the Shared Library."_s);
    AddCheck(layout,
        IDC_CONFIRM_LOCKED_REPLACE,
        u"Always confirm the overwrite of locked items (Only applicable to the local library or local folders. "
        u"Locked items cannot be deleted or overwritten in a Shared Library)"_s);
    layout->addStretch(1);
    FollowCheck(IDC_DICTIONARY_SYNC, {IDC_DICTIONARY_SYNC_NO_PROMPT});
    FollowCheck(IDC_RISK_MODEL_SYNC, {IDC_RISK_MODEL_SYNC_SECURITY});
}

void COptionsLibraryPage::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, IDC_RISK_MODEL_SYNC, m_values.Number(RISK_MODEL_SYNC_CHECK));
    DDX_Check(dx, IDC_RISK_MODEL_SYNC_SECURITY, m_values.Number(RISK_MODEL_SYNC_CHECK_SECURITY));
    DDX_Check(dx, IDC_DICTIONARY_SYNC, m_values.Number(DICTIONARY_SYNC_CHECK));
    DDX_Check(dx, IDC_DICTIONARY_SYNC_NO_PROMPT, m_values.Number(DICTIONARY_SYNC_CHECK_NO_PROMPT));
    DDX_Check(dx, IDC_MARK_ALERT, m_values.Number(SHARED_LIBRARY_MARK_ALERT));
    DDX_Check(dx, IDC_CONFIRM_LOCKED_REPLACE, m_values.Number(CONFIRM_LOCKED_DICT_REPLACE));
}
