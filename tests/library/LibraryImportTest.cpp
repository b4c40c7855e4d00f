/*
 * Runs library imports against a temporary library folder and checks the files, the return value
 * and the messages that come out. A test writes its input with Source, outside the library, calls
 * Import, then reads the result back with Value or ReadFile and the messages with Shown. Two
 * scripted helpers stand in for the user: m_ask answers the conversion question and m_copyUi the
 * question about existing targets. Their settings must be in place before Import, which consults
 * them while it runs. Two table tests call ClassifyImportFile and FindConvertClash directly.
 */
#include "library/LibraryImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "library/LibraryCopy.h"
#include "platform/profile/ProfileFile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps what the conversion dialog proposed and answers with the proposal, changed by the test.
class CScriptedConvertAsk final : public IImportConvertAsk
{
public:
    std::optional<SConvertChoice> AskConvert(const SConvertChoice &proposal) override
    {
        // Recorded before the cancel check and before any change, so the list holds the proposal
        // as the import made it, even for a cancelled question.
        proposals.append(proposal);
        if (cancel)
            return std::nullopt;
        SConvertChoice choice = proposal;
        // An empty std::function throws when called, so a test that sets no change gets the
        // proposal back as it came.
        if (change)
            change(choice);
        return choice;
    }

    QList<SConvertChoice> proposals;
    bool cancel = false;
    std::function<void(SConvertChoice &)> change;
};

// Existing targets are skipped, and counted.
class CSkippingCopyUi final : public ILibraryCopyUi
{
public:
    STargetExistsAnswer AskTargetExists(const STargetExistsQuestion &question) override
    {
        asked.append(question.name);
        STargetExistsAnswer skip;
        skip.answer = STargetExistsAnswer::SKIP;
        return skip;
    }
    QStringList asked;
};

class LibraryImportTest : public LibraryTest
{
protected:
    // The file lies outside the library, so finding it there later proves that the import put it
    // there. The QFile closes on return, which flushes the text before the import reads it. The
    // check is EXPECT because ASSERT needs a function returning void.
    QString Source(const QString &name, const char *text) const
    {
        QFile file(m_sources.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Crlf(text));
        return file.fileName();
    }
    // Loads the file afresh on each call, so it sees what is on disk now. The placeholder keeps an
    // absent key apart from a key with an empty value.
    QString Value(const QString &file, const QString &section, const QString &key) const
    {
        CProfileFile profile;
        profile.Load(LibraryFile(file));
        return profile.Value(section, key).value_or(u"<missing>"_s);
    }
    // The result counts imported source files, not written ones: a dictionary split into two
    // checklists still gives 1.
    int Import(const QStringList &paths) { return ImportLibraryFiles(paths, Library(), m_ask, &m_copyUi); }
    QStringList Shown() const
    {
        QStringList texts;
        for (const auto &shown : const_cast<LibraryImportTest *>(this)->m_prompt->GetShown())
            texts.append(shown.text);
        return texts;
    }

    QTemporaryDir m_sources;
    CScriptedConvertAsk m_ask;
    CSkippingCopyUi m_copyUi;
};

// Industrial and consumer sections have different names here, so a split can be told from a plain
// copy. Both kinds are renamed on the way: ProcessUsers and ConsumerUsers each become Users in
// their own checklist. HazardCategory1 belongs to neither side.
const char *const kBothContents = "[General]\nDescription=Plant dictionary\n"
                                  "[ProcessUsers]\nUser1=Operator\n[IndustrialTasks]\nTask1=Clean\n"
                                  "[ProcessSubProcs]\nSubProcess1=Press\n"
                                  "[ConsumerUsers]\nUser1=Child\n[ConsumerTasks]\nTask1=Play\n"
                                  "[HazardCategory1]\nName=Mechanical\nHazard1=Crushing\n";

} // namespace

// Case does not matter, and something must stand before the extension: "a.qvd" is a checklist,
// while ".qvd", with exactly four characters, is not valid. "qvd" is shorter than the four
// characters compared.
TEST(LibraryImportFiles, ClassifiesByTheLastFourCharacters)
{
    const struct
    {
        const char *name;
        ImportFileType type;
    } cases[] = {
        {"a.qvd", ImportFileType::Checklist},
        {"Plant.QVD", ImportFileType::Checklist},
        {"qlxDict.ini", ImportFileType::OldDictionary},
        {"Risk.Rmd", ImportFileType::RiskSystem},
        {".qvd", ImportFileType::NotValid},
        {"a.txt", ImportFileType::NotValid},
        {"qvd", ImportFileType::NotValid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyImportFile(QString::fromUtf8(c.name)), c.type);
    }
}

// Empty means without user, task or subprocess sections; the hazards are still carried over. With
// nothing to split, the conversion question is not asked. The new extension replaces the old one,
// giving qlxDict.qvd, while the message lists the source name.
TEST_F(LibraryImportTest, EmptyOldDictionaryBecomesAChecklistNamedAfterIt)
{
    const QString path = Source(u"qlxDict.ini"_s,
        "[General]\nDescription=Empty dictionary\n[HazardCategory1]\nName=Mechanical\nHazard1=Crushing\n");

    EXPECT_EQ(Import({path}), 1);

    EXPECT_TRUE(m_ask.proposals.isEmpty());
    EXPECT_FALSE(QFile::exists(LibraryFile(u"qlxDict.ini.qvd"_s)));
    ASSERT_TRUE(QFile::exists(LibraryFile(u"qlxDict.qvd"_s)));
    EXPECT_EQ(Value(u"qlxDict.qvd"_s, u"General"_s, u"Description"_s), u"Empty dictionary"_s);
    EXPECT_EQ(Value(u"qlxDict.qvd"_s, u"HazardCategory1"_s, u"Hazard1"_s), u"Crushing"_s);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].startsWith(u"1 files were imported successfully."_s));
    EXPECT_TRUE(Shown()[0].endsWith(u"\n\nqlxDict.ini\n"_s));
}

TEST_F(LibraryImportTest, EmptyOldDictionaryAsksBeforeReplacingAChecklist)
{
    WriteFile(u"qlxDict.qvd"_s, Crlf("[General]\nDescription=Mine\n"));
    const QString path = Source(u"qlxDict.ini"_s, "[General]\nDescription=Old\n");

    EXPECT_EQ(Import({path}), 0);

    // The question names the target without its extension. The answer is Skip, so the import
    // counts 0 and the existing description stays.
    EXPECT_EQ(m_copyUi.asked, QStringList{u"qlxDict"_s});
    EXPECT_EQ(Value(u"qlxDict.qvd"_s, u"General"_s, u"Description"_s), u"Mine"_s);
}

TEST_F(LibraryImportTest, OldDictionaryWithBothContentsSplitsIntoTwoChecklists)
{
    const QString path = Source(u"qlxDict.ini"_s, kBothContents);

    EXPECT_EQ(Import({path}), 1);

    ASSERT_EQ(m_ask.proposals.size(), 1);
    // The reference stays valid because no later import in this test appends to the list.
    const SConvertChoice &proposal = m_ask.proposals[0];
    EXPECT_TRUE(proposal.importIndustrial);
    EXPECT_TRUE(proposal.importConsumer);
    EXPECT_EQ(proposal.sourceName, u"qlxDict"_s);
    EXPECT_EQ(proposal.description, u"Plant dictionary"_s);
    EXPECT_EQ(proposal.industrialName, u"qlxDict-Industrial"_s);
    EXPECT_EQ(proposal.consumerName, u"qlxDict-Consumer"_s);

    EXPECT_EQ(Value(u"qlxDict-Industrial.qvd"_s, u"Users"_s, u"User1"_s), u"Operator"_s);
    EXPECT_EQ(Value(u"qlxDict-Industrial.qvd"_s, u"Tasks"_s, u"Task1"_s), u"Clean"_s);
    EXPECT_EQ(Value(u"qlxDict-Industrial.qvd"_s, u"SubProcesses"_s, u"SubProcess1"_s), u"Press"_s);
    EXPECT_EQ(Value(u"qlxDict-Industrial.qvd"_s, u"HazardCategory1"_s, u"Hazard1"_s), u"Crushing"_s);
    EXPECT_EQ(Value(u"qlxDict-Consumer.qvd"_s, u"Users"_s, u"User1"_s), u"Child"_s);
    EXPECT_EQ(Value(u"qlxDict-Consumer.qvd"_s, u"Tasks"_s, u"Task1"_s), u"Play"_s);
    EXPECT_EQ(Value(u"qlxDict-Consumer.qvd"_s, u"General"_s, u"Description"_s), u"Plant dictionary"_s);
    ASSERT_EQ(Shown().size(), 1);
    // Two checklists were written, but the message lists the source once, in step with the
    // returned 1.
    EXPECT_EQ(Shown()[0].count(u"qlxDict.ini"_s), 1);
}

// The extension alone does not decide: a .qvd with a consumer section is converted, not copied.
// User1 in the result is Child, from ConsumerUsers, and not Adult from the Users section already
// there. The changed name replaces the proposed one, so no Toys.qvd appears.
TEST_F(LibraryImportTest, CurrentChecklistWithConsumerSectionIsConverted)
{
    const QString path = Source(u"Toys.qvd"_s, "[ConsumerUsers]\nUser1=Child\n[Users]\nUser1=Adult\n");
    m_ask.change = [](SConvertChoice &choice) { choice.consumerName = u"Toys 2"_s; };

    EXPECT_EQ(Import({path}), 1);

    ASSERT_EQ(m_ask.proposals.size(), 1);
    EXPECT_FALSE(m_ask.proposals[0].importIndustrial);
    EXPECT_FALSE(QFile::exists(LibraryFile(u"Toys.qvd"_s)));
    EXPECT_EQ(Value(u"Toys 2.qvd"_s, u"Users"_s, u"User1"_s), u"Child"_s);
}

TEST_F(LibraryImportTest, CancelledConversionImportsNothingAndTellsNothing)
{
    m_ask.cancel = true;
    EXPECT_EQ(Import({Source(u"zvqDict.ini"_s, kBothContents)}), 0);
    // The library folder starts empty, so an empty listing shows that neither half of the split
    // was written.
    EXPECT_TRUE(QDir(Library()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(LibraryImportTest, CopiesCurrentFilesAndNamesTheInvalidOnes)
{
    const QString checklist = Source(u"Plant.qvd"_s, "[Users]\nUser1=Operator\n");
    const QString system = Source(u"Risk.rmd"_s, "[General]\nName=Risk\n");
    const QString text = Source(u"notes.txt"_s, "x");
    const QString shortName = Source(u"a.q"_s, "x");

    // Valid and invalid files are mixed on purpose: an invalid one must not stop those after it.
    // The invalid names are told first, then the successes, each list in the order of the input.
    EXPECT_EQ(Import({checklist, text, system, shortName}), 2);

    EXPECT_EQ(ReadFile(u"Plant.qvd"_s), Crlf("[Users]\nUser1=Operator\n"));
    EXPECT_EQ(ReadFile(u"Risk.rmd"_s), Crlf("[General]\nName=Risk\n"));
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_TRUE(Shown()[0].endsWith(u"\n\nnotes.txt\na.q\n"_s));
    EXPECT_TRUE(Shown()[1].startsWith(u"2 files were imported successfully."_s));
    EXPECT_TRUE(Shown()[1].endsWith(u"\n\nPlant.qvd\nRisk.rmd\n"_s));
}

TEST_F(LibraryImportTest, ConversionTargetsMustBeNewPlainNames)
{
    // An empty file is enough to take the name, since only its existence matters here.
    WriteFile(u"Plant-Industrial.qvd"_s, "");
    SConvertChoice choice;
    choice.importIndustrial = true;
    choice.importConsumer = true;
    choice.industrialName = u"Plant-Industrial"_s;
    choice.consumerName = u"Plant-Consumer"_s;
    const struct
    {
        const char *label;
        std::function<void(SConvertChoice &)> change;
        unsigned message;
        bool industrial;
    } cases[] = {
        {"industrial_exists", [](SConvertChoice &) {}, 552, true},
        {"case_ignored", [](SConvertChoice &c) { c.industrialName = u"PLANT-industrial"_s; }, 552, true},
        {"unticked_is_not_checked", [](SConvertChoice &c) { c.importIndustrial = false; }, 0, false},
        {"consumer_exists",
            [](SConvertChoice &c) {
                c.importIndustrial = false;
                c.consumerName = u"Plant-Industrial"_s;
            },
            553,
            false},
        {"path_in_name", [](SConvertChoice &c) { c.industrialName = u"../Plant"_s; }, 554, true},
        {"blank_name", [](SConvertChoice &c) { c.industrialName = u"  "_s; }, 554, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case changes a fresh copy, so no change leaks into the next case.
        SConvertChoice changed = choice;
        c.change(changed);
        const SConvertClash clash = FindConvertClash(changed, Library());
        EXPECT_EQ(clash.message, c.message);
        // Which side clashed has a meaning only when there is a clash.
        if (c.message != 0) {
            EXPECT_EQ(clash.industrial, c.industrial);
        }
    }
}
