#pragma once

#include <QDialog>
#include <QList>

class CHelpPropertyPage;
class QDialogButtonBox;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// Button numbers of a sheet.
constexpr int IDC_SHEET_OK = 1;
constexpr int IDC_SHEET_CANCEL = 2;
constexpr int IDC_WIZARD_BACK = 12323;
constexpr int IDC_WIZARD_NEXT = 12324;
constexpr int IDC_WIZARD_FINISH = 12325;

// SetWizardButtons flags.
constexpr int PSWIZB_BACK = 0x1;
constexpr int PSWIZB_NEXT = 0x2;
constexpr int PSWIZB_FINISH = 0x4;
constexpr int PSWIZB_DISABLEDFINISH = 0x8;

// Context help ids of the sheet's own buttons.
constexpr unsigned HELP_ID_WIZARD_BACK = 0x40001;
constexpr unsigned HELP_ID_WIZARD_NEXT = 0x40002;
constexpr unsigned HELP_ID_WIZARD_FINISH = 0x40003;
constexpr unsigned HELP_ID_SHEET_OK = 0x80640001;
constexpr unsigned HELP_ID_SHEET_CANCEL = 0x827B0002;

// The base of the program's property sheets: tabbed pages with OK and Cancel, or a wizard with Back,
// Next, Finish and Cancel. Pages are built when first shown; a page may refuse to be left or entered.
class CHelpPropertySheet : public QDialog
{
    Q_OBJECT

public:
    explicit CHelpPropertySheet(const QString &caption, QWidget *parent = nullptr, int startPage = 0);
    ~CHelpPropertySheet() override;

    // Pages are taken over as children; add them before the sheet is shown.
    void AddPage(CHelpPropertyPage *page);
    void SetWizardMode();
    bool IsWizard() const { return m_wizard; }
    int GetPageCount() const { return int(m_pages.size()); }
    CHelpPropertyPage *GetPage(int index) const;
    CHelpPropertyPage *GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Leaves the active page and enters page index; false (and nothing changed) when either refuses.
    bool SetActivePage(int index);
    void SetWizardButtons(int flags);
    // Once per sheet: the tip of the "?" button of every page.
    void SetupHelp();
    // Runs the set-up that precedes the first show (also for pictures taken without showing).
    void EnsureInitialized();

    // The initialisation runs before the first show, so that what it builds is shown with the window.
    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    virtual void OnInitDialog();
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BuildButtons();
    void OnWizardBack();
    void OnWizardNext();
    void OnWizardFinish();
    void OnTabChanging(int index);
    void ShowPage(int index);
    int FindPageByTemplate(int templateId) const;

    QList<CHelpPropertyPage *> m_pages;
    QTabWidget *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QWidget *m_pageArea = nullptr;
    bool m_wizard = false;
    bool m_initialized = false;
    bool m_helpSetUp = false;
    bool m_switching = false;
    int m_active = -1;
    int m_startPage;
};
