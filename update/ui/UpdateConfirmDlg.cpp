/*
 * Announces that the program will exit and restart for the update, and returns the user's consent
 * as the done code. The dialog ends and launches nothing itself; that is up to whoever reads the
 * code.
 */
#include "update/ui/UpdateConfirmDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "update/ui/UpdateDialogParts.h"

using namespace Qt::Literals::StringLiterals;

CUpdateConfirmDlg::CUpdateConfirmDlg(const QString &productName, const QString &version, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Confirm Product Update"_s);
    // A single arg call replaces both "%1" marks with the product name.
    auto *text = MakeUpdateLabel(u"%1 will now exit and the product update process will be launched. When this "
                                 "process completes, %1 will be restarted."_s.arg(productName),
        IDC_TEXT,
        this);
    text->setWordWrap(true);
    SetLineLength(text, 50);
    auto *values = new QFormLayout;
    values->addRow(u"Package Version:"_s, MakeUpdateLabel(version, IDC_VERSION, this, true));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(values);
    // OK comes first, so Enter confirms.
    layout->addLayout(MakeUpdateButtons(this, {{u"OK"_s, IDOK}, {u"Cancel"_s, IDCANCEL}}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
