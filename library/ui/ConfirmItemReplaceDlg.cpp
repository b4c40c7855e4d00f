/*
 * Shows the caller's text beside a question icon and ends with the id of the button pressed. One
 * table drives the four buttons, and each click passes its id straight to done, so the result of
 * the dialog is the answer itself. reject is overridden so that leaving without a button gives an
 * id from the same set.
 */
#include "library/ui/ConfirmItemReplaceDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/ui/MessageIcon.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CConfirmItemReplaceDlg::CConfirmItemReplaceDlg(const QString &text, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Confirm Item Replace"_s);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    QLabel *icon = CreateMessageIcon(this, QStyle::SP_MessageBoxQuestion);
    SetControlId(icon, IDC_ICON);
    row->addWidget(icon);
    auto *message = new QLabel(text, this);
    SetControlId(message, IDC_TEXT);
    // The text names items of the analysis and of the clipboard: never read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    SetLineLength(message, PARAGRAPH_CHARS);
    row->addWidget(message, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const struct
    {
        const char16_t *text;
        int id;
    } kButtons[] = {{u"&Yes", PromptButtons::IDYES},
        {u"Yes to &all", IDC_YES_TO_ALL},
        {u"&No", PromptButtons::IDNO},
        {u"Cancel", PromptButtons::IDCANCEL}};
    for (const auto &entry : kButtons) {
        auto *button = new QPushButton(QString::fromUtf16(entry.text), this);
        SetControlId(button, entry.id);
        // With autoDefault off, focus does not move the default role, so Enter keeps meaning Yes.
        button->setAutoDefault(false);
        // id is captured by value because entry is gone once the loop ends.
        connect(button, &QPushButton::clicked, this, [this, id = entry.id] { done(id); });
        buttons->addWidget(button);
        if (entry.id == PromptButtons::IDYES)
            button->setDefault(true);
    }
    layout->addLayout(buttons);
}

void CConfirmItemReplaceDlg::reject()
{
    // QDialog::reject would end with 0, which is not one of the button ids.
    done(PromptButtons::IDCANCEL);
}
