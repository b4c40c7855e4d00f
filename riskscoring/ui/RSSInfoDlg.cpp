/*
 * Asks a question with three answers and ends with the control id of the chosen button as the
 * dialog's result. The buttons come from one small table, and reject turns a dismissal into No, so
 * the caller can compare the result of exec with those ids alone.
 */
#include "riskscoring/ui/RSSInfoDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CRSSInfoDlg::CRSSInfoDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Risk Scoring Systems Information"_s);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"The Risk Scoring Systems dialog works with the risk scoring systems of the library, "
                            "not with the risk scoring system of the open analysis, and the open analysis must "
                            "be closed before it is displayed.\n\nDo you want to close the analysis now? To review "
                            "or change the analysis's own risk scoring system instead, select Properties."_s,
        this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The order here is the order of the buttons from left to right.
    const std::pair<int, const char16_t *> choices[] = {
        {IDC_YES, u"&Yes"}, {IDC_NO, u"&No"}, {IDC_PROPERTIES, u"&Properties..."}};
    for (const auto &[id, caption] : choices) {
        auto *button = new QPushButton(QString::fromUtf16(caption), this);
        SetControlId(button, id);
        // Push buttons in a QDialog are auto-default at first, so a focused one would take over
        // Enter. With that off, Enter stays with Yes, the default set below.
        button->setAutoDefault(false);
        if (id == IDC_YES)
            button->setDefault(true);
        buttons->addWidget(button);
        // The id is copied into the lambda, since the click comes after the loop has ended.
        connect(button, &QPushButton::clicked, this, [this, result = id] { done(result); });
    }
    auto *help = new QPushButton(u"&Help"_s, this);
    SetControlId(help, 1176);
    help->setAutoDefault(false);
    buttons->addWidget(help);
    layout->addLayout(buttons);
}

// Escape arrives here. The standard reject would end with 0, which is none of the three ids.
void CRSSInfoDlg::reject()
{
    done(IDC_NO);
}
