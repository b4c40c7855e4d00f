#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>

class CAssessmentGrid;
class CHazardInfo;

// The details pane under the grid, as a cell edit reaches it: the page shows at most one pane (by its
// pane group) and tells it of changes made in the grid. The stand-in shows no pane and hears nothing,
// which is what the grid needs until the panes exist.
class IAssessDetailsPanes
{
public:
    virtual ~IAssessDetailsPanes() = default;

    // The pane group shown (1-9, 12); 0 when no pane is shown.
    virtual int GetShownPaneGroup() const { return 0; }
    // The current cell moved: the pane of the new column's group shows the new row.
    virtual void OnCurrentCellMoved(int /*row*/, int /*col*/) { }
    // A text field changed: measures (field 7) or cause (field 11).
    virtual void ShowText(int /*fieldCode*/, const QString & /*text*/) { }
    // A field the pane shows changed: it reads the hazard again (person, comments, reference, hyperlink).
    virtual void Reload(const CHazardInfo & /*hazard*/) { }
    // The status pane shows the status (when withStatus) and the status date.
    virtual void ShowStatus(bool /*withStatus*/, int /*status*/, int /*date*/) { }
    // A risk factor pane shows the three levels of its phase.
    virtual void SetLevels(const std::array<qint32, 3> & /*levels*/) { }
    // A safeguard pane shows the risk level of its phase.
    virtual void SetLevel(int /*level*/) { }
    // The control-system pane shows name, description, person and the risk level reached.
    virtual void SetControlSystemTexts(const std::array<QString, 4> & /*texts*/) { }
    // The hazard form shows the caption of the hazard's photo set.
    virtual void ShowPhotoSetCaption(const QString & /*caption*/) { }
};

// What a details pane asks of the page that shows it. Panes never write a hazard themselves: every
// edit goes through SetCellValue, which updates the hazard, the grid and the shown pane together.
class IDetailsPaneOwner
{
public:
    virtual ~IDetailsPaneOwner() = default;

    // A value edited in a pane (source AssessSource::PANE): row -1 is the current row, col -1 the
    // field's column.
    virtual bool SetCellValue(int source, int fieldCode, const QVariant &value, int col = -1, int row = -1) = 0;
    // A request the page runs once the pane's handler has returned (photos, control systems); value
    // nonzero also repaints the Identify Hazards page.
    virtual void PostRequest(int code, int value) = 0;
    // Moves the grid's current cell: 0 up, 1 down, 2 left, 3 right.
    virtual void MoveCurrentCell(int direction) = 0;
    // Shows the risk scoring system view.
    virtual void ShowRiskScoringWindow(int how) = 0;
    // The grid without windows: its risk scoring system, read-only risk levels and cells.
    virtual CAssessmentGrid &GetAssessmentGrid() = 0;
};
