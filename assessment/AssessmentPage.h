#pragma once

#include <QList>

#include <functional>
#include <memory>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessRowOps.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/GridFilter.h"
#include "assessment/GridFilterCriteria.h"
#include "assessment/PaneControlTable.h"
#include "assessment/ShellHyperlinkOpener.h"
#include "platform/grid/GridCore.h"
#include "workspace/AssessmentPageLink.h"
#include "workspace/SheetPage.h"

class CAssessGridCommands;
class CDetailsPaneDlg;
class CGridContextMenu;
class CDetailsPaneHost;
class CGdiPlusPreviewDlg;
class CGridKeyboard;
class CGridView;
class CHazardInfo;
class CNavigationPane;
class CQuillestraDoc;
class CSectionBar;
class QToolButton;

// The Assess and Reduce Risk page, page 1 of the analysis sheet: the guide strip above the assessment
// grid, one row per hazard of the open analysis, edited in place, and under the grid the details pane
// of the current column's group with the navigation pane at its right. The filter button drops the
// grid filter menu, which hides the rows that fail the chosen criteria; the zoom button drops the zoom
// menu: presets, the zoom dialog and the remembered custom zoom.
class CAssessmentPage final : public CSheetPage, public IAssessmentPage, public IDetailsPaneOwner
{
    Q_OBJECT

public:
    static constexpr int IDD = 131;
    static constexpr int IDC_ASSESSMENT_GRID = 1075;
    static constexpr int IDC_GUIDE_GRID = 1076;
    static constexpr int IDC_FILTER_MENU = 1918;
    static constexpr int IDC_ZOOM_MENU = 1178;
    static constexpr int IDC_DETAILS_AREA = 1001;
    static constexpr int IDC_NAVIGATION_AREA = 1002;
    // The Edit commands the page routes to the focused pane control.
    static constexpr int ID_EDIT_COPY = 57634;
    static constexpr int ID_EDIT_CUT = 57635;
    static constexpr int ID_EDIT_PASTE = 57637;
    // The zoom dialog for the grid.
    static constexpr int ID_GRID_ZOOM = 32973;
    // The spelling check of the grid's free-text cells.
    static constexpr int ID_SPELLING = 33211;
    // The Identify Hazards page's item of the current row.
    static constexpr int ID_LOCATE_IN_ANALYSIS = 32931;
    // The details row under the grid, and the navigation buttons at its right.
    static constexpr int ID_DETAILS_PANE = 32974;
    static constexpr int ID_NAVIGATION_PANE = 32953;

    explicit CAssessmentPage(CQuillestraPropertySheet &sheet);
    ~CAssessmentPage() override;

    // A newly loaded analysis (or none): the next refresh builds the columns and fills the rows.
    void ResetView(CQuillestraDoc *doc);
    // Builds the columns when asked or needed and fills the rows when asked or when the analysis
    // changed since the last fill; false when nothing was filled.
    bool RefreshGrid(bool forceBuild, bool forceFill);

    CAssessmentGrid &Core() { return m_core; }
    CAssessRowOps &RowOps() { return m_rowOps; }
    CGridView &GridView() const { return *m_gridView; }
    const CGridFilterCriteria &GetFilterCriteria() const { return m_criteria; }
    CGridFilter &Filter() const { return *m_filter; }
    // Shows the rows that meet the criteria, hides the others and marks the filtered columns and the
    // filter button; after every change of the criteria, a fill and a sort.
    void ApplyFilter();
    // The filter button's menu; the chosen criterion is applied.
    void ShowFilterMenu();
    CDetailsPaneHost &DetailsPanes() const { return *m_panes; }
    CNavigationPane &NavigationPane() const { return *m_navigation; }
    // Whether the details area under the grid shows (the details-pane switch).
    bool IsDetailsPaneVisible() const { return m_detailsVisible; }

    // The Edit commands while the focus is in a pane: what the focused control's entry allows.
    bool CanRunEditCommand(PaneEditCommand command) const;
    bool RunEditCommand(PaneEditCommand command);

    // Shows (1) or hides (0) the details row under the section bar; -1 switches the stored choice.
    void ShowDetailsPane(int show);
    CSectionBar &SectionBar() const { return *m_sectionBar; }

    // The grid's magnification in percent.
    int GetZoom() const { return m_zoom; }
    void ApplyZoom(int percent);

    // CSheetPage
    void OnDocumentChanged(CQuillestraDoc *document) override;
    bool OnSetActive() override;
    // What was changed on the page is in its rows already: the next activation fills them again only
    // when the analysis changes meanwhile.
    bool OnKillActive() override;
    bool OnCommand(int id) override;
    bool UpdateCommand(int id, QAction &action) override;
    bool HasSpellingCheck() const override { return true; }
    // The grid's free-text cells; from another page the whole grid from the top.
    void CheckSpelling() override;

    // IAssessmentPage
    void SetFilterCriterion(int code, const QString &value) override;
    void SetPendingCriterion(int code, const QString &value) override;
    void SetItemToLocate(CQVInfo *item) override;
    // The floating risk scoring system view: it exists from the first build of the columns; "shown"
    // once the grid was filled for the open analysis.
    bool IsRiskScoringWindowVisible() const override;
    bool IsRiskScoringWindowShown() const override;
    // 1 shows and activates it, 0 hides it and lets its picture go, -1 toggles it.
    void ShowRiskScoringWindow(int mode) override;
    CGdiPlusPreviewDlg *GetRiskScoringWindow() const { return m_riskView; }

    // IDetailsPaneOwner
    bool SetCellValue(int source, int fieldCode, const QVariant &value, int col = -1, int row = -1) override;
    void PostRequest(int code, int value) override;
    void MoveCurrentCell(int direction) override;
    CAssessmentGrid &GetAssessmentGrid() override { return m_core; }

protected:
    // Tab (Shift+Tab back) goes through the stops of KeyboardStops in turn; past either end it leaves
    // the page's body for the sheet.
    bool focusNextPrevChild(bool next) override;

private:
    // Tab goes from the zoom button to the grid, the section bar, the details pane and the navigation
    // pane.
    void OrderTabStops();
    // The view made again with the columns, showing the picture of the analysis's risk scoring system.
    void CreateRiskScoringWindow();
    void RefreshRiskScoringWindow();

    // No criterion waiting for the next activation.
    static constexpr int NO_CRITERION = 0xFFFF;

    static void OnChangeNotify(unsigned mask, void *context);
    // Options changed: the fonts and colours, the text of unspecified items, the columns shown and the
    // auto-fill of the final factors follow them; the rows are filled again when they show otherwise.
    void OnOptionsChanged();
    // The entries of the Photos or Control System list changed: the undo and redo steps go.
    void ForgetListCellSteps();
    // The fonts of the options on the grid and the guide strip, each only when its setting changed
    // since it was last applied; refit: the row heights are fitted to the new font. True when either
    // font changed.
    bool ApplyGridFonts(bool refit);
    // Columns without a stored width widen to show their titles whole.
    void FitColumnsToTitles();
    // The strip's height: its two rows.
    void FitGuideStripHeight();
    // The controls Tab reaches on the page, in order: the filter and zoom buttons, the grid, the shown
    // details pane's controls, the navigation pane's; those hidden or disabled left out.
    QList<QWidget *> KeyboardStops() const;
    // Whether a command of the grid's set acts on the grid now, rather than on the focused pane control.
    bool IsGridsCommandNow(int id) const;
    // The pane that has the focus; null when the focus is elsewhere (the grid among it).
    CDetailsPaneDlg *GetFocusedPane() const;
    void ShowNavigationButtons();
    // The page's requests (photos, control systems) that a pane posted.
    void OnRequest(int code, int value);
    // The Risk Reduction Measures cell's button drops the measures pane's methods menu under the cell,
    // whether the details row under the grid shows or not.
    void OnCellButton(int row, int col);
    void ShowZoomMenu();
    // The criteria of the current cell's value: they replace the others, or join them.
    void FilterBySelectedItem(bool replace);
    // Changes the criteria and applies them, keeping the current cell on a visible row near it.
    void ChangeFilter(const std::function<void(CGridFilterCriteria &)> &change, int column = -1);
    // The zoom dialog; on OK the grid takes its zoom. False when cancelled.
    bool RunZoomDialog();
    // The Identify Hazards page shows the current row's item.
    void LocateInAnalysis();
    // The navigation buttons' switch: a broadcast, so that every page showing them follows.
    void ToggleNavigationPane();
    // A sort reorders the rows: the filter is applied to their values again.
    void OnRowsSorted();
    void UpdateZoomButton();
    // The safety risk scoring system of the analysis's control-system method, from which the
    // control-system pane names the category or level the control system must reach.
    void UpdateControlSystemRiskModel();
    void OpenControlSystemAssessment(const CHazardInfo &hazard);

    CGridCore m_grid;
    CGridCore m_guide;
    CAssessmentGrid m_core;
    // Sorting, row copy and paste, and the grid's side of the Edit commands.
    CAssessRowOps m_rowOps;
    std::unique_ptr<CAssessGridCommands> m_gridCommands;
    CGridView *m_guideView;
    CGridView *m_gridView;
    CGridKeyboard *m_keyboard;
    CGridContextMenu *m_contextMenu;
    // Opens the rows' hyperlinks through the program's checked opener.
    CShellHyperlinkOpener m_hyperlinks;
    CQuillestraDoc *m_doc = nullptr;
    bool m_rebuildColumns = true;
    // The columns were built at least once.
    bool m_built = false;
    // The rows are filled again at the next refresh, even when the analysis did not change.
    bool m_refill = false;
    // The font settings last applied to the grid and the strip; null before the first.
    QString m_gridFontInUse;
    QString m_guideFontInUse;
    // The analysis's content checksum at the last fill; 0 never filled.
    quint32 m_fillChecksum = 0;
    // The order of the items the rows showed at the last fill.
    size_t m_fillOrderKey = 0;
    // The cell the last fill made current: a spelling check run there starts from the grid's top.
    SGridRange m_fillCurrentCell;
    CGridFilterCriteria m_criteria;
    std::unique_ptr<CGridFilter> m_filter;
    QToolButton *m_filterButton;
    int m_pendingKind = NO_CRITERION;
    QString m_pendingValue;
    CQVInfo *m_itemToLocate = nullptr;
    bool m_detailsVisible;
    // The details area and the navigation pane at its right.
    QWidget *m_detailsRow;
    // Where the details pane of the current column shows.
    QWidget *m_detailsArea;
    CNavigationPane *m_navigation;
    std::unique_ptr<CDetailsPaneHost> m_panes;
    CGdiPlusPreviewDlg *m_riskView = nullptr;
    CSectionBar *m_sectionBar;
    QToolButton *m_zoomButton;
    int m_zoom = 100;
};

// The sheet's maker of its later pages: the assessment page for page 1, the control-system assessment
// for page 2, the stand-in for page 3.
CSheetPage *MakeAssessmentSheetPage(int index, CQuillestraPropertySheet &sheet);
