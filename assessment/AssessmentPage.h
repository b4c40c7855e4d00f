#pragma once

#include "assessment/AssessmentGrid.h"
#include "assessment/GridFilterCriteria.h"
#include "platform/grid/GridCore.h"
#include "workspace/AssessmentPageLink.h"
#include "workspace/SheetPage.h"

class CGridKeyboard;
class CGridView;
class CQuillestraDoc;
class QToolButton;

// The Assess and Reduce Risk page, page 1 of the analysis sheet: the guide strip above the assessment
// grid, one row per hazard of the open analysis, edited in place. The details panes, the section bar
// and the navigation pane under the grid come later; their area says so until then. The filter button
// is disabled with a tip saying so, the filter criteria are kept without hiding a row, and there is no
// risk scoring system window yet. The zoom button drops the zoom menu: presets, the zoom dialog and the
// remembered custom zoom.
class CAssessmentPage final : public CSheetPage, public IAssessmentPage
{
    Q_OBJECT

public:
    static constexpr int IDD = 131;
    static constexpr int IDC_ASSESSMENT_GRID = 1075;
    static constexpr int IDC_GUIDE_GRID = 1076;
    static constexpr int IDC_FILTER_MENU = 1918;
    static constexpr int IDC_ZOOM_MENU = 1178;
    static constexpr int IDC_DETAILS_AREA = 1001;
    // The zoom dialog for the grid.
    static constexpr int ID_GRID_ZOOM = 32973;

    explicit CAssessmentPage(CQuillestraPropertySheet &sheet);
    ~CAssessmentPage() override;

    // A newly loaded analysis (or none): the next refresh builds the columns and fills the rows.
    void ResetView(CQuillestraDoc *doc);
    // Builds the columns when asked or needed and fills the rows when asked or when the analysis
    // changed since the last fill; false when nothing was filled.
    bool RefreshGrid(bool forceBuild, bool forceFill);

    CAssessmentGrid &Core() { return m_core; }
    CGridView &GridView() const { return *m_gridView; }
    const CGridFilterCriteria &GetFilterCriteria() const { return m_criteria; }

    // The grid's magnification in percent.
    int GetZoom() const { return m_zoom; }
    void ApplyZoom(int percent);

    // CSheetPage
    void OnDocumentChanged(CQuillestraDoc *document) override;
    bool OnSetActive() override;
    bool OnCommand(int id) override;
    bool UpdateCommand(int id, QAction &action) override;

    // IAssessmentPage
    void SetFilterCriterion(int code, const QString &value) override;
    void SetPendingCriterion(int code, const QString &value) override;
    void SetItemToLocate(CQVInfo *item) override;
    bool IsRiskScoringWindowVisible() const override { return false; }
    bool IsRiskScoringWindowShown() const override { return false; }
    void ShowRiskScoringWindow(int) override { }

private:
    // No criterion waiting for the next activation.
    static constexpr int NO_CRITERION = 0xFFFF;

    void ShowZoomMenu();
    // The zoom dialog; on OK the grid takes its zoom. False when cancelled.
    bool RunZoomDialog();

    CGridCore m_grid;
    CGridCore m_guide;
    CAssessmentGrid m_core;
    CGridView *m_guideView;
    CGridView *m_gridView;
    CGridKeyboard *m_keyboard;
    CQuillestraDoc *m_doc = nullptr;
    bool m_rebuildColumns = true;
    // The analysis's content checksum at the last fill; 0 never filled.
    quint32 m_fillChecksum = 0;
    // The order of the items the rows showed at the last fill.
    size_t m_fillOrderKey = 0;
    CGridFilterCriteria m_criteria;
    int m_pendingKind = NO_CRITERION;
    QString m_pendingValue;
    CQVInfo *m_itemToLocate = nullptr;
    QToolButton *m_zoomButton;
    int m_zoom = 100;
};

// The sheet's maker of its later pages: the assessment page for page 1, the stand-ins for the others.
CSheetPage *MakeAssessmentSheetPage(int index, CQuillestraPropertySheet &sheet);
