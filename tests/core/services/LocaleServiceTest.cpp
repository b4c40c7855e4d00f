/*
 * Checks how numbers and dates are formatted and parsed under different locales. The system
 * service follows Qt's default locale, which the tests switch through a small scope class that
 * puts the old one back. CLocaleScope freezes the locale for its lifetime, and
 * CScopedLocaleService replaces the installed service with one that has an editable profile.
 * Tables of texts then cover short dates in several locales, and the last test addresses the
 * pattern helpers directly. Scopes nest, so the order in which they are declared decides which
 * locale is in effect.
 */
#include "core/services/LocaleService.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Restores the default locale a test changed.
class CDefaultLocale
{
public:
    // m_previous is initialised before this body runs, so it holds the default locale from before
    // the change.
    explicit CDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~CDefaultLocale() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale is a copy of the current default, so no explicit initialiser
    // is needed.
    QLocale m_previous;
};

} // namespace

TEST(LocaleService, SystemServiceFollowsTheDefaultLocale)
{
    // Created before any locale is switched, so the results below show that the service looks at
    // the default locale when called, not when constructed.
    const CSystemLocaleService service;
    {
        const CDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(service.GetDecimalSeparator(), u","_s);
        EXPECT_EQ(service.GetTimeSeparator(), u":"_s);
        // The value is rounded to two decimals, .891 giving 89, and the thousands are grouped.
        EXPECT_EQ(service.FormatNumber(1234567.891, 2), u"1.234.567,89"_s);
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), false), u"09.03.2026"_s);
        // A two-digit year is accepted although FormatDate writes four digits.
        EXPECT_EQ(service.ParseShortDate(u"09.03.26"_s), QDate(2026, 3, 9));
    }
    const CDefaultLocale finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(service.GetTimeSeparator(), u"."_s);
}

TEST(LocaleService, ALocaleScopeKeepsTheLocaleItBeganWith)
{
    const CSystemLocaleService service;
    const QDate date(2026, 3, 9);
    const CDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    {
        const CLocaleScope outer;
        const CDefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
        // The default is American by now, but the scope was opened under the German one and still
        // decides.
        EXPECT_EQ(service.FormatDate(date, false), u"09.03.2026"_s);
        {
            // The inner scope takes over the default in force at this point, American, and not the
            // locale of the outer scope. The Finnish locale set next therefore never shows, and
            // when the inner scope ends the German one of the outer scope applies again.
            const CLocaleScope inner;
            const CDefaultLocale finnish(QLocale(QLocale::Finnish, QLocale::Finland));
            EXPECT_EQ(service.FormatDate(date, false), u"3/9/2026"_s);
        }
        EXPECT_EQ(service.FormatDate(date, false), u"09.03.2026"_s);
    }
    // Without a scope the service follows the default locale again.
    EXPECT_EQ(service.FormatDate(date, false), u"09.03.2026"_s);
    // The check above cannot tell a leftover scope from the default, since both would be German.
    // Changing the default once more with no scope open does.
    const CDefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(service.FormatDate(date, false), u"3/9/2026"_s);
}

TEST(LocaleService, FixedProfileIsWhatTestsSee)
{
    // The cast checks which service is installed: the system one before the scoped replacement and
    // again after it.
    EXPECT_NE(dynamic_cast<CSystemLocaleService *>(&GetLocaleService()), nullptr);
    {
        CScopedLocaleService scoped;
        ILocaleService &service = GetLocaleService();
        EXPECT_EQ(service.FormatNumber(-1234.5, 2), u"-1.234,50"_s);
        // Three digits need no group separator, and with zero decimals the decimal separator is
        // dropped as well.
        EXPECT_EQ(service.FormatNumber(999, 0), u"999"_s);
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), false), u"09.03.2026"_s);
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), true), u"9 March 2026"_s);
        // Blanks around the date are ignored, while the year-first text on the next line does not
        // fit the day-first profile and gives an invalid date.
        EXPECT_EQ(service.ParseShortDate(u" 09.03.2026 "_s), QDate(2026, 3, 9));
        EXPECT_FALSE(service.ParseShortDate(u"2026-03-09"_s).isValid());
        // Profile changes take effect on the next call, even through the reference obtained before
        // them.
        scoped.Profile().shortDateFormat = u"M/d/yy"_s;
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), false), u"3/9/2026"_s);
        // The new pattern governs reading as well: 3/9 is now the 9th of March.
        EXPECT_EQ(service.ParseShortDate(u"3/9/26"_s), QDate(2026, 3, 9));
        scoped.Profile().decimalSeparator = u"."_s;
        scoped.Profile().groupSeparator = u","_s;
        EXPECT_EQ(service.FormatNumber(1234.5, 2), u"1,234.50"_s);
    }
    EXPECT_NE(dynamic_cast<CSystemLocaleService *>(&GetLocaleService()), nullptr);
}

// Older analyses stored their dates as short-date texts of the writer's locale, often with two-digit
// years; every form must read back as the day it was, or the next save loses it for good.
TEST(LocaleService, ReadsAndWritesShortDatesOfTheSystemLocale)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Territory territory;
        const char16_t *text;
        QDate expected; // invalid: not a date in that locale
    };
    const QDate march15(2007, 3, 15);
    // Two-digit years up to 79 belong to the 2000s and those from 80 to the 1900s, hence 12/31/79
    // in 2079 but 1/1/80 in 1980. Leading zeros and surrounding blanks do not matter. Day and
    // month are not swapped to rescue a text, and a missing year, a three-digit year, a trailing
    // time or a day the month lacks gives an invalid date.
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedStates, u"3/15/2007", march15},
        {QLocale::English, QLocale::UnitedStates, u"3/15/07", march15},
        {QLocale::English, QLocale::UnitedStates, u"03/15/2007", march15},
        {QLocale::English, QLocale::UnitedStates, u" 3/15/07 ", march15},
        {QLocale::English, QLocale::UnitedStates, u"12/31/79", QDate(2079, 12, 31)},
        {QLocale::English, QLocale::UnitedStates, u"1/1/80", QDate(1980, 1, 1)},
        {QLocale::English, QLocale::UnitedStates, u"6/30/99", QDate(1999, 6, 30)},
        {QLocale::English, QLocale::UnitedStates, u"1/2/00", QDate(2000, 1, 2)},
        {QLocale::English, QLocale::UnitedStates, u"15/3/2007", {}},
        {QLocale::English, QLocale::UnitedStates, u"2/29/2007", {}},
        {QLocale::English, QLocale::UnitedStates, u"3/15", {}},
        {QLocale::English, QLocale::UnitedStates, u"3/15/2007 10:30", {}},
        {QLocale::English, QLocale::UnitedStates, u"3/15/207", {}},
        {QLocale::English, QLocale::UnitedStates, u"March 15, 2007", {}},
        {QLocale::English, QLocale::UnitedStates, u"", {}},
        {QLocale::English, QLocale::UnitedKingdom, u"15/03/2007", march15},
        {QLocale::English, QLocale::UnitedKingdom, u"15/3/07", march15},
        {QLocale::English, QLocale::UnitedKingdom, u"3/15/2007", {}},
        {QLocale::German, QLocale::Germany, u"15.03.2007", march15},
        {QLocale::German, QLocale::Germany, u"15.03.07", march15},
        {QLocale::German, QLocale::Germany, u"15.3.2007", march15},
        {QLocale::German, QLocale::Germany, u"29.02.2008", QDate(2008, 2, 29)},
        {QLocale::German, QLocale::Germany, u"31.04.2007", {}},
        {QLocale::German, QLocale::Germany, u"15.03.", {}},
    };
    const CSystemLocaleService service;
    for (const Case &c : cases) {
        // Declared inside the loop so that each case starts from the original default locale.
        const CDefaultLocale locale(QLocale(c.language, c.territory));
        const QString text = QString::fromUtf16(c.text);
        // The locale and the quoted text are added to the failure message because the rows share
        // one assertion.
        EXPECT_EQ(service.ParseShortDate(text), c.expected)
            << QLocale().name().toStdString() << " \"" << text.toStdString() << '"';
    }

    // Dates are written with four-digit years in all three locales, so what is stored does not
    // depend on the century rule for short years.
    const struct
    {
        QLocale::Language language;
        QLocale::Territory territory;
        const char16_t *shortDate;
    } written[] = {
        {QLocale::English, QLocale::UnitedStates, u"3/9/2026"},
        {QLocale::English, QLocale::UnitedKingdom, u"09/03/2026"},
        {QLocale::German, QLocale::Germany, u"09.03.2026"},
    };
    for (const auto &w : written) {
        const CDefaultLocale locale(QLocale(w.language, w.territory));
        // With 9 March, swapping day and month would still give a valid date, so a wrong order
        // shows up as a different day rather than as a failed parse.
        const QString text = service.FormatDate(QDate(2026, 3, 9), false);
        EXPECT_EQ(text, QString::fromUtf16(w.shortDate));
        EXPECT_EQ(service.ParseShortDate(text), QDate(2026, 3, 9));
    }
}

TEST(LocaleService, DateOrderAndYearWidthComeFromThePattern)
{
    EXPECT_EQ(DateOrderOfPattern(u"M/d/yy"_s), DateOrder::MonthDayYear);
    EXPECT_EQ(DateOrderOfPattern(u"dd.MM.yyyy"_s), DateOrder::DayMonthYear);
    EXPECT_EQ(DateOrderOfPattern(u"yyyy-MM-dd"_s), DateOrder::YearMonthDay);
    // The quoted y is literal text, so the pattern counts as day first, not year first.
    EXPECT_EQ(DateOrderOfPattern(u"'y' d/M/yy"_s), DateOrder::DayMonthYear);
    EXPECT_EQ(WithFourDigitYear(u"M/d/yy"_s), u"M/d/yyyy"_s);
    EXPECT_EQ(WithFourDigitYear(u"dd.MM.yyyy"_s), u"dd.MM.yyyy"_s);
    // Only the unquoted year field is widened; the quoted letters stay as they are.
    EXPECT_EQ(WithFourDigitYear(u"'yy' d.M.yy"_s), u"'yy' d.M.yyyy"_s);
    // The parser is given just the order of the fields, and both hyphens and slashes pass as
    // separators. In the next line the leading 07 is read as the year 2007.
    EXPECT_EQ(ParseDateText(u"2007-3-15"_s, DateOrder::YearMonthDay), QDate(2007, 3, 15));
    EXPECT_EQ(ParseDateText(u"07/03/15"_s, DateOrder::YearMonthDay), QDate(2007, 3, 15));
}
