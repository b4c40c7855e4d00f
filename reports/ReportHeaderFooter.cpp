/*
 * Keeps six header and footer texts with their field codes unexpanded and produces the finished
 * texts for one report. Load and Save move the raw texts between the sections array and the
 * settings store, while ExpandHeaderFooter runs each one through ExpandFieldCodes and leaves the
 * originals as typed. The order of the Section enum ties this together: it is the array index, the
 * offset from the first setting and the offset from the first default string.
 */
#include "reports/ReportHeaderFooter.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/records/AnalysisInfo.h"
#include "core/services/LocaleService.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "reports/ReportCatalog.h"
#include "reports/SaveDate.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_LEFT_HEADER = 107;
// Section n has its default at 275 + n, so FOOTER_LEFT (3) is string 278; these ids must stay
// consecutive and in enum order.
constexpr unsigned IDS_DEFAULT_HEADER_LEFT = 275;
constexpr int MAX_DATE_LENGTH = 32;
constexpr unsigned CATEGORY_REFERENCE = 4;

QString ReplaceAll(const QString &text, const QString &code, const QString &value)
{
    QString result;
    qsizetype from = 0;
    // The search resumes behind the code in the source text, not in the result, so a value that
    // contains the code cannot cause an endless loop. The code must not be empty, or the position
    // would never advance.
    for (qsizetype at = text.indexOf(code); at >= 0; at = text.indexOf(code, from)) {
        result += QStringView(text).mid(from, at - from);
        result += value;
        from = at + code.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString SaveDate(const QString &path)
{
    const SSaveDate saved = GetSaveDate(path);
    if (saved.source == SaveDateSource::None)
        return QString();
    // The time is made local before its date is taken, since the day can differ near midnight.
    return GetLocaleService().FormatDate(saved.when.toLocalTime().date(), false);
}

// The time in the system's short time format, without the seconds some locales keep in it.
QString TimeText(QTime time)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // The separator goes with the seconds: "h:mm:ss AP" becomes "h:mm AP".
    static const QRegularExpression seconds(u"[^A-Za-z']?s+"_s);
    format.remove(seconds);
    return locale.toString(time, format.trimmed());
}

} // namespace

CReportHeaderFooter::CReportHeaderFooter()
{
    ResetHeader();
    ResetFooter();
}

QString CReportHeaderFooter::DefaultText(int section)
{
    return LoadResString(IDS_DEFAULT_HEADER_LEFT + unsigned(section));
}

void CReportHeaderFooter::ResetHeader()
{
    for (int section = HEADER_LEFT; section <= HEADER_RIGHT; ++section)
        sections[size_t(section)] = DefaultText(section);
}

void CReportHeaderFooter::ResetFooter()
{
    for (int section = FOOTER_LEFT; section <= FOOTER_RIGHT; ++section)
        sections[size_t(section)] = DefaultText(section);
}

void CReportHeaderFooter::Load()
{
    CSettingsStore &store = GetSettingsStore();
    QString left;
    // The left header stands for all six texts, because Save writes them together.
    if (!store.GetValue(SETTING_LEFT_HEADER, nullptr, &left, -1, std::nullopt, false)) {
        ResetHeader();
        ResetFooter();
        return;
    }
    for (int section = 0; section < SECTION_COUNT; ++section) {
        QString text;
        store.GetValue(SETTING_LEFT_HEADER + section, nullptr, &text, -1, std::nullopt, false);
        sections[size_t(section)] = text;
    }
}

void CReportHeaderFooter::Save() const
{
    CSettingsStore &store = GetSettingsStore();
    for (int section = 0; section < SECTION_COUNT; ++section)
        store.SetValue(SETTING_LEFT_HEADER + section, nullptr, &sections[size_t(section)]);
}

QString CReportHeaderFooter::GetSummary() const
{
    // Relies on the three sections of a group being adjacent in the enum; one changed section
    // makes the group custom.
    auto isDefault = [this](int first) {
        for (int section = first; section < first + 3; ++section) {
            if (sections[size_t(section)] != DefaultText(section))
                return false;
        }
        return true;
    };
    return (isDefault(HEADER_LEFT) ? u"Default Header"_s : u"Custom Header"_s) + u", "_s
        + (isDefault(FOOTER_LEFT) ? u"Default Footer"_s : u"Custom Footer"_s);
}

QString ExpandFieldCodes(const QString &text, const SFieldCodeContext &context)
{
    const CReportCatalog &catalog = GetReportCatalog();
    unsigned category = 0;
    catalog.GetCategory(context.reportId, category);
    // Without an analysis, or for a reference report, the name and save date codes are replaced by
    // nothing rather than left visible.
    const bool analysisReport = context.analysis && category != CATEGORY_REFERENCE;

    QString reportType;
    catalog.GetName(context.reportId, reportType);
    const ILocaleService &locale = GetLocaleService();
    const QString date = locale.FormatDate(context.now.date(), false).left(MAX_DATE_LENGTH);
    const QString time = TimeText(context.now.time()).left(MAX_DATE_LENGTH);

    // The order shows in the result: an analysis named "&[Date]" prints as the date, because that
    // code is replaced later, while one named "&[ReportType]" prints as it is.
    QString result = ReplaceAll(text, u"&[ReportType]"_s, reportType);
    result = ReplaceAll(result, u"&[ReportName]"_s, analysisReport ? context.analysis->GetName() : QString());
    result = ReplaceAll(result, u"&[Date]"_s, date);
    result = ReplaceAll(result, u"&[Time]"_s, time);
    result = ReplaceAll(result, u"&[SaveDate]"_s, analysisReport ? SaveDate(context.documentPath) : QString());
    return result;
}

SHeaderFooterTexts ExpandHeaderFooter(const CReportHeaderFooter &texts, const SFieldCodeContext &context)
{
    SHeaderFooterTexts expanded;
    // These stand in Section order, so one index picks both the text and its target.
    QString *targets[] = {&expanded.headerLeft,
        &expanded.headerMid,
        &expanded.headerRight,
        &expanded.footerLeft,
        &expanded.footerMid,
        &expanded.footerRight};
    for (int section = 0; section < CReportHeaderFooter::SECTION_COUNT; ++section)
        *targets[section] = ExpandFieldCodes(texts.sections[size_t(section)], context);
    return expanded;
}
