#pragma once

#include <QVariant>

#include "assessment/PaneControlTable.h"
#include "ui/HelpDialogEx.h"

class CHazardInfo;
class IDetailsPaneOwner;
class QLineEdit;
class QPlainTextEdit;

// The common base of the panes under the assessment grid: a child dialog that shows and edits the
// hazard of the current row for the group of the current column (the navigation pane and the section
// bar use it too, without a hazard). The page makes one pane per group, loads it on every move of the
// current cell and reuses it for every row.
//
// A pane describes its controls in a table (PaneControlEntry): the base enables, shows and hides the
// managed ones, routes Cut, Copy and Paste to the focused control as its entry allows, and keeps
// Enter and Escape from the pane unless the focused control needs them itself (a combo box), so that
// neither closes the pane nor reaches the grid. Delete stays in an edit field and Ctrl+Tab reaches the
// sheet, which switches its pages.
//
// A pane sends its edits through SendEdit (the page's SetCellValue, as a pane edit, on the current row)
// and its requests through PostRequest. Its change handlers wrap what they report in ReportsEdits():
// while the pane loads (CLoadingGuard) or without a hazard, a change is the pane's own and not reported.
class CDetailsPaneDlg : public CHelpDialogEx
{
    Q_OBJECT

public:
    CDetailsPaneDlg(unsigned templateId, IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    // Enables or disables every managed control whose state differs.
    virtual void EnableControls(bool enable);
    // Shows or hides every managed control whose visibility differs.
    virtual void ShowControls(bool show);
    virtual CPaneControlTable GetControlTable() const = 0;
    virtual int GetPaneGroup() const = 0;
    // Shows the hazard's data; null clears the pane.
    virtual void LoadFromItem(CHazardInfo *hazard) = 0;

    CHazardInfo *GetItem() const { return m_item; }
    IDetailsPaneOwner &GetOwner() const { return m_owner; }

    // The Edit commands while the focus is in the pane: allowed by the focused control's entry
    // (false when the focus is elsewhere or on a control not in the table).
    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const;
    // Sent to the focused control when it is an edit or a control with its own keys.
    void Cut();
    void Copy();
    void Paste();
    // Whether the focused control takes Enter and Escape itself.
    bool PassesEnterKey() const;
    // The entry of the control that has the focus; null when the focus is not in the pane or its
    // control is not in the table.
    const PaneControlEntry *GetFocusedEntry() const;

protected:
    // Marks the pane as loading for its lifetime, so that the change notifications the loading causes
    // are not reported as edits.
    class CLoadingGuard
    {
    public:
        explicit CLoadingGuard(CDetailsPaneDlg &pane)
            : m_pane(pane)
            , m_was(pane.m_loading)
        {
            pane.m_loading = true;
        }
        ~CLoadingGuard() { m_pane.m_loading = m_was; }
        CLoadingGuard(const CLoadingGuard &) = delete;
        CLoadingGuard &operator=(const CLoadingGuard &) = delete;

    private:
        CDetailsPaneDlg &m_pane;
        bool m_was;
    };

    bool IsLoading() const { return m_loading; }
    // A change notification is the user's edit: not loading and a hazard shown.
    bool ReportsEdits() const { return !m_loading && m_item; }
    // The edit of a field of the current row's hazard, to the page.
    bool SendEdit(int fieldCode, const QVariant &value);
    void PostRequest(int code, int value = 0);

    // Texts are shown with the caret at their end, scrolled into view.
    static void ShowTextAtEnd(QLineEdit *edit, const QString &text);
    static void ShowTextAtEnd(QPlainTextEdit *edit, const QString &text);

    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The hazard shown; null for none (and for the panes that show no hazard).
    CHazardInfo *m_item = nullptr;

private:
    // What the key routing does with a key pressed in a control of the pane; true when it is used up.
    bool RouteKey(QKeyEvent &key);
    void SendCommand(PaneEditCommand command);

    IDetailsPaneOwner &m_owner;
    bool m_loading = false;
};
