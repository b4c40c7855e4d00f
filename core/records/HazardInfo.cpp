#include "core/records/HazardInfo.h"

#include <QStringList>

#include "base/LanguageText.h"
#include "core/services/ChecklistService.h"
#include "core/services/LocaleService.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CHazardInfo, CQVInfo, CHazardInfo::CURRENT_SCHEMA | VERSIONABLE_SCHEMA);

namespace {

// The status names, one per line, in status order.
constexpr unsigned IDS_STATUS_NAMES = 196;

const QString kDescription = u"description"_s;

// Day 0 of OLE dates.
const QDate kOleEpoch(1899, 12, 30);

// How many children ahead a walk over the items asks for their records.
constexpr int kPrefetchChildren = 8;

} // namespace

CHazardInfo::CHazardInfo() = default;

CHazardInfo::CHazardInfo(const QString &name, const QString &cause, const QString &category, int state)
    : CQVInfo(name, state)
    , m_cause(cause)
    , m_category(category)
{
}

CHazardInfo::~CHazardInfo() = default;

QString CHazardInfo::GetTypeName() const
{
    return u"Hazard"_s;
}

int CHazardInfo::GetChecklistOrder(bool refresh)
{
    if (!refresh && m_checklistOrder != -1)
        return m_checklistOrder;
    IDynamicChecklist &checklist = GetDynamicChecklist();
    int categoryPosition = checklist.FindItem(ChecklistLists::HAZARDS, m_category);
    if (categoryPosition < 0)
        categoryPosition = checklist.AddItem(ChecklistLists::HAZARDS, m_category, true);
    const QString &name = GetName();
    int position = checklist.FindSubItem(ChecklistLists::HAZARDS, m_category, name);
    if (position < 0) {
        // Unlike tasks, a hazard keeps its state: the pane that ticked it gave it the entry's flag.
        position = checklist.AddSubItem(ChecklistLists::HAZARDS, m_category, name, true);
        checklist.SetSubItemAttributeAt(ChecklistLists::HAZARDS, m_category, position, kDescription, QString());
    } else if (IsAddingWithSync()) {
        quint8 temporary = 0;
        checklist.UpdateSubItem(ChecklistLists::HAZARDS, m_category, name, &temporary, nullptr);
        SetStateLowByte(temporary);
    }
    m_checklistOrder = position + 1000 * categoryPosition;
    return m_checklistOrder;
}

bool CHazardInfo::IsEqual(const CQVInfo &other) const
{
    // A record is ticked on the entry whose name and category match without regard to case, so deleting
    // that entry must find it the same way.
    if (other.GetTypeName() != GetTypeName() || !SameText(other.GetTypeLabel(), m_category, Qt::CaseInsensitive))
        return false;
    const QString any = u"*"_s;
    return SameText(GetName(), other.GetName(), Qt::CaseInsensitive) || GetName() == any || other.GetName() == any;
}

int CHazardInfo::GetStatusText(QString &text) const
{
    GetStatusName(m_status, text);
    return m_status;
}

int CHazardInfo::GetStatusDate() const
{
    switch (m_status) {
    case STATUS_COMPLETE:
    case STATUS_TBD:
    case STATUS_ACTION_ITEM:
        return m_statusDate;
    default:
        return 0;
    }
}

int CHazardInfo::FormatStatusDate(QString &text) const
{
    const int days = GetStatusDate();
    text.clear();
    if (days != 0)
        text = GetLocaleService().FormatDate(DateFromDays(days), false);
    return days;
}

int CHazardInfo::GetFrequencyText(QString &text) const
{
    text.clear();
    if (m_status != STATUS_ONGOING)
        return -1;
    GetFrequencyName(m_frequency, text);
    return m_frequency;
}

QDate CHazardInfo::DateFromDays(int days)
{
    return kOleEpoch.addDays(days);
}

int CHazardInfo::DaysFromDate(QDate date)
{
    return date.isValid() ? int(kOleEpoch.daysTo(date)) : 0;
}

void GetStatusName(int status, QString &text)
{
    static const QStringList names = LoadResString(IDS_STATUS_NAMES).split(u'\n');
    text = status >= 0 && status <= CHazardInfo::STATUS_ACTION_ITEM ? names.value(status) : QString();
}

void GetFrequencyName(int frequency, QString &text)
{
    static const QString names[] = {u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Quarterly"_s, u"Annually"_s};
    text = frequency >= 0 && frequency < int(std::size(names)) ? names[frequency] : QString();
}

void ForEachHazard(CQVInfo &item, const std::function<void(CHazardInfo &)> &visit)
{
    if (CHazardInfo *hazard = AsHazard(&item))
        visit(*hazard);
    CQVChildArray &children = item.GetChildren();
    const int count = children.GetSize();
    for (int p = 0; p < count; ++p) {
        // Telling a child's type and finding its children reads the start of its record, which lies
        // anywhere on the heap: asked for a few children ahead, it arrives while those before are
        // visited.
        if (p + kPrefetchChildren < count)
            PrefetchRecord(children.GetAtPhysical(p + kPrefetchChildren), sizeof(CQVInfo));
        if (CQVInfo *child = children.GetAtPhysical(p))
            ForEachHazard(*child, visit);
    }
}

CSAMigrationHazards GetCSAMigrationHazards(CQVInfo &root)
{
    CSAMigrationHazards hooks;
    hooks.setMigratedId = [](CQVInfo &item, qint32 controlSystemId) {
        if (auto *hazard = dynamic_cast<CHazardInfo *>(&item))
            hazard->m_convertedCSAId = controlSystemId;
    };
    hooks.forEachHazard = [&root](const std::function<void(qint32 olderId, CCSAList & copies)> &visit) {
        ForEachHazard(root, [&visit](CHazardInfo &hazard) { visit(hazard.m_convertedCSAId, hazard.m_controlSystems); });
    };
    return hooks;
}

ForEachHazardPhotoSet GetHazardPhotoSets(CQVInfo &root)
{
    return [&root](const std::function<void(CPhotoSetInfo & embedded)> &visit) {
        ForEachHazard(root, [&visit](CHazardInfo &hazard) { visit(hazard.m_photos); });
    };
}
