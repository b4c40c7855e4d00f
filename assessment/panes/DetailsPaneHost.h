#pragma once

#include <map>
#include <memory>

#include "assessment/AssessDetailsPanes.h"

class CAssessColumnRegistry;
class CAssessmentGrid;
class CDetailsPaneDlg;
class QStackedLayout;
class QWidget;

// The details-pane area under the assessment grid: it holds one pane per pane group and shows the
// pane of the current column's group, loaded with the current row's hazard, as the current cell
// moves. The same pane serves every row.
//
// A pane is registered with one call, AddPane(std::make_unique<CMyPane>(...)), keyed by its
// GetPaneGroup(); the host owns it from then on. A group without a registered pane shows none.
//
// Changes made in the grid reach the shown pane through IAssessDetailsPanes: the grid has written the
// hazard by then, so the pane loads it again.
class CDetailsPaneHost final : public IAssessDetailsPanes
{
public:
    // area: the widget the panes are placed in, one at a time, at the height of the tallest.
    CDetailsPaneHost(CAssessmentGrid &grid, const CAssessColumnRegistry &registry, QWidget &area);
    ~CDetailsPaneHost() override;
    CDetailsPaneHost(const CDetailsPaneHost &) = delete;
    CDetailsPaneHost &operator=(const CDetailsPaneHost &) = delete;

    // A pane for its group; one replacing an earlier pane of the group takes its place.
    void AddPane(std::unique_ptr<CDetailsPaneDlg> pane);
    CDetailsPaneDlg *GetPane(int group) const;
    // The pane shown now; null when none is.
    CDetailsPaneDlg *GetShownPane() const { return m_shown; }
    // Hides the shown pane and forgets it: after a refill or for another analysis its hazard may be
    // gone, and a pane left showing it would show (and edit) a record that is no more.
    void HideShownPane();

    // IAssessDetailsPanes
    int GetShownPaneGroup() const override;
    void OnCurrentCellMoved(int row, int col) override;
    void ShowText(int fieldCode, const QString &text) override;
    void Reload(const CHazardInfo &hazard) override;
    void ShowStatus(bool withStatus, int status, int date) override;
    void SetLevels(const std::array<qint32, 3> &levels) override;
    void SetLevel(int level) override;
    void ShowPhotoSetCaption(const QString &caption) override;
    void SetControlSystemTexts(const std::array<QString, 4> &texts) override;

private:
    void ReloadShownPane();
    void Show(CDetailsPaneDlg *pane);

    CAssessmentGrid &m_grid;
    const CAssessColumnRegistry &m_registry;
    QWidget &m_area;
    QStackedLayout *m_stack;
    // What the area shows while no pane is shown.
    QWidget *m_empty;
    std::map<int, std::unique_ptr<CDetailsPaneDlg>> m_panes;
    CDetailsPaneDlg *m_shown = nullptr;
};
