#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "ui/HelpDialogEx.h"

class CAltMethodInfo;
class CAltMethodPropertyPage;
class CAnalysisInfo;
class CHyperLink;
class QBoxLayout;
class QFrame;
class QLabel;
class QTextBrowser;
class QVBoxLayout;

// The panel of a pane a control goes on: the left one holds the title and what the analyst fills in,
// the right one the guidance.
enum class AMPanel
{
    Left,
    Right,
};

// The base of every pane of the alternative-method page: the pane of one topic, shown beside the
// page's topic tree. It gives all panes their common frame (the title and the analyst's controls on
// the left, the "Guidance" heading with the "?" and Help buttons, the guidance texts and the help links
// on the right), the fonts, the links and the edit commands. Concrete panes build their controls in
// their constructor, into LeftLayout() and RightLayout(), and register them by number.
//
// A pane never holds on to a record: GetAnalysis() and GetRecord() fetch the open analysis from the
// page's document on every call, so a pane left on the screen while File New, Open or an import
// replaces the analysis writes into the new one, never into a deleted one.
class CAMPane : public CHelpDialogEx
{
    Q_OBJECT

public:
    static constexpr int IDC_TITLE = 1929;
    static constexpr int IDC_LEFT_PANEL = 1932;
    static constexpr int IDC_RIGHT_PANEL = 1987;
    static constexpr int IDC_GUIDANCE = 1985;
    static constexpr int IDC_INTRO = 1962;
    static constexpr int IDC_LINK_FIRST = 1980;
    static constexpr int IDC_LINK_LAST = 1984;
    // The help video every pane offers: "Applying Alternative Methods".
    static constexpr unsigned VIDEO_ALT_METHODS = 10;
    // The hint of Refresh on every activation of the page.
    static constexpr int REFRESH_ACTIVATED = -2;
    // The main window's commands the panes run.
    static constexpr int ID_SHOW_ATTACHMENT_PROPERTIES = 32890;
    static constexpr int ID_REPORTS = 32773;
    static constexpr int ID_ALT_METHOD_FLOWCHART = 33296;
    static constexpr int ID_EDIT_CUT = 57635;
    static constexpr int ID_EDIT_COPY = 57634;
    static constexpr int ID_EDIT_PASTE = 57637;

    CAMPane(unsigned templateId, const QString &title, CAltMethodPropertyPage &page);
    ~CAMPane() override;

    CAltMethodPropertyPage &GetPage() const { return m_page; }
    // The open analysis and its alternative method; null while no analysis is open.
    CAnalysisInfo *GetAnalysis() const;
    CAltMethodInfo *GetRecord() const;

    // Initialises the pane's controls from the record; the page calls it once, before showing the pane.
    virtual void CreatePane();
    // Called by the page on each of its activations (hint REFRESH_ACTIVATED): panes with lists refill
    // them from the analysis. The base does nothing.
    virtual void Refresh(int hint);

    // The edit of this pane that has the focus and takes Cut, Copy and Paste; null when none has.
    QWidget *GetFocusedEdit() const;
    // Cut, Copy or Paste (ID_EDIT_*) on the focused edit; false when no edit of the pane has the focus.
    bool DoEditCommand(int id);
    // The control of the pane with this number; null when there is none.
    QWidget *GetControl(int id) const;

    // The body font of the panes (the desktop's font), for window's display.
    static QFont CreateBodyFont(const QWidget *window);
    // font at factor times its size, whether its size is in points or pixels.
    static QFont ScaleFont(const QFont &font, double factor);
    // Opens the analysis's properties on their Attachments tab (the main window's command).
    void OnShowAttachmentProperties();
    // Runs the main window's command id, as its menu would; false when this pane is not inside a
    // window that has the command.
    bool RunMainWindowCommand(int id) { return RunMainWindowCommand(this, id); }
    // The same for any widget inside the main window.
    static bool RunMainWindowCommand(QWidget *from, int id);

protected:
    void OnInitDialog() override;

    QVBoxLayout *LeftLayout() const { return m_leftLayout; }
    QVBoxLayout *RightLayout() const { return m_rightLayout; }

    // Registration, from the constructors of concrete panes.
    // A guidance text: the program's own formatted text resource of that name, loaded when the pane
    // initialises (a missing resource throws CResourceException there). The block is added to the end
    // of the panel's layout.
    QTextBrowser *AddRichEditBlock(int id, const QString &resourceName, AMPanel panel = AMPanel::Right);
    // A static, check box or button that gets the body font.
    void AddTextControl(int id);
    // An edit that takes part in Cut, Copy and Paste.
    void AddEditControl(int id);
    // A link (1980 to 1984) that opens help topic topicId; topic 0 shows a placeholder message. Added to
    // layout, or to the right panel's layout when none is given.
    CHyperLink *AddHelpLink(int id, unsigned topicId, const QString &text, QBoxLayout *layout = nullptr);
    // The "Click here to display the File Properties dialog" link with number id.
    CHyperLink *AddAttachmentLink(int id, QBoxLayout *layout);
    // A link with number id that runs run; added to layout, or to the right panel's layout.
    CHyperLink *AddCommandLink(int id, const QString &text, const std::function<void()> &run, QBoxLayout *layout);
    // A wrapping static of the body font with number id, added to layout.
    QLabel *AddStatic(int id, const QString &text, QBoxLayout *layout);

private:
    void LoadRichEditBlocks();
    void OnHelpLink(int id);

    CAltMethodPropertyPage &m_page;
    QFrame *m_leftPanel;
    QFrame *m_rightPanel;
    QLabel *m_title;
    QVBoxLayout *m_leftLayout;
    QVBoxLayout *m_rightLayout;
    std::vector<std::pair<QTextBrowser *, QString>> m_blocks;
    std::vector<int> m_textControls;
    std::vector<int> m_editControls;
    std::map<int, unsigned> m_linkTopics;
    QFont m_titleFont;
    QFont m_bodyFont;
};
