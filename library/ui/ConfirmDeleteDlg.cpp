/*
 * Runs the shared confirmation with a title made from a string-table kind, and lets the caller
 * rule out the analysis-only choice.
 */
#include "library/ui/ConfirmDeleteDlg.h"

#include <QVBoxLayout>

#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

CConfirmDeleteDlg::CConfirmDeleteDlg(
    unsigned kindStringId, const QString &name, bool temporary, bool hidden, QWidget *parent)
    : CConfirmDeleteBase(IDD, IDC_FROM_CHECKLIST, name, temporary, hidden, parent)
    , m_kind(LoadResString(kindStringId))
{
    AddChoice(new QVBoxLayout(this));
}

void CConfirmDeleteDlg::OnInitDialog()
{
    CConfirmDeleteBase::OnInitDialog();
    setWindowTitle(FillPrintfFields(u"Delete %s"_s, {m_kind}));
}

bool CConfirmDeleteDlg::IsPermanentOnly() const
{
    // With m_permanentOnly alone, accept in the base still calls EnsureChecklistEditable.
    return m_permanentOnly || CConfirmDeleteBase::IsPermanentOnly();
}
