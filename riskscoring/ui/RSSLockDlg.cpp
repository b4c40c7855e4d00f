/*
 * Hands its dialog number, title, explanation and a message number to the base class's
 * constructor; the rest of the dialog's working comes from CLockChecklistDlg.
 */
#include "riskscoring/ui/RSSLockDlg.h"

#include "riskscoring/ui/RiskScoringUiStrings.h"

using namespace Qt::Literals::StringLiterals;

CRSSLockDlg::CRSSLockDlg(QWidget *parent)
    : CLockChecklistDlg(IDD,
        {u"Lock Risk Scoring System"_s,
            u"Locking a risk scoring system allows you to password-protect the read-only state of a risk scoring "
            "system. Before any subsequent changes can be made to the risk scoring system, it will have to be "
            "unlocked."_s,
            IDS_RSS_PASSWORDS_DIFFER},
        parent)
{
}
