#pragma once

#include <QPointer>

#include "ui/AnalysisTreeModel.h"
#include "workspace/SheetPage.h"
#include "workspace/StepPane.h"

class CDynamicChecklist;
class CImageButton;
class CObjectTreeCtrl;
class CQVInfo;
class CSplitterBar;
class QGroupBox;
class QLabel;
struct SItemSpellText;

// The Identify Hazards page: the analysis as a tree on the left (numbered labels, in-place renames,
// five expand and collapse buttons below it), a splitter, and the step pane of the selected node on the
// right. It keeps the tree in step with the records and the active checklist.
class CAnalysisPropertyPage final : public CSheetPage, private IItemPaneFactory
{
    Q_OBJECT

public:
    static constexpr int IDC_TREE = 1000;
    static constexpr int IDC_PANE_AREA = 1001;
    static constexpr int IDC_SPLITTER = 1418;
    static constexpr int IDC_BUTTON_GROUP = 1809;
    static constexpr int IDC_EXPAND_ALL = 1802;
    static constexpr int IDC_COLLAPSE_ALL = 1803;
    static constexpr int IDC_EXPAND_SUB_PROCESSES = 1806;
    static constexpr int IDC_EXPAND_USERS = 1807;
    static constexpr int IDC_EXPAND_TASKS = 1808;

    // Commands the page takes.
    static constexpr int ID_EDIT_ITEM = 32891;
    static constexpr int ID_HIDDEN_ITEMS = 32906;
    static constexpr int ID_LOCATE_IN_ASSESSMENT = 32930;
    static constexpr int ID_LOCATE_SELECTED = 32931;
    static constexpr int ID_SPELLING = 33211;
    static constexpr int ID_RISK_SCORING_SYSTEM = 33220;
    static constexpr int ID_ALTERNATIVE_METHOD = 33290;
    // The main window's "Proper&ties..." command, which edits the analysis node.
    static constexpr int ID_PROPERTIES = 32771;
    // The Edit menu's Copy, Cut and Paste of analysis items.
    static constexpr int ID_EDIT_COPY = 57634;
    static constexpr int ID_EDIT_CUT = 57635;
    static constexpr int ID_EDIT_PASTE = 57637;

    CAnalysisPropertyPage(CQuillestraPropertySheet &sheet, CDynamicChecklist &checklist);
    ~CAnalysisPropertyPage() override;

    // The next document loaded selects its first user's first task: the new-analysis flow made them.
    void SetNewAnalysisMark(bool on) { m_newAnalysisMark = on; }
    void OnDocumentChanged(CQuillestraDoc *document) override;
    bool OnCommand(int id) override;
    bool UpdateCommand(int id, QAction &action) override;
    bool OnSetActive() override;
    bool HasSpellingCheck() const override { return true; }
    // The spelling check of the analysis's names, categories and details from the selected item around
    // to it, correcting them as the page's own edits do.
    void CheckSpelling() override;

    CObjectTreeCtrl &GetTree() const { return *m_tree; }
    CAnalysisTreeModel &GetModel() const { return *m_model; }
    CQVInfo *GetRoot() const { return m_model->GetRoot(); }
    CQVInfo *GetSelectedItem() const;
    CStepPane *GetDetailsPane() const { return m_pane; }

    // The pane of the selected node attaches itself (null detaches).
    void SetDetailsPane(CStepPane *pane);
    void RecalcLayout();
    void LocateItemInAssessment(CQVInfo *item);
    // Shows page 0, selects the item the path names (from below the root) and the pane's entry name.
    void LocateInTree(const QStringList &path, const QString &name, const QString &group);
    bool SelectItemByPath(const QStringList &path, bool startsWithRoot);
    void UpdateItemNumbering(bool redraw);

    // The expand and collapse buttons.
    void OnExpandAll();
    void OnCollapseAll();
    void OnExpandToSubProcesses();
    void OnExpandToUsers();

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static void OnChecklistChange(int kind, int list, void *context);
    QAction *PropertiesCommand() const;
    static void OnChangeNotify(unsigned mask, void *context);

    void ShowPane(CQVInfo &item, int itemType, bool show) override;
    void DestroyPane();
    void OnEndLabelEdit(const QModelIndex &index, const QString &text);
    void OnTreeContextMenu(const QPoint &position);
    void OnSplitterMoved();
    void OnEditItem();
    void RefreshPaneAfterRename();
    void OnAlternativeMethod();
    void OnHiddenItems();
    void OnLocateSelected();
    // Copy takes the selected tree item, or the pane's item while the focus is in the pane; Cut and
    // Paste work on the tree only.
    CQVInfo *CopyItem() const;
    bool TreeHasFocus() const;
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Shows where a text the spelling check asks about is: the root in the tree, any other item as the
    // entry of its parent's pane.
    void ShowSpellText(const SItemSpellText &text);
    void ExpandCollapseLevels(const QModelIndex &node, int expandLevel, int collapseLevel);
    void Select(CQVInfo *item);
    void SetupButtons();

    CDynamicChecklist &m_checklist;
    CQuillestraDoc *m_document = nullptr;
    CAnalysisTreeModel *m_model;
    CObjectTreeCtrl *m_tree;
    CSplitterBar *m_splitter;
    QLabel *m_paneArea;
    QGroupBox *m_buttonGroup;
    QList<CImageButton *> m_buttons;
    QPointer<CStepPane> m_pane;
    CQVInfo *m_paneItem = nullptr;
    // The pane last destroyed had the keys (its Next or Back was pressed): the next pane shown takes them.
    bool m_keysToNextPane = false;
    bool m_numbering = true;
    bool m_splitApplied = false;
    bool m_newAnalysisMark = false;
};
