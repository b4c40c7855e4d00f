#pragma once

#include <QString>
#include <QtGlobal>

class CHazardInfo;
class CRiskModelBase;

// Criterion kinds: one bit per filterable column.
namespace GridFilterKind {
constexpr quint32 SUB_PROCESS = 1;
constexpr quint32 USER = 2;
constexpr quint32 TASK = 4;
constexpr quint32 HAZARD = 8; // with the hazard's category
constexpr quint32 INITIAL_LEVEL = 32;
constexpr quint32 FINAL_LEVEL = 64;
constexpr quint32 STATUS = 128;
constexpr quint32 CATEGORY = 256;
constexpr quint32 PERSON = 512;
constexpr quint32 CONTROL_SYSTEM = 1024;
constexpr quint32 PHOTO_SET = 2048;
constexpr quint32 ALT_METHOD = 4096;
constexpr quint32 ALL = 0xFFFF;
// The kind of a column id; 0 for a column no criterion is about.
quint32 OfColumn(int columnId);
} // namespace GridFilterKind

// The id a hazard's control-system criterion compares: its group, else its first control system, else 0.
int AssignedControlSystemId(const CHazardInfo &hazard);

// The texts of a row's leading columns as the filter compares them.
struct SGridFilterRowTexts
{
    QString subProcess;
    QString user;
    QString task;
    QString altMethod;
};

// Values chosen per kind of row property. The page keeps one set as the grid's filter and one as the
// identity of the current row, by which a refill finds that row again. A text kind counts only while
// its bit is set; an empty text stands for "Unspecified" and an integer 0 for "none". Texts compare
// exactly, so "Unspecified" matches an empty cell but not the text a grid shows for a missing item.
class CGridFilterCriteria
{
public:
    // Clears the kinds in mask; their values stay stored. Clearing every kind forgets the values too.
    void Clear(quint32 mask = GridFilterKind::ALL);
    // Whether any kind is set (only the low 16 bits are kinds).
    bool HasAny() const { return (m_flags & 0xFFFF) != 0; }
    bool Has(quint32 kind) const { return (m_flags & kind) != 0; }
    quint32 GetFlags() const { return m_flags; }

    // Sets a text kind and its bit; the hazard kind also takes the category.
    void SetText(quint32 kind, const QString &text);
    void SetHazard(const QString &category, const QString &hazard);
    // The text of a text kind; empty for another kind.
    QString GetText(quint32 kind) const;
    // Sets an integer kind (levels, status, control system, photo set) and its bit.
    void SetValue(quint32 kind, int value);
    // The value of an integer kind; 0 for another kind.
    int GetValue(quint32 kind) const;
    static bool IsTextKind(quint32 kind) { return CGridFilterCriteria().TextField(kind) != nullptr; }
    bool IsColumnFiltered(int columnId) const { return Has(GridFilterKind::OfColumn(columnId)); }

    // A row text kind (sub-process, user, task, alternative method) against the row's cell text.
    bool MatchText(const QString &text, quint32 kind) const;
    // A hazard kind against the row's hazard (null for a row without one).
    bool MatchHazard(const CHazardInfo *hazard, quint32 kind, const CRiskModelBase *model) const;
    // Every set kind, cheap ones first.
    bool Matches(const SGridFilterRowTexts &texts, const CHazardInfo *hazard, const CRiskModelBase *model) const;

private:
    // The field of a text kind; null for another kind.
    QString *TextField(quint32 kind);
    int *ValueField(quint32 kind);

    quint32 m_flags = 0;
    QString m_subProcessText;
    QString m_userText;
    QString m_taskText;
    QString m_categoryText;
    QString m_hazardText;
    QString m_personText;
    QString m_altMethodText;
    int m_initialLevel = 0;
    int m_finalLevel = 0;
    int m_status = 0;
    int m_controlSystemId = 0;
    int m_photoSetId = 0;
};
