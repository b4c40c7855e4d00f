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
    explicit CDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~CDefaultLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

} // namespace

TEST(LocaleService, SystemServiceFollowsTheDefaultLocale)
{
    const CSystemLocaleService service;
    {
        const CDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(service.GetDecimalSeparator(), u","_s);
        EXPECT_EQ(service.GetTimeSeparator(), u":"_s);
        EXPECT_EQ(service.FormatNumber(1234567.891, 2), u"1.234.567,89"_s);
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), false), u"09.03.26"_s);
        EXPECT_TRUE(service.ParseShortDate(u"09.03.26"_s).isValid());
    }
    const CDefaultLocale finnish(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(service.GetTimeSeparator(), u"."_s);
}

TEST(LocaleService, FixedProfileIsWhatTestsSee)
{
    EXPECT_NE(dynamic_cast<CSystemLocaleService *>(&GetLocaleService()), nullptr);
    {
        CScopedLocaleService scoped;
        ILocaleService &service = GetLocaleService();
        EXPECT_EQ(service.FormatNumber(-1234.5, 2), u"-1.234,50"_s);
        EXPECT_EQ(service.FormatNumber(999, 0), u"999"_s);
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), false), u"09.03.2026"_s);
        EXPECT_EQ(service.FormatDate(QDate(2026, 3, 9), true), u"9 March 2026"_s);
        EXPECT_EQ(service.ParseShortDate(u" 09.03.2026 "_s), QDate(2026, 3, 9));
        EXPECT_FALSE(service.ParseShortDate(u"2026-03-09"_s).isValid());
        scoped.Profile().decimalSeparator = u"."_s;
        scoped.Profile().groupSeparator = u","_s;
        EXPECT_EQ(service.FormatNumber(1234.5, 2), u"1,234.50"_s);
    }
    EXPECT_NE(dynamic_cast<CSystemLocaleService *>(&GetLocaleService()), nullptr);
}
