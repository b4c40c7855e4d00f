#pragma once

#include <QString>

#include <functional>

#include "spelling/SpellingManager.h"
#include "ui/HelpDialog.h"

class CDynamicChecklist;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "View Dynamic Checklist" (330): a checklist's content as a tree, with a spelling check that corrects
// entry names in place. The checklist is saved only when a correction changed it, and a read-only or
// locked checklist asks before its first correction.
class CViewChecklistDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 330;
    static constexpr int IDC_NAME = 1030;
    static constexpr int IDC_TREE = 1486;
    static constexpr int IDC_SPELLING = 1177;

    enum StartMode : int
    {
        NO_SPELLING = -1,
        NORMAL = 0,
        SPELLING_AT_ONCE = 1,
    };

    CViewChecklistDlg(CDynamicChecklist &checklist, const QString &name, int startMode, QWidget *parent = nullptr);

    // Whether a correction was saved to the checklist's file.
    bool IsChanged() const { return m_saved; }

    // How one entry's text is checked; the program's spelling check unless replaced.
    using TextChecker = std::function<SpellCheckRun(QWidget *, QString &, const std::function<void()> &)>;
    void SetTextChecker(TextChecker checker) { m_checkText = std::move(checker); }

    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void FitWidthToEntries();
    void FillTree();
    void OnSpelling();
    // Examines one node's text; false when the user stopped the check.
    bool CheckNode(QTreeWidgetItem *node);
    void Close(bool accepted);

    CDynamicChecklist &m_checklist;
    int m_startMode;
    TextChecker m_checkText = &CheckTextSpelling;
    bool m_corrected = false;
    bool m_saved = false;
    bool m_mayEdit = false;
    QLineEdit *m_name;
    QTreeWidget *m_tree;
    QPushButton *m_spelling;
    QPushButton *m_close;
};
