#include "mobile/MobileProjectExchange.h"

#include <QFile>

#include <limits>

#include "core/records/HazardInfo.h"
#include "mobile/MobileXml.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "None", then the level names of a factor of system (0: its risk levels), highest level first.
QStringList LevelList(const CRiskModel *system, int factor)
{
    QStringList list{u"None"_s};
    if (!system)
        return list;
    constexpr int PHASE_BEFORE = 1;
    constexpr int LEVEL_COUNT = 10;
    constexpr int LEVEL_NAME = 8;
    for (int index = system->GetInfo(LEVEL_COUNT, PHASE_BEFORE, factor, 0, nullptr) - 1; index >= 0; --index) {
        QString name;
        system->GetInfo(LEVEL_NAME, PHASE_BEFORE, factor, index, &name);
        list << name;
    }
    return list;
}

} // namespace

CMobileProjectExchange::CMobileProjectExchange()
    : m_statuses{u"None"_s, u"Complete"_s, u"On-going"_s, u"In-process"_s, u"TBD"_s, u"Action Item"_s}
    , m_frequencies{u"None"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Quarterly"_s, u"Annually"_s}
    , m_riskOnlyLevels(LevelList(GetRiskOnlyModel(0), 0))
    , m_tr3Factor1(LevelList(GetRiskOnlyModel(1), 1))
    , m_tr3Factor2(LevelList(GetRiskOnlyModel(1), 2))
{
}

CMobileProjectExchange &GetMobileProjectExchange()
{
    static CMobileProjectExchange exchange;
    return exchange;
}

int CMobileProjectExchange::CheckProjectFile(const QString &xmlPath) const
{
    return CheckProject(ReadMobileXmlFile(xmlPath).get());
}

int CMobileProjectExchange::CheckProject(const SXmlElement *root) const
{
    if (!root || root->name != u"quillestra"_s)
        return NOT_PROJECT;
    const QString schemaText = root->Attribute(u"schema"_s).value_or(QString());
    const int schema = schemaText.isEmpty() ? 1 : LeadingNumber(schemaText);
    if (LeadingNumber(root->Attribute(u"baseschema"_s).value_or(QString())) > 1)
        return BASE_SCHEMA_TOO_NEW;
    if (!CXmlCursor(*root).Next(u"AnalysisInfo"_s))
        return NOT_PROJECT;
    return schema < 2 ? VALID : NEWER_SCHEMA;
}

int LeadingNumber(const QString &text)
{
    qsizetype k = 0;
    while (k < text.size() && text[k].isSpace())
        ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == u'-' || text[k] == u'+'))
        negative = text[k++] == u'-';
    qint64 value = 0;
    for (; k < text.size() && text[k] >= u'0' && text[k] <= u'9'; ++k)
        value = std::min<qint64>(value * 10 + (text[k].unicode() - u'0'), std::numeric_limits<int>::max());
    return int(negative ? -value : value);
}

int ReadListValue(const std::optional<QString> &text, const QStringList &list, bool reversed)
{
    if (!text)
        return -1;
    const int value = LeadingNumber(*text);
    if (*text == u"0"_s || value == -1)
        return -1;
    const int size = int(list.size());
    const int position = value >= 1 && value <= size - 1 ? value : int(list.indexOf(*text));
    if (position <= 0)
        return -1;
    return reversed ? size - 1 - position : position - 1;
}

bool IsPhotoSetUsedByHazard(const CQVInfo &root, qint32 setId)
{
    if (const auto *hazard = dynamic_cast<const CHazardInfo *>(&root); hazard && hazard->m_photos.GetId() == setId)
        return true;
    const CQVChildArray &children = root.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        if (const CQVInfo *child = children.GetAt(k); child && IsPhotoSetUsedByHazard(*child, setId))
            return true;
    }
    return false;
}
