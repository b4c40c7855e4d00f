#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The title line and the message line of a progress window. They are distinct types so that a call
// with the two texts in the wrong order does not compile.
template <typename Tag>
struct SProgressText
{
    explicit SProgressText(QString value)
        : text(std::move(value))
    {
    }
    QString text;
};
using SProgressTitle = SProgressText<struct SProgressTitleTag>;
using SProgressMessage = SProgressText<struct SProgressMessageTag>;
// The same for texts given by string number.
template <typename Tag>
struct SProgressTextId
{
    explicit constexpr SProgressTextId(unsigned value)
        : id(value)
    {
    }
    unsigned id;
};
using SProgressTitleId = SProgressTextId<struct SProgressTitleTag>;
using SProgressMessageId = SProgressTextId<struct SProgressMessageTag>;

// What both progress windows share: a bold title line, a message line, an optional bar and the Pause
// and Cancel buttons that only flip the caller's flags. The window never closes itself; the caller
// polls the flags and deletes it. A press anywhere on it drags it.
class CProgressWindow : public QDialog
{
    Q_OBJECT

public:
    enum : int
    {
        IDC_CANCEL = 1014,
        IDC_PAUSE = 1015,
        IDC_MESSAGE = 1151,
        IDC_TITLE = 1152,
        IDC_PROGRESS = 1199,
        IDC_ICON = 1649,
    };

    // The bar; nullptr in a window without one.
    QProgressBar *m_progress = nullptr;

    void SetText(const QString &message);
    QString GetText() const;
    QString GetTitle() const;
    int GetTemplateId() const { return m_templateId; }

protected:
    CProgressWindow(int templateId, QWidget *parent);
    // Lays out the controls of the template; call once from the derived constructor.
    void Build(bool withBar, bool withIcon, bool cancelVisible);
    // Stores the flags (null disables the button) and shows the window without taking the focus.
    void StartWith(bool *cancel, bool *pause, bool show);
    void SetTitleLine(const QString &title);

    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QLabel *m_iconLabel = nullptr;

private:
    void OnPause();
    void OnCancel();

    int m_templateId;
    QLabel *m_titleLine = nullptr;
    QLabel *m_messageLine = nullptr;
    QPushButton *m_pauseButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool *m_cancel = nullptr;
    bool *m_pause = nullptr;
};

// The small please-wait window: with a bar (613), with an icon (690) or text only (629).
class CProgressDlg final : public CProgressWindow
{
    Q_OBJECT

public:
    // withCancel shows the Cancel button, which the small windows otherwise keep hidden.
    CProgressDlg(const SProgressTitle &title,
        const SProgressMessage &message,
        QWidget *parent = nullptr,
        bool withProgressBar = false,
        bool withIcon = false,
        bool withCancel = false);

    // The icon of that number from the program's images; before Start.
    void SetIcon(int iconId);
    void Start(bool *cancel = nullptr, bool *pause = nullptr);
};

// The progress window of the library copy operations (655), with a visible Cancel button. A title
// with a "%s" shows the product name in its place.
class CLibraryProgressDlg final : public CProgressWindow
{
    Q_OBJECT

public:
    CLibraryProgressDlg(SProgressMessageId message, SProgressTitleId title, QWidget *parent = nullptr);

    void Start(bool *cancel = nullptr, bool *pause = nullptr, bool show = true);
    void SetTitle(const QString &title) { SetTitleLine(title); }
    // The title line a format becomes: its "%s" is the product name in lower case.
    static QString FormatTitle(const QString &format);
};
