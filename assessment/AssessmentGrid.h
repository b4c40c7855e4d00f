#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "assessment/AssessChoiceLists.h"
#include "assessment/AssessGridSettings.h"
#include "assessment/AssessRowRecord.h"
#include "assessment/GridFilterCriteria.h"
#include "platform/grid/GridColumnMap.h"
#include "platform/grid/GridListener.h"
#include "platform/grid/GridTypes.h"

class CAnalysisInfo;
class CAssessColumnRegistry;
class CGridCore;
class CHazardInfo;
class CQVInfo;
class CRiskModelBase;
class IAssessDetailsPanes;
class IAssessItemOrder;
class IHyperlinkOpener;

// Cell control ids of the assessment grid.
namespace AssessControl {
constexpr int DROP_DOWN_LIST = 170;
constexpr int EDIT = 195;
constexpr int HYPERLINK_EDIT = 447;
constexpr int HOT_SPOT_EDIT = 448;
constexpr int CONTROL_SYSTEM_LIST = 450;
constexpr int PHOTO_LIST = 1012;
constexpr int DATE = 973;
} // namespace AssessControl

// Where a change of an assessment value comes from.
namespace AssessSource {
constexpr int GRID = 0;
constexpr int PANE = 1;
constexpr int AUTO_FILL = 2;
} // namespace AssessSource

// The assessment grid of the Assess and Reduce Risk page without any window: it builds the columns
// over the grid kit's core, fills one row per hazard (or per item without children) of the open
// analysis, writes every change of an assessment value into the hazard and the cells it affects, and
// keeps the control-system and photo-set choice lists. It listens to its grid core, so edits, pastes,
// undo and redo made there reach the hazards; the page forwards the grid events it also handles.
class CAssessmentGrid : public IGridListener
{
public:
    struct SCell
    {
        int row = 0;
        int col = 0;
        bool operator==(const SCell &) const = default;
    };

    // guide: the two-row strip above the grid that repeats the leading columns (may be null).
    CAssessmentGrid(CGridCore &grid, CGridCore *guide, CAssessColumnRegistry &registry);
    ~CAssessmentGrid() override;
    CAssessmentGrid(const CAssessmentGrid &) = delete;
    CAssessmentGrid &operator=(const CAssessmentGrid &) = delete;

    // What the grid shows and computes with; none of these is owned. An analysis without a risk
    // scoring system gets no factor columns.
    void SetAnalysis(CAnalysisInfo *analysis, const CRiskModelBase *model);
    const CRiskModelBase *GetRiskModel() const { return m_model; }
    // The safety risk scoring system of the analysis's control-system method (risk texts of the
    // control-system pane).
    void SetControlSystemRiskModel(const CRiskModelBase *model) { m_csaModel = model; }
    void SetSettings(const SAssessGridSettings &settings) { m_settings = settings; }
    const SAssessGridSettings &GetSettings() const { return m_settings; }
    // The order of the items; the numbered order until one is given.
    void SetItemOrder(const IAssessItemOrder *order);
    // The details panes; the stand-in until some are given.
    void SetDetailsPanes(IAssessDetailsPanes *panes);
    // The opener of the rows' hyperlinks; the stand-in (opens nothing) until one is given.
    void SetHyperlinkOpener(IHyperlinkOpener *opener);
    // Today, as the status date of a completed hazard takes it.
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }
    // Who hears of a click on a cell's button (the Risk Reduction Measures cell's methods menu).
    void SetCellButtonHandler(std::function<void(int row, int col)> handler) { m_cellButton = std::move(handler); }
    // Who sorts on a double click on a header (true when it did).
    void SetHeaderSortHandler(std::function<bool(int row, int col)> handler) { m_headerSort = std::move(handler); }
    // Who opens the link of a row whose Hyperlink cell was clicked, once the click has ended; without
    // one the opener is asked at once.
    void SetHyperlinkClickHandler(std::function<void(int row)> handler) { m_hyperlinkClick = std::move(handler); }
    // Who hears of a right click on a cell (the grid's context menu); x and y in the view's viewport.
    void SetRightClickHandler(std::function<void(int row, int col, int x, int y)> handler)
    {
        m_rightClick = std::move(handler);
    }
    // Choosing an action entry of a list (index among the actions) runs the handler instead of
    // changing the cell.
    void SetActionHandler(std::function<void(int columnId, int action)> handler) { m_action = std::move(handler); }

    // Columns: the registry for the analysis kind, titles, cell controls, colours, widths, the guide
    // strip, visibility and the two choice lists. Empties the grid.
    void BuildColumns();
    // Hides the final-risk columns and the Item Id column as the settings say.
    void ApplyColumnVisibility();
    // Widens every column whose width the user did not store to the width its title needs (as the
    // view measures it: grid column to width), and a guide column's twin in the strip likewise, so
    // that no title opens shortened.
    void FitColumnsToTitles(
        const std::function<int(int col)> &titleWidth, const std::function<int(int col)> &guideTitleWidth);
    // The title over the columns of a phase's risk that col belongs to; empty for other columns.
    QString GetColumnGroupTitle(int col) const;
    // Rows: writes every row and makes the former current row (by its identity) current again, or
    // the first hazard row in the initial Severity column; returns that cell (none without rows).
    std::optional<SCell> FillRows();
    // No rows and no analysis, and the guide strip its titles alone: the rows of an analysis that
    // goes must neither point at its freed records nor keep its texts, which the grid shares with
    // them, held for the rest of the session. BuildColumns makes the strip whole again.
    void ClearRows();
    // Remembers the current row's texts and column, so that the next fill finds the row again.
    void CaptureCurrentRowIdentity();
    const CGridFilterCriteria &GetCurrentRowIdentity() const { return m_identity; }
    void ClearCurrentRowIdentity();

    // Writes a change of an assessment value into the row's hazard and the cells it affects. value:
    // a text, a choice or level index, a status, a day number, or (fields 15 and 21) a list of three
    // level indexes. row -1: the current row; col -1: the field's column (else the current column).
    // False for a row without a hazard, an echo of the page's own writes, or source -1.
    bool SetCellValue(
        int source, int fieldCode, const QVariant &value, int col = -1, int row = -1, bool readFromCell = false);

    // Cell access by column id (nothing for a column that is not in the grid).
    AssessRowRecord *GetRowRecord(int row) const;
    // The cell's value as a number: -1 for an empty cell or a text that is no such number.
    int GetCellNumber(int row, int columnId) const;
    QString GetCellText(int row, int columnId) const;
    // Stored without an undo step and without reporting a change. A negative number empties the cell
    // (it then matches no choice).
    void SetCellText(int row, int columnId, const QString &text);
    void SetCellNumber(int row, int columnId, int number);
    // An editable date cell in the normal colour, or read-only static text in the disabled colour.
    void SetDateCellEditable(int row, int columnId, bool editable);
    bool IsActivePaneGroup(int group) const;

    // The choice lists of the Control System and Photos columns; with rewriteCells every hazard row
    // shows its assignment again (at its new position).
    void RefreshControlSystemChoices(bool rewriteCells);
    void RefreshPhotoSetChoices(bool rewriteCells);
    const CAssessChoiceLists &GetChoiceLists() const { return m_choices; }

    // The four texts of the control-system pane for a hazard.
    std::array<QString, 4> ControlSystemPaneTexts(const CHazardInfo &hazard) const;
    // The first row of an item's block: its Item Id is the item's number, or starts with it followed
    // by "-" (so "1-1" never finds "1-10-2"); 0 when no row has it.
    int FindRowOfItem(const CQVInfo &item) const;
    // Makes the first row of an item's block current (its first cell that may be current, the item id
    // column being hidden when items are not numbered) and selects the whole row.
    bool LocateItem(const CQVInfo &item);
    // Hands the row's Hyperlink text to the opener; false when there is none or nothing opened.
    bool OpenRowHyperlink(int row);

    // The guide strip's second row: one text (columnId != 0), or the whole row copied from the grid.
    void UpdateGuideRow(int row, int columnId, const QString &text);

    int FindColumn(int columnId) const
    {
        return columnId >= 0 && columnId < int(m_positionOfId.size()) ? m_positionOfId[size_t(columnId)]
                                                                      : m_columns.FindColumnById(columnId);
    }
    int GetColumnIdAt(int col) const { return m_columns.GetColumnIdAt(col); }
    bool IsRiskLevelReadOnly(int phase) const { return phase == 1 ? m_initialReadOnly : m_finalReadOnly; }
    SCell GetCurrentCell() const { return {m_currentRow, m_currentCol}; }

    // IGridListener
    void OnCurrentCellMoved(int row, int col) override;
    void OnCellChanged(const QVariant &value, int col, int row, bool readFromCell) override;
    // Undo and redo give a hazard back whether its final factors follow its initial ones.
    void OnRowStateRestored(int row, int key, const QVariant &value) override;
    void OnColumnsMoved(int fromCol, int toCol, int destCol) override;
    int OnComposeStyle(int row, int col, SGridStyle &style) override;
    void OnInputRefused(int row, int col, GridInputRefusal reason, int limit, const QString &characters) override;
    void OnCellButton(int row, int col) override
    {
        if (m_cellButton)
            m_cellButton(row, col);
    }
    // The Item Id column sorts by the rows' fill order, whatever the number of rows.
    void GetSortKey(int row, int col, QString &key) override;
    bool OnRowsRemoved(int fromRow, int toRow) override;
    bool OnHeaderSort(int row, int col, unsigned /*keyFlags*/, int /*x*/, int /*y*/) override
    {
        return m_headerSort && m_headerSort(row, col);
    }
    // A Hyperlink cell holding a link shows the hand cursor, and a click opens the link instead of
    // editing it; with Alt held it is an ordinary cell, so that the link can be edited with the mouse.
    bool OnMouseOverCell(int row, int col, unsigned keyFlags, int x, int y) override;
    bool OnClickCell(int row, int col, unsigned keyFlags, int x, int y) override;
    // The guide strip's leading columns keep the grid's widths at 100%.
    int OnColWidthChanged(int col, int width) override;
    void OnRightClick(int row, int col, int x, int y) override
    {
        if (m_rightClick)
            m_rightClick(row, col, x, y);
    }

private:
    struct SFillState;
    struct SFillTexts;
    // The texts of a phase's risk cells for a set of factor levels: the value and the level (a name
    // or a displayed position), empty while the risk is incomplete.
    struct SRiskTexts
    {
        QString value;
        QString level;
        GridValueType levelType = GridValueType::Text;
    };

    void BuildColumn(int position, int columnId);
    // Reads the column ids of the grid's header cells again.
    void RebuildColumnMap();
    void RegisterCellControls();
    void PairFactorColumns();
    // Sets a list column's choices and, with rewriteCells, every hazard row's position in them;
    // true when the cells were rewritten.
    bool RefreshChoiceColumn(int columnId,
        const QString &choices,
        bool rewriteCells,
        const std::function<int(const CHazardInfo &)> &positionOf);
    void FillHazardRow(int row, const CHazardInfo &hazard, const SFillState &block, SFillTexts &texts);
    void FillIncompleteRow(int row, const SFillState &block);
    void WritePhaseRisk(int row, int phase, const CHazardInfo &hazard);
    SRiskTexts RiskTexts(int phase, const std::array<qint32, 3> &levels) const;
    // A factor cell's text: the level's displayed position, empty for no level.
    QString FactorText(int phase, int factor, qint32 level) const;
    // The text of a small number is made once and shared by every cell that shows it.
    static QString NumberText(int number);
    int IdentityMatch(const SFillState &state, const QString &hazardName, bool subProcessLevel) const;
    // The mouse at (row, col) with keyFlags is on a link that a click opens.
    bool IsOnHyperlink(int row, int col, unsigned keyFlags) const;

    void SetStatus(int source, int row, CHazardInfo &hazard, int status);
    void SetFactorLevels(int source, int fieldCode, int row, CHazardInfo &hazard, const QVariant &value);
    void SetRiskLevel(int source, int phase, int row, CHazardInfo &hazard, int level);
    void WriteFactorCells(int phase, int row, const CHazardInfo &hazard, int onlyFactor);
    void AutoFill(int row, CHazardInfo &hazard, const std::array<bool, 3> &changed);
    // The hazard's auto-fill link flags, recorded in the grid's undo step with the cells.
    void SetFollowFlags(int row, CHazardInfo &hazard, const std::array<qint32, 3> &follows);
    void AssignControlSystem(CHazardInfo &hazard, int choiceIndex);
    void AssignPhotoSet(CHazardInfo &hazard, int choiceIndex);
    // A text written by a pane or a cascade: the cell shows it and its row fits it.
    void WriteText(int source, int row, int columnId, const QString &text);
    void RewriteDateCell(int source, int row, const CHazardInfo &hazard);
    // An editable date cell in the normal colour, or read-only static text in the disabled colour.
    SGridStyle DateCellStyle(bool editable) const;
    bool IsCurrentRow(int row) const { return row == m_currentRow; }
    int ColumnOfField(int fieldCode) const;
    // A colour as the settings and risk scoring systems keep it (0x00BBGGRR), as the grid takes it.
    GridColor ToGridColor(quint32 colorRef) const;
    const std::array<qint32, 3> &Levels(const CHazardInfo &hazard, int phase) const;
    std::array<qint32, 3> &Levels(CHazardInfo &hazard, int phase) const;

    // Digits of the widest row number.
    static constexpr int kSortKeyDigits = 10;

    CGridCore &m_grid;
    CGridCore *m_guide;
    CAssessColumnRegistry &m_registry;
    CGridColumnMap m_columns;
    // The position of each column id (0 when absent): asked for several times per row and per edit.
    std::array<int, 36> m_positionOfId{};
    CAssessChoiceLists m_choices;
    SAssessGridSettings m_settings;
    CAnalysisInfo *m_analysis = nullptr;
    const CRiskModelBase *m_model = nullptr;
    const CRiskModelBase *m_csaModel = nullptr;
    const IAssessItemOrder *m_order;
    IAssessDetailsPanes *m_panes;
    IHyperlinkOpener *m_opener;
    std::function<QDate()> m_today;
    std::function<void(int, int)> m_cellButton;
    std::function<bool(int, int)> m_headerSort;
    std::function<void(int, int, int, int)> m_rightClick;
    std::function<void(int)> m_hyperlinkClick;
    std::function<void(int, int)> m_action;

    bool m_initialReadOnly = false;
    bool m_finalReadOnly = false;
    // Per initial factor (stored 1-3): the final display position that follows it, 0 none.
    std::array<int, 3> m_finalOfInitial{0, 0, 0};
    // Per final display position: the initial factor it follows, 0 none.
    std::array<int, 3> m_initialOfFinal{0, 0, 0};

    int m_currentRow = -1;
    int m_currentCol = -1;
    CGridFilterCriteria m_identity;
    int m_rememberedColumnId;
    // One per row, made all at once by a fill: the rows' item data point into it.
    std::vector<AssessRowRecord> m_records;
    bool m_composing = false;
};
