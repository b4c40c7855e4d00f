/*
 * Runs a set of pages as a tabbed dialog or, after SetWizardMode, as a wizard. Pages and mode have
 * to be set before the first show, when EnsureInitialized builds the widgets from them. After that
 * a change of page goes through SetActivePage, where both the page being left and the page being
 * entered may refuse; m_active moves only once both have agreed. Closing the sheet calls OnOK or
 * OnCancel on just the pages that were initialised.
 */
#include "ui/HelpPropertySheet.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "ui/HelpPropertyPage.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CHelpPropertySheet::CHelpPropertySheet(const QString &caption, QWidget *parent, int startPage)
    : QDialog(parent)
    , m_startPage(startPage)
{
    setWindowTitle(caption);
    setWindowIcon(LoadIconResource(128));
}

CHelpPropertySheet::~CHelpPropertySheet() = default;

// Null and repeated pages are ignored. The page is only listed here; it gets its parent when
// EnsureInitialized puts it into the tabs or the stack.
void CHelpPropertySheet::AddPage(CHelpPropertyPage *page)
{
    if (page && !m_pages.contains(page))
        m_pages.append(page);
}

void CHelpPropertySheet::SetWizardMode()
{
    m_wizard = true;
    // A wizard has no system menu: it ends through its own buttons. Set before the first show, as a
    // change of window flags hides a shown window.
    setWindowFlags((windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint);
}

CHelpPropertyPage *CHelpPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

CHelpPropertyPage *CHelpPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

void CHelpPropertySheet::EnsureInitialized()
{
    if (m_initialized)
        return;
    // Set first, because a page that calls SetActivePage while it initialises comes back into this
    // function.
    m_initialized = true;
    auto *layout = new QVBoxLayout(this);
    if (m_wizard) {
        m_stack = new QStackedWidget(this);
        for (CHelpPropertyPage *page : m_pages)
            m_stack->addWidget(page);
        layout->addWidget(m_stack, 1);
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
    } else {
        m_tabs = new QTabWidget(this);
        for (CHelpPropertyPage *page : m_pages)
            m_tabs->addTab(page, page->windowTitle());
        layout->addWidget(m_tabs, 1);
        // Connected after the tabs are added, since adding the first one already emits
        // currentChanged.
        connect(m_tabs, &QTabWidget::currentChanged, this, &CHelpPropertySheet::OnTabChanging);
    }
    BuildButtons();
    layout->addWidget(m_buttons);
    // Needs the finished buttons, which OnInitDialog looks up by number to attach their help ids.
    OnInitDialog();
    const int start = m_startPage >= 0 && m_startPage < m_pages.size() ? m_startPage : 0;
    if (!m_pages.isEmpty()) {
        m_pages[start]->EnsureInitialized();
        // The answer is not read: the start page is shown whatever it returns.
        m_pages[start]->OnSetActive();
        m_active = start;
        ShowPage(start);
    }
    // With three pages, starting at page 0 gives Next alone, page 1 Back and Next, page 2 Back and
    // Finish. This follows the start page's OnSetActive and so replaces button flags set there.
    if (m_wizard)
        SetWizardButtons(
            (m_active > 0 ? PSWIZB_BACK : 0) | (m_active + 1 < m_pages.size() ? PSWIZB_NEXT : PSWIZB_FINISH));
}

void CHelpPropertySheet::BuildButtons()
{
    m_buttons = new QDialogButtonBox(this);
    auto add = [this](int id, const QString &text, QDialogButtonBox::ButtonRole role) {
        QPushButton *button = m_buttons->addButton(text, role);
        SetControlId(button, id);
        return button;
    };
    if (m_wizard) {
        QPushButton *back = add(IDC_WIZARD_BACK, u"< &Back"_s, QDialogButtonBox::ActionRole);
        QPushButton *next = add(IDC_WIZARD_NEXT, u"&Next >"_s, QDialogButtonBox::ActionRole);
        QPushButton *finish = add(IDC_WIZARD_FINISH, u"Finish"_s, QDialogButtonBox::ActionRole);
        QPushButton *cancel = add(IDC_SHEET_CANCEL, u"Cancel"_s, QDialogButtonBox::RejectRole);
        connect(back, &QPushButton::clicked, this, &CHelpPropertySheet::OnWizardBack);
        connect(next, &QPushButton::clicked, this, &CHelpPropertySheet::OnWizardNext);
        connect(finish, &QPushButton::clicked, this, &CHelpPropertySheet::OnWizardFinish);
        connect(cancel, &QPushButton::clicked, this, &CHelpPropertySheet::reject);
        next->setDefault(true);
        return;
    }
    QPushButton *ok = add(IDC_SHEET_OK, u"OK"_s, QDialogButtonBox::AcceptRole);
    QPushButton *cancel = add(IDC_SHEET_CANCEL, u"Cancel"_s, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &CHelpPropertySheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CHelpPropertySheet::reject);
    ok->setDefault(true);
}

void CHelpPropertySheet::OnInitDialog()
{
    if (m_wizard) {
        SetContextHelpId(FindControlById(this, IDC_WIZARD_BACK), HELP_ID_WIZARD_BACK);
        SetContextHelpId(FindControlById(this, IDC_WIZARD_NEXT), HELP_ID_WIZARD_NEXT);
        SetContextHelpId(FindControlById(this, IDC_WIZARD_FINISH), HELP_ID_WIZARD_FINISH);
        SetContextHelpId(FindControlById(this, IDC_SHEET_CANCEL), HELP_ID_SHEET_CANCEL);
    } else {
        SetContextHelpId(FindControlById(this, IDC_SHEET_OK), HELP_ID_SHEET_OK);
        SetContextHelpId(FindControlById(this, IDC_SHEET_CANCEL), HELP_ID_SHEET_CANCEL);
    }
    SetupHelp();
}

// Searches pages that are not initialised yet as well, so a page's help button gets its tip only
// if the page's constructor made it.
void CHelpPropertySheet::SetupHelp()
{
    if (m_helpSetUp)
        return;
    m_helpSetUp = true;
    const QString tip = PlainToolTip(LoadResString(IDS_DISPLAY_TOPIC_HELP));
    for (CHelpPropertyPage *page : m_pages) {
        if (QWidget *help = FindControlById(page, IDC_HELP_BUTTON))
            help->setToolTip(tip);
    }
}

void CHelpPropertySheet::ShowPage(int index)
{
    // Moving the tabs emits currentChanged; the flag makes OnTabChanging return at once, where it
    // would otherwise ask the pages again.
    m_switching = true;
    if (m_tabs)
        m_tabs->setCurrentIndex(index);
    if (m_stack)
        m_stack->setCurrentIndex(index);
    m_switching = false;
}

// Returns false for an index out of range or when a page refuses, with m_active and the page on
// show unchanged. Asking for the active page succeeds without consulting it.
bool CHelpPropertySheet::SetActivePage(int index)
{
    EnsureInitialized();
    CHelpPropertyPage *target = GetPage(index);
    if (!target)
        return false;
    if (index == m_active)
        return true;
    CHelpPropertyPage *current = GetActivePage();
    if (current && !current->OnKillActive())
        return false;
    // Has to come before OnSetActive, which on a first visit relies on the controls being filled
    // already.
    target->EnsureInitialized();
    if (!target->OnSetActive())
        return false;
    m_active = index;
    ShowPage(index);
    return true;
}

void CHelpPropertySheet::OnTabChanging(int index)
{
    if (m_switching)
        return;
    // The tab bar has already moved: put it back and let the pages decide.
    ShowPage(m_active);
    // With page 0 active and tab 2 clicked, the bar is back at 0 by now and moves to 2 only if
    // both pages agree.
    SetActivePage(index);
}

// SetActivePage does not touch the buttons, so after a change of page they keep their state until
// this is called again.
void CHelpPropertySheet::SetWizardButtons(int flags)
{
    auto set = [this](int id, bool visible, bool enabled) {
        if (QWidget *button = FindControlById(this, id)) {
            button->setVisible(visible);
            button->setEnabled(enabled);
        }
    };
    // Next and Finish take turns: either finish flag hides Next and shows Finish, and
    // PSWIZB_DISABLEDFINISH without PSWIZB_FINISH shows it disabled.
    const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    set(IDC_WIZARD_BACK, true, flags & PSWIZB_BACK);
    set(IDC_WIZARD_NEXT, !finish, flags & PSWIZB_NEXT);
    set(IDC_WIZARD_FINISH, finish, flags & PSWIZB_FINISH);
    // The default moves to whichever of the two is visible, so that Return does not press a hidden
    // button.
    if (auto *button = qobject_cast<QPushButton *>(FindControlById(this, finish ? IDC_WIZARD_FINISH : IDC_WIZARD_NEXT)))
        button->setDefault(true);
}

// The first page with the number wins; -1 when there is none.
int CHelpPropertySheet::FindPageByTemplate(int templateId) const
{
    for (int k = 0; k < m_pages.size(); ++k) {
        if (int(m_pages[k]->GetTemplateId()) == templateId)
            return k;
    }
    return -1;
}

void CHelpPropertySheet::OnWizardBack()
{
    CHelpPropertyPage *page = GetActivePage();
    if (!page)
        return;
    const int result = page->OnWizardBack();
    if (result == -1)
        return;
    // On the first page a result of 0 gives -1, as does an unknown template id; both leave the
    // wizard where it is.
    const int target = result == 0 ? m_active - 1 : FindPageByTemplate(result);
    if (target >= 0)
        SetActivePage(target);
}

void CHelpPropertySheet::OnWizardNext()
{
    CHelpPropertyPage *page = GetActivePage();
    if (!page)
        return;
    const int result = page->OnWizardNext();
    if (result == -1)
        return;
    // On the last page a result of 0 gives m_pages.size(), which the next check turns away.
    const int target = result == 0 ? m_active + 1 : FindPageByTemplate(result);
    if (target >= 0 && target < m_pages.size())
        SetActivePage(target);
}

void CHelpPropertySheet::OnWizardFinish()
{
    CHelpPropertyPage *page = GetActivePage();
    // By default the page's OnWizardFinish calls its OnKillActive, so the last entries are checked
    // before any page gets OnOK.
    if (!page || !page->OnWizardFinish())
        return;
    for (CHelpPropertyPage *each : m_pages) {
        if (each->IsInitialized())
            each->OnOK();
    }
    // The base's accept, as this class's own would check the active page and call OnOK on the
    // pages a second time.
    QDialog::accept();
}

// Only the active page is checked here, because a page the user has left passed its OnKillActive
// on the way out. A refusal keeps the sheet open before any page has had OnOK.
void CHelpPropertySheet::accept()
{
    CHelpPropertyPage *page = GetActivePage();
    if (page && !page->OnKillActive())
        return;
    for (CHelpPropertyPage *each : m_pages) {
        if (each->IsInitialized())
            each->OnOK();
    }
    QDialog::accept();
}

// Escape and the window's close button end here too, since QDialog sends both to reject.
void CHelpPropertySheet::reject()
{
    for (CHelpPropertyPage *each : m_pages) {
        if (each->IsInitialized())
            each->OnCancel();
    }
    QDialog::reject();
}

// The widgets are built here and not in the constructor, because AddPage and SetWizardMode are
// called in between.
void CHelpPropertySheet::setVisible(bool visible)
{
    if (visible)
        EnsureInitialized();
    QDialog::setVisible(visible);
}

void CHelpPropertySheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        // The focus is outside the pages (the tabs, the sheet's buttons): the sheet's help button, else the
        // active page's topic.
        if (!ShowControlHelp(FindOwningControl(focusWidget(), this)) && !ClickHelpButton(this)) {
            if (CHelpPropertyPage *page = GetActivePage())
                page->GetHelpSupport().OpenWindowHelp(page);
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHelpPropertySheet::contextMenuEvent(QContextMenuEvent *event)
{
    // A request from the keyboard goes to the base, as the lookup below depends on the mouse
    // position.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        QDialog::contextMenuEvent(event);
        return;
    }
    QWidget *target = FindOwningControl(childAt(event->pos()), this);
    const unsigned context = GetContextHelpId(target);
    if (target && context != 0)
        GetHelpServices().ShowContextHelp(GetControlId(target), context, true);
    // Accepted even when no help was found, so that the request does not travel on to the parent.
    event->accept();
}
