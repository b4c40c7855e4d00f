// The archive form of CHazardInfo: the current layout (schema 10) and every older one.

#include "core/records/HazardInfo.h"

#include <QStringList>

#include <array>
#include <utility>

#include "core/records/ObjectVersions.h"
#include "core/services/LocaleService.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Values added to the record after its layout froze.
const QString kStatusDate = u"CHazardInfoStatusDate"_s;
const QString kHyperlink = u"CHazardInfoHyperlink"_s;
// Values of an earlier edition: read once on load, dropped on store.
const QString kOldComments = u"CHazardInfoOrlexComments"_s;
const QString kOldReference = u"CHazardInfoOrlexReference"_s;
const QString kDroppedValues[] = {
    kOldComments, kOldReference, u"CHazardInfoAutoFill1"_s, u"CHazardInfoAutoFill2"_s, u"CHazardInfoAutoFill3"_s};

// Documents of the sibling product carry this bit in their creator; their schema-0 hazards already
// have factor levels instead of coded methods.
constexpr int CREATOR_SIBLING_PRODUCT = 2;

// The first layout's method kinds 1-4 name their codes after a prefix; kinds 5-10 show only the
// separators of their codes.
QString LegacyMethodPart(quint8 kind, const QByteArray &codes, const QString &elimination)
{
    static const QString prefixes[] = {u"Guard against hazard: "_s,
        u"Warn of hazard: "_s,
        u"Train user: "_s,
        u"Personal Protective Equipment(PPE): "_s};
    if (kind == 0)
        return u"Eliminate by design: "_s + elimination;
    if (kind >= CHazardInfo::LEGACY_METHOD_LISTS)
        return {};
    QString part = kind <= 4 ? prefixes[kind - 1] : QString();
    // A code listed twice adds nothing new either: a list's text stays within its 256 codes' texts,
    // where repeating them let each byte of a damaged file become up to 32 characters.
    std::array<bool, 256> listed{};
    bool first = true;
    QString text;
    for (const char code : codes) {
        if (std::exchange(listed[quint8(code)], true))
            continue;
        GetLegacyMethodText(kind, quint8(code), text);
        if (!std::exchange(first, false))
            part += u", "_s;
        part += text;
    }
    return part;
}

} // namespace

void CHazardInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CHazardInfo), schema);
    if (ar.IsStoring()) {
        SetInt(kStatusDate, m_statusDate);
        SetString(kHyperlink, m_hyperlink);
        for (const QString &name : kDroppedValues)
            RemoveValue(name);
        // Older readers take the status date from these texts.
        QString date, completionDateText, targetDateText;
        FormatStatusDate(date);
        if (m_status == STATUS_COMPLETE)
            completionDateText = date;
        else if (m_status == STATUS_TBD || m_status == STATUS_ACTION_ITEM)
            targetDateText = date;

        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
        CQVInfo::Serialize(ar);
        ar << GetName() << m_cause << m_category << m_legacyRisk1 << m_legacyRisk2 << m_measures << m_legacyElimination
           << m_status << completionDateText;
        for (const qint32 level : m_initialLevels)
            ar << level;
        for (const qint32 level : m_finalLevels)
            ar << level;
        ar << m_frequency << m_personResponsible << m_comments << m_reference;
        for (const qint32 follows : m_finalFollowsInitial)
            ar << follows;
        ar << targetDateText;
        ar.SerializeClass(RUNTIME_CLASS(CPhotoSetInfo));
        m_photos.Serialize(ar);
        m_controlSystems.Serialize(ar);
        ar << m_assignedCSAId << m_assignedGroupName;
        return;
    }

    if (IsLegacyLoad(ar))
        SetRememberedSchema(schema);
    else
        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
    CQVInfo::Serialize(ar);

    // Names, categories and the people responsible come from lists and repeat across the hazards.
    QString name;
    ar.ReadSharedText(name);
    CQVInfo::SetName(name);
    // The status date as short-date texts: newer layouts keep it as a number as well.
    QString completionDateText, targetDateText;
    ar >> m_cause;
    ar.ReadSharedText(m_category);
    ar >> m_legacyRisk1 >> m_legacyRisk2 >> m_measures >> m_legacyElimination >> m_status >> completionDateText;

    const bool sibling = (GetObjectVersions().GetInt(u"DocumentCreator"_s) & CREATOR_SIBLING_PRODUCT) != 0;
    if (schema == 0 && !sibling) {
        LoadFirstLayout(ar);
        return;
    }
    if (schema == 0) {
        // The sibling product wrote the final levels in the order 3, 1, 2.
        for (qint32 &level : m_initialLevels)
            ar >> level;
        ar >> m_finalLevels[2] >> m_finalLevels[0] >> m_finalLevels[1] >> m_frequency;
    }
    if (schema >= 2) {
        for (qint32 &level : m_initialLevels)
            ar >> level;
        for (qint32 &level : m_finalLevels)
            ar >> level;
        ar >> m_frequency;
        ar.ReadSharedText(m_personResponsible);
    }
    if (schema <= 3) {
        m_finalFollowsInitial = {0, 0, 0};
    } else {
        ar >> m_comments >> m_reference;
        for (qint32 &follows : m_finalFollowsInitial)
            ar >> follows;
    }
    if (schema >= 6)
        ar >> targetDateText;
    if (schema == 7)
        ar >> m_convertedCSAId;
    if (schema == 8 || schema == 9) {
        // The single control system of these layouts becomes the first assigned copy.
        CCSAInfo controlSystem;
        ar.SerializeClass(RUNTIME_CLASS(CCSAInfo));
        controlSystem.Serialize(ar);
        if (controlSystem.GetId() != 0)
            m_controlSystems.AddCopy(controlSystem, false);
    }
    if (schema >= 9) {
        ar.SerializeClass(RUNTIME_CLASS(CPhotoSetInfo));
        m_photos.Serialize(ar);
    }
    if (schema >= 10) {
        m_controlSystems.Serialize(ar);
        ar >> m_assignedCSAId >> m_assignedGroupName;
    }

    GetStringThroughCodePage(kOldComments, m_comments);
    GetStringThroughCodePage(kOldReference, m_reference);
    m_statusDate = 0;
    GetInt(kStatusDate, m_statusDate);
    if (m_statusDate == 0) {
        // Files from before the date was kept as a number carry it as a short-date text.
        const QString *text = nullptr;
        if (m_status == STATUS_COMPLETE)
            text = &completionDateText;
        else if (m_status == STATUS_TBD || m_status == STATUS_ACTION_ITEM)
            text = &targetDateText;
        if (text && !text->isEmpty())
            m_statusDate = DaysFromDate(GetLocaleService().ParseShortDate(*text));
    }
    if (m_status != STATUS_COMPLETE && m_status != STATUS_TBD && m_status != STATUS_ACTION_ITEM)
        m_statusDate = 0;
    GetString(kHyperlink, m_hyperlink);
}

void CHazardInfo::LoadFirstLayout(CArchive &ar)
{
    // The coded method lists are turned into the measures text below and not kept.
    std::array<QByteArray, LEGACY_METHOD_LISTS> methods;
    for (QByteArray &list : methods)
        list = ar.ReadBytes(ar.ReadCount(1));

    // The first layout scored two risk values 0-3, high meaning severe; the levels count the other way.
    // A value outside that range (a damaged file) leaves the level unset.
    const qint32 values[] = {m_legacyRisk1, m_legacyRisk2};
    for (int k = 0; k < 2; ++k) {
        if (values[k] >= 0 && values[k] <= 3)
            m_initialLevels[size_t(k)] = m_finalLevels[size_t(k)] = 3 - values[k];
    }

    // A kind listed twice adds nothing new: repeating its part would make the text grow with the
    // square of the record's size.
    QStringList parts;
    std::array<bool, 256> listed{};
    for (const char kind : std::as_const(methods[0])) {
        const quint8 k = quint8(kind);
        if (std::exchange(listed[k], true))
            continue;
        parts << LegacyMethodPart(k, k < LEGACY_METHOD_LISTS ? methods[k] : QByteArray(), m_legacyElimination);
    }
    m_comments = m_measures;
    m_measures = parts.join(u"; "_s);

    // Two statuses were added between the first layout's On-going and In-process.
    if (m_status == 1)
        m_status = STATUS_IN_PROCESS;
    else if (m_status == 2)
        m_status = STATUS_TBD;
}

void GetLegacyMethodText(int kind, int code, QString &text)
{
    static const QStringList texts[] = {
        {u"adjustible enclosures/barriers"_s,
            u"fixed enclosures/barriers"_s,
            u"interlocked barrier"_s,
            u"automatic safeguards"_s,
            u"gates"_s,
            u"presence sensing devices"_s,
            u"special tools or fixtures"_s,
            u"two hand controls"_s,
            u"other devices"_s,
            u"other enclosure/barrier"_s},
        {u"Danger"_s, u"Warning"_s, u"Caution"_s, u"Other"_s},
        {u"standard procedures"_s,
            u"lock out/tag out"_s,
            u"restricted users"_s,
            u"instruction manuals"_s,
            u"non-the-job(OJT)"_s,
            u"special procedures"_s,
            u"video"_s},
        {u"head protection"_s,
            u"face and eye protection"_s,
            u"hearing protection"_s,
            u"fall protection"_s,
            u"respiratory protection"_s,
            u"footwear"_s,
            u"special clothing"_s,
            u"gloves"_s},
    };
    text.clear();
    if (kind < 1 || kind > int(std::size(texts)))
        return;
    const QStringList &list = texts[kind - 1];
    text = code >= 0 && code < list.size() ? list[code] : u"Unknown"_s;
}
