/*
 * Turns the two lean values of a sub-process into text, checks typed input and builds the labels,
 * unit names and error messages around them. The lean data configuration of the current analysis
 * decides what value 2 is: with configuration 1 both values are times, otherwise value 1 is a time
 * and value 2 a distance. IsLeanTimeValue makes that choice for formatting, checking and units
 * alike, so the same number can read differently once the configuration changes.
 */
#include "core/records/LeanValues.h"

#include <QStringList>

#include <cmath>

#include "core/records/CurrentAnalysis.h"
#include "core/services/LocaleService.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_TIME = 822;
constexpr unsigned IDS_DISTANCE = 823;
constexpr unsigned IDS_WORK_TIME = 824;
constexpr unsigned IDS_WAIT_TIME = 825;
constexpr unsigned IDS_TIME_FORMAT_ERROR = 863;
constexpr unsigned IDS_DISTANCE_FORMAT_ERROR = 864;

// Limits for the separate fields of a typed time, not for its total: 99999 passes as seconds
// alone.
constexpr double MAX_SECONDS = 99999;
constexpr double MAX_MINUTES = 9999;
constexpr double MAX_HOURS = 999;

QString LabelOf(int n)
{
    if (GetCurrentAnalysis().GetLeanDataConfig() == 1)
        return LoadResString(n == 1 ? IDS_WORK_TIME : IDS_WAIT_TIME);
    return LoadResString(n == 1 ? IDS_TIME : IDS_DISTANCE);
}

} // namespace

bool IsLeanTimeValue(int n)
{
    return n == 1 || GetCurrentAnalysis().GetLeanDataConfig() == 1;
}

// Hours are not padded, minutes and seconds take two digits, and a fraction of a second is cut
// off: 3725.9 gives 1 hour, leaves 125.9, then 2 minutes and 5 seconds, so "1:02:05" with a colon.
QString FormatLeanTime(float seconds, const QString &separator)
{
    // Single-precision steps, as the values are kept, so that every caller splits a value alike.
    float x = seconds;
    const int h = int(x * (1.0f / 3600.0f));
    x -= 3600.0f * float(h);
    const int m = int(x * (1.0f / 60.0f));
    const int s = int(x - 60.0f * float(m));
    const QChar zero = u'0';
    return u"%1%2%3%4%5"_s.arg(h).arg(separator).arg(m, 2, 10, zero).arg(separator).arg(s, 2, 10, zero);
}

QString FormatLeanValueFixed(int n, float value)
{
    // The colon is fixed here, whatever time separator the locale has; FormatZeroLeanValue uses
    // the locale's.
    if (IsLeanTimeValue(n))
        return FormatLeanTime(value, u":"_s);
    return GetLocaleService().FormatNumber(value, 2);
}

// Only tells whether the text is acceptable; the number itself is not handed back. Empty text
// passes, and so does any text for a distance.
bool ParseAnalysisValue(int n, const QString &text)
{
    if (text.isEmpty())
        return true;
    const ILocaleService &locale = GetLocaleService();
    QString plain = text;
    // ParseLeadingNumber knows only the point as decimal sign.
    plain.replace(locale.GetDecimalSeparator(), u"."_s);
    if (!IsLeanTimeValue(n))
        return true;
    const QStringList parts = plain.split(locale.GetTimeSeparator());
    if (parts.size() >= 4)
        return false;
    static constexpr double limits[] = {MAX_SECONDS, MAX_MINUTES, MAX_HOURS};
    // Fields are matched from the right, so the last is always seconds: "1:30" checks 30 against
    // the seconds limit, then 1 against the minutes limit.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (ParseLeadingNumber(parts[parts.size() - 1 - i]) > limits[i])
            return false;
    }
    return true;
}

void FormatTimeFormatError(int n, QString &text)
{
    if (!IsLeanTimeValue(n)) {
        text = LoadResString(IDS_DISTANCE_FORMAT_ERROR);
        return;
    }
    const QString separator = GetLocaleService().GetTimeSeparator();
    text = FillPrintfFields(LoadResString(IDS_TIME_FORMAT_ERROR), {LabelOf(n), separator, separator});
}

void GetAnalysisUnitsLabel(int n, QString &text, bool unitsForDistance, bool units)
{
    text = LabelOf(n);
    // unitsForDistance adds the unit only when value 2 really is a distance; units adds it in
    // every case.
    const bool withUnits = units || (GetCurrentAnalysis().GetLeanDataConfig() != 1 && unitsForDistance && n == 2);
    if (withUnits) {
        QString unitText;
        FormatUnitsLabel(n, unitText);
        text += u" ("_s + unitText + u')';
    }
}

void FormatUnitsLabel(int n, QString &text)
{
    if (IsLeanTimeValue(n))
        text = GetTimeFormatPattern();
    else
        GetDistanceUnitName(GetCurrentAnalysis().GetLeanDistanceUnits(), text, true);
}

// Mirrors the layout of FormatLeanTime: unpadded hours, two-digit minutes and seconds.
QString GetTimeFormatPattern()
{
    const QString separator = GetLocaleService().GetTimeSeparator();
    return u"h"_s + separator + u"mm"_s + separator + u"ss"_s;
}

void GetDistanceUnitName(int unit, QString &text, bool shortName)
{
    struct Names
    {
        const char16_t *shortName;
        const char16_t *longName;
    };
    // The position is the unit code, 0 for centimeters to 3 for meters, so the order must stay;
    // another code leaves text unchanged.
    static constexpr Names names[] = {{u"cm", u"Centimeters"}, {u"in", u"Inches"}, {u"ft", u"Feet"}, {u"m", u"Meters"}};
    if (unit < 0 || unit >= int(std::size(names)))
        return;
    text = QString::fromUtf16(shortName ? names[unit].shortName : names[unit].longName);
}

void FormatZeroLeanValue(int n, QString &text)
{
    const ILocaleService &locale = GetLocaleService();
    if (IsLeanTimeValue(n))
        text = FormatLeanTime(0, locale.GetTimeSeparator());
    else
        text = u"0"_s + locale.GetDecimalSeparator() + u"00"_s;
}

bool ClearAnalysisText(QString &text)
{
    text.clear();
    return false;
}

// Reading stops at the first character that does not fit: "12abc" gives 12, and "1e5" gives 1
// because exponents are not read.
double ParseLeadingNumber(const QString &text)
{
    // What the C library's atof reads: blanks, a sign, digits, a point and digits.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    qsizetype digits = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        ++digits;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
            ++digits;
    }
    // A lone sign or point has no digits and counts as 0.
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
