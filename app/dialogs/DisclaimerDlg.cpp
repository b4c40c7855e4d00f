/*
 * Shows the disclaimer and reports whether it was agreed to. Run is the entry: it tries the text
 * first and builds the dialog when there is something to show; OnInitDialog then loads the text
 * again into the browser. I Agree accepts the dialog, and another way out counts as Closed.
 */
#include "app/dialogs/DisclaimerDlg.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/dialogs/DialogPictures.h"
#include "ui/HelpServices.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A notice reads best in lines a little longer than a dialog's paragraph.
constexpr int TEXT_CHARS = 75;
// With a line spacing of 16 pixels, for example, the text box is at least 288 pixels high.
constexpr int TEXT_LINES = 18;

} // namespace

CDisclaimerDlg::CDisclaimerDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_text(new QTextBrowser(this))
{
    setWindowTitle(u"What you must know..."_s);
    auto *picture = new QLabel(this);
    SetControlId(picture, IDC_PICTURE);
    picture->setPixmap(DialogPictures::Mark(64, devicePixelRatioF()));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    SetControlId(m_text, IDC_TEXT);
    // The text is the program's own; links in it are not followed from here.
    m_text->setOpenLinks(false);
    // Room for a paragraph's lines and for the notice's first paragraphs without scrolling.
    m_text->setMinimumSize(CharsWidth(m_text, TEXT_CHARS), TEXT_LINES * m_text->fontMetrics().lineSpacing());

    auto *learnMore = new QPushButton(u"&Learn More..."_s, this);
    SetControlId(learnMore, IDC_LEARN_MORE);
    auto *agree = new QPushButton(u"I &Agree"_s, this);
    SetControlId(agree, IDC_AGREE);
    agree->setDefault(true);
    connect(agree, &QPushButton::clicked, this, &CDisclaimerDlg::accept);
    // Opens the help without ending the dialog, so the user still has to answer it afterwards.
    connect(learnMore, &QPushButton::clicked, this, [] { GetHelpServices().OpenTopic(IDD); });

    auto *body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(learnMore);
    buttons->addStretch(1);
    buttons->addWidget(agree);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

QString CDisclaimerDlg::LoadText()
{
    QFile file(u":/texts/disclaimer.html"_s);
    // A failed open and an empty file both give an empty string, and Run treats the two alike.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void CDisclaimerDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_text->setHtml(LoadText());
}

DisclaimerResult CDisclaimerDlg::Run(QWidget *parent)
{
    // An unreadable text must not pass for agreement, so the caller gets a result of its own
    // instead of an empty box to agree to.
    if (LoadText().isEmpty())
        return DisclaimerResult::NotShown;
    CDisclaimerDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted ? DisclaimerResult::Agreed : DisclaimerResult::Closed;
}
