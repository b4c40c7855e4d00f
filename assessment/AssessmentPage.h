#pragma once

#include <QWidget>

#include "assessment/AssessmentGrid.h"
#include "platform/grid/GridCore.h"

class CGridView;
class CQuillestraDoc;

// The Assess and Reduce Risk page: the guide strip above the assessment grid, one row per hazard of
// the open analysis, edited in place. The details panes, the section bar and the navigation pane
// under the grid come later; their area stays empty until then.
class CAssessmentPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IDD = 131;
    static constexpr int IDC_ASSESSMENT_GRID = 1075;
    static constexpr int IDC_GUIDE_GRID = 1076;

    explicit CAssessmentPage(QWidget *parent = nullptr);
    ~CAssessmentPage() override;

    // A newly loaded analysis (or none): the next refresh builds the columns and fills the rows.
    void ResetView(CQuillestraDoc *doc);
    // Builds the columns when asked or needed and fills the rows when asked or when the analysis
    // changed since the last fill; false when nothing was filled.
    bool RefreshGrid(bool forceBuild, bool forceFill);

    CAssessmentGrid &Core() { return m_core; }
    CGridView &GridView() const { return *m_gridView; }

private:
    CGridCore m_grid;
    CGridCore m_guide;
    CAssessmentGrid m_core;
    CGridView *m_guideView;
    CGridView *m_gridView;
    CQuillestraDoc *m_doc = nullptr;
    bool m_rebuildColumns = true;
    // The analysis's content checksum at the last fill; 0 never filled.
    quint32 m_fillChecksum = 0;
};
