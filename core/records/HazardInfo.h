#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <span>
#include <typeinfo>

#include "base/Prefetch.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMigration.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetInfo.h"
#include "core/records/QVInfo.h"

// One hazard of a task with its cause or failure mode: a row of the assessment grid. It holds the
// category and texts, the risk factor levels before and after risk reduction (level indexes of the
// analysis's risk scoring system), the risk reduction measures, the status with its date or
// frequency, the photos and the copies of the control systems assigned to it. Hazards are the leaves
// of the item tree and are not shown as nodes of the navigation tree.
//
// Its archive form has changed ten times; every older layout loads, down to the first one, in which
// risk reduction was stored as coded method lists.
class CHazardInfo final : public CQVInfo
{
    DECLARE_SERIAL(CHazardInfo)

public:
    static constexpr int CURRENT_SCHEMA = 10;

    // Status codes; any other value means none.
    static constexpr qint32 STATUS_NONE = -1;
    static constexpr qint32 STATUS_COMPLETE = 0;
    static constexpr qint32 STATUS_ONGOING = 1;
    static constexpr qint32 STATUS_IN_PROCESS = 2;
    static constexpr qint32 STATUS_TBD = 3;
    static constexpr qint32 STATUS_ACTION_ITEM = 4;

    // The first layout's coded risk reduction methods: the list of method kinds, then one list of
    // codes per kind 1-10.
    static constexpr int LEGACY_METHOD_LISTS = 11;

    CHazardInfo();
    CHazardInfo(const QString &name, const QString &cause, const QString &category, int state);
    ~CHazardInfo() override;

    void Serialize(CArchive &ar) override;

    // The sort key: category position in the checklist's hazard list times 1000 plus the hazard's
    // position under it; a category or hazard missing there is added as a temporary entry.
    int GetChecklistOrder(bool refresh) override;
    // The outline line, or the detailed block that version compare matches between two analyses.
    void WriteText(CTextOutput &out, bool detailed, int depth) const override;
    // Another hazard of exactly the same category whose name is the same, or either name is "*".
    bool IsEqual(const CQVInfo &other) const override;
    void SetTypeLabel(const QString &text) override { m_category = text; }
    int GetLeafWeight() const override { return 0; }
    int CountLeaves() const override { return 1; }
    int GetLevel() const override { return 2; }
    QString GetTypeLabel() const override { return m_category; }
    QString GetTypeName() const override;
    // Image and selected image of the tree-item interface; hazards are not nodes of the navigation
    // tree, but lists that show items take their images from it.
    int GetTreeImage() const { return 3; }
    int GetSelectedTreeImage() const { return 0; }

    // The status name ("Complete"... "Action Item"), empty for none; returns the status.
    int GetStatusText(QString &text) const;
    // The status date when the status is Complete, TBD or Action Item, else 0.
    int GetStatusDate() const;
    // GetStatusDate as a short date of the user's locale (empty for 0); returns GetStatusDate.
    int FormatStatusDate(QString &text) const;
    // The frequency name of an On-going hazard (empty otherwise); returns its frequency, else -1.
    int GetFrequencyText(QString &text) const;

    // Whole days of an OLE date (days since 30 December 1899), and back; 0 stands for "no date".
    static QDate DateFromDays(int days);
    static int DaysFromDate(QDate date);

    QString m_cause;
    QString m_category;
    QString m_comments;
    QString m_reference;
    QString m_hyperlink;
    QString m_personResponsible;
    QString m_measures;
    // The first layout's "eliminate by design" text, kept unchanged in every layout.
    QString m_legacyElimination;
    // The assigned group's name; empty for a single control system.
    QString m_assignedGroupName;
    // Copies of the control systems assigned to the hazard (one, or every member of a group); each
    // copy keeps the id of the record it copies.
    CCSAList m_controlSystems;
    CPhotoSetInfo m_photos;
    // The first layout's two risk values (0-3), kept unchanged in every layout.
    qint32 m_legacyRisk1 = -1;
    qint32 m_legacyRisk2 = -1;
    qint32 m_status = STATUS_NONE;
    // Whole days of an OLE date; 0 none. Older layouts stored it as a short-date text.
    qint32 m_statusDate = 0;
    // For status On-going: 0 Daily, 1 Weekly, 2 Monthly, 3 Quarterly, 4 Annually.
    qint32 m_frequency = 0;
    // Level indexes of the risk factors 1-3 before and after reduction (-1 none). The final levels
    // follow the factor order of the system's phase 2.
    std::array<qint32, 3> m_initialLevels{-1, -1, -1};
    std::array<qint32, 3> m_finalLevels{-1, -1, -1};
    // 1 while the final level of a factor still follows its initial level; 0 once set on its own.
    std::array<qint32, 3> m_finalFollowsInitial{1, 1, 1};
    // The control system linked by the conversion of single-record analyses (schema-7 files).
    qint32 m_convertedCSAId = 0;
    // The assigned control system or group: 0 none, 99999 "Not Applicable", group ids above 1000.
    qint32 m_assignedCSAId = 0;

private:
    void LoadFirstLayout(CArchive &ar);
    void WriteDetailedText(CTextOutput &out) const;

    // Kept beside the public numbers: records of a large analysis then carry no padding.
    int m_checklistOrder = -1;
};

// "Complete", "On-going", "In-process", "TBD", "Action Item" for 0-4, else empty.
void GetStatusName(int status, QString &text);
// "Daily", "Weekly", "Monthly", "Quarterly", "Annually" for 0-4, else empty.
void GetFrequencyName(int frequency, QString &text);
// The text of a coded risk reduction method of the first layout: kinds 1 (guard), 2 (warn), 3 (train)
// and 4 (personal protective equipment); "Unknown" for another code of those kinds, empty otherwise.
void GetLegacyMethodText(int kind, int code, QString &text);

// The first bytes of record, asked for ahead of a walk reaching it; a null record asks for nothing.
inline void PrefetchRecord(const void *record, size_t bytes)
{
    constexpr size_t cacheLine = 64;
    const char *start = static_cast<const char *>(record);
    for (size_t offset = 0; record && offset < bytes; offset += cacheLine)
        PrefetchLine(start + offset);
}

// The whole record of item, asked for before its type is known.
inline void PrefetchHazardRecord(const CQVInfo *item)
{
    PrefetchRecord(item, sizeof(CHazardInfo));
}

// The texts of a hazard whose record has arrived: their characters, and the reference count before
// them that sharing a text changes.
inline void PrefetchHazardTexts(const CHazardInfo &hazard)
{
    for (const QString *text : {&hazard.GetName(),
             &hazard.m_category,
             &hazard.m_cause,
             &hazard.m_personResponsible,
             &hazard.m_measures,
             &hazard.m_comments,
             &hazard.m_reference,
             &hazard.m_hyperlink}) {
        if (text->isEmpty())
            continue;
        const char *data = reinterpret_cast<const char *>(text->constData());
        PrefetchLine(data - 16);
        PrefetchLine(data + 48);
    }
}

// How many hazards ahead of the one being handled a walk over a list of hazards asks for their records,
// and then for their texts, once the records are there.
constexpr size_t PREFETCH_HAZARD_RECORDS = 16;
constexpr size_t PREFETCH_HAZARD_TEXTS = 8;

// Asks for the records and texts of the hazards ahead of hazards[at].
inline void PrefetchHazardsAhead(std::span<CHazardInfo *const> hazards, size_t at)
{
    if (at + PREFETCH_HAZARD_RECORDS < hazards.size())
        PrefetchHazardRecord(hazards[at + PREFETCH_HAZARD_RECORDS]);
    if (at + PREFETCH_HAZARD_TEXTS < hazards.size())
        PrefetchHazardTexts(*hazards[at + PREFETCH_HAZARD_TEXTS]);
}

// item as a hazard, or null. Nothing derives from a hazard, so its exact type is tested: a cast that
// searches the class hierarchy cost a walk over every item of a large analysis several times as much.
inline CHazardInfo *AsHazard(CQVInfo *item)
{
    return item && typeid(*item) == typeid(CHazardInfo) ? static_cast<CHazardInfo *>(item) : nullptr;
}

// Calls visit for every hazard under item (item included), in stored order.
void ForEachHazard(CQVInfo &item, const std::function<void(CHazardInfo &)> &visit);

// The hazards of an analysis as the control-system conversions reach them.
CSAMigrationHazards GetCSAMigrationHazards(CQVInfo &root);
// The embedded photo sets of the hazards of an analysis, as the photo-set operations reach them.
ForEachHazardPhotoSet GetHazardPhotoSets(CQVInfo &root);
