/*
 * Puts a wrapped warning about the category's items above the shared question and choice, and
 * leaves all further handling to the base class.
 */
#include "library/ui/ConfirmDeleteCategoryDlg.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CConfirmDeleteCategoryDlg::CConfirmDeleteCategoryDlg(const QString &name, bool temporary, bool hidden, QWidget *parent)
    : CConfirmDeleteBase(IDD, IDC_FROM_CHECKLIST, name, temporary, hidden, parent)
{
    setWindowTitle(u"Delete Category"_s);
    auto *layout = new QVBoxLayout(this);
    auto *warning =
        new QLabel(u"Deleting a category causes all of the items associated with the category to be deleted."_s, this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    // Called last so that the question, radios and buttons follow the warning.
    AddChoice(layout);
}
