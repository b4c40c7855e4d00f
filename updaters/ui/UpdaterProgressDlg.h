#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "Updater": the modeless progress window of an update, with a bold status line, a text line, the
// progress bar and Cancel, which is enabled only while a cancel flag is bound. It can be dragged by
// any point of its face.
class CUpdaterProgressDlg final : public QDialog
{
public:
    static constexpr int IDD = 614;
    static constexpr int IDC_TEXT = 1151;
    static constexpr int IDC_STATUS = 1152;
    static constexpr int IDC_PROGRESS = 1199;
    static constexpr int IDC_CANCEL = 1014;
    static constexpr int IDC_PAUSE = 1015;

    CUpdaterProgressDlg(const QString &text, const QString &status, QWidget *parent = nullptr);

    void SetText(const QString &text);
    void SetStatus(const QString &status);
    void SetRange(int low, int high);
    void SetPos(int position);
    void BindCancel(bool *flag);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void reject() override;

private:
    QLabel *m_status;
    QLabel *m_text;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    bool *m_cancelFlag = nullptr;
    QPoint m_dragOffset;
};
