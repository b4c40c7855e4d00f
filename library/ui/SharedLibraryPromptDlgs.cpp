#include "library/ui/SharedLibraryPromptDlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryRequest.h"
#include "library/ui/MessageIcon.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_MARK_ALERT = 79;
constexpr int IDC_LAST_UPDATE = 1707;
constexpr int IDC_LAST_USER = 1708;
constexpr int IDC_LAST_COMMENTS = 1709;

QLabel *Paragraph(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    SetLineLength(label, PARAGRAPH_CHARS);
    return label;
}

// An icon beside a paragraph, as a message box shows them.
QHBoxLayout *IconAndText(QWidget *parent, QStyle::StandardPixmap icon, const QString &text)
{
    auto *row = new QHBoxLayout;
    row->addWidget(CreateMessageIcon(parent, icon), 0, Qt::AlignTop);
    row->addWidget(Paragraph(parent, text), 1);
    return row;
}

// Yes and No ending the dialog with IDYES and IDNO; Escape answers No.
void AddYesNo(QDialog *dialog, QVBoxLayout *layout, const std::function<void(int)> &finish)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, dialog);
    QObject::connect(buttons->button(QDialogButtonBox::Yes), &QPushButton::clicked, dialog, [finish] {
        finish(PromptButtons::IDYES);
    });
    QObject::connect(buttons->button(QDialogButtonBox::No), &QPushButton::clicked, dialog, [finish] {
        finish(PromptButtons::IDNO);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [finish] { finish(PromptButtons::IDNO); });
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    layout->addWidget(buttons);
}

QLineEdit *ReadOnlyField(QWidget *parent, int id, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    SetControlId(edit, id);
    edit->setReadOnly(true);
    SetReadOnlyLook(edit);
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

CSharedLibWaitDlg::CSharedLibWaitDlg(CSharedLibRequest &request, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_request(request)
    , m_text(new QLabel(u"Please wait. Connecting to Shared Library..."_s, this))
{
    setWindowTitle(u"Accessing Shared Library..."_s);
    SetControlId(m_text, IDC_TEXT);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(CharsWidth(m_text, 48));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(CreateMessageIcon(this, QStyle::SP_MessageBoxInformation), 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSharedLibWaitDlg::reject);
    layout->addWidget(buttons);
    // The listeners run on the worker thread: they only post to this dialog, which is alive while
    // they are set (the destructor drops them under the request's lock).
    request.SetWaitTextListener([this](const QString &text, const QString &title) {
        QMetaObject::invokeMethod(
            this, [this, text, title] { OnWaitText(text, title); }, Qt::QueuedConnection);
    });
    request.SetFinishedListener([this] { QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection); });
}

CSharedLibWaitDlg::~CSharedLibWaitDlg()
{
    m_request.DetachListeners();
}

void CSharedLibWaitDlg::reject()
{
    m_request.DetachListeners();
    CHelpDialog::reject();
}

void CSharedLibWaitDlg::OnWaitText(const QString &text, const QString &title)
{
    if (!title.isEmpty())
        setWindowTitle(title);
    if (!text.isEmpty())
        m_text->setText(text);
}

CSharedLibStartDlg::CSharedLibStartDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Start Shared Library Wizard?"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(IconAndText(this,
        QStyle::SP_MessageBoxQuestion,
        u"This is the first time the Shared Library Configuration dialog has been opened. The Shared Library "
        "Wizard can guide you through associating this installation with an existing Shared Library, or "
        "through creating a new Shared Library from the content of your local library.\n\nWould you like to "
        "start the Shared Library Wizard now?"_s));
    AddYesNo(this, layout, [this](int result) { done(result); });
}

void AddSharedLibUpdateFields(QWidget *dialog, QVBoxLayout *layout, const CSharedLibrary &library)
{
    auto *form = new QFormLayout;
    QString user = library.GetLastUpdateUser();
    form->addRow(u"Last update:"_s, ReadOnlyField(dialog, IDC_LAST_UPDATE, library.GetLastUpdateText()));
    form->addRow(u"Updated by:"_s, ReadOnlyField(dialog, IDC_LAST_USER, user));
    auto *comments = new QPlainTextEdit(library.GetComments(), dialog);
    SetControlId(comments, IDC_LAST_COMMENTS);
    comments->setReadOnly(true);
    SetReadOnlyLook(comments);
    comments->setTabChangesFocus(true);
    comments->setFixedHeight(comments->fontMetrics().lineSpacing() * 5 + 12);
    form->addRow(u"Comments:"_s, comments);
    layout->addLayout(form);
}

CSharedLibUpdateDlg::CSharedLibUpdateDlg(const CSharedLibrary &library, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_choice(new QButtonGroup(this))
{
    setWindowTitle(u"Shared Library Update Available"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(IconAndText(this,
        QStyle::SP_MessageBoxInformation,
        u"An update of the Shared Library is available. Copying it replaces the dynamic checklists and risk "
        "scoring systems of your local library that were changed in the Shared Library."_s));
    AddSharedLibUpdateFields(this, layout, library);
    const std::pair<int, QString> choices[] = {
        {IDC_COPY_NOW, u"&Copy and use this library now"_s},
        {IDC_REMIND, u"&Don't copy this library now but continue to remind me of this update."_s},
        {IDC_NEVER, u"Don't copy this library now and do&n't remind me of this update again. "_s},
    };
    for (const auto &[id, text] : choices) {
        auto *radio = new QRadioButton(text, this);
        SetControlId(radio, id);
        m_choice->addButton(radio, id);
        layout->addWidget(radio);
    }
    m_choice->button(IDC_COPY_NOW)->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSharedLibUpdateDlg::accept);
    layout->addWidget(buttons);
}

void CSharedLibUpdateDlg::accept()
{
    // QDialog's Rejected is 0, which here means "copy now": Escape must not end with it.
    switch (m_choice->checkedId()) {
    case IDC_COPY_NOW:
        done(0);
        break;
    case IDC_REMIND:
        done(PromptButtons::IDOK);
        break;
    default:
        done(PromptButtons::IDCANCEL);
        break;
    }
}

void CSharedLibUpdateDlg::reject()
{
    // QDialog's own reject ends with 0, the answer that copies the library.
    done(PromptButtons::IDCANCEL);
}

CSharedLibInfoDlg::CSharedLibInfoDlg(unsigned templateId, const CSharedLibrary &library, QWidget *parent)
    : CHelpDialog(templateId, parent)
{
    QString caption;
    QString text;
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxQuestion;
    if (templateId == IDD_AVAILABLE) {
        caption = u"Shared Library Update Available"_s;
        text = u"An update of the Shared Library is available.\n\nWould you like to copy it into your local "
               "library now?"_s;
    } else if (templateId == IDD_NONE) {
        caption = u"No Shared Library Update Available"_s;
        text = u"Your local library already holds the latest update of the Shared Library.\n\nWould you like to "
               "copy the Shared Library into your local library again?"_s;
    } else {
        caption = u"Older Shared Library"_s;
        text = u"The update installed in your local library is newer than the update of the Shared Library (the "
               "Shared Library may have been restored from an older copy).\n\nWould you like to copy the Shared "
               "Library into your local library anyway?"_s;
        icon = QStyle::SP_MessageBoxWarning;
    }
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(IconAndText(this, icon, text));
    AddSharedLibUpdateFields(this, layout, library);
    AddYesNo(this, layout, [this](int result) { done(result); });
}

CSharedLibMarkUpdateDlg::CSharedLibMarkUpdateDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_always(new QCheckBox(u"&Always show this alert when changes are made to the Shared Library"_s, this))
{
    setWindowTitle(u"Mark Shared Library For Update?"_s);
    SetControlId(m_always, IDC_ALWAYS);
    m_always->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(IconAndText(this,
        QStyle::SP_MessageBoxQuestion,
        u"Changes were made to the Shared Library. The installations associated with it copy these changes only "
        "once the Shared Library is marked for client update.\n\nWould you like to mark the Shared Library for "
        "update now?"_s));
    layout->addWidget(m_always);
    AddYesNo(this, layout, [this](int result) { Finish(result); });
}

void CSharedLibMarkUpdateDlg::Finish(int result)
{
    if (!m_always->isChecked()) {
        const int off = 0;
        GetSettingsStore().SetValue(SETTING_MARK_ALERT, &off, nullptr);
    }
    done(result);
}

CSharedLibMarkDlg::CSharedLibMarkDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_time(ReadOnlyField(this, IDC_TIME, QString()))
    , m_comments(new QPlainTextEdit(this))
{
    setWindowTitle(u"Mark Shared Library"_s);
    SetControlId(m_comments, IDC_COMMENTS);
    m_comments->setTabChangesFocus(true);
    m_comments->setFixedHeight(m_comments->fontMetrics().lineSpacing() * 6 + 12);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Paragraph(this,
        u"Marking the Shared Library for client update tells every associated installation that the current "
        "content of the Shared Library should be copied into its local library."_s));
    auto *form = new QFormLayout;
    form->addRow(u"Date and time:"_s, m_time);
    form->addRow(u"Marked by:"_s, ReadOnlyField(this, IDC_USER, GetUserAndComputerName()));
    auto *commentsLabel = new QLabel(u"&Comments:"_s, this);
    commentsLabel->setBuddy(m_comments);
    form->addRow(commentsLabel, m_comments);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSharedLibMarkDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSharedLibMarkDlg::reject);
    layout->addWidget(buttons);
    // The comments field holds at most 200 characters.
    connect(m_comments, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_comments->toPlainText();
        if (text.size() > MAX_COMMENTS) {
            m_comments->setPlainText(text.left(MAX_COMMENTS));
            m_comments->moveCursor(QTextCursor::End);
        }
    });
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CSharedLibMarkDlg::ShowTime);
    timer->start(1000);
    ShowTime();
    m_comments->setFocus(Qt::OtherFocusReason);
}

QString CSharedLibMarkDlg::GetComments() const
{
    return m_comments->toPlainText();
}

void CSharedLibMarkDlg::ShowTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    m_time->setText(
        locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat));
}
