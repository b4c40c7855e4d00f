// The Date the updater writes in History.log, under the locale the updater runs in: the locale's short
// date and its time without seconds, under every locale. Qt takes a locale's formats from its own
// data, so none of these locales needs to be installed on the machine.

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include "base/Codec.h"
#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "update/HistoryLog.h"
#include "update/ProductIdentity.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SLocaleCase
{
    const char *label;
    QByteArray lcAll; // null: unset
    QByteArray lang; // null: unset
    QLocale locale; // whose formats the Date must follow
    QString timeFormat; // the time's format, without seconds
};

void PrintTo(const SLocaleCase &localeCase, std::ostream *out)
{
    *out << localeCase.label;
}

class HistoryDate : public UpdaterProcessTest, public testing::WithParamInterface<SLocaleCase>
{
};

// The C locale's own short time format carries seconds; the others' carry none.
const SLocaleCase kLocaleCases[] = {
    {"C", "C", {}, QLocale::c(), u"HH:mm"_s},
    {"EnglishUS", "en_US.UTF-8", {}, QLocale(u"en_US"_s), QLocale(u"en_US"_s).timeFormat(QLocale::ShortFormat)},
    {"GermanByLang", {}, "de_DE.UTF-8", QLocale(u"de_DE"_s), QLocale(u"de_DE"_s).timeFormat(QLocale::ShortFormat)},
    {"Finnish", "fi_FI.UTF-8", {}, QLocale(u"fi_FI"_s), QLocale(u"fi_FI"_s).timeFormat(QLocale::ShortFormat)},
    {"French", "fr_FR", "C", QLocale(u"fr_FR"_s), QLocale(u"fr_FR"_s).timeFormat(QLocale::ShortFormat)},
};

} // namespace

TEST_P(HistoryDate, IsTheLocalesShortDateAndTimeWithoutSeconds)
{
    ASSERT_FALSE(GetParam().timeFormat.contains(u's'));
    // A hand-over that names no archive: the run ends at once and records that.
    SUpdaterIni ini;
    ini.productCode = UPDATE_PRODUCT_CODE;
    ini.libraryDir = Path(u"Library"_s);
    WriteIni(ini);

    const CScopedVariable lcAll("LC_ALL", GetParam().lcAll);
    const CScopedVariable lcTime("LC_TIME", {});
    const CScopedVariable lang("LANG", GetParam().lang);
    const QDateTime before = QDateTime::currentDateTime();
    const SRun run = Run(u"updater"_s, {u"/Silent"_s});
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(run.exitCode, -1) << run.shown.join(u'\n').toStdString();

    const std::vector<SHistoryEntry> history = ReadHistoryLog(Path(u"Updates/History.log"_s));
    ASSERT_EQ(history.size(), 1u);
    // Any minute the run may have ended in, from the start of the minute it began in.
    QStringList expected;
    const QLocale &locale = GetParam().locale;
    const QDateTime first = before.addMSecs(-(before.time().second() * 1000 + before.time().msec()));
    for (QDateTime minute = first; minute <= after; minute = minute.addSecs(60))
        expected.append(ThroughCodePage(locale.toString(minute.date(), QLocale::ShortFormat) + u' '
            + locale.toString(minute.time(), GetParam().timeFormat)));
    EXPECT_TRUE(expected.contains(history[0].date))
        << history[0].date.toStdString() << " is none of " << expected.join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, HistoryDate, testing::ValuesIn(kLocaleCases), [](const auto &info) {
    return std::string(info.param.label);
});
