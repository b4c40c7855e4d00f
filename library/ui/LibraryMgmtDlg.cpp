/*
 * Offers a fixed set of operations as radio buttons and reports the chosen one as a code. The
 * constructor picks one of two tables by template id and keeps each row's code in its button as a
 * property. accept() reads that code back into m_operation before the dialog closes. Until then
 * GetOperation() returns -1, so a caller should ask for it after the dialog ended with OK.
 */
#include "library/ui/LibraryMgmtDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SChoice
{
    int id;
    int operation;
    const char16_t *text;
    const char16_t *detail;
};

// The row order is the order on screen, and the first row is the one preselected.
constexpr SChoice kLibraryChoices[] = {
    {1153,
        CLibraryMgmtDlg::BACKUP,
        u"&Backup",
        u"Copy dynamic checklists and risk scoring systems from the library into a backup folder."},
    {1154,
        CLibraryMgmtDlg::RESTORE,
        u"&Restore",
        u"Copy them back from a backup folder, or from the default library data, into the library."},
    {1155,
        CLibraryMgmtDlg::IMPORT,
        u"&Import",
        u"Add dynamic checklists or risk scoring system files from any folder to the library."},
    {1156,
        CLibraryMgmtDlg::EXPORT,
        u"&Export",
        u"Copy dynamic checklists and risk scoring systems from the library into any folder."},
};

constexpr SChoice kSharedChoices[] = {
    {1157,
        CLibraryMgmtDlg::DOWNLOAD,
        u"&Download",
        u"Copy dynamic checklists and risk scoring systems from the Shared Library into the library."},
    {1158,
        CLibraryMgmtDlg::UPLOAD,
        u"&Upload",
        u"Copy them from the library into the Shared Library (administrative password)."},
    {1159,
        CLibraryMgmtDlg::MARK,
        u"&Mark",
        u"Mark the Shared Library for client update, so that associated installations download it."},
};

} // namespace

CLibraryMgmtDlg::CLibraryMgmtDlg(unsigned templateId, QWidget *parent)
    : CHelpDialog(templateId, parent)
{
    const bool shared = templateId == IDD_SHARED;
    setWindowTitle(shared ? u"Shared Library Management"_s : u"Library Management"_s);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(u"Select the operation you would like to perform:"_s, this);
    layout->addWidget(intro);

    QFont bold = font();
    bold.setBold(true);
    auto add = [&](const SChoice &choice) {
        auto *radio = new QRadioButton(QString::fromUtf16(choice.text), this);
        SetControlId(radio, choice.id);
        radio->setFont(bold);
        // The code travels with the button, so accept() needs neither the table nor the button's
        // position.
        radio->setProperty("operation", choice.operation);
        auto *detail = new QLabel(QString::fromUtf16(choice.detail), this);
        detail->setWordWrap(true);
        // Plain text keeps the label from guessing whether the string is rich text.
        detail->setTextFormat(Qt::PlainText);
        SetLineLength(detail, PARAGRAPH_CHARS);
        detail->setContentsMargins(CharsWidth(this, 3), 0, 0, 0);
        layout->addWidget(radio);
        layout->addWidget(detail);
        m_radios.append(radio);
    };
    if (shared) {
        for (const SChoice &choice : kSharedChoices)
            add(choice);
    } else {
        for (const SChoice &choice : kLibraryChoices)
            add(choice);
    }
    // front() needs a non-empty list, so each table must keep at least one row. With this
    // preselection, Continue pressed at once gives BACKUP (0) or, for the shared library, DOWNLOAD
    // (4).
    m_radios.front()->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *next = buttons->addButton(u"Co&ntinue"_s, QDialogButtonBox::AcceptRole);
    SetControlId(next, IDC_CONTINUE);
    next->setDefault(true);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    SetControlId(cancel, 2);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLibraryMgmtDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLibraryMgmtDlg::reject);
}

void CLibraryMgmtDlg::accept()
{
    // The buttons share one parent, which makes them exclusive in Qt, so at most one is checked
    // and the loop needs no break.
    for (QRadioButton *radio : m_radios) {
        if (radio->isChecked())
            m_operation = radio->property("operation").toInt();
    }
    // Closing comes last, so that the code is stored by the time the caller's exec() returns.
    CHelpDialog::accept();
}
