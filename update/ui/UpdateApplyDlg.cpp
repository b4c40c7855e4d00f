/*
 * Asks whether to select an update package and reports the answer through the done code alone; no
 * file is chosen or opened here.
 */
#include "update/ui/UpdateApplyDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/HyperLink.h"
#include "ui/TextWidth.h"
#include "update/ProductUpdater.h"
#include "update/ui/UpdateDialogParts.h"

using namespace Qt::Literals::StringLiterals;

CUpdateApplyDlg::CUpdateApplyDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Apply Product Update"_s);
    auto *text = new QLabel(u"A product update can be applied from an update package (a .dat file) that you have "
                            "downloaded yourself or received from your system administrator.\n\nWould you like to "
                            "select an update package now?"_s,
        this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // The address comes from the updater's configuration. If it is empty or not an http or https
    // address, MakeUpdateLink still makes the link but disables it.
    layout->addWidget(MakeUpdateLink(
        u"Click here to view available product updates"_s, GetProductUpdater().GetConfig().manualUrl, IDC_LINK, this));
    // The first entry becomes the default button, so Enter means "Yes".
    layout->addLayout(MakeUpdateButtons(this, {{u"&Yes..."_s, IDYES}, {u"&No"_s, IDNO}}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
