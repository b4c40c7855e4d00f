/*
 * Builds the links, button rows and labels of the update dialogs in one uniform way. The widgets
 * belong to the parent or dialog passed in, which deletes them; the caller only has to place them
 * in a layout.
 */
#include "update/ui/UpdateDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "ui/HyperLink.h"
#include "ui/TextDrawing.h"
#include "ui/UiHelpers.h"
#include "update/ProductUpdater.h"

using namespace Qt::Literals::StringLiterals;

CHyperLink *MakeUpdateLink(const QString &text, const QString &url, int id, QWidget *parent)
{
    auto *link = new CHyperLink(text, url, parent);
    SetControlId(link, id);
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    const QString scheme = QUrl(url).scheme().toLower();
    link->setEnabled(scheme == u"http"_s || scheme == u"https"_s);
    QObject::connect(link, &CHyperLink::linkClicked, link, [url] { CProductUpdater::OpenUrlAsync(url); });
    return link;
}

QHBoxLayout *MakeUpdateButtons(QDialog *dialog, std::initializer_list<std::pair<QString, int>> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    bool first = true;
    for (const auto &[caption, code] : buttons) {
        auto *button = new QPushButton(caption, dialog);
        SetControlId(button, code);
        button->setDefault(first);
        first = false;
        // The code is captured by value, since the list is gone by the time of a click; done makes
        // it the result of exec.
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, code] { dialog->done(code); });
        row->addWidget(button);
    }
    auto *help = new QPushButton(u"&Help"_s, dialog);
    SetControlId(help, 1176);
    row->addWidget(help);
    return row;
}

QLabel *MakeUpdateLabel(const QString &text, int id, QWidget *parent, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // An id of 0 means that the label gets no control id.
    if (id != 0)
        SetControlId(label, id);
    if (bold)
        label->setFont(CreateBoldFontForWindow(parent));
    return label;
}
