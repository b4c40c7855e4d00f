/*
 * Runs one transfer behind a dialog and turns its signals into texts and a moving bar. The first
 * showing of the window starts the download; the step and progress signals then feed the labels,
 * and the finish signal closes the window as Accepted or Rejected. Cancelling a running transfer
 * only asks it to stop and waits for that finish signal. The getters pass on the download's own
 * result, so they can be read after the window has closed, as long as the dialog object lives. The
 * dialog is also the download's credential prompt.
 */
#include "update/ui/HttpDownloadDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "update/ui/HttpCredentialsDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys into the string table: FormatResString fills a host, file name or percent into the text,
// LoadResString takes the text as it stands.
constexpr unsigned IDS_FILE_FROM = 602;
constexpr unsigned IDS_CONNECTED = 603;
constexpr unsigned IDS_CONNECTING = 606;
constexpr unsigned IDS_REDIRECTING = 607;
constexpr unsigned IDS_GETTING_INFORMATION = 608;
constexpr unsigned IDS_PERCENT_CAPTION = 615;
constexpr unsigned IDS_RETRIEVING = 616;
constexpr unsigned IDS_ABORTING = 632;

QLabel *MakeLabel(QWidget *parent, int id)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    SetControlId(label, id);
    return label;
}

} // namespace

CHttpDownloadDlg::CHttpDownloadDlg(SHttpDownloadRequest request, bool compact, QWidget *parent)
    : QDialog(parent)
    , m_compact(compact)
    , m_download(std::make_unique<CHttpDownload>(std::move(request)))
    , m_status(MakeLabel(this, IDC_STATUS))
    , m_file(MakeLabel(this, IDC_FILE))
    , m_progress(new QProgressBar(this))
    , m_timeLeft(MakeLabel(this, IDC_TIME_LEFT))
    , m_rate(MakeLabel(this, IDC_RATE))
    , m_cancel(new QPushButton(u"Cancel"_s, this))
{
    setObjectName(u"HttpDownloadDlg"_s);
    SetWindowHelpTopic(this, HelpTopic::PROGRAM_SPECIFICS);
    setProperty("id", compact ? IDD_COMPACT : IDD);
    setWindowTitle(u"File Download"_s);
    SetControlId(m_progress, IDC_PROGRESS);
    SetControlId(m_cancel, 2);
    // The bar counts in percent, so OnProgress can pass its value on unchanged.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMinimumWidth(CharsWidth(this, 50));
    // The address and the server's name come from outside: shortened, never wrapped into a tall window.
    m_file->setMinimumWidth(CharsWidth(this, 50));
    m_status->setMinimumWidth(CharsWidth(this, 50));
    // With Ignored, the length of the text no longer counts for the layout, which sizes the window
    // to its contents; the minimum widths set above give both labels their room.
    for (QLabel *label : {m_status, m_file})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_file);
    layout->addWidget(m_progress);
    auto *details = new QFormLayout;
    details->addRow(u"Estimated time left:"_s, m_timeLeft);
    details->addRow(u"Transfer rate:"_s, m_rate);
    layout->addLayout(details);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    if (m_compact) {
        // Only the bar shows; the close box and Escape still cancel.
        for (QWidget *hidden : std::initializer_list<QWidget *>{m_status, m_file, m_timeLeft, m_rate, m_cancel})
            hidden->hide();
        // addRow made the caption labels itself and no member points to them; hiding the value
        // labels alone would leave the captions standing, so whole rows are hidden.
        for (int row = 0; row < details->rowCount(); ++row)
            details->setRowVisible(row, false);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The download exists since the initializer list but has not been started: prompt and signals
    // are hooked up first, so that no step is missed when showEvent starts it.
    m_download->SetCredentialPrompt(this);
    connect(m_cancel, &QPushButton::clicked, this, &CHttpDownloadDlg::OnCancel);
    connect(m_download.get(), &CHttpDownload::StepChanged, this, &CHttpDownloadDlg::OnStep);
    connect(m_download.get(), &CHttpDownload::ProgressChanged, this, &CHttpDownloadDlg::OnProgress);
    connect(m_download.get(), &CHttpDownload::Finished, this, &CHttpDownloadDlg::OnFinished);
}

CHttpDownloadDlg::~CHttpDownloadDlg() = default;

int CHttpDownloadDlg::GetErrorCode() const
{
    return m_download->GetErrorCode();
}

int CHttpDownloadDlg::GetErrorDetail() const
{
    return m_download->GetErrorDetail();
}

QString CHttpDownloadDlg::GetErrorDescription() const
{
    return m_download->GetErrorDescription();
}

bool CHttpDownloadDlg::Succeeded() const
{
    return m_download->Succeeded();
}

void CHttpDownloadDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be hidden and shown again; the flag keeps a second show from starting the
    // transfer twice. It is set before Start, so that from then on reject asks the transfer to
    // stop instead of closing the window at once.
    if (m_started)
        return;
    m_started = true;
    // Without a title, "File Download" stays in the caption until OnProgress has a percent to
    // show.
    if (!m_titleText.isEmpty())
        setWindowTitle(m_titleText);
    m_download->Start();
    const QUrl &url = m_download->GetUrl();
    if (!url.isEmpty())
        m_file->setText(FormatResString(IDS_FILE_FROM, {m_download->GetDisplayFileName(), url.host()}));
}

// Runs the credentials dialog in a nested event loop over this window, with the name already in
// credentials filled in. On Cancel it returns false and leaves credentials untouched.
bool CHttpDownloadDlg::Ask(HttpAuthKind kind, const QString &host, const QString &realm, SHttpCredentials &credentials)
{
    CHttpCredentialsDlg dialog(kind, host, realm, this);
    dialog.SetUserName(credentials.user);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    credentials = {dialog.GetUserName(), dialog.GetPassword()};
    return true;
}

void CHttpDownloadDlg::OnStep(HttpStep step, const QString &info)
{
    // Steps that still arrive after a cancel must not overwrite the aborting text.
    if (m_download->IsCancelRequested())
        return;
    switch (step) {
    case HttpStep::Connecting:
        m_status->setText(FormatResString(IDS_CONNECTING, {info}));
        break;
    case HttpStep::Redirecting:
        m_status->setText(FormatResString(IDS_REDIRECTING, {info}));
        break;
    case HttpStep::Connected:
        m_status->setText(FormatResString(IDS_CONNECTED, {info}));
        break;
    case HttpStep::GettingFileInformation:
        m_status->setText(LoadResString(IDS_GETTING_INFORMATION));
        break;
    case HttpStep::Retrieving:
        m_status->setText(LoadResString(IDS_RETRIEVING));
        // The clock starts only when the body does, so the time spent connecting or typing a
        // password does not count towards the rate. The texts get 0 as their start time to match
        // it, and the bytes already received as their start count.
        m_clock.start();
        m_texts.Start(0, m_download->GetBytesReceived());
        break;
    }
}

void CHttpDownloadDlg::OnProgress(qint64 received, qint64 total)
{
    const int percent = CHttpProgressText::Percent(received, total);
    // A negative percent leaves bar and caption alone. m_percent starts at -1, so a first 0 counts
    // as a change; after that a repeated value, such as a second 37, costs no repaint.
    if (percent >= 0 && percent != m_percent) {
        m_percent = percent;
        m_progress->setValue(percent);
        if (m_titleText.isEmpty())
            setWindowTitle(FormatResString(IDS_PERCENT_CAPTION, {QString::number(percent), m_download->GetDisplayFileName()}));
    }
    // The clock is invalid until the Retrieving step, so earlier progress moves only the bar. An
    // empty time-left text keeps the last estimate on show.
    if (m_clock.isValid() && m_texts.Update(received, total, m_clock.elapsed())) {
        m_rate->setText(m_texts.GetRateText());
        if (!m_texts.GetTimeLeftText().isEmpty())
            m_timeLeft->setText(m_texts.GetTimeLeftText());
    }
}

void CHttpDownloadDlg::OnFinished(bool succeeded)
{
    // The base class is named on purpose: the reject of this class would ask for a cancel instead
    // of closing if the download did not yet count as finished.
    if (succeeded)
        QDialog::accept();
    else
        QDialog::reject();
}

void CHttpDownloadDlg::OnCancel()
{
    // Escape and the close box still work after the button is disabled; a repeated request ends
    // here. The window stays open until OnFinished closes it.
    if (m_download->IsCancelRequested())
        return;
    m_cancel->setEnabled(false);
    m_status->setText(LoadResString(IDS_ABORTING));
    m_download->Cancel();
}

// Escape and the close box come here through QDialog, while the Cancel button goes to OnCancel
// directly. Before the first show there is no transfer whose finish signal could close the window,
// so it closes at once.
void CHttpDownloadDlg::reject()
{
    // The window ends only with the transfer: before that, closing it cancels.
    if (m_download->IsFinished() || !m_started)
        QDialog::reject();
    else
        OnCancel();
}
