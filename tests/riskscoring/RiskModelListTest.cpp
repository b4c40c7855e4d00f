/*
 * Runs a risk model list against a temporary library folder and checks which default system it
 * settles on, how it fills or keeps the current model, and when it reports a difference from the
 * library. The fixture swaps in its own folder provider and sync dialog, while scoped settings and
 * a scripted prompt take the place of stored settings and message boxes. A typical test writes
 * .rmd files with AddSystem, sets a default or hands a model to SetCurrent, calls InitDefault or
 * CheckSync, and then reads settings, messages and dialog runs. Later tests create system files
 * and use the list shared with the core.
 */
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryPassword.h"
#include "platform/profile/Profile.h"
#include "riskscoring/RiskLibraryFolders.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/RiskSystemFileCreation.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Stored as 0, the first id keeps CheckSync from running the dialog, and the second makes it
// ignore a difference in the [Security] data.
constexpr int ID_SYNC_CHECK = 14;
constexpr int ID_SYNC_CHECK_SECURITY = 15;
constexpr int ID_DEFAULT_RISK_MODEL = 104;

// A library holding this system gives messages 414 or 533 instead of 415 or 534; it is also the
// system InitDefault writes into an empty library.
const QString kBase = u"ANSI B11.0 (TR3) Two Factor"_s;

// Installed by pointer, so a test can change library afterwards and the next lookup uses the new
// folder.
class CTestFolders final : public IRiskLibraryFolders
{
public:
    QString GetLibraryFolder() const override { return library; }
    QString GetCSALibraryFolder() const override { return {}; }

    QString library;
};

// Takes the place of the modal dialog: it returns at once and keeps what it was given, so runs
// tells whether CheckSync found a difference.
class CRecordingSyncDialog final : public IRiskModelSyncDialog
{
public:
    int Run(const CRiskModel &analysisModel, const CRiskModel &libraryModel) override
    {
        ++runs;
        shownName = analysisModel.GetName();
        libraryName = libraryModel.GetName();
        // CheckSync hands this result on unchanged, so 1310 in a test means the dialog ran, and -1
        // that it did not.
        return 1310;
    }

    int runs = 0;
    QString shownName, libraryName;
};

class RiskModelListTest : public testing::Test
{
protected:
    RiskModelListTest()
    {
        m_folders.library = m_library.path();
        m_previousFolders = InstallRiskLibraryFolders(&m_folders);
        m_previousDialog = InstallRiskModelSyncDialog(&m_dialog);
    }
    // Puts the former services back in the destructor body, while m_folders and m_dialog still
    // exist; the members are destroyed only afterwards.
    ~RiskModelListTest() override
    {
        InstallRiskLibraryFolders(m_previousFolders);
        InstallRiskModelSyncDialog(m_previousDialog);
    }

    // Saves a 2 x 2 map system with two risk levels as name.rmd, replacing a file of that name.
    // Extra is appended at the end of the text, so it can bring a section of its own such as
    // [Security].
    void AddSystem(const QString &name, const QString &extra = {})
    {
        CRiskModel model;
        LoadFromText(model, MapSystemText(2, 2, 2, u"0, 1, 1, 1"_s) + extra);
        ASSERT_EQ(model.SaveRmd(m_library.filePath(name + u".rmd"_s)), 1);
    }
    // The text is passed by address, so SetDefault(QString()) stores an empty text, which differs
    // from passing a null pointer.
    void SetDefault(const QString &name) { m_settings.Store().SetValue(ID_DEFAULT_RISK_MODEL, nullptr, &name); }
    QString Default() { return m_settings.Store().GetText(ID_DEFAULT_RISK_MODEL); }
    // value() answers an empty entry when fewer messages were shown, so the comparison fails
    // instead of reading past the list.
    QString Shown(int i) { return m_prompt.Get().GetShown().value(i).text; }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    QTemporaryDir m_library;
    CTestFolders m_folders;
    CRecordingSyncDialog m_dialog;
    CRiskModelList m_list;

private:
    IRiskLibraryFolders *m_previousFolders;
    IRiskModelSyncDialog *m_previousDialog;
};

} // namespace

// The stored name matches Plant.rmd without regard to case, and the stored spelling is kept rather
// than replaced by the file's.
TEST_F(RiskModelListTest, DefaultNamingAnExistingFileStays)
{
    AddSystem(u"Plant"_s);
    SetDefault(u"plant.RMD"_s);
    EXPECT_EQ(m_list.InitDefault(true), 1);
    EXPECT_EQ(m_list.GetDefaultName(), u"plant.RMD"_s);
    EXPECT_TRUE(m_prompt.Get().GetShown().isEmpty());
}

TEST_F(RiskModelListTest, BaseSystemBecomesTheDefault)
{
    AddSystem(kBase);
    m_list.InitDefault(true);
    EXPECT_EQ(Default(), kBase + u".rmd"_s);
    EXPECT_EQ(m_list.GetDefaultName(), kBase + u".rmd"_s);
    ASSERT_EQ(m_prompt.Get().GetShown().size(), 1);
    EXPECT_EQ(Shown(0), FormatResString(414, {kBase}));

    // A stored default whose file is missing changes the message: 533 names the lost system as
    // well as the new one. Without ClearShown, Shown(0) would still be the first message.
    SetDefault(u"Gone.rmd"_s);
    m_prompt.Get().ClearShown();
    m_list.InitDefault(true);
    EXPECT_EQ(Shown(0), FormatResString(533, {u"Gone"_s, kBase}));
    EXPECT_TRUE(Shown(0).contains(u"'Gone',  could"_s));
}

// With no base system in the library, Plant is taken ahead of Zone; 534 names the lost default and
// 415 is used when none was stored.
TEST_F(RiskModelListTest, FirstLibrarySystemBecomesTheDefault)
{
    AddSystem(u"Plant"_s);
    AddSystem(u"Zone"_s);
    SetDefault(u"Old.rmd"_s);
    m_list.InitDefault(true);
    EXPECT_EQ(Default(), u"Plant.rmd"_s);
    EXPECT_EQ(Shown(0), FormatResString(534, {u"Old"_s, u"Plant"_s}));

    SetDefault(QString());
    m_prompt.Get().ClearShown();
    m_list.InitDefault(true);
    EXPECT_EQ(Shown(0), FormatResString(415, {u"Plant"_s}));
}

// InitDefault(false) overlays the stored value: the setting reads Plant.rmd during the run while
// Old.rmd stays stored beneath it.
TEST_F(RiskModelListTest, WithoutLeaveToWriteTheChoiceHoldsForTheRunOnly)
{
    AddSystem(u"Plant"_s);
    SetDefault(u"Old.rmd"_s);
    m_list.InitDefault(false);
    EXPECT_EQ(Default(), u"Plant.rmd"_s);

    // Two null values with the last argument true drop the overlay, so the stored name shows
    // again.
    m_settings.Store().SetValue(ID_DEFAULT_RISK_MODEL, nullptr, nullptr, -1, true);
    EXPECT_EQ(Default(), u"Old.rmd"_s);
}

// Without leave to write, an empty library leaves the missing default as it is, with no message
// and no file.
TEST_F(RiskModelListTest, EmptyLibraryGetsTheBuiltInBaseOnlyWhenWritingIsAllowed)
{
    SetDefault(u"Old.rmd"_s);
    m_list.InitDefault(false);
    EXPECT_EQ(m_list.GetDefaultName(), u"Old.rmd"_s);
    EXPECT_TRUE(m_prompt.Get().GetShown().isEmpty());
    EXPECT_TRUE(QDir(m_library.path()).isEmpty());

    m_list.InitDefault(true);
    EXPECT_EQ(Default(), kBase + u".rmd"_s);
    EXPECT_EQ(Shown(0), FormatResString(414, {kBase}));
    CRiskModel written(m_library.filePath(kBase + u".rmd"_s));
    EXPECT_TRUE(written.IsLoaded());
    // The id comes from the built-in system, which shows that real content was written and not
    // just a file of the right name.
    EXPECT_EQ(written.GetId(), u"{E8BF87A1-A10D-11d4-BEED-00A0CC272509}"_s);
}

// An empty model is filled according to the other two arguments: with false it gets the library
// default, with true the third argument picks one of two older systems. A model that already holds
// a system is left alone.
TEST_F(RiskModelListTest, SetCurrentFillsAnEmptyModel)
{
    AddSystem(u"Plant"_s);
    SetDefault(u"Plant.rmd"_s);
    m_list.InitDefault(false);

    CRiskModel fresh;
    EXPECT_EQ(m_list.SetCurrent(&fresh, false, 1), 1);
    EXPECT_EQ(m_list.GetCurrent(), &fresh);
    EXPECT_EQ(fresh.GetName(), u"Plant"_s);

    CRiskModel opened;
    EXPECT_EQ(m_list.SetCurrent(&opened, true, 2), 1);
    EXPECT_EQ(opened.GetName(), u"ANSI RIA R15.06-1999"_s);
    EXPECT_EQ(opened.GetId(), u"{CE77B9A0-9723-11d5-BEF7-00A0CC272509}"_s);
    EXPECT_EQ(m_list.GetLegacyFlag(), 1);

    CRiskModel old;
    m_list.SetCurrent(&old, true, 1);
    EXPECT_EQ(old.GetName(), u"quillestra 1.x"_s);

    // fresh was filled above, so this call has nothing to load, and the legacy flag set by the
    // earlier calls falls back to 0.
    EXPECT_EQ(m_list.SetCurrent(&fresh, true, 1), 1);
    EXPECT_EQ(m_list.GetLegacyFlag(), 0) << "the analysis carried its system";
    EXPECT_EQ(fresh.GetName(), u"Plant"_s);
}

// The library has no file for the 2015 name, yet the 2023 system is found as its counterpart and
// passed to the dialog.
TEST_F(RiskModelListTest, CheckSyncComparesWithTheLibraryCopy)
{
    AddSystem(u"SEMI S10 (2023)"_s);
    CRiskModel analysis;
    LoadFromText(analysis, MapSystemText(2, 2, 2, u"0, 1, 1, 1"_s));
    analysis.SetName(u"SEMI S10 (2015)"_s);
    m_list.SetCurrent(&analysis, true, 1);

    EXPECT_EQ(m_list.CheckSync(), 1310) << "the names differ";
    EXPECT_EQ(m_dialog.runs, 1);
    EXPECT_EQ(m_dialog.libraryName, u"SEMI S10 (2023)"_s);

    const int off = 0;
    m_settings.Store().SetValue(ID_SYNC_CHECK, &off, nullptr);
    EXPECT_EQ(m_list.CheckSync(), -1);
    EXPECT_EQ(m_dialog.runs, 1);
}

// The same file is written twice with different passwords, and analysis must be loaded before the
// second write replaces the first.
TEST_F(RiskModelListTest, CheckSyncLeavesSecurityOutWhenAsked)
{
    AddSystem(u"Plant"_s, u"[Security]\nReadOnly=1\nPassword=%1\n"_s.arg(EncodeLibraryPassword(u"A"_s)));
    CRiskModel analysis(m_library.filePath(u"Plant.rmd"_s));
    AddSystem(u"Plant"_s, u"[Security]\nReadOnly=1\nPassword=%1\n"_s.arg(EncodeLibraryPassword(u"B"_s)));
    CRiskModel library(m_library.filePath(u"Plant.rmd"_s));
    // Equal times leave the password as the one difference, so switching off the security check
    // has to bring the result to -1.
    analysis.SetLastModified(library.GetLastModified());
    m_list.SetCurrent(&analysis, true, 1);

    EXPECT_EQ(m_list.CheckSync(), 1310);
    const int off = 0;
    m_settings.Store().SetValue(ID_SYNC_CHECK_SECURITY, &off, nullptr);
    EXPECT_EQ(m_list.CheckSync(), -1);
    EXPECT_EQ(m_dialog.runs, 1);
}

TEST_F(RiskModelListTest, NamesFromAnalysesStayInsideTheLibrary)
{
    // A system file beside the library, reachable only by a name that climbs out of it.
    QDir(m_library.path()).mkdir(u"lib"_s);
    // The list now looks in lib, while AddSystem still writes into the folder above it.
    m_folders.library = m_library.filePath(u"lib"_s);
    AddSystem(u"Outside"_s);

    CRiskModel analysis;
    // This 1 x 1 system differs from the 2 x 2 one on disk, so reaching the outside file would run
    // the dialog and raise runs.
    LoadFromText(analysis, MapSystemText(1, 1, 1, u"0"_s));
    for (const QString &name : {u"../Outside"_s, u"..\\Outside"_s, m_library.filePath(u"Outside"_s)}) {
        analysis.SetName(name);
        m_list.SetCurrent(&analysis, true, 1);
        EXPECT_EQ(m_list.CheckSync(), -1) << name.toStdString();
    }
    EXPECT_EQ(m_dialog.runs, 0);
}

// A name is refused for its form, not for where it leads: "lib/../Plant" would come back to the
// existing Plant.rmd once simplified, and still finds nothing.
TEST_F(RiskModelListTest, NamesFromAnalysesFollowTheLibraryFileNameRule)
{
    // Hidden files are not systems of the library, even when one is there under that name.
    AddSystem(u".Hidden"_s);
    AddSystem(u"Plant"_s);
    CRiskModel analysis;
    LoadFromText(analysis, MapSystemText(1, 1, 1, u"0"_s));
    for (const QString &name : {u".Hidden"_s, u"..\\Plant"_s, u"lib/../Plant"_s, u".."_s}) {
        analysis.SetName(name);
        m_list.SetCurrent(&analysis, true, 1);
        EXPECT_EQ(m_list.CheckSync(), -1) << name.toStdString();
    }
    EXPECT_EQ(m_dialog.runs, 0);

    // Creating a system under such a name writes nothing at all.
    const QStringList before = QDir(m_library.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString reason;
    // Each bad name is tried both as the new system's name and as the template's, since both
    // become file names in the library.
    for (const QString &name : {u".Copy"_s, u"..\\Copy"_s, u"."_s}) {
        EXPECT_FALSE(CreateRiskSystemFile(name, QString(), u"Plant"_s, &reason)) << name.toStdString();
        EXPECT_FALSE(CreateRiskSystemFile(u"Copy"_s, QString(), name, &reason)) << name.toStdString();
    }
    // Hidden entries are listed too, because a file made from ".Copy" would not appear in a plain
    // listing.
    EXPECT_EQ(QDir(m_library.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(QFile::exists(m_library.filePath(u"../Copy.rmd"_s)));
}

TEST_F(RiskModelListTest, CreatingASystemFileCopiesTheTemplateWithItsOwnDescription)
{
    AddSystem(u"Template"_s);
    QString reason;
    ASSERT_TRUE(CreateRiskSystemFile(u"Press Line"_s, u"First line\nsecond line"_s, u"Template"_s, &reason))
        << reason.toStdString();
    const QString created = m_library.filePath(u"Press Line.rmd"_s);
    // The line break becomes a blank, as a value in the profile file has to fit on one line.
    EXPECT_EQ(ReadProfileString(created, u"General"_s, u"Description"_s, QString(), 256), u"First line second line"_s);
    CRiskModel model;
    ASSERT_EQ(model.LoadRmd(created), 1);
    EXPECT_NE(ReadProfileString(created, u"General"_s, u"LastModifiedLow"_s, QString(), 256), QString());

    // A missing template fails the call and leaves no half-made file behind.
    EXPECT_FALSE(CreateRiskSystemFile(u"Other"_s, QString(), u"Missing"_s, &reason));
    EXPECT_FALSE(QFile::exists(m_library.filePath(u"Other.rmd"_s)));
}

TEST_F(RiskModelListTest, CoreCreatesAndFindsTheSystemThroughItsBase)
{
    const std::unique_ptr<CRiskModelBase> created = CreateRiskModel();
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CRiskModel)));

    CRiskModel model;
    LoadFromText(model, MapSystemText(2, 2, 2, u"0, 1, 1, 1"_s));
    GetRiskModelList().SetCurrent(&model, true, 0);
    EXPECT_EQ(GetCurrentRiskModel(), &model);
    // The shared list outlives this test and keeps a pointer to the local model, so it must be
    // cleared before model goes out of scope.
    GetRiskModelList().SetCurrent(nullptr, true, 0);
}
