/*
 * Asks for the name of a document to be attached, starting from a proposed name. The constructor
 * builds the controls and gives them numeric ids, and DoDataExchange ties the edit to m_name
 * through its id, so the caller reads the result from m_name.
 */
#include "analysisinfo/FileNameDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/DataExchange.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CFileNameDlg::CFileNameDlg(const QString &proposed, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_name(proposed)
{
    setWindowTitle(u"File Name"_s);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"A file will be attached to the current analysis based on the selected document.  What "
                            "name would you like to give this file?"_s,
        this);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    layout->addWidget(text);
    auto *edit = new QLineEdit(this);
    // DoDataExchange refers to the edit by this id, so both places must use the same one.
    SetControlId(edit, IDC_NAME);
    LimitTyping(edit, MAX_NAME_LENGTH);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    layout->addWidget(buttons);
    // A blank name would attach a nameless ".doc": OK waits for a name.
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // Trimming serves the test only: a name of nothing but blanks disables OK, while the blanks
    // around a real name are left in the text.
    connect(
        edit, &QLineEdit::textChanged, ok, [ok](const QString &text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CFileNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFileNameDlg::reject);
}

void CFileNameDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_NAME, m_name);
}
