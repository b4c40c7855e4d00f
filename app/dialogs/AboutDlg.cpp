/*
 * Builds the whole About dialog in its constructor: a tab page with a picture, the product name,
 * the version, a notice and two links, above a row of buttons. The texts for title, name and
 * version come from one SAboutVersion value, so they agree. Widgets are created first and placed
 * in layouts afterwards, and Qt's parent links own them, so nothing is deleted by hand. The
 * history button opens a second dialog on top of this one.
 */
#include "app/dialogs/AboutDlg.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogs/DialogPictures.h"
#include "app/dialogs/core/AboutVersion.h"
#include "ui/HelpSupport.h"
#include "ui/HyperLink.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"
#include "update/ProductUpdater.h"
#include "update/ui/UpdateHistoryDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kWebAddress = u"https://www.tarrowmere.example/quillestra"_s;
const QString kMailAddress = u"mailto:support@tarrowmere.example"_s;

// Plain text keeps Qt from guessing at rich text: a "<b>" in a name shows as typed.
QLabel *MakeLabel(QWidget *parent, int id, const QString &text)
{
    auto *label = new QLabel(text, parent);
    SetControlId(label, id);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent, std::optional<Qt::KeyboardModifiers> modifiers)
    : CHelpDialog(IDD, parent)
{
    // A caller can pass the modifiers to fix the outcome; otherwise the keys held at this moment
    // count. The keyboard is queried in both cases, because the argument of value_or is evaluated
    // first.
    const Qt::KeyboardModifiers held = modifiers.value_or(QGuiApplication::queryKeyboardModifiers());
    const SAboutVersion version = SAboutVersion::Current();
    setWindowTitle(version.Title());

    auto *tabs = new QTabWidget(this);
    SetControlId(tabs, IDC_TAB);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, u"About"_s);

    // Read once: the picture is not made again if the dialog moves to a screen with another ratio.
    const qreal ratio = devicePixelRatioF();
    auto *picture = MakeLabel(page, IDC_PICTURE, {});
    picture->setPixmap(DialogPictures::Mark(96, ratio));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto *icon = MakeLabel(page, IDC_ICON, {});
    icon->setPixmap(LoadIconResource(128).pixmap(32, 32));
    auto *name = MakeLabel(page, IDC_BANNER, version.productName);
    QFont nameFont = name->font();
    // QFontInfo gives the size really in use, while the font's own pixelSize() is -1 when it was
    // set in points. The multiplication must come first, as 9 / 5 alone is 1 in whole numbers: 15
    // pixels become 27, and 16 become 28, the fraction being cut.
    nameFont.setPixelSize(QFontInfo(nameFont).pixelSize() * 9 / 5);
    nameFont.setBold(true);
    name->setFont(nameFont);
    // Shift held while the dialog opens selects the other form of the line; pressing it later
    // changes nothing.
    auto *versionLine = MakeLabel(page, IDC_VERSION, version.VersionLine(held.testFlag(Qt::ShiftModifier)));
    // Lets the user mark the version and copy it.
    versionLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *notice = MakeLabel(page,
        IDC_NOTICE,
        u"Copyright \u00a9 Tarrowmere. All rights reserved.\nThis program is protected by copyright law."_s);
    auto *web = new CHyperLink(u"www.tarrowmere.example"_s, kWebAddress, page);
    SetControlId(web, IDC_WEB_LINK);
    web->openWithShell = true;
    auto *mail = new CHyperLink(u"support@tarrowmere.example"_s, kMailAddress, page);
    SetControlId(mail, IDC_MAIL_LINK);
    mail->openWithShell = true;

    auto *title = new QHBoxLayout;
    title->addWidget(icon);
    title->addWidget(name);
    // Takes the spare width, so that the icon and the name stay together on the left.
    title->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->addLayout(title);
    texts->addWidget(versionLine);
    texts->addSpacing(12);
    texts->addWidget(notice);
    texts->addSpacing(12);
    texts->addWidget(web);
    texts->addWidget(mail);
    // Takes the spare height, which keeps the texts at the top beside the picture.
    texts->addStretch(1);
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(picture);
    pageLayout->addSpacing(12);
    // The stretch of 1 gives the texts the width that the picture does not need.
    pageLayout->addLayout(texts, 1);

    // Created in their order on the screen, which is their Tab order.
    auto *history = new QPushButton(u"H&istory..."_s, this);
    SetControlId(history, IDC_HISTORY);
    // With the dialog as context object, the connection ends when the dialog is destroyed.
    connect(history, &QPushButton::clicked, this, [this] {
        // The updater is asked at the click and not when the dialog is built, so the folder and
        // address are the current ones.
        const CProductUpdater &updater = GetProductUpdater();
        CUpdateHistoryDlg dialog(updater.GetUpdatesFolder(), updater.GetConfig().releaseNotesUrl, this);
        dialog.exec();
    });
    auto *ok = new QPushButton(u"OK"_s, this);
    SetControlId(ok, 1);
    // Enter presses this button unless the focused control takes the key itself.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);
    auto *help = new QPushButton(u"&Help"_s, this);
    SetControlId(help, IDC_HELP_BUTTON);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(history);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    // The tabs grow with the dialog, while the button row keeps its height.
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
}
