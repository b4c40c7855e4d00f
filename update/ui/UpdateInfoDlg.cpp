/*
 * Builds the dialog entirely in the constructor, where the sign of comparison picks the texts and
 * the buttons. The two version strings are only displayed and nothing here compares them, so the
 * caller must pass a comparison that agrees with them.
 */
#include "update/ui/UpdateInfoDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "ui/TextWidth.h"
#include "update/ui/UpdateDialogParts.h"

using namespace Qt::Literals::StringLiterals;

CUpdateInfoDlg::CUpdateInfoDlg(
    int comparison, const QString &installedVersion, const QString &packageVersion, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Product Update Information"_s);
    // Only the sign counts, and the tests for the statement, the question and the buttons must
    // agree. A newer package, comparison 1, gets texts 636 and 639 with Yes and No.
    const unsigned statementId = comparison < 0 ? 635 : comparison == 0 ? 637 : 636;
    const unsigned questionId = comparison < 0 ? 640 : comparison == 0 ? 638 : 639;
    auto *statement = MakeUpdateLabel(LoadResString(statementId), IDC_STATEMENT, this);
    statement->setWordWrap(true);
    SetLineLength(statement, PARAGRAPH_CHARS);
    auto *values = new QFormLayout;
    values->addRow(u"Installed Version:"_s, MakeUpdateLabel(installedVersion, IDC_INSTALLED_VERSION, this, true));
    values->addRow(u"Package Version:"_s, MakeUpdateLabel(packageVersion, IDC_PACKAGE_VERSION, this, true));
    auto *question = MakeUpdateLabel(LoadResString(questionId), IDC_QUESTION, this);
    question->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(statement);
    layout->addLayout(values);
    layout->addWidget(question);
    if (comparison < 0)
        layout->addLayout(MakeUpdateButtons(this, {{u"OK"_s, IDOK}}));
    else
        layout->addLayout(MakeUpdateButtons(this, {{u"&Yes..."_s, IDYES}, {u"&No"_s, IDNO}}));
    // The window follows the layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
