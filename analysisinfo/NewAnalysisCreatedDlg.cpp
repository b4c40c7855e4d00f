/*
 * Shows the names of a new analysis and of its template in read-only fields and lets the user go
 * on to the properties or just close the message. The whole dialog is built in the constructor,
 * and the caller learns the choice from the dialog's result code.
 */
#include "analysisinfo/NewAnalysisCreatedDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CNewAnalysisCreatedDlg::CNewAnalysisCreatedDlg(
    const QString &analysisName, const QString &templateName, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"New Analysis Created"_s);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"The new analysis was created from the template. Review its properties to fill in the "
                            "details of your assessment, or close this message to start working on it."_s,
        this);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    layout->addWidget(text);
    auto *fields = new QFormLayout;
    // Captures by reference nothing but copies of the pointers, so each call adds one labelled row
    // to the same form.
    auto addField = [this, fields](int id, const QString &label, const QString &value) {
        auto *edit = new QLineEdit(value, this);
        SetControlId(edit, id);
        SetReadOnlyLook(edit);
        // Shows a long name from its beginning; the cursor would otherwise stand at the end and
        // scroll the start out of view.
        edit->setCursorPosition(0);
        fields->addRow(label, edit);
    };
    addField(IDC_ANALYSIS_NAME, u"Analysis name:"_s, analysisName);
    addField(IDC_TEMPLATE_NAME, u"Template:"_s, templateName);
    layout->addLayout(fields);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *properties = buttons->addButton(u"&Properties..."_s, QDialogButtonBox::ActionRole);
    SetControlId(properties, IDC_PROPERTIES);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    SetControlId(ok, 1);
    ok->setDefault(true);
    layout->addWidget(buttons);
    // Closes the dialog with the button's own id as result, while OK gives QDialog::Accepted (1).
    connect(properties, &QPushButton::clicked, this, [this] { done(IDC_PROPERTIES); });
    connect(ok, &QPushButton::clicked, this, &CNewAnalysisCreatedDlg::accept);
}
