#include "core/records/SubProcessData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/records/LeanValues.h"
#include "core/records/ObjectVersions.h"
#include "core/services/LocaleService.h"
#include "core/services/StringTable.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CSubProcessData, CExObject, 1 | VERSIONABLE_SCHEMA);

namespace {

constexpr unsigned IDS_TYPE_OTHER = 815;
constexpr int COMPLETION_PERCENTS[] = {0, 25, 50, 75, 100};

const QString kType = u"Type"_s;
const QString kCompPercent = u"CompPercent"_s;

int NormaliseType(int type)
{
    return type >= 0 && type < SUB_PROCESS_TYPE_COUNT ? type : 0;
}

QString AnalysisDataName(int n)
{
    return n == 1 ? u"AnalysisData1"_s : u"AnalysisData2"_s;
}

} // namespace

void CSubProcessData::SetType(int type)
{
    m_type = NormaliseType(type);
}

void CSubProcessData::SetCompletionPercent(int percent)
{
    const bool listed = percent == -1
        || std::find(std::begin(COMPLETION_PERCENTS), std::end(COMPLETION_PERCENTS), percent)
            != std::end(COMPLETION_PERCENTS);
    m_completionPercent = listed ? percent : 0;
}

QString CSubProcessData::GetValue(const QString &name) const
{
    const QString *value = m_values.Find(name);
    return value ? *value : QString();
}

void CSubProcessData::FormatCompletion(QString &text) const
{
    text = m_completionPercent == -1 ? QString() : u"%1%"_s.arg(m_completionPercent);
}

float CSubProcessData::GetAnalysisValue(int n) const
{
    return float(ParseLeadingNumber(GetValue(AnalysisDataName(n))));
}

void CSubProcessData::SetAnalysisValue(int n, float value)
{
    SetValue(AnalysisDataName(n), QString::number(value, 'f', 2));
}

void CSubProcessData::SetAnalysisText(int n, const QString &text, bool convertTime)
{
    if (text.isEmpty()) {
        SetValue(AnalysisDataName(n), QString());
        return;
    }
    const ILocaleService &locale = GetLocaleService();
    QString plain = text;
    plain.replace(locale.GetDecimalSeparator(), u"."_s);
    if (!IsLeanTimeValue(n) || !convertTime) {
        SetValue(AnalysisDataName(n), plain);
        return;
    }
    // Counted from the right: seconds, minutes, hours; anything before the hours is ignored.
    const QStringList parts = plain.split(locale.GetTimeSeparator());
    double seconds = 0;
    const qsizetype count = parts.size();
    if (count >= 1)
        seconds += std::floor(ParseLeadingNumber(parts[count - 1]) + 0.5);
    if (count >= 2)
        seconds += std::trunc(ParseLeadingNumber(parts[count - 2]) * 60);
    if (count >= 3)
        seconds += std::trunc(ParseLeadingNumber(parts[count - 3]) * 3600);
    SetValue(AnalysisDataName(n), QString::number(seconds, 'f', 0));
}

void CSubProcessData::FormatAnalysisValue(int n, QString &text) const
{
    const QString stored = GetValue(AnalysisDataName(n));
    if (stored.isEmpty()) {
        text.clear();
        return;
    }
    const ILocaleService &locale = GetLocaleService();
    if (IsLeanTimeValue(n))
        text = FormatLeanTime(GetAnalysisValue(n), locale.GetTimeSeparator());
    else
        text = QString(stored).replace(u'.', locale.GetDecimalSeparator());
}

void CSubProcessData::FormatAnalysisValueFixed(int n, QString &text) const
{
    if (GetValue(AnalysisDataName(n)).isEmpty())
        text.clear();
    else
        text = FormatLeanValueFixed(n, GetAnalysisValue(n));
}

void CSubProcessData::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CSubProcessData), schema);
    ar.SerializeClass(RUNTIME_CLASS(CExObject));
    CExObject::Serialize(ar);
    if (ar.IsStoring()) {
        m_values.SetAt(kType, QString::number(m_type));
        m_values.SetAt(kCompPercent, QString::number(m_completionPercent));
        SerializeStringMap(ar, m_values);
        return;
    }
    SerializeStringMap(ar, m_values);
    const QString type = GetValue(kType);
    SetType(type.isEmpty() ? 0 : int(ParseLeadingNumber(type)));
    const QString percent = GetValue(kCompPercent);
    SetCompletionPercent(percent.isEmpty() ? -1 : int(ParseLeadingNumber(percent)));
}

void GetSubProcessTypeName(int type, QString &text)
{
    text = LoadResString(IDS_TYPE_OTHER + unsigned(NormaliseType(type)));
}

int ParseSubProcessType(const QString &text)
{
    return NormaliseType(int(ParseLeadingNumber(text)));
}

int CompletionCodeToPercent(int index)
{
    return index >= 1 && index <= int(std::size(COMPLETION_PERCENTS)) ? COMPLETION_PERCENTS[index - 1] : -1;
}

int PercentToCompletionCode(int percent)
{
    for (int i = 0; i < int(std::size(COMPLETION_PERCENTS)); ++i) {
        if (COMPLETION_PERCENTS[i] == percent)
            return i + 1;
    }
    return 0;
}

void GetCompletionTexts(QStringList &texts)
{
    texts = {QString(), u"0%"_s, u"25%"_s, u"50%"_s, u"75%"_s, u"100%"_s};
}

bool IsValidCompletionCode(int index)
{
    return index >= 0 && index <= 5;
}
