/*
 * Builds the completion report from finished texts, with the template number deciding which lines
 * and buttons appear. The variants that mention local-only files also get a button that opens the
 * transfer dialog on the catalog given by the caller, on top of the report.
 */
#include "library/ui/SharedLibraryDoneDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/LibraryCatalog.h"
#include "library/ui/LibraryTransferDlg.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel *Line(QWidget *parent, int id, const QString &text)
{
    auto *label = new QLabel(text, parent);
    SetControlId(label, id);
    // File or list names may contain text such as <b>, which QLabel would otherwise detect and
    // render as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    SetLineLength(label, PARAGRAPH_CHARS);
    return label;
}

} // namespace

CSharedLibDoneDlg::CSharedLibDoneDlg(const SSharedLibDoneText &text, CLibraryCatalog &localOnly, QWidget *parent)
    : CHelpDialog(text.templateId, parent)
    , m_localOnly(localOnly)
{
    setWindowTitle(u"Shared Library Update Complete"_s);
    auto *layout = new QVBoxLayout(this);
    QLabel *title = Line(this, IDC_TITLE, text.title);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // 730 shows updates only, 731 updates and local-only files, and 729 local-only files, with the
    // text for no updates when checklistLine is empty.
    const bool updates = text.templateId >= 730;
    const bool localOnlyShown = text.templateId == 729 || text.templateId == 731;
    if (updates || !text.checklistLine.isEmpty()) {
        layout->addWidget(Line(this, IDC_CHECKLISTS, text.checklistLine));
        if (!text.riskSystemLine.isEmpty())
            layout->addWidget(Line(this, IDC_RISK_SYSTEMS, text.riskSystemLine));
    } else {
        layout->addWidget(Line(this, IDC_CHECKLISTS, u"No files were found that required update."_s));
    }
    // Close is added after Local-only Files, which stands left of it, so that Tab goes the same way.
    auto *buttons = new QDialogButtonBox(this);
    if (localOnlyShown) {
        layout->addWidget(Line(this, IDC_LOCAL_ONLY, text.localOnlyLine));
        auto *files = buttons->addButton(u"&Local-only Files..."_s, QDialogButtonBox::ActionRole);
        SetControlId(files, IDC_LOCAL_ONLY_FILES);
        connect(files, &QPushButton::clicked, this, [this] {
            constexpr unsigned DELETE_LOCAL_ONLY = 727;
            // Created on each click with the report as its parent, so closing it returns to the
            // report.
            CLibraryTransferDlg transfer(DELETE_LOCAL_ONLY, true, this);
            transfer.SetCatalog(m_localOnly);
            transfer.exec();
        });
    }
    buttons->addButton(QDialogButtonBox::Close);
    // Close has the reject role, so the button box emits rejected for it and no accepted
    // connection is needed.
    connect(buttons, &QDialogButtonBox::rejected, this, &CSharedLibDoneDlg::reject);
    // Makes Enter close the report instead of opening the list of local-only files.
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    layout->addWidget(buttons);
}
