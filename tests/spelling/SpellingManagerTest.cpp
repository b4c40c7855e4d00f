#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/spelling/UserDictionary.h"
#include "spelling/SpellingDialogs.h"
#include "spelling/SpellingManager.h"
#include "spelling/SpellingOptions.h"
#include "tests/spelling/SpellingTestSession.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Check dialogs that count their calls and answer as told.
class CCountingDialogs final : public ISpellingDialogs
{
public:
    CCountingDialogs()
        : m_previous(InstallSpellingDialogs(this))
    {
    }
    ~CCountingDialogs() override { InstallSpellingDialogs(m_previous); }

    int CheckText(QWidget *, CSpellingManager &, QString &) override
    {
        ++checks;
        return answer;
    }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return 0; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }

    int checks = 0;
    int answer = SPELL_OK;

private:
    ISpellingDialogs *m_previous;
};

QString Text(CSettingsStore &store, int id, int index)
{
    QString text = u"<none>"_s;
    store.GetValue(id, nullptr, &text, index, std::nullopt, false);
    return text;
}

std::optional<int> Number(CSettingsStore &store, int id, int index)
{
    int number = 0;
    QString unused;
    if (!store.GetValue(id, &number, nullptr, index, std::nullopt, false))
        return std::nullopt;
    return number;
}

void StoreEntry(CSettingsStore &store, int index, const QString &name, const QString &code, const QString &files = {})
{
    store.SetValue(142, nullptr, &name, index);
    store.SetValue(143, nullptr, &code, index);
    if (!files.isEmpty())
        store.SetValue(144, nullptr, &files, index);
}

} // namespace

TEST(SpellingLanguages, FirstRunStoresTheBuiltInTableWithOnlyItsNonDefaultValues)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    CSettingsStore &store = session.Store();

    ASSERT_EQ(manager.GetLanguages().size(), 54u);
    EXPECT_EQ(Text(store, 142, 54), u"British English Medical"_s);
    EXPECT_EQ(Text(store, 142, 55), u"<none>"_s);

    // 1 Afrikaans: name and code only.
    EXPECT_EQ(Text(store, 142, 1), u"Afrikaans"_s);
    EXPECT_EQ(Text(store, 143, 1), u"af"_s);
    EXPECT_EQ(Text(store, 144, 1), u"<none>"_s);
    for (int id : {145, 146, 147, 148})
        EXPECT_EQ(Number(store, id, 1), std::nullopt) << id;
    // 20 German: split words.
    EXPECT_EQ(Number(store, 147, 20), 1);
    EXPECT_EQ(Number(store, 148, 20), std::nullopt);
    // 39 Russian: character set 5.
    EXPECT_EQ(Text(store, 142, 39), u"Russian"_s);
    EXPECT_EQ(Number(store, 148, 39), 5);
    // 50 French (Canadian): no accented capitals, split contractions.
    EXPECT_EQ(Text(store, 143, 50), u"fc"_s);
    EXPECT_EQ(Number(store, 145, 50), 0);
    EXPECT_EQ(Number(store, 146, 50), 1);
    // 51 American English Legal: its four files.
    EXPECT_EQ(Text(store, 144, 51), u"ssceam.tlx,ssceam2.clx,sscela.tlx,sscela2.clx"_s);

    // Every entry is read back from what was stored.
    const CSpellingLanguage &french = *manager.GetLanguages()[49];
    EXPECT_EQ(french.GetBuiltinId(), 0);
    EXPECT_EQ(french.GetAllowAccentedCaps(), 0);
    EXPECT_EQ(french.GetSplitContractedWords(), 1);
    EXPECT_EQ(french.GetCharSet(), 1);
    QString files;
    EXPECT_TRUE(french.GetFiles(files));
    EXPECT_EQ(files, u"sscefc.tlx,sscefc2.clx"_s);
    EXPECT_EQ(manager.GetLanguages()[19]->GetSplitWords(), 1);
    EXPECT_EQ(manager.GetLanguages()[38]->GetCharSet(), 5);
}

TEST(SpellingLanguages, BuiltInEntriesDeriveTheirValues)
{
    const auto table = CSpellingLanguage::CreateBuiltinTable({});
    QString files;
    EXPECT_FALSE(table[0]->GetFiles(files)); // the default pattern
    EXPECT_EQ(files, u"ssceaf.tlx,ssceaf2.clx"_s);
    EXPECT_EQ(table[0]->GetBuiltinId(), 0x6166);
    EXPECT_TRUE(table[52]->GetFiles(files));
    EXPECT_EQ(files, u"ssceam.tlx,ssceam2.clx,sscema.tlx,sscema2.clx"_s);
    EXPECT_EQ(table[49]->GetBuiltinId(), 0x6672); // French (Canadian) has the id fr
    EXPECT_EQ(table[25]->GetSplitContractedWords(), 1); // Italian
    EXPECT_EQ(table[16]->GetSplitWords(), 1); // Finnish
    EXPECT_EQ(table[2]->GetCharSet(), 6); // Arabic
    EXPECT_EQ(table[47]->GetCharSet(), 9); // Turkish
}

TEST(SpellingLanguages, StoredEntriesAreReadAsStored)
{
    CSpellingTestSession session;
    CSettingsStore &store = session.Store();
    StoreEntry(store, 1, u"Klingon"_s, u"kl"_s);
    StoreEntry(store, 2, u"American English"_s, u"am"_s, u"ssceam.tlx, ssceam2.clx"_s);
    const int charSet = 4;
    store.SetValue(148, &charSet, nullptr, 2);
    // Index 4 is never reached: the table ends where an entry lacks its name or code.
    const QString onlyName = u"Orphan"_s;
    store.SetValue(142, nullptr, &onlyName, 3);
    StoreEntry(store, 4, u"Unreached"_s, u"un"_s);

    CSpellingManager &manager = session.MakeManager();
    ASSERT_EQ(manager.GetLanguages().size(), 2u);
    QString files;
    EXPECT_TRUE(manager.GetLanguages()[0]->GetFiles(files));
    EXPECT_EQ(files, u"sscekl.tlx,sscekl2.clx"_s);
    EXPECT_EQ(manager.GetLanguages()[0]->GetAllowAccentedCaps(), 1);
    EXPECT_FALSE(manager.GetLanguages()[0]->IsInstalled());
    EXPECT_TRUE(manager.GetLanguages()[1]->GetFiles(files));
    EXPECT_EQ(files, u"ssceam.tlx,ssceam2.clx"_s);
    EXPECT_EQ(manager.GetLanguages()[1]->GetCharSet(), 4);
    EXPECT_TRUE(manager.GetLanguages()[1]->IsInstalled());
}

TEST(SpellingManager, InitializeSetsUpAnEmptyUserDictionaryAndTheDefaultLanguage)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    ASSERT_TRUE(manager.Initialize());

    const QString userDict = session.GetUserFolder() + u"/userdict.tlx"_s;
    EXPECT_TRUE(QFileInfo(userDict).isFile());
    EXPECT_EQ(manager.GetUserDictPath(), userDict);
    EXPECT_EQ(manager.GetEngine().GetUserLexFiles(), u"userdict.tlx"_s);
    EXPECT_TRUE(manager.GetEngine().GetUserDictionaries().front()->IsEmpty());
    EXPECT_EQ(session.Store().GetNumber(137), 1);

    QString files;
    manager.GetMainLexFiles(files);
    EXPECT_EQ(files, u"ssceam.tlx,ssceam2.clx"_s);
    ASSERT_NE(manager.FindCurrentLanguage(), nullptr);
    EXPECT_EQ(manager.FindCurrentLanguage()->GetName(), u"American English"_s);

    // Installed languages: those whose files all resolve to a dictionary.
    QStringList installed;
    for (const auto &language : manager.GetLanguages()) {
        if (language->IsInstalled())
            installed.append(language->GetName());
    }
    EXPECT_EQ(installed, QStringList{u"American English"_s});

    // The engine's options live on in the settings: a second session reads them back.
    manager.SetOption(SPELL_OPT_IGNORE_CAPPED, 1);
    manager.SetMinSuggestDepth(30);
    CSpellingManager again(session.GetProgramFolder(), {});
    again.Initialize();
    EXPECT_EQ(again.GetOption(SPELL_OPT_IGNORE_CAPPED), 1);
    EXPECT_EQ(again.GetMinSuggestDepth(), 30);
}

TEST(SpellingManager, UserListWithOneOfItsFilesPresentIsKept)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    manager.Initialize();
    const QString folder = manager.GetUserLexFolder();
    QFile::remove(folder + u"/userdict.tlx"_s);
    CUserDictionary::Create(folder + u"/mine.tlx"_s, {});
    manager.GetEngine().SetUserLexFiles(u"mine.tlx,gone.tlx"_s);

    CSpellingManager again(session.GetProgramFolder(), {});
    again.Initialize();
    EXPECT_EQ(again.GetEngine().GetUserLexFiles(), u"mine.tlx,gone.tlx"_s);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/userdict.tlx"_s));

    // None of them left: the program's own dictionary again.
    QFile::remove(folder + u"/mine.tlx"_s);
    CSpellingManager third(session.GetProgramFolder(), {});
    third.Initialize();
    EXPECT_EQ(third.GetEngine().GetUserLexFiles(), u"userdict.tlx"_s);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/userdict.tlx"_s));
}

TEST(SpellingManager, OptionsApplyTheChosenLanguageWithItsSettings)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    manager.Initialize();
    SSpellingOptions options = SSpellingOptions::Read(manager);
    ASSERT_NE(options.initialLanguage, nullptr);
    options.bits.fill(0);
    options.autoCorrect = 0;
    options.minSuggestDepth = SSpellingOptions::DepthOfChoice(SSpellingOptions::DepthChoice(40));
    options.language = manager.GetLanguages()[49].get(); // French (Canadian)
    options.Apply(manager);

    EXPECT_EQ(manager.GetAutoCorrect(), 0);
    EXPECT_EQ(manager.GetMinSuggestDepth(), 75);
    EXPECT_EQ(manager.GetOption(SPELL_OPT_REPORT_DOUBLED), 0);
    QString files;
    manager.GetMainLexFiles(files);
    EXPECT_EQ(files, u"sscefc.tlx,sscefc2.clx"_s);
    EXPECT_EQ(manager.GetOption(SPELL_OPT_SPLIT_CONTRACTED), 1);
    EXPECT_EQ(manager.GetOption(SPELL_OPT_ALLOW_ACCENTED_CAPS), 0);
    EXPECT_EQ(manager.FindCurrentLanguage(), nullptr); // not installed here
}

TEST(CheckTextSpelling, AutoCorrectsWithoutADialog)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    manager.Initialize();
    CUserDictionary &user = *manager.GetEngine().GetUserDictionaries().front();
    user.Add(u"teh"_s, CUserDictionary::Action::AutoChange, u"the"_s);
    user.Add(u"foxx"_s, CUserDictionary::Action::AutoChange, u"fox"_s);
    CCountingDialogs dialogs;

    QString text = u"Teh quick brown foxx jumps over teh lazy dog"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text), SpellCheckRun::Done);
    EXPECT_EQ(text, u"The quick brown fox jumps over the lazy dog"_s);
    EXPECT_EQ(dialogs.checks, 0);

    // With auto-correct off the word is reviewed in the dialog.
    manager.SetAutoCorrect(0);
    text = u"teh fox"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text), SpellCheckRun::Done);
    EXPECT_EQ(dialogs.checks, 1);
}

// An auto-change whose word the file cannot store (the dictionary was made on a system of another
// language) is never put in untold: the dialog shows the word for the user to choose another.
TEST(CheckTextSpelling, AnAutoChangeTheFileCannotStoreGoesToTheDialog)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    manager.Initialize();
    CUserDictionary &user = *manager.GetEngine().GetUserDictionaries().front();
    user.Add(u"teh"_s, CUserDictionary::Action::AutoChange, u"Łdź"_s);
    CCountingDialogs dialogs;

    QString text = u"teh fox"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text), SpellCheckRun::Done);
    EXPECT_EQ(text, u"teh fox"_s);
    EXPECT_EQ(dialogs.checks, 1);
}

TEST(CheckTextSpelling, AutoCorrectAlwaysMovesOn)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    manager.Initialize();
    CUserDictionary &user = *manager.GetEngine().GetUserDictionaries().front();
    user.Add(u"aa"_s, CUserDictionary::Action::AutoChange, u"bb"_s);
    user.Add(u"bb"_s, CUserDictionary::Action::AutoChange, u"aa"_s);
    user.Add(u"cc"_s, CUserDictionary::Action::AutoChange, u"cc"_s);
    user.Add(u"dd"_s, CUserDictionary::Action::AutoChange, u"dd dd dd"_s);
    CCountingDialogs dialogs;

    QString text = u"aa bb cc dd the"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text), SpellCheckRun::Done);
    EXPECT_EQ(text, u"bb aa cc dd dd dd the"_s);
    EXPECT_EQ(dialogs.checks, 0);

    // The text grows as far as the replacements take it.
    const QString longer = QString(400, u'e');
    user.Add(u"ee"_s, CUserDictionary::Action::AutoChange, longer);
    text = u"ee ee ee"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text), SpellCheckRun::Done);
    EXPECT_EQ(text, QStringList({longer, longer, longer}).join(u' '));
}

TEST(CheckTextSpelling, CancelEndsTheRunAndNoDictionarySaysSo)
{
    CSpellingTestSession session;
    CSpellingManager &manager = session.MakeManager();
    manager.Initialize();
    CCountingDialogs dialogs;
    int shown = 0;

    dialogs.answer = SPELL_CANCELLED;
    QString text = u"the brwn fox"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text, [&shown] { ++shown; }), SpellCheckRun::Stopped);
    EXPECT_EQ(text, u"the brwn fox"_s);
    EXPECT_EQ(shown, 1);

    text = u"the fox"_s;
    EXPECT_EQ(CheckTextSpelling(nullptr, text, [&shown] { ++shown; }), SpellCheckRun::Done);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(session.Prompt().GetShown().isEmpty());

    manager.ApplyLanguage(*manager.GetLanguages()[19]); // German: no dictionary here
    EXPECT_EQ(CheckTextSpelling(nullptr, text), SpellCheckRun::Stopped);
    ASSERT_EQ(session.Prompt().GetShown().size(), 1);
    EXPECT_TRUE(session.Prompt().GetShown().front().text.contains(u"German"_s));
    EXPECT_EQ(dialogs.checks, 1);
}

TEST(SpellingManager, RunThatKeepsWritesInMemoryLeavesTheSettingsAlone)
{
    CSpellingTestSession session;
    session.Store().KeepWritesInMemory(true);
    CSpellingManager &manager = session.MakeManager();
    EXPECT_EQ(manager.GetLanguages().size(), 54u);
    EXPECT_EQ(manager.GetLanguages()[19]->GetSplitWords(), 1);
    manager.Initialize();
    manager.SetOption(SPELL_OPT_IGNORE_CAPPED, 1);
    EXPECT_EQ(manager.GetOption(SPELL_OPT_IGNORE_CAPPED), 1);

    QFile user(session.UserSettingsFile());
    EXPECT_TRUE(!user.open(QIODevice::ReadOnly) || user.readAll().trimmed().isEmpty());
    session.Store().KeepWritesInMemory(false);
}
