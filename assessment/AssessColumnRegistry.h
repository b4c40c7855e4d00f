#pragma once

#include <QHash>
#include <QString>

#include <vector>

class CRiskModelBase;

// Column ids of the assessment grid: the identity of a column for every caller (filter, sort, copy,
// stored widths), whatever its position. Ids 20-24 and 31-33 are not used.
namespace AssessColumn {
constexpr int SUB_PROCESS = 1;
constexpr int USER = 2;
constexpr int TASK = 3;
constexpr int ALT_METHOD = 4;
constexpr int HAZARD = 5;
constexpr int CAUSE = 6;
constexpr int MEASURES = 7;
constexpr int STATUS = 8;
constexpr int DATE = 9;
constexpr int INITIAL_FACTOR_1 = 10; // 11, 12 the second and third initial factors
constexpr int INITIAL_RISK_LEVEL = 13;
constexpr int INITIAL_RISK_VALUE = 14;
constexpr int FINAL_FACTOR_1 = 15; // 16, 17 the second and third final factors
constexpr int FINAL_RISK_LEVEL = 18;
constexpr int FINAL_RISK_VALUE = 19;
constexpr int PERSON = 25;
constexpr int ITEM_ID = 26;
constexpr int COMMENTS = 27;
constexpr int REFERENCE = 28;
constexpr int HYPERLINK = 29;
constexpr int CATEGORY = 30;
constexpr int CONTROL_SYSTEM = 34;
constexpr int PHOTOS = 35;
} // namespace AssessColumn

// Field codes: the assessment fields of a hazard, as every edit names them.
namespace AssessField {
constexpr int MEASURES = 7;
constexpr int STATUS = 8;
constexpr int STATUS_DATE = 9;
constexpr int FREQUENCY = 10;
constexpr int CAUSE = 11;
constexpr int INITIAL_FACTOR_1 = 12; // 13, 14 the second and third initial factors
constexpr int INITIAL_FACTORS = 15; // all three initial levels at once
constexpr int INITIAL_RISK_LEVEL = 16;
constexpr int INITIAL_RISK_VALUE = 17;
constexpr int FINAL_FACTOR_1 = 18; // 19, 20
constexpr int FINAL_FACTORS = 21;
constexpr int FINAL_RISK_LEVEL = 22;
constexpr int FINAL_RISK_VALUE = 23;
constexpr int PERSON = 29;
constexpr int COMMENTS = 30;
constexpr int REFERENCE = 31;
constexpr int HYPERLINK = 32;
constexpr int CONTROL_SYSTEM = 36;
constexpr int PHOTO_SET = 37;
} // namespace AssessField

// How the page reads and writes a column's value.
namespace AssessEditKind {
constexpr int NONE = 0;
constexpr int TEXT = 1;
constexpr int LIST = 2;
constexpr int DATE = 3;
} // namespace AssessEditKind

// One column of the assessment grid for the open analysis.
struct AssessColumnDef
{
    QString title;
    int maxLength = 0; // 0: no limit
    int factorIndex = -1; // -1 none, 0 the risk level, 1-3 a factor
    int factorSet = 0; // 0 none, 1 initial risk, 2 final risk
    int columnId = 0;
    int fieldCode = 0; // 0: never edited
    int paneGroup = 0;
    int editKind = AssessEditKind::NONE;
    int readOnly = 0;
    int guide = 0; // also shown in the guide strip above the grid
    int filterable = 0;
};

// The columns of the assessment grid: a fixed table in display order, less the columns that the
// analysis kind or its risk scoring system does not support, with the risk columns titled by the
// system. Lookups by an id of a column that is not included answer 0, false or an empty title.
class CAssessColumnRegistry
{
public:
    // Walks the table for an analysis kind (3 process, otherwise product) and a risk scoring system
    // (none: no factor columns and no risk values).
    void Rebuild(int analysisKind, const CRiskModelBase *model);

    int GetColumnCount() const { return int(m_defs.size()); }
    // The id at a 1-based position; 0 outside 1..count.
    int GetColumnIdAt(int position) const;
    int GetGuideColumnCount() const { return m_guideCount; }
    // The definition of an included column; null for another id.
    const AssessColumnDef *Find(int columnId) const;

    bool GetTitle(int columnId, QString &title) const;
    int GetMaxLength(int columnId) const;
    int GetFactorSet(int columnId) const;
    int GetFactorIndex(int columnId) const;
    int GetFieldCode(int columnId) const;
    int GetPaneGroup(int columnId) const;
    int GetEditKind(int columnId) const;
    bool IsReadOnly(int columnId) const;
    bool IsGuideColumn(int columnId) const;
    bool IsFilterable(int columnId) const;
    // The id of the included column edited under a field code; 0 when none is.
    int GetColumnIdOfField(int fieldCode) const;
    // The phase whose risk a column scores: 1 before reduction (initial factors, risk level and
    // value), 2 after it (final), 0 for every other column. The factor and risk-level titles are the
    // same in both phases, so the grid shows each phase's title over its columns.
    static int GetPhase(int columnId);
    // The title over a phase's columns ("Initial Assessment", "Final Assessment"); empty for 0.
    static QString GetPhaseTitle(int phase);

private:
    std::vector<AssessColumnDef> m_defs;
    QHash<int, int> m_indexOfId;
    QHash<int, int> m_indexOfField;
    int m_guideCount = 0;
};

// The process-wide registry, built on first use.
CAssessColumnRegistry &GetAssessColumnRegistry();
