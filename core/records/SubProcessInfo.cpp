#include "core/records/SubProcessInfo.h"

#include "core/records/LeanValues.h"
#include "core/records/ObjectVersions.h"
#include "core/records/Terminology.h"
#include "core/services/ChecklistService.h"
#include "core/settings/SettingsStore.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CSubProcessInfo, CQVInfo, 3 | VERSIONABLE_SCHEMA);

namespace {

constexpr int SETTING_LEAN_ENABLED = 77;
// Documents of the sibling robot product carry this bit in their creator.
constexpr int CREATOR_ROBOT_PRODUCT = 2;

const QString kBagPrefix = u"CSubProcessInfo"_s;
const QString kDetails = u"Details"_s;

} // namespace

CSubProcessInfo::CSubProcessInfo(const QString &name, int state)
    : CQVInfo(name, state)
{
}

void CSubProcessInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CSubProcessInfo), schema);
    if (ar.IsStoring()) {
        CSAInitialRiskRecord::RemoveFromBag(*this, kBagPrefix);
        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
        CQVInfo::Serialize(ar);
        ar.SerializeClass(RUNTIME_CLASS(CSubProcessData));
        m_data.Serialize(ar);
        return;
    }

    if (IsLegacyLoad(ar))
        SetRememberedSchema(schema);
    else
        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
    CQVInfo::Serialize(ar);

    if (GetObjectVersions().GetInt(u"DocumentCreator"_s) & CREATOR_ROBOT_PRODUCT) {
        if (schema >= 1)
            ar.SerializeClass(RUNTIME_CLASS(CRobotData));
        m_robotData.Serialize(ar);
    }
    if (schema <= 1) {
        QString details;
        JoinRobotDataText(details, m_robotData);
        m_data.SetValue(kDetails, details);
    }
    if (schema >= 2) {
        ar.SerializeClass(RUNTIME_CLASS(CSubProcessData));
        m_data.Serialize(ar);
        // Lean data in any sub-process switches the lean view on.
        if (m_data.GetCompletionPercent() != -1 || m_data.GetAnalysisValue(1) != 0 || m_data.GetAnalysisValue(2) != 0)
            CLeanViewLoadScope::ReportLeanData();
    }
    if (schema == 2)
        m_initialRisk.ReadFromBag(*this, kBagPrefix);
}

int CSubProcessInfo::GetChecklistOrder(bool refresh)
{
    if (!refresh && m_checklistOrder != -1)
        return m_checklistOrder;
    IDynamicChecklist &checklist = GetDynamicChecklist();
    const QString &name = GetName();
    int position = checklist.FindSubItem(ChecklistLists::SUB_PROCESSES, QString(), name);
    if (position < 0) {
        SetState(1);
        int first = -1;
        QString firstEntry;
        checklist.NextItemByMask(ChecklistLists::SUB_PROCESSES, first, firstEntry, nullptr, 0, 0, nullptr);
        position = checklist.AddSubItem(ChecklistLists::SUB_PROCESSES, firstEntry, name, true);
        checklist.SetSubItemAttributeAt(
            ChecklistLists::SUB_PROCESSES, firstEntry, position, kDetails, m_data.GetValue(kDetails));
    } else if (IsAddingWithSync()) {
        quint8 temporary = 0;
        checklist.UpdateSubItem(ChecklistLists::SUB_PROCESSES, QString(), name, &temporary, nullptr);
        SetStateLowByte(temporary);
    }
    m_checklistOrder = position;
    return position;
}

bool CSubProcessInfo::GetColumnName(QString &text, int column) const
{
    switch (column) {
    case 1:
        text = u"Type"_s;
        return true;
    case 2:
        text = kDetails;
        return true;
    case 3:
    case 4:
        GetAnalysisUnitsLabel(column - 2, text, false, true);
        return true;
    case 5:
        text = u"Completion %"_s;
        return true;
    default:
        return false;
    }
}

bool CSubProcessInfo::GetColumnText(QString &text, int column) const
{
    switch (column) {
    case 1:
        GetSubProcessTypeName(m_data.GetType(), text);
        return true;
    case 2:
        text.clear();
        GetDynamicChecklist().GetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), GetName(), kDetails, text);
        return true;
    case 3:
    case 4:
        m_data.FormatAnalysisValueFixed(column - 2, text);
        return true;
    case 5:
        m_data.FormatCompletion(text);
        return true;
    default:
        return false;
    }
}

QString CSubProcessInfo::GetTypeName() const
{
    GetTerminology().GetText(CTerminology::KIND_SUB_PROCESS, 1, CTerminology::FORM_SINGULAR, &m_typeName);
    return m_typeName;
}

namespace {

CLeanViewLoadScope *g_leanViewScope = nullptr;

void WriteLeanView(bool on)
{
    CSettingsStore &settings = GetSettingsStore();
    const int value = on ? 1 : 0;
    if (settings.GetNumber(SETTING_LEAN_ENABLED) != value)
        settings.SetValue(SETTING_LEAN_ENABLED, &value, nullptr);
}

} // namespace

CLeanViewLoadScope::CLeanViewLoadScope()
    : m_outer(g_leanViewScope)
{
    g_leanViewScope = this;
}

CLeanViewLoadScope::~CLeanViewLoadScope()
{
    g_leanViewScope = m_outer;
    WriteLeanView(m_leanData);
}

void CLeanViewLoadScope::ReportLeanData()
{
    if (g_leanViewScope)
        g_leanViewScope->m_leanData = true;
    else
        WriteLeanView(true);
}
