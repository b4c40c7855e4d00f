/*
 * Checks how a risk scoring system is locked, activated, saved under a name and reverted, with
 * .rmd files written to a temporary folder for each test. The rules are functions that look at a
 * CRiskModel, or at a folder and a name, and answer with the next step or a message id. Loading
 * and saving report failures through the prompt, whose record the tests read.
 * CRiskSystemWorkingCopy keeps the editable copy, its factor mapping and the system to go back to.
 */
#include "analysisinfo/RiskSystemTabRules.h"
#include "analysisinfo/RiskSystemWorkingCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "analysisinfo/StringIds.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/analysisinfo/RiskSystemFiles.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class RiskSystemTabTest : public testing::Test
{
protected:
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CRiskSystemFiles m_files;
};

} // namespace

// Walks one system through free, locked, and unlocked but still read-only. The buttons are a
// snapshot, so Of() is called again after a change.
TEST_F(RiskSystemTabTest, LockingAndUnlockingFollowTheButtons)
{
    CRiskModel copy;
    m_files.Load(copy, u"Shop"_s, {3, 4});
    SRiskSystemLockButtons buttons = SRiskSystemLockButtons::Of(copy);
    EXPECT_TRUE(buttons.nextLocks);
    EXPECT_TRUE(buttons.nextSetsReadOnly);
    EXPECT_EQ(buttons.lockCaption, IDS_LOCK);
    EXPECT_EQ(buttons.readOnlyCaption, IDS_SET_READ_ONLY);
    EXPECT_EQ(ProtectedRiskSystemMessage(copy), 0u);

    LockRiskSystem(copy, u"abc"_s);
    buttons = SRiskSystemLockButtons::Of(copy);
    EXPECT_TRUE(copy.IsLocked());
    EXPECT_TRUE(copy.IsReadOnly()) << "a lock makes the system read-only";
    EXPECT_FALSE(copy.GetStoredPassword().contains(u"abc"_s, Qt::CaseInsensitive)) << "stored encoded";
    EXPECT_EQ(buttons.lockCaption, IDS_UNLOCK);
    EXPECT_EQ(buttons.readOnlyCaption, IDS_CLEAR_READ_ONLY);
    EXPECT_FALSE(buttons.readOnlyEnabled);
    EXPECT_EQ(ProtectedRiskSystemMessage(copy), IDS_RISK_SYSTEM_LOCKED);

    // The comparison ignores case, so "ABC" opens a lock set with "abc".
    EXPECT_TRUE(UnlockPasswordMatches(copy, u"ABC"_s));
    EXPECT_TRUE(UnlockPasswordMatches(copy, u"abc"_s));
    EXPECT_FALSE(UnlockPasswordMatches(copy, u"abd"_s));

    // The flag says whether read-only is cleared together with the lock. A lock sets read-only, so
    // with false the system stays protected and gets the other message.
    UnlockRiskSystem(copy, false);
    EXPECT_FALSE(copy.IsLocked());
    EXPECT_TRUE(copy.IsReadOnly()) << "read-only stays unless cleared";
    EXPECT_TRUE(copy.GetStoredPassword().isEmpty());
    EXPECT_EQ(ProtectedRiskSystemMessage(copy), IDS_RISK_SYSTEM_READ_ONLY);
    buttons = SRiskSystemLockButtons::Of(copy);
    EXPECT_TRUE(buttons.readOnlyEnabled);
    EXPECT_FALSE(buttons.nextSetsReadOnly);

    LockRiskSystem(copy, u"x"_s);
    UnlockRiskSystem(copy, true);
    EXPECT_FALSE(copy.IsReadOnly());
}

TEST_F(RiskSystemTabTest, SetActiveOnAFileThatDoesNotLoadSaysWhyAndKeepsNothing)
{
    m_files.Write(u"Good"_s, {3, 4});
    QFile broken(m_files.Folder() + u"/Broken.rmd"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A header without any factors, which is not enough to load.
    broken.write("[General]\r\nSchema=3\r\n");
    // The files must be closed before loading: the QFile objects live until the end of the test
    // and could still hold the text in their buffers.
    broken.close();
    QFile newer(m_files.Folder() + u"/Newer.rmd"_s);
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    // This one does describe a factor; its schema number is what earns it a message of its own.
    newer.write("[General]\r\nSchema=99\r\n[Details]\r\nFactors=1\r\n[Factor1]\r\nLevels=2\r\n");
    newer.close();

    struct
    {
        const char *name;
        unsigned message;
    } const cases[] = {
        {"Missing", IDS_RISK_SYSTEM_NOT_LOADED},
        {"Broken", IDS_RISK_SYSTEM_NOT_LOADED},
        {"Newer", IDS_RISK_SYSTEM_TOO_NEW},
        {"../Good", IDS_RISK_SYSTEM_NOT_LOADED},
    };
    // A failed load must leave the given model unloaded and show exactly one message, which names
    // the system as it was asked for. "../Good" points outside the folder and is treated like a
    // missing system.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt->ClearShown();
        CRiskModel system;
        EXPECT_FALSE(LoadRiskSystemToActivate(m_files.Folder(), QString::fromLatin1(c.name), system));
        EXPECT_FALSE(system.IsLoaded());
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown().front().text, FormatResString(c.message, {QString::fromLatin1(c.name)}));
    }
    m_prompt->ClearShown();
    CRiskModel system;
    EXPECT_TRUE(LoadRiskSystemToActivate(m_files.Folder(), u"GOOD"_s, system)) << "found ignoring case";
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

// A free name is written at once, an existing one asks before overwriting, and one that cannot be
// a plain file name asks for another. The match ignores case: "shop" finds Shop.rmd.
TEST_F(RiskSystemTabTest, SaveTargetFollowsTheName)
{
    m_files.Write(u"Shop"_s, {3, 4});
    using Step = SRiskSystemSaveTarget::Step;
    struct
    {
        QString name;
        Step step;
    } const cases[] = {
        {u"Plant"_s, Step::Write},
        {u"shop"_s, Step::AskOverwrite},
        {u"a/b"_s, Step::AskName},
        {u"a:b"_s, Step::AskName},
        {u"..\\up"_s, Step::AskName},
        {u".."_s, Step::AskName},
        {u""_s, Step::AskName},
        {u"Who?"_s, Step::AskName},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const SRiskSystemSaveTarget target = RiskSystemSaveTarget(m_files.Folder(), c.name);
        EXPECT_EQ(target.step, c.step);
        // The path is checked just for accepted names, and it must lie directly in the library
        // folder.
        if (c.step != Step::AskName) {
            EXPECT_EQ(QFileInfo(target.path).absolutePath(), QFileInfo(m_files.Folder()).absoluteFilePath());
        }
    }
    // The path takes the spelling on disk, so overwriting replaces Shop.rmd and does not add a
    // shop.rmd beside it.
    EXPECT_EQ(RiskSystemSaveTarget(m_files.Folder(), u"shop"_s).path, m_files.Folder() + u"/Shop.rmd"_s);
}

// Unlike the save target above, a taken name is refused here and not offered for overwriting.
// Refusal 0 means accepted, and the path is filled only then.
TEST_F(RiskSystemTabTest, SaveAsRefusesANameWithItsReason)
{
    m_files.Write(u"Shop"_s, {3, 4});
    struct
    {
        QString name;
        unsigned refusal;
    } const cases[] = {
        {u"Plant"_s, 0},
        {u"SHOP"_s, IDS_RISK_SYSTEM_NAME_TAKEN},
        {u".x"_s, IDS_RISK_SYSTEM_NAME_INVALID},
        {u"a/b"_s, IDS_RISK_SYSTEM_NAME_INVALID},
        {u"line\tab"_s, IDS_RISK_SYSTEM_NAME_INVALID},
        {u""_s, IDS_RISK_SYSTEM_NAME_INVALID},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const SRiskSystemSaveAs target = RiskSystemSaveAs(m_files.Folder(), c.name);
        EXPECT_EQ(target.refusal, c.refusal);
        EXPECT_EQ(target.path, c.refusal == 0 ? m_files.Folder() + u"/Plant.rmd"_s : QString());
    }
}

// A loaded system is named after its file: the copy read back is "Plant", while the model that was
// saved goes on as "Shop".
TEST_F(RiskSystemTabTest, SavingWritesACopyAndTheWorkingCopyKeepsItsName)
{
    CRiskModel copy;
    m_files.Load(copy, u"Shop"_s, {3, 4});
    const QString path = RiskSystemSaveAs(m_files.Folder(), u"Plant"_s).path;
    ASSERT_TRUE(SaveRiskSystemCopy(copy, path));
    EXPECT_EQ(copy.GetName(), u"Shop"_s);
    CRiskModel saved;
    ASSERT_TRUE(saved.LoadRmd(path));
    EXPECT_EQ(saved.GetName(), u"Plant"_s);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());

    // A folder where the file should be: the write fails and says so.
    ASSERT_TRUE(QDir(m_files.Folder()).mkdir(u"Blocked.rmd"_s));
    EXPECT_FALSE(SaveRiskSystemCopy(copy, m_files.Folder() + u"/Blocked.rmd"_s));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().front().text, LoadResString(IDS_RISK_SYSTEM_NOT_CREATED));
    EXPECT_TRUE(QFileInfo(m_files.Folder() + u"/Blocked.rmd"_s).isDir());
}

TEST_F(RiskSystemTabTest, TheWorkingCopyRevertsToTheAnalysissSystem)
{
    CRiskModel documentSystem;
    m_files.Load(documentSystem, u"Shop"_s, {3, 4, 5});
    CRiskSystemWorkingCopy copy;
    EXPECT_FALSE(copy.IsStarted());
    EXPECT_FALSE(copy.Get().IsLoaded()) << "a tab never shown applies nothing";
    copy.Start(documentSystem);
    // Compare gives 0 when the two systems match, so the working copy starts out equal to the
    // analysis's system and there is nothing to revert.
    EXPECT_EQ(copy.Get().Compare(documentSystem, 0xFFFFFF), 0);
    EXPECT_FALSE(copy.CanRevert());

    CRiskModel twoFactors;
    m_files.Load(twoFactors, u"Two"_s, {3, 4});
    // Two activations in a row: the mapping ends as {1}, not as a combination with {1, 2}.
    copy.Activate(twoFactors, {1, 2});
    CRiskModel other;
    m_files.Load(other, u"Other"_s, {3});
    copy.Activate(other, {1});
    EXPECT_EQ(copy.GetMapping(), QList<quint32>{1}) << "a later Set Active replaces the mapping";
    EXPECT_TRUE(copy.CanRevert());

    LockRiskSystem(copy.Get(), u"abc"_s);
    // Without the lock this would change read-only; on a locked copy it does nothing.
    copy.ToggleReadOnly();
    EXPECT_TRUE(copy.Get().IsReadOnly()) << "read-only of a locked copy stays";
    // Undoes everything since Start at once: the activated system, the mapping and the lock.
    copy.Revert();
    EXPECT_EQ(copy.Get().Compare(documentSystem, 0xFFFFFF), 0);
    EXPECT_TRUE(copy.GetMapping().isEmpty());
    EXPECT_FALSE(copy.CanRevert());
    EXPECT_TRUE(copy.GetLockButtons().nextLocks) << "the buttons follow the reverted copy";
    EXPECT_TRUE(copy.GetLockButtons().nextSetsReadOnly);
    // The lock is gone after the revert, so the toggle works again, first on and then off.
    copy.ToggleReadOnly();
    EXPECT_TRUE(copy.Get().IsReadOnly());
    copy.ToggleReadOnly();
    EXPECT_FALSE(copy.Get().IsReadOnly());
}
