/*
 * Checks the editor's grid layout, the reading of its cells back into a risk model, and saving the
 * edited model to the library folder. GridOf builds the texts a grid would show and ReadBack hands
 * them to ReadEditGrid, so a test can change single cells in between as a user would. The save
 * tests work on a folder with Plant.rmd in it and look at both the returned message and the files
 * that remain.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelEditLayout.h"
#include "riskscoring/RiskModelLibrarySave.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using L = SRiskModelEditLayout;

// The texts the editor's grid would show of a system, by (row, column).
QHash<std::pair<int, int>, QString> GridOf(const CRiskModel &model, const L &layout)
{
    QHash<std::pair<int, int>, QString> cells;
    QString text;
    model.GetInfo(0, 1, 0, 0, &text);
    cells[{L::NAME_ROW, L::TEXT_COL}] = text;
    model.GetInfo(3, 1, 0, 0, &text);
    cells[{L::DESCRIPTION_ROW, L::TEXT_COL}] = text;
    cells[{L::ORDER_ROW, L::TEXT_COL}] = QString::number(model.GetInfo(16, 1, 0, 0, nullptr));
    cells[{L::PREFIX_ROW, L::TEXT_COL}] = QString::number(model.GetInfo(17, 1, 0, 0, nullptr));
    cells[{L::CALCULATION_ROW, L::TEXT_COL}] = QString::number(model.GetInfo(18, 1, 0, 0, nullptr));
    // Block 0 is the risk block; blocks 1 to layout.factors belong to the factors.
    for (int k = 0; k <= layout.factors; ++k) {
        model.GetInfo(5, 1, k, 0, &text);
        cells[{layout.BlockStart(k), L::TEXT_COL}] = text;
        // Only the risk block has a detail text beside its title, and only when the model reports
        // one.
        if (k == 0 && model.GetInfo(6, 1, 0, 0, &text))
            cells[{layout.BlockStart(k), L::DETAIL_COL}] = text;
        for (int i = 0; i < layout.LevelCount(k); ++i) {
            const int row = layout.LevelRow(k, i);
            model.GetInfo(8, 1, k, i, &text);
            cells[{row, L::TEXT_COL}] = text;
            model.GetInfo(7, 1, k, i, &text);
            cells[{row, L::DETAIL_COL}] = text;
            // The model holds values in hundredths and the cell shows decimals, so 250 becomes
            // "2.50". Reading back must undo exactly this.
            cells[{row, L::VALUE_COL}] = FormatHundredths(quint32(model.GetInfo(13, 1, k, i, nullptr)));
        }
    }
    return cells;
}

void ReadBack(CRiskModel &model, const L &layout, const QHash<std::pair<int, int>, QString> &cells)
{
    // A cell absent from the table is handed over as an empty text.
    ReadEditGrid(model, layout, [&cells](int row, int col) { return cells.value({row, col}); });
}

QString ReadAll(const QString &path)
{
    QFile file(path);
    // Latin-1 turns each byte into one character, so two equal texts mean equal bytes. A file that
    // cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QStringList RmdFiles(const QString &folder)
{
    // The list shows names in the case they have on disk, which the test that changes only the
    // case depends on.
    return QDir(folder).entryList({u"*.rmd"_s}, QDir::Files, QDir::Name);
}

} // namespace

TEST(RiskModelEditLayout, BlocksFollowTheLevelCounts)
{
    CRiskModel model;
    LoadFromText(model, MapSystemText(4, 4, 4, u"0"_s));
    const L layout = L::Of(model);
    // The first factor's block starts at row 9 with its four levels in rows 10 to 13, and the
    // second starts at 16. Levels stand in reverse order, so risk level 0 comes last, on row 27,
    // which equals the row count.
    EXPECT_EQ(layout.rowCount, 9 + 6 + 8 + 4);
    EXPECT_EQ(layout.factorStart[0], 9);
    EXPECT_EQ(layout.factorStart[1], 16);
    EXPECT_EQ(layout.riskStart - 1, 22) << "the risk block's header row";
    EXPECT_EQ(layout.LevelRow(1, 3), 10) << "the last stored level is at the top";
    EXPECT_EQ(layout.LevelRow(1, 0), 13);
    EXPECT_EQ(layout.LevelRow(0, 0), 27);

    const L empty = L::Of(CRiskModel());
    EXPECT_EQ(empty.rowCount, 7) << "an empty system shows the fixed rows only";
}

TEST(RiskModelEditLayout, NumbersReadAsTheirDecimalsSay)
{
    // The text is rounded by its decimal digits, not through a binary fraction: 1.005 * 100 falls
    // just below 100.5 in floating point and would round to 100, while the digits give 101.
    // Reading stops at the first character that does not fit, a negative or unreadable text gives
    // 0, and a number too large for 32 bits is held at the maximum.
    struct
    {
        const char *text;
        quint32 hundredths;
    } const cases[] = {
        {"1.5", 150},
        {"3", 300},
        {"0.29", 29}, // 0.29 * 100 is 28.999999999999996 in binary
        {"0.7", 70},
        {"1.005", 101},
        {"1.004", 100},
        {" 2.50 ", 250},
        {"2.5abc", 250},
        {"abc", 0},
        {"", 0},
        {".", 0},
        {"-1", 0},
        {"99999999999", 4294967295u},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHundredths(QString::fromLatin1(c.text)), c.hundredths);
    }
    // Whole numbers lose their decimals, others get two digits, with zeros filled in as in 0.07.
    EXPECT_EQ(FormatHundredths(250), u"2.50"_s);
    EXPECT_EQ(FormatHundredths(300), u"3"_s);
    EXPECT_EQ(FormatHundredths(7), u"0.07"_s);
}

TEST(RiskModelEditLayout, UnchangedGridLeavesTheSystemAsItWas)
{
    // The semiconductor system's factor 1 has a number prefix of its own while the common one is none.
    CRiskModel model;
    ASSERT_TRUE(LoadRiskModelResource(model, 279, u"Semiconductor"_s));
    ASSERT_EQ(model.GetInfo(17, 1, 1, 0, nullptr), CRiskModel::PREFIX_NUMBER);
    const L layout = L::Of(model);

    CRiskModel edited;
    edited.Copy(model);
    // The grid has one prefix cell for the whole system. Applying it to each factor even when
    // unchanged would overwrite factor 1's own prefix, and closing the editor would then ask about
    // a change nobody made.
    ReadBack(edited, layout, GridOf(model, layout));
    EXPECT_EQ(edited.Compare(model, 0xffffff), 0) << "closing without a change has nothing to ask";
    EXPECT_EQ(edited.GetInfo(17, 1, 1, 0, nullptr), CRiskModel::PREFIX_NUMBER);

    // Choosing an accelerator style in the grid gives it to every factor.
    auto cells = GridOf(model, layout);
    cells[{L::PREFIX_ROW, L::TEXT_COL}] = u"2"_s;
    ReadBack(edited, layout, cells);
    EXPECT_EQ(edited.GetInfo(17, 1, 1, 0, nullptr), CRiskModel::PREFIX_LETTER);
    EXPECT_EQ(edited.GetInfo(17, 1, 2, 0, nullptr), CRiskModel::PREFIX_LETTER);
}

TEST(RiskModelEditLayout, EditedTextsAndValuesReachTheirLevels)
{
    CRiskModel model;
    LoadFromText(model, MapSystemText(2, 3, 2, u"0"_s, u"RiskCalculation=3\n"_s));
    const L layout = L::Of(model);
    auto cells = GridOf(model, layout);
    cells[{layout.LevelRow(2, 0), L::TEXT_COL}] = u"Rare"_s;
    // Decimals typed into value cells arrive as hundredths: 0.7 as 70 and, for the risk level
    // below, 1.8 as 180.
    cells[{layout.LevelRow(2, 0), L::VALUE_COL}] = u"0.7"_s;
    cells[{layout.LevelRow(0, 1), L::VALUE_COL}] = u"1.8"_s;
    cells[{layout.BlockStart(0), L::DETAIL_COL}] = u"Meaning"_s;
    ReadBack(model, layout, cells);

    QString text;
    model.GetInfo(8, 1, 2, 0, &text);
    EXPECT_EQ(text, u"Rare"_s);
    EXPECT_EQ(model.GetInfo(13, 1, 2, 0, nullptr), 70);
    EXPECT_EQ(model.GetInfo(13, 1, 0, 1, nullptr), 180);
    model.GetInfo(6, 1, 0, 0, &text);
    EXPECT_EQ(text, u"Meaning"_s);
}

// Gives each test a folder with Plant.rmd and a model loaded from it. Save passes "Plant" as the
// opened name on every call, even after an earlier save has moved the file; with keepOpened set
// the opened file stays, otherwise a save under a new name replaces it.
class RiskModelLibrarySaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.Write(u"Plant.rmd"_s, MapSystemText(2, 2, 2, u"0, 1, 1, 1"_s, u"Prefix=0\n"_s));
        ASSERT_EQ(m_model.LoadRmd(m_folder.Path(u"Plant.rmd"_s)), 1);
    }

    SRiskModelLibrarySave Save(const QString &name, bool keepOpened = false)
    {
        return SaveRiskModelToLibrary(m_model, m_folder.Folder(), u"Plant"_s, name, keepOpened);
    }

    CRmdFolder m_folder;
    CRiskModel m_model;
};

TEST_F(RiskModelLibrarySaveTest, RefusedNamesWriteNothing)
{
    // A second system in the folder, so that "OTHER" collides with it although the case differs.
    m_folder.Write(u"Other.rmd"_s, MapSystemText(1, 1, 1, u"0"_s));
    struct
    {
        QString name;
        unsigned message;
    } const cases[] = {
        {QString(), SRiskModelLibrarySave::IDS_NO_NAME},
        {u"a/b"_s, SRiskModelLibrarySave::IDS_BAD_CHARACTERS},
        {u"..\\up"_s, SRiskModelLibrarySave::IDS_BAD_CHARACTERS},
        {u"what?"_s, SRiskModelLibrarySave::IDS_BAD_CHARACTERS},
        {u".hidden"_s, SRiskModelLibrarySave::IDS_NOT_A_FILE_NAME},
        {u"OTHER"_s, SRiskModelLibrarySave::IDS_NAME_TAKEN},
    };
    const QString before = ReadAll(m_folder.Path(u"Plant.rmd"_s));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const SRiskModelLibrarySave result = Save(c.name);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, c.message);
    }
    // The listing would reveal a stray new file, and the comparison after it a Plant.rmd rewritten
    // on the way to a refusal.
    EXPECT_EQ(RmdFiles(m_folder.Folder()), QStringList({u"Other.rmd"_s, u"Plant.rmd"_s}));
    EXPECT_EQ(ReadAll(m_folder.Path(u"Plant.rmd"_s)), before);
}

TEST_F(RiskModelLibrarySaveTest, SaveUnderANewNameMovesSaveAsCopies)
{
    EXPECT_TRUE(Save(u"Copy"_s, true).saved);
    EXPECT_EQ(RmdFiles(m_folder.Folder()), QStringList({u"Copy.rmd"_s, u"Plant.rmd"_s}));

    const SRiskModelLibrarySave moved = Save(u"Press"_s);
    EXPECT_TRUE(moved.saved);
    EXPECT_EQ(moved.savedName, u"Press"_s);
    EXPECT_EQ(RmdFiles(m_folder.Folder()), QStringList({u"Copy.rmd"_s, u"Press.rmd"_s}));
    CRiskModel reread(m_folder.Path(u"Press.rmd"_s));
    EXPECT_EQ(reread.GetName(), u"Press"_s);
    // The lowest mask bit is left out because the saved system may differ in that one aspect; the
    // name is checked by itself above.
    EXPECT_EQ(reread.Compare(m_model, 0xffffff & ~0x1u), 0);
}

TEST_F(RiskModelLibrarySaveTest, ChangingOnlyTheCaseKeepsTheFile)
{
    const SRiskModelLibrarySave result = Save(u"plant"_s);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.message, 0u) << "no name-taken message for the system's own file";
    // Where the file system ignores case, both names mean one file, and removing the old name
    // after the write would delete the new content. Where it does not, the old file must go, so
    // either way one file remains.
    EXPECT_EQ(RmdFiles(m_folder.Folder()), QStringList({u"plant.rmd"_s}));
    CRiskModel reread(m_folder.Path(u"plant.rmd"_s));
    EXPECT_TRUE(reread.IsLoaded());
    EXPECT_EQ(reread.GetName(), u"plant"_s);
}

TEST_F(RiskModelLibrarySaveTest, FailedWriteKeepsTheOpenedFileAndIsReported)
{
    // A name longer than the file system takes cannot be written, even where permissions would not
    // stop the write.
    const QString longName(300, u'N');
    const QString before = ReadAll(m_folder.Path(u"Plant.rmd"_s));
    const SRiskModelLibrarySave result = Save(longName);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, SRiskModelLibrarySave::IDS_NOT_WRITTEN);
    EXPECT_EQ(RmdFiles(m_folder.Folder()), QStringList({u"Plant.rmd"_s}));
    EXPECT_EQ(ReadAll(m_folder.Path(u"Plant.rmd"_s)), before);

    // A read-only file is not replaced either.
    QFile::setPermissions(m_folder.Path(u"Plant.rmd"_s), QFileDevice::ReadOwner);
    EXPECT_EQ(Save(u"Plant"_s).message, SRiskModelLibrarySave::IDS_NOT_WRITTEN);
    EXPECT_EQ(ReadAll(m_folder.Path(u"Plant.rmd"_s)), before);
    // Write permission is given back so that the folder can be cleaned up on platforms that refuse
    // to delete read-only files.
    QFile::setPermissions(m_folder.Path(u"Plant.rmd"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
