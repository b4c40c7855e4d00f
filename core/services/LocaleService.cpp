/*
 * Supplies locale-dependent texts either from Qt's default locale or from a fixed profile. Callers
 * ask for the service in place, which is the installed one or else a shared system service. Within
 * a locale scope the system service formats dates with the locale held by that scope, found
 * through a per-thread pointer. Its date texts are also cached per thread.
 */
#include "core/services/LocaleService.h"

#include <QHash>
#include <QLocale>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

ILocaleService *g_installed = nullptr;
// The locale of the innermost CLocaleScope of this thread, if any.
thread_local const QLocale *t_scopeLocale = nullptr;

// The first separator between the hour and the minute fields of a time format ("h:mm AP" gives ":").
QString TimeSeparatorOf(const QString &format)
{
    // For "HH:mm:ss" the loop skips both hour letters, collects the colon and stops at the first
    // minute letter.
    const qsizetype hour = format.indexOf(u'h', 0, Qt::CaseInsensitive);
    if (hour < 0)
        return {};
    QString separator;
    for (qsizetype i = hour; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'h' || c == u'H')
            continue;
        if (c == u'm')
            break;
        separator += c;
    }
    // Quote marks around a literal are dropped, so "HH'.'mm" gives a point.
    return separator.remove(u'\'');
}

// Groups the integer digits of a C-locale number by three.
QString GroupDigits(const QString &fixed, const QString &decimalSeparator, const QString &groupSeparator)
{
    const qsizetype point = fixed.indexOf(u'.');
    const QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    QString integer = point < 0 ? fixed : fixed.left(point);
    const bool negative = integer.startsWith(u'-');
    // The sign is set aside so that it does not count as a digit: "-123" would otherwise get a
    // separator right after the minus.
    if (negative)
        integer.remove(0, 1);
    QString grouped;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" has seven, so
        // before indexes 1 and 4, giving 1.234.567 with a point.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            grouped += groupSeparator;
        grouped += integer.at(i);
    }
    QString text = negative ? u"-"_s + grouped : grouped;
    if (point >= 0)
        text += decimalSeparator + fraction;
    return text;
}

} // namespace

QString CSystemLocaleService::GetDecimalSeparator() const
{
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? u"."_s : separator;
}

QString CSystemLocaleService::GetTimeSeparator() const
{
    const QString separator = TimeSeparatorOf(QLocale().timeFormat(QLocale::ShortFormat));
    return separator.isEmpty() ? u":"_s : separator;
}

QString CSystemLocaleService::FormatNumber(double value, int decimals) const
{
    QLocale locale;
    // Grouping is switched on explicitly because the default locale may omit it, as Qt's C locale
    // does.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QString CSystemLocaleService::FormatDate(QDate date, bool longForm) const
{
    // Storing an analysis formats the status date of every hazard, and the locale's formatter is slow
    // while an analysis has few distinct dates: texts are kept per locale, in a bounded cache.
    struct SCache
    {
        QLocale locale;
        QHash<qint64, QString> texts;
    };
    // One cache per thread, so no lock is needed.
    thread_local SCache cache;
    constexpr qsizetype MAX_CACHED = 4096;
    // Filled only when no scope is active, which spares making a QLocale inside one; it lives to
    // the end of the function because the reference below may point into it.
    std::optional<QLocale> asked;
    const QLocale &locale = t_scopeLocale ? *t_scopeLocale : asked.emplace();
    // A different locale or a full cache drops all texts at once, so entries of two locales never
    // mix.
    if (cache.locale != locale || cache.texts.size() >= MAX_CACHED) {
        cache.locale = locale;
        cache.texts.clear();
    }
    // The low bit separates the two forms: 15 March 2007 is Julian day 2454175, so its short text
    // has key 4908350 and its long text 4908351.
    const qint64 key = date.toJulianDay() * 2 + (longForm ? 1 : 0);
    if (const auto found = cache.texts.constFind(key); found != cache.texts.cend())
        return *found;
    const QString text = longForm ? locale.toString(date, QLocale::LongFormat)
                                  : locale.toString(date, WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
    cache.texts.insert(key, text);
    return text;
}

DateOrder CSystemLocaleService::GetDateOrder() const
{
    return DateOrderOfPattern(QLocale().dateFormat(QLocale::ShortFormat));
}

QString CFixedLocaleService::FormatNumber(double value, int decimals) const
{
    // QString::number writes a point and no grouping whatever the locale, which is the form
    // GroupDigits expects.
    return GroupDigits(QString::number(value, 'f', decimals), m_profile.decimalSeparator, m_profile.groupSeparator);
}

QString CFixedLocaleService::FormatDate(QDate date, bool longForm) const
{
    // The C locale keeps month names the same on every machine.
    return QLocale::c().toString(
        date, longForm ? m_profile.longDateFormat : WithFourDigitYear(m_profile.shortDateFormat));
}

CLocaleScope::CLocaleScope()
    : m_previous(t_scopeLocale)
{
    // The pointer leads into this object, so the scope must end on the thread that began it.
    t_scopeLocale = &m_locale;
}

CLocaleScope::~CLocaleScope()
{
    // Restoring the outer scope's pointer lets scopes nest, provided they end in reverse order.
    t_scopeLocale = m_previous;
}

ILocaleService &GetLocaleService()
{
    static CSystemLocaleService system;
    return g_installed ? *g_installed : system;
}

ILocaleService *InstallLocaleService(ILocaleService *service)
{
    // The caller can hand the returned pointer back later to undo the installation; null brings
    // back the system service.
    ILocaleService *previous = g_installed;
    g_installed = service;
    return previous;
}
