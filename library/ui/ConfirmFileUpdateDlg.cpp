/*
 * Lays out a question with an icon on the left and, on the right, the prompt, a read-only
 * explanation from the string table, a closing line and the OK and Cancel buttons. All the work is
 * done in the constructor; the caller learns the answer from the dialog's result.
 */
#include "library/ui/ConfirmFileUpdateDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/ui/ItemForm.h"
#include "library/ui/MessageIcon.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_OLDER_FORMAT_EXPLANATION = 745;

} // namespace

CConfirmFileUpdateDlg::CConfirmFileUpdateDlg(QWidget *parent)
    : QDialog(parent)
{
    // The base is plain QDialog, so the template id and the help topic are set here.
    setProperty("templateId", IDD);
    SetWindowHelpTopic(this, GetWindowHelpTopic(IDD));
    setWindowTitle(u"Confirm File Update"_s);
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(CreateMessageIcon(this, QStyle::SP_MessageBoxQuestion), 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    layout->addWidget(new QLabel(u"Do you want to save this document over an older format?"_s, this));
    auto *explanation = new QPlainTextEdit(LoadResString(IDS_OLDER_FORMAT_EXPLANATION), this);
    SetControlId(explanation, IDC_EXPLANATION);
    SetReadOnlyLook(explanation);
    // Room for five lines plus 12 pixels: a line spacing of 16 gives 5 * 16 + 12 = 92.
    explanation->setFixedHeight(5 * explanation->fontMetrics().lineSpacing() + 12);
    layout->addWidget(explanation);
    auto *closing = new QLabel(u"To save this document with the new file format, click OK. To return to Quillestra "
                               "without saving now, click Cancel."_s,
        this);
    closing->setWordWrap(true);
    SetLineLength(closing, PARAGRAPH_CHARS);
    layout->addWidget(closing);
    AddOkCancel(this, layout);
}
