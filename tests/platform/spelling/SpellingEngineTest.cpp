/*
 * Drives the spelling engine over a small fixture dictionary and a user dictionary made anew for
 * each test. CheckString moves a cursor to the next problem and returns its kind, and the caller
 * steps past the word before asking again; most tests here follow that loop or look at its first
 * answer. The rest cover suggestions, replacement, options kept in a store that two engines share,
 * and the encoding in which words reach Hunspell.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/spelling/HunspellDictionary.h"
#include "platform/spelling/SpellingEngine.h"
#include "platform/spelling/SpellingOptionStore.h"
#include "platform/spelling/UserDictionary.h"
#include "platform/spelling/WordScanner.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// QUILL_FIXTURES_DIR has to be a string literal defined by the build, as the compiler joins it to
// the text beside it.
const QString kFixtures = QStringLiteral(QUILL_FIXTURES_DIR "/spelling");

// An engine over the fixture dictionary alone, with a user dictionary in a fresh folder.
class SpellingEngineTest : public testing::Test
{
protected:
    SpellingEngineTest()
        : engine(QStringList())
    {
        engine.SetMainLexPath(kFixtures);
        engine.SetMainLexFiles(u"ssceam.tlx,ssceam2.clx"_s);
        engine.SetUserLexPath(folder.path());
        // The user lexicon is created in the folder before the engine is told its name, so there
        // is a file to open.
        CSpellingEngine::CreateLex(folder.filePath(u"userdict.tlx"_s), 0x7878);
        engine.SetUserLexFiles(u"userdict.tlx"_s);
    }

    // front() needs a list that is not empty, which holds because the constructor names one user
    // lexicon.
    CUserDictionary &User() { return *engine.GetUserDictionaries().front(); }

    // The result and the word of the first problem from cursor 0.
    std::pair<short, QString> First(const QString &text)
    {
        int cursor = 0;
        QString problem, other;
        const short result = engine.CheckString(text, cursor, problem, other);
        return {result, problem};
    }

    // Declared before the engine, so it is destroyed after it: the folder outlasts the engine that
    // has a dictionary in it.
    QTemporaryDir folder;
    CSpellingEngine engine;
};

// Keeps options in two maps, texts apart from numbers. A name never written reads as nullopt, not
// as an empty text or 0, so the reader can tell an unset option from one stored as 0 and keep its
// default.
class CMapOptionStore final : public ISpellingOptionStore
{
public:
    std::optional<QString> ReadText(const QString &name) const override
    {
        return texts.contains(name) ? std::optional<QString>(texts[name]) : std::nullopt;
    }
    std::optional<int> ReadNumber(const QString &name) const override
    {
        return numbers.contains(name) ? std::optional<int>(numbers[name]) : std::nullopt;
    }
    void WriteText(const QString &name, const QString &text) override { texts[name] = text; }
    void WriteNumber(const QString &name, int number) override { numbers[name] = number; }

    QMap<QString, QString> texts;
    QMap<QString, int> numbers;
};

} // namespace

TEST_F(SpellingEngineTest, FindsEachProblemFromTheCursor)
{
    const QString text = u"the quick brwn fox jumsp"_s;
    int cursor = 0;
    QString problem, other;
    EXPECT_EQ(engine.CheckString(text, cursor, problem, other), SPELL_MISSPELLED);
    EXPECT_EQ(cursor, 10);
    EXPECT_EQ(problem, u"brwn"_s);
    // The cursor is left at the start of the problem, so the caller steps over it: 10 + 4 = 14,
    // the blank after "brwn".
    cursor += int(problem.size());
    EXPECT_EQ(engine.CheckString(text, cursor, problem, other), SPELL_MISSPELLED);
    EXPECT_EQ(problem, u"jumsp"_s);
    cursor += int(problem.size());
    EXPECT_EQ(engine.CheckString(text, cursor, problem, other), SPELL_END_OF_TEXT);
    EXPECT_EQ(cursor, text.size());

    // The end of the text itself is a valid cursor; one past it, or below zero, gives a negative
    // result.
    cursor = int(text.size()) + 1;
    EXPECT_LT(engine.CheckString(text, cursor, problem, other), 0);
    cursor = -1;
    EXPECT_LT(engine.CheckString(text, cursor, problem, other), 0);
}

TEST_F(SpellingEngineTest, OptionsDecideWhichWordsAreChecked)
{
    const struct
    {
        const char *label;
        QString text;
        unsigned bit;
        short whenOff, whenOn;
    } cases[] = {
        {"capitalised", u"the Canada fox"_s, SPELL_OPT_IGNORE_CAPPED, SPELL_MISSPELLED, SPELL_END_OF_TEXT},
        {"mixed_case", u"the SuperBase fox"_s, SPELL_OPT_IGNORE_MIXED_CASE, SPELL_MISSPELLED, SPELL_END_OF_TEXT},
        {"digits", u"the Win98 fox"_s, SPELL_OPT_IGNORE_DIGITS, SPELL_MISSPELLED, SPELL_END_OF_TEXT},
        {"all_caps", u"the ASAP fox"_s, SPELL_OPT_IGNORE_ALL_CAPS, SPELL_MISSPELLED, SPELL_END_OF_TEXT},
        {"domain",
            u"the www.examplz.com a@examplz.org, (examplz.net)."_s,
            SPELL_OPT_IGNORE_DOMAINS,
            SPELL_MISSPELLED,
            SPELL_END_OF_TEXT},
        {"doubled", u"the the fox"_s, SPELL_OPT_REPORT_DOUBLED, SPELL_END_OF_TEXT, SPELL_DOUBLED_WORD},
        {"case_sensitive", u"the paris fox"_s, SPELL_OPT_CASE_SENSITIVE, SPELL_END_OF_TEXT, SPELL_MISSPELLED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // All seven options are cleared for each case, as the engine is shared by the cases and
        // some options, such as SPELL_OPT_REPORT_DOUBLED, start switched on.
        for (const unsigned bit : {SPELL_OPT_IGNORE_CAPPED,
                 SPELL_OPT_IGNORE_MIXED_CASE,
                 SPELL_OPT_IGNORE_DIGITS,
                 SPELL_OPT_IGNORE_ALL_CAPS,
                 SPELL_OPT_IGNORE_DOMAINS,
                 SPELL_OPT_REPORT_DOUBLED,
                 SPELL_OPT_CASE_SENSITIVE})
            engine.SetOption(bit, 0);
        EXPECT_EQ(First(c.text).first, c.whenOff);
        engine.SetOption(c.bit, 1);
        EXPECT_EQ(First(c.text).first, c.whenOn);
    }
    // The last case left only SPELL_OPT_CASE_SENSITIVE on, so these pass without
    // SPELL_OPT_IGNORE_DIGITS.
    EXPECT_EQ(First(u"2024 12"_s).first, SPELL_END_OF_TEXT); // numbers are never words to check
}

TEST_F(SpellingEngineTest, UserDictionaryAcceptsWordsAndAutoChangesInTheWordsCase)
{
    EXPECT_EQ(First(u"the platten"_s).first, SPELL_MISSPELLED);
    User().Add(u"platten"_s);
    User().Add(u"teh"_s, CUserDictionary::Action::AutoChange, u"the"_s);
    EXPECT_EQ(First(u"the platten"_s).first, SPELL_END_OF_TEXT);

    int cursor = 0;
    QString problem, other;
    // The entry is "teh", yet it matches "Teh", and the replacement takes over the capital.
    EXPECT_EQ(engine.CheckString(u"fox Teh dog"_s, cursor, problem, other), SPELL_AUTO_CHANGE);
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(other, u"The"_s);

    engine.IgnoreWord(u"brwn"_s);
    EXPECT_EQ(First(u"brwn"_s).first, SPELL_END_OF_TEXT);
    engine.ForgetIgnoredWord(u"brwn"_s);
    EXPECT_EQ(First(u"brwn"_s).first, SPELL_MISSPELLED);
}

TEST_F(SpellingEngineTest, ChecksTextWithoutBlanksWordByWord)
{
    // Walked as the check dialog walks it: every problem in turn, the cursor after each.
    const auto problems = [this](const QString &text, int cursor = 0) {
        QStringList found;
        QString problem, other;
        // Any result but a misspelling ends the walk, an error or a doubled word included.
        while (engine.CheckString(text, cursor, problem, other) == SPELL_MISSPELLED) {
            found.append(u"%1@%2"_s.arg(problem).arg(cursor));
            cursor += int(problem.size());
        }
        return found;
    };
    QString run;
    QStringList expected;
    for (int k = 0; k < 2000; ++k) {
        run += u"the,quick;"_s;
        // True for k = 7, 507, 1007 and 1507, so four problems lie far apart in a run of some
        // 20,000 characters without a blank.
        if (k % 500 == 7) {
            // The size before the word is added is where it will start: at k = 7, eight pieces of
            // 10 characters put it at 80.
            expected.append(u"brwn@%1"_s.arg(run.size()));
            run += u"brwn."_s;
        }
    }
    EXPECT_EQ(problems(run), expected);
    // The leading "fox " moves each position by 4, so only the number is compared: the four in the
    // run and "jumsp".
    EXPECT_EQ(problems(u"fox "_s + run + u" jumsp"_s).size(), expected.size() + 1);

    const QString address = u"http://examplz.com/"_s + QString(2000, u'q');
    // The two address cases mean something only while the address, 19 + 2000 characters, is within
    // the limit; past it, the text would be checked as words.
    ASSERT_LE(address.size(), CWordScanner::MAX_ADDRESS_LENGTH);
    // The address starts at 4 and its row of q at 23, so a check from cursor 30 begins inside it
    // and still has to skip the rest.
    const QString past = u"the "_s + address + u" fox jumsp"_s;
    const struct
    {
        const char *label;
        QString text;
        int cursor;
        QStringList problems;
    } cases[] = {
        {"address_skipped_whole", past, 0, {u"jumsp@%1"_s.arg(past.size() - 5)}},
        {"check_from_inside_an_address", past, 30, {u"jumsp@%1"_s.arg(past.size() - 5)}},
        // A run longer than any address is words, whatever it holds.
        {"run_too_long_for_an_address", u"brwn,"_s + u"the,quick;"_s.repeated(300) + u"the@fox"_s, 0, {u"brwn@0"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(problems(c.text, c.cursor), c.problems);
    }
}

TEST_F(SpellingEngineTest, WordsHaveNoLengthLimit)
{
    const QString longWord = QString(300, u'q');
    const QString text = u"the "_s + longWord + u" fox"_s;
    int cursor = 0;
    QString problem, other;
    EXPECT_EQ(engine.CheckString(text, cursor, problem, other), SPELL_MISSPELLED);
    EXPECT_EQ(problem, longWord);

    const QString longOther = QString(500, u'x');
    // The replacement is longer than the word it replaces, so neither length may be cut short.
    User().Add(longWord, CUserDictionary::Action::AutoChange, longOther);
    cursor = 0;
    EXPECT_EQ(engine.CheckString(text, cursor, problem, other), SPELL_AUTO_CHANGE);
    EXPECT_EQ(other, longOther);
}

TEST_F(SpellingEngineTest, SaysSoWhenNoDictionaryCanBeOpened)
{
    engine.SetMainLexFiles(u"ssceam.tlx,ssceam2.clx,sscela.tlx,sscela2.clx"_s);
    EXPECT_TRUE(engine.HasMainDictionary()); // the legal list adds nothing, American English still checks
    engine.SetMainLexFiles(u"sscela.tlx,sscela2.clx"_s);
    EXPECT_FALSE(engine.HasMainDictionary());
    // Without a dictionary the check returns an error of its own, rather than calling each word
    // misspelled.
    EXPECT_EQ(First(u"the fox"_s).first, SPELL_ERR_NO_DICTIONARY);
    EXPECT_FALSE(engine.LexiconExists(u"sscela.tlx"_s));
    EXPECT_TRUE(engine.LexiconExists(u"ssceam2.clx"_s));
}

TEST_F(SpellingEngineTest, SuggestsAndReplacesWords)
{
    EXPECT_TRUE(engine.Suggest(u"brwn"_s).contains(u"brown"_s));
    User().Add(u"teh"_s, CUserDictionary::Action::AutoChange, u"the"_s);
    // The user dictionary's replacement comes before Hunspell's suggestions.
    EXPECT_EQ(engine.Suggest(u"teh"_s).value(0), u"the"_s);

    QString text = u"the brwn fox"_s;
    EXPECT_EQ(engine.ReplaceStringWord(text, 4, u"brown"_s), SPELL_OK);
    EXPECT_EQ(text, u"the brown fox"_s);
    EXPECT_LT(engine.ReplaceStringWord(text, 5, u"x"_s), 0); // not the start of a word
    EXPECT_LT(engine.ReplaceStringWord(text, 99, u"x"_s), 0);
    // The two refused replacements left the text as it was.
    EXPECT_EQ(text, u"the brown fox"_s);
}

TEST_F(SpellingEngineTest, KeepsItsOptionsInTheStoreItIsGiven)
{
    CMapOptionStore store;
    // The store is set before the options, so that the changes below are written to it.
    engine.SetOptionStore(&store);
    engine.SetOption(SPELL_OPT_IGNORE_CAPPED, 1);
    engine.SetAutoCorrect(0);
    engine.SetMinSuggestDepth(30);
    engine.SetMainLexFiles(u"sscebr.tlx,sscebr2.clx"_s);

    // The braces matter: with QStringList() in their place this line would declare a function.
    CSpellingEngine again(QStringList{});
    again.SetOptionStore(&store);
    // Nothing was set on this engine, so the value can only have come through the store.
    EXPECT_EQ(again.GetOption(SPELL_OPT_IGNORE_CAPPED), 1);
    EXPECT_EQ(again.GetOption(SPELL_OPT_REPORT_DOUBLED), 1); // a default kept
    EXPECT_EQ(again.GetAutoCorrect(), 0);
    EXPECT_EQ(again.GetMinSuggestDepth(), 30);
    EXPECT_EQ(again.GetMainLexFiles(), u"sscebr.tlx,sscebr2.clx"_s);
}

TEST(HunspellDictionary, WordsReachHunspellInTheDictionarysEncoding)
{
    const CHunspellDictionary latin1(kFixtures + u"/latin1"_s);
    // Stops here if the fixture did not load, since a dictionary that is not valid answers false
    // to Spell and would satisfy the negative checks below for the wrong reason.
    ASSERT_TRUE(latin1.IsValid());
    EXPECT_TRUE(latin1.Spell(u"café"_s));
    EXPECT_TRUE(latin1.Spell(u"naïve"_s));
    EXPECT_FALSE(latin1.Spell(u"cafe"_s));
    // A word the encoding cannot hold is unknown, and has no suggestions.
    EXPECT_FALSE(latin1.Spell(u"caféж"_s));
    EXPECT_TRUE(latin1.Suggest(u"caféж"_s).isEmpty());
    EXPECT_TRUE(latin1.Suggest(u"cafe"_s).contains(u"café"_s));

    const CHunspellDictionary missing(kFixtures + u"/none"_s);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(missing.Spell(u"the"_s));
}
