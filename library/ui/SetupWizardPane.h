#pragma once

#include <QString>
#include <QStringList>

#include "ui/HelpPropertyPage.h"

class CSetupWizard;
class QLabel;
class QPixmap;
class QSize;
class QTextEdit;
class QVBoxLayout;

// The base of the set-up wizard's panes: the side picture, the heading, the step text at the top right
// and the pane's own wizard buttons; a message the pane shows once it is open; the question before
// the wizard is cancelled.
class CSetupPane : public CHelpPropertyPage
{
    Q_OBJECT

public:
    static constexpr int IDC_SIDE_PICTURE = 1557;
    static constexpr int IDC_HEADING = 1565;
    static constexpr int IDC_STEP = 1810;

    CSetupPane(unsigned templateId,
        const QString &caption,
        const QString &heading,
        const QString &step,
        int buttons,
        QWidget *parent = nullptr);

    // A string-table message shown once the pane is open (-1 for none), with its buttons and icon
    // (PromptButtons). Its Cancel, when it has one, ends the wizard without a further question.
    void SetStartupMessage(int stringId, unsigned type, const QStringList &args = {})
    {
        m_startupMessage = stringId;
        m_startupType = type;
        m_startupArgs = args;
    }
    int GetWizardButtons() const { return m_buttons; }
    CSetupWizard *GetWizard() const;

    // Whether the wizard may be cancelled now; asks the user as the library's state requires.
    virtual bool OnQueryCancel();
    bool OnSetActive() override;

protected:
    void OnInitDialog() override;
    QVBoxLayout *Body() const { return m_body; }
    // A bold heading of the pane (the top one is made by the base).
    QLabel *AddHeading(int id, const QString &text);
    // A line of text in the body's font.
    QLabel *AddText(int id, const QString &text);

private:
    int m_buttons;
    int m_startupMessage = -1;
    unsigned m_startupType = 0;
    QStringList m_startupArgs;
    QLabel *m_picture;
    QVBoxLayout *m_body;
};

// A pane that shows guidance texts: the first below the heading, the second (when given) where the
// pane places it.
class CSetupPaneRTF : public CSetupPane
{
    Q_OBJECT

public:
    static constexpr int IDC_TEXT = 1560;
    static constexpr int IDC_SECOND_TEXT = 1813;

    CSetupPaneRTF(const QString &title,
        const QString &firstText,
        const QString &secondText,
        const QString &heading,
        const QString &step,
        int buttons,
        unsigned templateId,
        QWidget *parent = nullptr);

protected:
    QTextEdit *m_text;
    QTextEdit *m_secondText = nullptr;
};

// Step 1: why the wizard runs, with a picture between the two texts.
class CSetupPaneWelcome final : public CSetupPaneRTF
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 742;
    static constexpr int IDC_PICTURE = 1812;
    explicit CSetupPaneWelcome(QWidget *parent = nullptr);
};

// Step 6: Back reviews the choices, Next configures the library.
class CSetupPaneFinish final : public CSetupPaneRTF
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 654;
    explicit CSetupPaneFinish(QWidget *parent = nullptr);
};

// The last pane: what to do next, and the tutorial.
class CSetupPaneDone final : public CSetupPaneRTF
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 660;
    static constexpr int IDC_TUTORIAL = 1613;
    static constexpr int IDC_CLOSE_TEXT = 1615;
    explicit CSetupPaneDone(QWidget *parent = nullptr);

    bool OnSetActive() override;
    bool OnQueryCancel() override { return true; }
};

// Reads a guidance text of the wizard (HTML of the program's own resources).
QString LoadSetupText(const QString &name);
// The picture at the side of every pane, and the Welcome pane's.
QPixmap DrawSetupSidePicture(const QSize &size);
QPixmap DrawSetupWelcomePicture(const QSize &size);
