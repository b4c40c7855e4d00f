/*
 * Checks reading and writing of .rmd files: how map lines become cells, which files are refused,
 * what old schemas ignore, and how the last-modified stamp and the file's own time are kept in
 * step. Systems come from generated text, fixture files or built-in resources, and Cells turns a
 * loaded map into a flat list through the real calculation. The save tests read the file back as
 * text as well, since a reload alone would not show stale keys or wrong line ends. The last tests
 * cover the conversion and display of file times.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "base/Codec.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/FileTime.h"
#include "riskscoring/RiskModel.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A file that cannot be opened reads as an empty text.
QString ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? DecodeAnsi(file.readAll()) : QString();
}

// Lists the factor 1 levels in turn and runs through factor 2 within each, so with 2 and 3 levels
// the cell (1,0) is at index 3.
CSerializableUIntArray Cells(const CRiskModel &model, int phase)
{
    // The map as the calculation reads it: the risk level of every level combination.
    CSerializableUIntArray cells;
    const int l1 = model.GetInfo(10, phase, 1, 0, nullptr);
    const int l2 = model.GetInfo(10, phase, 2, 0, nullptr);
    for (int i = 0; i < l1; ++i) {
        for (int j = 0; j < l2; ++j) {
            // The arguments are passed by reference and can be changed by the call, so each round
            // starts with fresh ones. A risk of -1 asks for the risk of the given levels.
            int f1 = i, f2 = j, f3 = -1, risk = -1;
            // 99 marks a combination the calculation gives no risk for, which keeps it apart from
            // a real level 0.
            cells.append(model.CalcRiskLevel(phase, f1, f2, f3, risk) ? quint32(risk) : 99u);
        }
    }
    return cells;
}

} // namespace

TEST(RiskModelFile, MapLinesFillCellsInOrder)
{
    // Values fill the cells across line ends, so "1, 2", "2,1" and "0,1, 2" give 1, 2, 2, 1, 0, 1
    // and the seventh value is dropped. A missing or empty line ends the reading, and cells not
    // reached stay 0.
    struct
    {
        const char *label;
        QString lines;
        CSerializableUIntArray cells;
    } const cases[] = {
        {"no_map", u""_s, {0, 0, 0, 0, 0, 0}},
        {"values_run_on_next_line", u"Data1=1, 2\nData2= 2,1\nData3=0,1, 2"_s, {1, 2, 2, 1, 0, 1}},
        {"values_past_last_cell_ignored", u"Data1=2, 2, 2, 2, 2, 2, 1, 1"_s, {2, 2, 2, 2, 2, 2}},
        {"gap_stops_reading", u"Data1=1, 1\nData3=2, 2"_s, {1, 1, 0, 0, 0, 0}},
        {"empty_line_stops_reading", u"Data1=1\nData2=\nData3=2"_s, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QString text = MapSystemText(2, 3, 3, u"0"_s);
        // The generated text holds its map as the single line Data1=0, which each case swaps for
        // its own lines.
        text.replace(u"Data1=0\n"_s, c.lines + u'\n');
        CRiskModel model;
        LoadFromText(model, text);
        EXPECT_EQ(Cells(model, 1), c.cells);
    }
}

TEST(RiskModelFile, RefusesFilesItCannotRead)
{
    struct
    {
        const char *file;
        int loadState;
    } const cases[] = {
        {"four-factors.rmd", CRiskModel::LOAD_INVALID},
        {"no-factors.rmd", CRiskModel::LOAD_INVALID},
        {"huge-level-count.rmd", CRiskModel::LOAD_INVALID},
        {"newer-schema.rmd", CRiskModel::LOAD_NEWER},
        {"missing.rmd", CRiskModel::LOAD_INVALID},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        CRiskModel model;
        EXPECT_EQ(model.LoadRmd(RiskFixture(QString::fromLatin1(c.file))), 0);
        EXPECT_EQ(model.GetLoadState(), c.loadState);
        EXPECT_FALSE(model.IsLoaded());
        EXPECT_TRUE(model.GetDescription().isEmpty()) << "nothing read before the refusal is kept";
    }

    CRmdFolder folder;
    CRiskModel model;
    // A negative schema is invalid, whereas Schema=0 is read as an old file.
    EXPECT_EQ(model.LoadRmd(
                  folder.Write(u"Old.rmd"_s, MapSystemText(1, 1, 1, u"0"_s).replace(u"Schema=3"_s, u"Schema=-2"_s))),
        0);
    EXPECT_EQ(model.GetLoadState(), CRiskModel::LOAD_INVALID);
}

TEST(RiskModelFile, ShortMapLineLeavesTheRestZeroAndBadCellsUnscored)
{
    CRiskModel model;
    ASSERT_EQ(model.LoadRmd(RiskFixture(u"short-map-line.rmd"_s)), 1);
    EXPECT_EQ(model.GetName(), u"short-map-line"_s);
    // The second cell's value gives no risk, hence 99, and the two cells the short line does not
    // reach are 0.
    EXPECT_EQ(Cells(model, 1), (CSerializableUIntArray{1, 99, 0, 0}));
}

TEST(RiskModelFile, OldFilesIgnoreLaterKeys)
{
    // A file without a schema line is read just like one with Schema=0.
    for (const QString &schema : {u"Schema=0"_s, u""_s}) {
        SCOPED_TRACE(schema.toStdString());
        CRiskModel model;
        QString file = MapSystemText(2, 2, 2, u"1, 0, 1, 1"_s, u"PostPhase=1\n"_s);
        file.replace(u"Schema=3"_s, schema);
        // These keys ask for a swapped phase 2 order and a prefix of factor 1's own; an old file
        // must be read as if they were not there.
        file.replace(u"Title=F1\n"_s, u"Title=F1\nPostIndex=2\nPrefix=2\n"_s);
        file.replace(u"Title=F2\n"_s, u"Title=F2\nPostIndex=1\n"_s);
        file += u"Default2=3\nPostDefault2=1\n"_s;
        LoadFromText(model, file);
        EXPECT_EQ(model.GetInfo(21, 2, 1, 0, nullptr), 1) << "PostIndex is 1..n";
        EXPECT_EQ(model.GetInfo(17, 1, 1, 0, nullptr), 0) << "each factor takes the common prefix";
        // PostDefault is Default: the third match of level 1 in phase 2 is the last one.
        int f1 = -1, f2 = -1, f3 = -1, risk = 1;
        ASSERT_EQ(model.CalcRiskLevel(2, f1, f2, f3, risk), 1);
        // The map 1, 0, 1, 1 gives risk 1 at (0,0), (1,0) and (1,1). Default2=3 picks the third,
        // and 1 * 2 + 1 is 3; had PostDefault2=1 been used, the result would be (0,0) and 0.
        EXPECT_EQ(f1 * 2 + f2, 3);
    }
}

TEST(RiskModelFile, StampsAFileWithoutLastModifiedKeepingItsTime)
{
    CRmdFolder folder;
    const QString path = folder.Write(u"Plain.rmd"_s, MapSystemText(1, 1, 1, u"0"_s).remove(u"LastModifiedLow=1\n"_s));
    timespec old{};
    old.tv_sec = 1500000000;
    // File times count in steps of 100 ns, so the nanoseconds end in 00 to come through the
    // conversion without loss.
    old.tv_nsec = 123456700;
    ASSERT_TRUE(SetFileWriteTime(path, old));

    CRiskModel model;
    ASSERT_EQ(model.LoadRmd(path), 1);
    EXPECT_EQ(model.GetLastModified(), LocalFileTimeFromTimespec(old));
    // Writing the stamp into the file would by itself move the file's time to now, so the load has
    // to put the old time back.
    const timespec after = *GetFileWriteTime(path);
    EXPECT_EQ(after.tv_sec, old.tv_sec);
    EXPECT_EQ(after.tv_nsec, old.tv_nsec);

    CRiskModel again;
    ASSERT_EQ(again.LoadRmd(path), 1);
    EXPECT_EQ(again.GetLastModified(), model.GetLastModified()) << "the stamp was written into the file";
    // The second load alone proves little, because the unchanged file time would yield the same
    // stamp again; the key in the text shows that it was stored.
    EXPECT_TRUE(ReadAll(path).contains(u"LastModifiedLow=%1\r\n"_s.arg(quint32(model.GetLastModified()))));
}

TEST(RiskModelFile, LastModifiedBecomesTheFileTime)
{
    CRmdFolder folder;
    CRiskModel model;
    LoadFromText(model, MapSystemText(1, 1, 1, u"0"_s));
    const QString path = folder.Path(u"Stamped.rmd"_s);
    // The save comes first because UpdateLastModified needs a file on disk whose time it can set.
    ASSERT_EQ(model.SaveRmd(path), 1);
    timespec when{};
    when.tv_sec = 1400000000;
    model.SetLastModified(LocalFileTimeFromTimespec(when));
    ASSERT_TRUE(model.UpdateLastModified(0));
    EXPECT_EQ(GetFileWriteTime(path)->tv_sec, when.tv_sec);
}

TEST(RiskModelFile, SaveAndLoadGiveTheSameSystem)
{
    // A system with its own phase 2 and one without.
    for (const unsigned resource : {278u, 280u, 283u}) {
        SCOPED_TRACE(resource);
        CRiskModel builtIn;
        ASSERT_TRUE(LoadRiskModelResource(builtIn, resource, u"Saved"_s));
        CRmdFolder folder;
        const QString path = folder.Path(u"Saved.rmd"_s);
        ASSERT_EQ(builtIn.SaveRmd(path), 1);
        CRiskModel loaded;
        ASSERT_EQ(loaded.LoadRmd(path), 1);
        EXPECT_EQ(loaded.Compare(builtIn, 0xffffff), 0);
        EXPECT_EQ(loaded.GetFilePath(), path);

        const QString text = ReadAll(path);
        // Only 278 has a phase 2 of its own. For the others the Post keys must be absent, since a
        // system that shares phase 1 has nothing separate to store.
        const bool postPhase = resource == 278;
        for (const QString &key :
            {u"PostPhase="_s, u"PostDisplayMode="_s, u"PostIndex="_s, u"PostDefault1="_s, u"PostData1="_s})
            EXPECT_EQ(text.contains(key), postPhase) << key.toStdString();
        EXPECT_TRUE(text.contains(u"Schema=3\r\n"_s));
    }
}

TEST(RiskModelFile, SaveKeepsOtherSectionsAndWritesSecurity)
{
    CRmdFolder folder;
    // The old [Risk] section must be replaced as a whole, so Stale may not survive, while [Notes]
    // is kept. The line ends change from \n to \r\n on the way.
    const QString path = folder.Write(u"Kept.rmd"_s, u"[Notes]\nOwner=Plant 4\n[Risk]\nLevels=9\nStale=1\n"_s);
    CRiskModel model;
    LoadFromText(model,
        MapSystemText(2, 2, 2, u"0, 1, 1, 1"_s, u"ReadOnlyPostRisk=1\n"_s)
            + u"[Security]\nReadOnly=1\nPassword=ABC\n"_s);
    ASSERT_EQ(model.SaveRmd(path), 1);
    const QString text = ReadAll(path);
    EXPECT_TRUE(text.startsWith(u"[Notes]\r\nOwner=Plant 4\r\n"_s));
    EXPECT_FALSE(text.contains(u"Stale"_s));
    // This mark was not in the source text, and writing it would turn an automatic setting into a
    // fixed one.
    EXPECT_FALSE(text.contains(u"ReadOnlyPreRisk"_s));
    EXPECT_TRUE(text.contains(u"ReadOnlyPostRisk=1\r\n"_s));
    EXPECT_TRUE(text.contains(u"[Security]\r\nReadOnly=1\r\nPassword=ABC\r\n"_s));
    // Saving names the model after the file.
    EXPECT_EQ(model.GetName(), u"Kept"_s);
}

TEST(RiskModelFile, SaveIntoAMissingFolderFails)
{
    CRmdFolder folder;
    CRiskModel model;
    LoadFromText(model, MapSystemText(1, 1, 1, u"0"_s));
    // A save does not create the folder it is aimed at.
    EXPECT_EQ(model.SaveRmd(folder.Path(u"missing/Plant.rmd"_s)), 0);
    EXPECT_FALSE(QFileInfo::exists(folder.Path(u"missing"_s)));
}

TEST(RiskModelFile, FailedSaveReportsAndKeepsTheOldFile)
{
    CRmdFolder folder;
    const QString sub = folder.Path(u"locked"_s);
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + u"/Plant.rmd"_s;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\r\nDescription=Before\r\n");
    }
    // The file itself stays writable and only its folder is closed, so a writer that overwrote the
    // file in place would succeed on Unix. The expected failure depends on the save having to
    // create a file in the folder.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(sub).isWritable())
        GTEST_SKIP() << "the folder stays writable (running as root)";

    CRiskModel model;
    LoadFromText(model, MapSystemText(1, 1, 1, u"0"_s));
    EXPECT_EQ(model.SaveRmd(path), 0);
    EXPECT_EQ(ReadAll(path), u"[General]\r\nDescription=Before\r\n"_s);
    // The permissions are restored so that the folder and its content can be removed afterwards.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The synchronisation dialog's "Last Modified" shows the time without seconds under every locale, the C
// locale (whose short time format has them) included.
TEST(RiskModelFile, FileTimeTextHasNoSeconds)
{
    // 15 January 2008, 12:00:00 on the local clock.
    const quint64 local = (quint64(1200398400) + 11644473600u) * 10000000u;
    // The default locale holds for the whole process, so it is remembered here and set back at the
    // end; later tests would otherwise format under the last case's locale.
    const QLocale previous;
    const struct
    {
        QLocale locale;
        QString text;
    } cases[] = {{QLocale::c(), u"15 Jan 2008 12:00"_s},
        {QLocale(QLocale::German, QLocale::Germany), u"15.01.08 12:00"_s},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"1/15/08 12:00 PM"_s}};
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        // Some locale data put a narrow no-break space before "PM".
        EXPECT_EQ(FormatFileTimeText(local).replace(QChar(0x202F), u' '), c.text) << c.locale.name().toStdString();
    }
    QLocale::setDefault(previous);
}

TEST(RiskModelFile, LocalFileTimesRoundTrip)
{
    timespec when{};
    when.tv_sec = 1700000000;
    when.tv_nsec = 987654300;
    const quint64 local = LocalFileTimeFromTimespec(when);
    // The way there and back both go through local time, so the time zone shift must cancel out.
    // An empty result stands for a stamp that cannot be converted.
    const std::optional<timespec> back = TimespecFromLocalFileTime(local);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tv_sec, when.tv_sec);
    EXPECT_EQ(back->tv_nsec, when.tv_nsec);
    EXPECT_FALSE(FormatFileTimeText(local).isEmpty());

    // A stamp from a damaged file names no date a file can have: the file's time stays.
    EXPECT_FALSE(TimespecFromLocalFileTime(~quint64(0)));
    CRmdFolder folder;
    CRiskModel model;
    LoadFromText(model, MapSystemText(1, 1, 1, u"0"_s));
    ASSERT_EQ(model.SaveRmd(folder.Path(u"Odd.rmd"_s)), 1);
    // The largest 64-bit value stands in for a damaged stamp; the update must report failure
    // instead of setting a nonsensical time.
    model.SetLastModified(~quint64(0));
    EXPECT_FALSE(model.UpdateLastModified(0));
}
