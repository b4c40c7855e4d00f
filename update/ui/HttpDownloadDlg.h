#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

#include "platform/http/HttpDownload.h"
#include "update/HttpProgressText.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Downloads one address into one file while showing the connection's steps, a progress bar, the rate
// and the time left. "File Download" (628) shows all of it; the compact form (25845) only the progress
// bar, for a small file such as the manifest. Cancel, the close box and Escape stop the transfer; the
// window stays until the transfer has ended. Ends Accepted when the whole body was stored.
class CHttpDownloadDlg final : public QDialog, private IHttpCredentialPrompt
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 628;
    static constexpr unsigned IDD_COMPACT = 25845;
    static constexpr int IDC_STATUS = 6001;
    static constexpr int IDC_FILE = 6002;
    static constexpr int IDC_PROGRESS = 6003;
    static constexpr int IDC_TIME_LEFT = 1004;
    static constexpr int IDC_RATE = 1005;

    CHttpDownloadDlg(SHttpDownloadRequest request, bool compact, QWidget *parent = nullptr);
    ~CHttpDownloadDlg() override;

    // The caption for the whole download; without one the caption shows the percent done.
    void SetWindowTitleText(const QString &title) { m_titleText = title; }

    int GetErrorCode() const;
    int GetErrorDetail() const;
    QString GetErrorDescription() const;
    bool Succeeded() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool Ask(HttpAuthKind kind, const QString &host, const QString &realm, SHttpCredentials &credentials) override;
    void OnStep(HttpStep step, const QString &info);
    void OnProgress(qint64 received, qint64 total);
    void OnFinished(bool succeeded);
    void OnCancel();

    bool m_compact;
    QString m_titleText;
    std::unique_ptr<CHttpDownload> m_download;
    QLabel *m_status;
    QLabel *m_file;
    QProgressBar *m_progress;
    QLabel *m_timeLeft;
    QLabel *m_rate;
    QPushButton *m_cancel;
    QElapsedTimer m_clock;
    CHttpProgressText m_texts;
    int m_percent = -1;
    bool m_started = false;
};
