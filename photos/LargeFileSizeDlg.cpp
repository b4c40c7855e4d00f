/*
 * Asks whether to go on adding photos although the analysis file is large. The constructor lays
 * out a question icon, three paragraphs, the check box and the two buttons; both buttons finish in
 * done, which stores the state of the check box. The caller learns from the dialog's result
 * whether to continue.
 */
#include "photos/LargeFileSizeDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "analysisinfo/AttachmentTexts.h"
#include "core/services/StringTable.h"
#include "photos/PhotoStringIds.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "ui/WrappingButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LINE_CHARS = 60;

} // namespace

CLargeFileSizeDlg::CLargeFileSizeDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setObjectName(u"LargeFileSizeDlg"_s);
    setWindowTitle(u"Large File Size"_s);
    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    auto *texts = new QVBoxLayout;
    // Each text is a label of its own, so the layout's spacing separates the paragraphs; trimming
    // removes white space around the resource strings that would add to it.
    for (const unsigned id : {IDS_LARGE_FILE_1, IDS_LARGE_FILE_2, IDS_LARGE_FILE_3}) {
        auto *text = new QLabel(LoadResString(id).trimmed(), this);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        SetLineLength(text, LINE_CHARS);
        texts->addWidget(text);
    }
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    // The caption is long: it wraps instead of widening the window.
    m_alwaysShow = new CWrappingCheckBox(LoadResString(IDS_LARGE_FILE_ALWAYS), this);
    SetControlId(m_alwaysShow, IDC_ALWAYS_SHOW);
    // Checked at first, so a user who leaves the box alone keeps the alert.
    m_alwaysShow->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *proceed = buttons->addButton(u"Continue"_s, QDialogButtonBox::AcceptRole);
    SetControlId(proceed, 1);
    proceed->setDefault(true);
    SetControlId(buttons->addButton(u"Cancel"_s, QDialogButtonBox::RejectRole), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_alwaysShow);
    layout->addWidget(buttons);
}

// QDialog's accept and reject both end here, so one override stores the choice for Continue,
// Cancel and Escape alike. An alert that was cancelled can therefore still be switched off.
void CLargeFileSizeDlg::done(int result)
{
    RememberLargeFileAlertChoice(m_alwaysShow->isChecked());
    CHelpDialog::done(result);
}
