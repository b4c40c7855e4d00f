#pragma once

#include <QPointer>

#include "altmethod/ui/AMPane.h"
#include "workspace/SheetPage.h"

class CAMPane;
class CAnalysisInfo;
class CSplitterBar;
class QFrame;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

// The Alternative Method page, page 3 of the analysis sheet: a small wizard with the tree of topics on
// the left, the pane of the selected topic on the right, Back and Next under the pane, and a splitter
// between tree and pane whose position is kept (setting 95). It also checks the spelling of the
// alternative method's explanations, alone or as part of the check over all pages.
class CAltMethodPropertyPage final : public CSheetPage
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25847;
    static constexpr int IDC_TREE = 1000;
    static constexpr int IDC_PANE_HOST = 1001;
    static constexpr int IDC_BACK = 1002;
    static constexpr int IDC_NEXT = 1003;
    static constexpr int IDC_SEPARATOR = 1016;
    static constexpr int IDC_SPLITTER = 1418;
    static constexpr int SETTING_SPLIT_POSITION = 95;
    static constexpr int ID_SPELLING = 33211;

    explicit CAltMethodPropertyPage(CQuillestraPropertySheet &sheet);
    ~CAltMethodPropertyPage() override;

    // The open analysis, read from the document on every call; null while none is open.
    CAnalysisInfo *GetAnalysis() const;
    CQuillestraDoc *GetDocument() const { return m_document; }

    // Selects the topic node, which shows its pane; nothing when no topic has that number.
    void SelectNode(int node);
    // The selected topic; 0 when none.
    int GetSelectedNode() const;
    CAMPane *GetCurrentPane() const { return m_pane; }
    QTreeView &GetTree() const { return *m_tree; }

    void OnDocumentChanged(CQuillestraDoc *document) override;
    bool OnSetActive() override;
    bool OnCommand(int id) override;
    bool UpdateCommand(int id, QAction &action) override;
    bool HasSpellingCheck() const override { return true; }
    void CheckSpelling() override;

    void OnBack();
    void OnNext();

protected:
    void OnInitDialog() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnNodeChanged();
    void ShowPane(int node);
    void SetPaneTabOrder(QWidget &pane);
    void DestroyPane();
    void RecalcLayout();
    void OnSplitterMoved();
    void RunNextSteps();

    CQuillestraDoc *m_document = nullptr;
    QStandardItemModel *m_model;
    QTreeView *m_tree;
    CSplitterBar *m_splitter;
    QLabel *m_paneHost;
    QFrame *m_separator;
    QPushButton *m_back;
    QPushButton *m_next;
    QPointer<CAMPane> m_pane;
    bool m_splitApplied = false;
    // A pane was on the screen: only then has the user seen the splitter whose place is remembered. A
    // pane is made for every analysis loaded, also while another page is shown.
    bool m_paneSeen = false;
};

// Page 3 of the analysis sheet, for the sheet's page maker.
CSheetPage *MakeAltMethodSheetPage(CQuillestraPropertySheet &sheet);
