/*
 * Shows the description of a failed download just as it was passed in, under a fixed introduction,
 * with OK as the only button that ends the dialog.
 */
#include "update/ui/UpdateFailedDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "update/ui/UpdateDialogParts.h"

using namespace Qt::Literals::StringLiterals;

CUpdateFailedDlg::CUpdateFailedDlg(const QString &description, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Product Updates"_s);
    // The 0 leaves this label without a control id.
    auto *intro = MakeUpdateLabel(u"The product update could not be downloaded."_s, 0, this);
    auto *label = MakeUpdateLabel(u"Error Description:"_s, IDC_DESCRIPTION_LABEL, this, true);
    // The server's or the network's own words: plain text, wrapped, selectable for a support call.
    auto *text = MakeUpdateLabel(description, IDC_DESCRIPTION, this);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The window takes its size from its contents, so the limited line length makes a long
    // description grow downwards instead of sideways.
    SetLineLength(text, PARAGRAPH_CHARS);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(label);
    layout->addWidget(text);
    layout->addLayout(MakeUpdateButtons(this, {{u"OK"_s, 1}}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
