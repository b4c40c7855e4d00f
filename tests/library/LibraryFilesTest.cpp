/*
 * Tests the library folder on disk: locating it, choosing the active checklist, turning stored
 * names into paths, locking files, editing read-only checklists and listing the contents. The
 * fixture supplies a temporary library, a settings store and recorded message boxes. Tests that
 * edit go through the shared active checklist: the setting is made first, then the checklist is
 * loaded, then the edit guard is asked, and shutting down comes before the file is examined. The
 * catalogue tests plant files first and then scan, because a listing is kept until it is marked
 * stale.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/ChecklistDialogs.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryImages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "platform/profile/Profile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads the effective value, so a choice made for this run alone shows up here as well as a stored
// one.
QString ActiveSetting()
{
    return GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
}

// A risk scoring system file with the keys the catalogue reads.
QByteArray RiskSystem(int factors, const char *extra = "")
{
    // Just two factor sections are written whatever the count says, so 2 gives a system that loads
    // and 4 one that does not. The extra text follows the [Risk] section and must therefore open a
    // section of its own.
    QByteArray text = "[General]\nDescription=Two factors\nSchema=3\n[Details]\nFactors=" + QByteArray::number(factors)
        + "\n[Factor1]\nLevels=4\n[Factor2]\nLevels=3\n[Risk]\nLevels=5\n" + extra;
    return Crlf(text.constData());
}

using LibraryFiles = LibraryTest;

} // namespace

TEST_F(LibraryFiles, LocatingTheLibraryCreatesItOrTellsWhyNot)
{
    CDynamicChecklist checklist;
    // The default library lies under the user's data folder, which a new account may not have yet.
    const QString created = Library() + u"/missing/created/"_s;
    GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &created);
    EXPECT_TRUE(checklist.LocateLibrary());
    EXPECT_TRUE(QFileInfo(created).isDir());
    EXPECT_EQ(GetLibraryFolder(), Library() + u"/missing/created"_s);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "an empty library settles nothing and says nothing";

    // A regular file stands where a folder is needed, so the library below it can neither exist
    // nor be created.
    QFile blocker(Library() + u"/blocker"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unreachable = blocker.fileName() + u"/library"_s;
    GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &unreachable);
    EXPECT_FALSE(checklist.LocateLibrary());
    const QString empty;
    GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &empty);
    EXPECT_FALSE(checklist.LocateLibrary());
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"The library does not exist"_s));
    EXPECT_TRUE(m_prompt->GetShown()[1].text.startsWith(u"The location of library could not be determined"_s));
    EXPECT_EQ(m_prompt->GetShown()[1].type & PromptButtons::MB_ICONMASK, PromptButtons::MB_ICONERROR);
}

TEST_F(LibraryFiles, SettlingTheActiveChecklistTellsWhichOneWasChosen)
{
    // The choice goes from the checklist in the setting to the default one and then to another
    // checklist in the folder. With none of these, the setting is left as it was.
    struct Case
    {
        const char *label;
        QString active;
        QStringList files;
        QString chosen;
        QString message; // start of the message shown; empty for none
    } const cases[] = {
        {"active_exists", u"Mine.qvd"_s, {u"mine.QVD"_s}, u"Mine.qvd"_s, QString()},
        {"default_replaces_missing",
            u"Gone.qvd"_s,
            {u"quillestra-Industrial.qvd"_s},
            u"quillestra-Industrial.qvd"_s,
            u"The active dynamic checklist, 'Gone',  could not be located. The default base dynamic checklist, "
            "'quillestra-Industrial', was located"_s},
        {"default_when_unset",
            QString(),
            {u"quillestra-Industrial.qvd"_s},
            u"quillestra-Industrial.qvd"_s,
            u"The active dynamic checklist was not specified. The default base dynamic checklist, "
            "'quillestra-Industrial', was located"_s},
        {"other_replaces_missing",
            u"Gone.qvd"_s,
            {u"Other.qvd"_s},
            u"Other.qvd"_s,
            u"Neither the active dynamic checklist, 'Gone', nor the default base dynamic checklist could be "
            "located. 'Other' was located"_s},
        {"other_when_unset",
            QString(),
            {u"Other.qvd"_s},
            u"Other.qvd"_s,
            u"The active dynamic checklist was not specified and the default base dynamic checklist could not be "
            "located. 'Other' was located"_s},
        {"nothing", u"Gone.qvd"_s, {u"notes.txt"_s}, u"Gone.qvd"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a folder of its own, so the checklists of one case cannot be found by the
        // next.
        const QString folder = Library() + u'/' + QString::fromLatin1(c.label);
        ASSERT_TRUE(QDir().mkdir(folder));
        for (const QString &file : c.files)
            WriteFile(QString::fromLatin1(c.label) + u'/' + file, "[General]\r\n");
        SetActiveChecklist(c.active);
        // Drops the messages of the previous case; the checks below expect exactly one or none.
        m_prompt->ClearShown();

        CDynamicChecklist checklist;
        QDateTime time;
        // The std::string makes this a comparison of text; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(checklist.SettleActiveChecklist(folder, &time), c.label != std::string("nothing"));
        // The setting keeps its own spelling when the file is found: Mine.qvd stays, although the
        // file is named mine.QVD.
        EXPECT_EQ(ActiveSetting(), c.chosen);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(m_prompt->GetShown().isEmpty());
        } else {
            ASSERT_EQ(m_prompt->GetShown().size(), 1);
            EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(c.message))
                << m_prompt->GetShown()[0].text.toStdString();
        }
    }
}

TEST_F(LibraryFiles, StoredNamesBecomePathsOnlyInsideTheLibrary)
{
    WriteFile(u"Machinery.QVD"_s, "[General]\r\n");
    // A stored name matches without regard to case, but the path returned carries the spelling on
    // disk. A name with no file yet, as below, gets the usual extension.
    EXPECT_EQ(GetChecklistPath(u"machinery"_s), LibraryFile(u"Machinery.QVD"_s));
    EXPECT_TRUE(ChecklistFileExists(u"MACHINERY.qvd"_s));
    EXPECT_TRUE(CDynamicChecklist::IsChecklistInLibrary(u"machinery"_s));
    EXPECT_EQ(GetChecklistPath(u"New"_s, Library() + u"/"_s), LibraryFile(u"New.qvd"_s));

    // Separators of both kinds, a leading dot and the empty name are refused. The refusal is an
    // empty path, which callers have to check before they use it.
    for (const QString &name : {u"../up"_s, u"sub/file"_s, u"sub\\file"_s, u".hidden"_s, QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(GetChecklistPath(name).isEmpty());
        EXPECT_TRUE(GetLibraryFilePath(name).isEmpty());
        EXPECT_FALSE(ChecklistFileExists(name));
    }

    // Both kinds of slash end the folder part. The flag says whether the title carries an
    // extension: it is added where missing, and one already there keeps its case.
    EXPECT_EQ(GetChecklistFileTitle(u"C:\\Library\\Plant.qvd"_s, false), u"Plant"_s);
    EXPECT_EQ(GetChecklistFileTitle(u"/lib/Plant"_s, true), u"Plant.qvd"_s);
    EXPECT_EQ(GetRiskSystemFileTitle(u"Two.RMD"_s, true), u"Two.RMD"_s);
    EXPECT_EQ(CDynamicChecklist::StripChecklistExtension(u"Plant.QVD"_s), u"Plant"_s);
    // The extension is the whole name here; stripping it would leave an empty one.
    EXPECT_EQ(CDynamicChecklist::StripChecklistExtension(u".qvd"_s), u".qvd"_s);
    EXPECT_EQ(CDynamicChecklist::GetDefaultChecklistName(), u"quillestra-Industrial.qvd"_s);
}

TEST_F(LibraryFiles, SecurityIsStoredEncodedAndKeepsTheFileTime)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    // A time with nanoseconds, as the file system keeps it: locking and unlocking keep all of it.
    const timespec before = {time_t(QDateTime::currentSecsSinceEpoch() - 3 * 86400), 123456789};
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, before};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    // Seconds and nanoseconds are compared together, so a time restored in whole seconds would not
    // pass.
    const auto lastWrite = [&path] {
        struct stat info = {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return std::pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    };
    const QString password = u"OPEN SESAME"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, &password));
    // Looks at the raw bytes: the password must not stand in the file as readable text.
    EXPECT_FALSE(ReadFile(u"current.qvd"_s).contains("SESAME"));
    EXPECT_EQ(lastWrite(), std::pair(before.tv_sec, before.tv_nsec));

    const SLibraryFileSecurity security = ReadLibraryFileSecurity(path);
    EXPECT_TRUE(security.readOnly);
    EXPECT_TRUE(security.locked);
    EXPECT_EQ(security.password, password);
    QString read;
    EXPECT_TRUE(GetLibraryFilePassword(path, read));
    EXPECT_EQ(read, password);

    // With false the security is removed even though a password is passed: neither the flag nor
    // the password remains.
    ASSERT_TRUE(WriteLibraryFileSecurity(path, false, &password));
    EXPECT_EQ(lastWrite(), std::pair(before.tv_sec, before.tv_nsec));
    EXPECT_FALSE(IsLibraryFileReadOnly(path));
    EXPECT_FALSE(HasLibraryFilePassword(path));
    EXPECT_FALSE(GetLibraryFilePassword(path, read));
    // The variable still held the password from the earlier read, so this proves that a failed
    // read clears it.
    EXPECT_TRUE(read.isEmpty());

    // Written straight into the section without a password: such a file is read-only but not
    // locked.
    ASSERT_TRUE(WriteProfileString(path, u"Security"_s, u"ReadOnly"_s, u"1"_s));
    EXPECT_TRUE(IsLibraryFileReadOnly(path));
    EXPECT_FALSE(ReadLibraryFileSecurity(path).locked);

    QString reason;
    EXPECT_FALSE(WriteLibraryFileSecurity(LibraryFile(u"none.qvd"_s), true, nullptr, &reason));
    // A missing file must not come into being as a side effect of the attempt to lock it.
    EXPECT_FALSE(QFile::exists(LibraryFile(u"none.qvd"_s)));
}

TEST_F(LibraryFiles, AnEditableChecklistNeedsNoQuestion)
{
    CopyFixture(u"current.qvd"_s);
    SetActiveChecklist(u"current.qvd"_s);
    GetActiveChecklist().Load(3);
    // Installed to catch a question, and the count of 0 shows that none was asked.
    CScriptedChecklistDialogs dialogs;
    EXPECT_TRUE(EnsureChecklistEditable());
    EXPECT_EQ(dialogs.asked, 0);
}

TEST_F(LibraryFiles, AReadOnlyChecklistStaysUnchangedWithoutAnAnswer)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    // Set before the checklist is loaded, so that the loaded checklist knows it is read-only.
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, nullptr));
    SetActiveChecklist(u"current.qvd"_s);
    GetActiveChecklist().Load(3);
    EXPECT_FALSE(EnsureChecklistEditable()) << "no dialog installed: cancelled";
    EXPECT_TRUE(GetActiveChecklist().IsReadOnly());
}

TEST_F(LibraryFiles, UnlockingALockedChecklistRewritesItWithoutSecurity)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    const QString password = u"KEY"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, &password));
    SetActiveChecklist(u"current.qvd"_s);
    CDynamicChecklist &checklist = GetActiveChecklist();
    checklist.Load(3);

    CScriptedChecklistDialogs dialogs;
    dialogs.answer.choice = SReadOnlyChecklistAnswer::Choice::ClearSecurity;
    EXPECT_TRUE(EnsureChecklistEditable());
    // A file with a password brings up the dialog for locked checklists; one that is just
    // read-only gets a different one.
    EXPECT_EQ(dialogs.askedTemplate, ChecklistDialogIds::LOCKED_CHECKLIST);
    EXPECT_EQ(dialogs.askedName, u"current"_s);
    EXPECT_EQ(dialogs.askedPassword, password);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "the password is never shown";

    // The file is examined after the shutdown, when the changes held in memory have been written.
    ASSERT_TRUE(ShutdownActiveChecklist());
    EXPECT_FALSE(IsLibraryFileReadOnly(path));
    EXPECT_FALSE(ReadProfileSectionNames(path, 4096).items.contains(u"Security"_s));
}

TEST_F(LibraryFiles, ACustomCopyBecomesTheActiveChecklist)
{
    struct Case
    {
        const char *label;
        bool makeActive;
    } const cases[] = {{"this_run_only", false}, {"permanently", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Put in place afresh for each case and then made read-only, so that both start from the
        // same file.
        const QString path = CopyFixture(u"current.qvd"_s);
        ASSERT_TRUE(WriteLibraryFileSecurity(path, true, nullptr));
        SetActiveChecklist(u"current.qvd"_s);
        CDynamicChecklist &checklist = GetActiveChecklist();
        checklist.Load(3);

        CScriptedChecklistDialogs dialogs;
        dialogs.answer = {SReadOnlyChecklistAnswer::Choice::SaveCopy, u"My Copy"_s, c.makeActive};
        ASSERT_TRUE(EnsureChecklistEditable());
        EXPECT_EQ(dialogs.askedTemplate, ChecklistDialogIds::READ_ONLY_CHECKLIST);
        EXPECT_EQ(ActiveSetting(), u"My Copy.qvd"_s);
        QString stored;
        // A copy chosen for this run alone is held as an override over the stored setting; a
        // permanent choice leaves no override.
        EXPECT_EQ(GetSettingsStore().FindOverride(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &stored), !c.makeActive);
        EXPECT_EQ(checklist.GetFilePath(), LibraryFile(u"My Copy.qvd"_s));
        EXPECT_EQ(checklist.GetActiveChecklistName(), u"My Copy.qvd"_s);

        // An edit after the switch shows where changes go: the fixture has two users, so the new
        // one must appear as User3 in the copy.
        checklist.AddSubItem(ChecklistLists::USERS, QString(), u"Inspector"_s, false);
        ASSERT_TRUE(ShutdownActiveChecklist());
        const QString copy = LibraryFile(u"My Copy.qvd"_s);
        EXPECT_FALSE(IsLibraryFileReadOnly(copy));
        EXPECT_EQ(ReadProfileString(copy, u"Users"_s, u"User3"_s, QString(), 512), u"Inspector"_s);
        EXPECT_TRUE(IsLibraryFileReadOnly(path)) << "the original stays as it was";
        // An override left by the first case would still cover the setting in the second, and the
        // copy must go so that its name is free again.
        GetSettingsStore().SetOverride(LibrarySettings::ACTIVE_DICTIONARY, nullptr, nullptr);
        QFile::remove(copy);
    }
}

TEST_F(LibraryFiles, ACopyUnderABadNameIsRefusedWithTheMessage)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, nullptr));
    SetActiveChecklist(u"current.qvd"_s);
    GetActiveChecklist().Load(3);
    CScriptedChecklistDialogs dialogs;
    for (const QString &name : {u"../escape"_s, u".hidden"_s, u"sub\\name"_s}) {
        SCOPED_TRACE(name.toStdString());
        m_prompt->ClearShown();
        // Permanent activation is requested, so the unchanged setting checked after the loop shows
        // that the copy is made before the switch.
        dialogs.answer = {SReadOnlyChecklistAnswer::Choice::SaveCopy, name, true};
        EXPECT_FALSE(EnsureChecklistEditable());
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_TRUE(
            m_prompt->GetShown()[0].text.startsWith(u"An error occurred while attempting to create the dynamic"_s));
    }
    EXPECT_EQ(ActiveSetting(), u"current.qvd"_s);
    EXPECT_TRUE(GetActiveChecklist().IsReadOnly());
    EXPECT_EQ(QDir(Library()).entryList(QDir::Files), QStringList{u"current.qvd"_s});
}

TEST_F(LibraryFiles, LockingThroughALinkReplacesTheLinkAndLeavesItsTarget)
{
    // Someone who may write the shared folder can point a checklist's name anywhere the
    // administrator may write.
    const QString outside = CopyFixture(u"current.qvd"_s, u"Outside.ini"_s);
    // Taken before the link is used, to compare the outside file byte for byte afterwards.
    const QByteArray before = ReadFile(u"Outside.ini"_s);
    const QString path = LibraryFile(u"Linked.qvd"_s);
    ASSERT_TRUE(QFile::link(outside, path));
    const QString password = u"KEY"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, &password));
    EXPECT_EQ(ReadFile(u"Outside.ini"_s), before);
    // The name now belongs to a regular file of its own, which carries the lock; the link is gone.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(ReadLibraryFileSecurity(path).locked);
}

TEST_F(LibraryFiles, ListingNeverReadsFilesThatAreNoChecklistFiles)
{
    // A 1 GB file once took half a minute and three times its size in memory to list; a FIFO
    // blocked the listing for good, and a link to a device fed it without end. A link to a file
    // outside the folder showed that file's description, read with the user's rights.
    WriteFile(u"Plain.qvd"_s, "[General]\r\nDescription=Plain\r\n");
    {
        QFile huge(LibraryFile(u"Huge.qvd"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(1) << 30));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(LibraryFile(u"Pipe.qvd"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, LibraryFile(u"Zero.qvd"_s)));
    QTemporaryDir outside;
    const QString outsideChecklist = outside.filePath(u"Secret.qvd"_s);
    const QString outsideSystem = outside.filePath(u"Secret.rmd"_s);
    // Both outside files are valid, and the checklist is marked read-only. If a link were
    // followed, the description or the flag would show it.
    for (const auto &[path, text] :
        {std::pair{outsideChecklist, "[General]\nDescription=Secret\n[Security]\nReadOnly=1\n"},
            std::pair{outsideSystem, "[General]\nDescription=Secret\n[Details]\nFactors=1\n"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Crlf(text));
    }
    ASSERT_TRUE(QFile::link(outsideChecklist, LibraryFile(u"Linked.qvd"_s)));
    ASSERT_TRUE(QFile::link(outsideSystem, LibraryFile(u"Linked.rmd"_s)));
    // One expectation for each entry that must not be read. They are set up before the scan and
    // last until the end of the test.
    CExpectWarning huge(u"Huge.qvd: it is larger than 32 MB"_s);
    CExpectWarning pipe(u"Pipe.qvd: it is not a regular file"_s);
    CExpectWarning zero(u"Zero.qvd: it is a symbolic link"_s);
    CExpectWarning linked(u"Linked.qvd: it is a symbolic link"_s);
    CExpectWarning linkedSystem(u"Linked.rmd: it is a symbolic link"_s);

    CLibraryCatalog catalog(Library());
    CChecklistFileEntry entry;
    ASSERT_TRUE(catalog.FindChecklist(u"Plain"_s, entry));
    EXPECT_EQ(entry.description, u"Plain"_s);
    // Such a file is still listed with its name and size. The entry held the description "Plain"
    // from the lookup before, so the empty one shows that it was overwritten.
    ASSERT_TRUE(catalog.FindChecklist(u"Huge"_s, entry));
    EXPECT_EQ(entry.size, qint64(1) << 30);
    EXPECT_TRUE(entry.description.isEmpty());
    EXPECT_FALSE(entry.readOnly);
    ASSERT_TRUE(catalog.FindChecklist(u"Linked"_s, entry));
    EXPECT_TRUE(entry.description.isEmpty());
    EXPECT_FALSE(entry.readOnly);
    // A risk scoring system that is not read does not load, and full listings leave it out.
    CRiskSystemFileEntry system;
    EXPECT_FALSE(catalog.FindRiskSystem(u"Linked"_s, system));
}

TEST_F(LibraryFiles, CatalogueListsChecklistsAndLoadableRiskSystems)
{
    const QString locked = CopyFixture(u"current.qvd"_s, u"Locked.qvd"_s);
    const QString password = u"KEY"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(locked, true, &password));
    // 2100 bytes are about 2.05 times 1024 and are shown as 2.0KB, so the further digits are cut
    // and not rounded up.
    WriteFile(u"Plain.QVD"_s, QByteArray(2100, ';'));
    WriteFile(u"Two.rmd"_s, RiskSystem(2, "[Security]\nReadOnly=1\nPassword=ABC0\n"));
    WriteFile(u"Broken.rmd"_s, RiskSystem(4));
    WriteFile(u"notes.txt"_s, "x");
    WriteFile(u".hidden.qvd"_s, "[General]\r\n");

    CLibraryCatalog catalog(Library() + u"/"_s);
    EXPECT_EQ(catalog.GetFolder(), Library());
    CChecklistFileEntry checklist;
    ASSERT_TRUE(catalog.FindChecklist(u"locked"_s, checklist));
    EXPECT_EQ(checklist.fileName, u"Locked.qvd"_s);
    EXPECT_EQ(checklist.description, u"Machinery checklist"_s);
    EXPECT_TRUE(checklist.readOnly);
    EXPECT_TRUE(checklist.locked);
    // A lookup works with or without the extension and in any case.
    ASSERT_TRUE(catalog.FindChecklist(u"plain.qvd"_s, checklist));
    EXPECT_EQ(checklist.sizeText, u"2.0KB"_s);
    EXPECT_FALSE(checklist.readOnly);
    EXPECT_FALSE(catalog.FindChecklist(u".hidden"_s, checklist));

    CRiskSystemFileEntry system;
    ASSERT_TRUE(catalog.FindRiskSystem(u"TWO"_s, system));
    // The levels of the two factors stand in brackets, followed by the number of risk levels: 4, 3
    // and 5 from the file made above.
    EXPECT_EQ(system.dimensions, u"[4 x 3] x 5"_s);
    EXPECT_EQ(system.description, u"Two factors"_s);
    EXPECT_TRUE(system.readOnly);
    EXPECT_TRUE(system.locked);
    EXPECT_FALSE(catalog.FindRiskSystem(u"Broken"_s, system)) << "a system that does not load is left out";

    // Replaces the listing with names alone, so the system that cannot load appears too. Its
    // dimensions are empty, although the same variable held those of Two.rmd before.
    catalog.QuickScan(true);
    EXPECT_TRUE(catalog.FindRiskSystem(u"Broken"_s, system)) << "a quick listing opens no file";
    EXPECT_TRUE(system.dimensions.isEmpty());

    // Starting at -1 yields the first entry, and the call moves the index on. It has to be reset
    // before each new pass.
    int index = -1;
    int count = 0;
    // Added after the scan, so the first pass still counts just Locked and Plain; the pass after
    // the listing is marked stale counts three.
    WriteFile(u"Third.qvd"_s, "[General]\r\n");
    while (catalog.GetNextChecklist(index, checklist))
        ++count;
    EXPECT_EQ(count, 2) << "a listing that is not stale is not rescanned";
    catalog.SetChecklistsStale();
    index = -1;
    count = 0;
    while (catalog.GetNextChecklist(index, checklist))
        ++count;
    EXPECT_EQ(count, 3);
    // Takes the entry out of the listing; the file itself stays on disk.
    catalog.RemoveChecklist(u"third.qvd"_s);
    EXPECT_FALSE(catalog.FindChecklist(u"Third"_s, checklist));
    EXPECT_TRUE(QFile::exists(LibraryFile(u"Third.qvd"_s)));

    // A folder that does not exist acts as an empty one: the first step already reports the end.
    CLibraryCatalog missing(Library() + u"/none"_s);
    index = -1;
    EXPECT_FALSE(missing.GetNextRiskSystem(index, system));
}

// "Last Modified" shows the time without seconds under every locale, the C locale (whose short time
// format has them) included.
TEST_F(LibraryFiles, CatalogueTimesHaveNoSeconds)
{
    WriteFile(u"Dated.qvd"_s, "[General]\r\n");
    // The date is given in local time, so the expected texts hold in any time zone. The 4 seconds
    // are there to be noticed if a format still shows them.
    const timespec times[2] = {{0, UTIME_OMIT},
        {time_t(QDateTime(QDate(2026, 12, 18), QTime(4, 13, 4)).toSecsSinceEpoch()), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(LibraryFile(u"Dated.qvd"_s)).constData(), times, 0), 0);
    // A default-constructed locale takes over the current default, which is put back at the end
    // because it is shared by the whole process.
    const QLocale previous;
    const struct
    {
        QLocale locale;
        QString text;
    } cases[] = {{QLocale::c(), u"18 Dec 2026 04:13"_s},
        {QLocale(QLocale::German, QLocale::Germany), u"18.12.26 04:13"_s},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"12/18/26 4:13 AM"_s}};
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        // Built anew after the locale is set, so the date text is formed under that locale.
        CLibraryCatalog catalog(Library());
        CChecklistFileEntry entry;
        ASSERT_TRUE(catalog.FindChecklist(u"Dated"_s, entry));
        // Some locale data put a narrow no-break space before "AM".
        EXPECT_EQ(entry.dateText.replace(QChar(0x202F), u' '), c.text) << c.locale.name().toStdString();
    }
    QLocale::setDefault(previous);
}

TEST(LibraryImages, LockedWinsOverReadOnly)
{
    using namespace LibraryImageFlags;
    // The file picture is 0 for the active checklist and 1 otherwise, plus 2 for read-only or 4
    // for locked. The item picture adds a third state for a file held by an analysis: 0, 1 or 2,
    // plus 3 or 6. So held and read-only gives 2 + 1 = 3 and 3 + 2 = 5. With both flags set,
    // locked alone counts.
    struct Case
    {
        quint8 flags;
        int file;
        int item;
    } const cases[] = {
        {ACTIVE, 0, 0},
        {0, 1, 1},
        {HELD_BY_ANALYSIS, 1, 2},
        {ACTIVE | READ_ONLY, 2, 3},
        {READ_ONLY, 3, 4},
        {HELD_BY_ANALYSIS | READ_ONLY, 3, 5},
        {ACTIVE | LOCKED | READ_ONLY, 4, 6},
        {LOCKED, 5, 7},
        {HELD_BY_ANALYSIS | LOCKED, 5, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.flags));
        EXPECT_EQ(GetLibraryFileImageFromFlags(c.flags), c.file);
        EXPECT_EQ(GetLibraryItemImageFromFlags(c.flags), c.item);
    }
}

TEST_F(LibraryFiles, AQuietRunCreatesAndStoresNothing)
{
    CDynamicChecklist checklist;
    const QString missing = Library() + u"/not-there"_s;
    GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &missing);
    // The argument asks for a quiet run: it succeeds with the folder missing and does not make it,
    // where the plain call creates it.
    EXPECT_TRUE(checklist.LocateLibrary(true));
    EXPECT_FALSE(QFileInfo::exists(missing));

    WriteFile(u"Other.qvd"_s, "[General]\r\n");
    const QString library = Library();
    GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library);
    EXPECT_TRUE(checklist.LocateLibrary(true));
    // The quiet run still settles on the one checklist present, so the rest of the program sees a
    // usable name.
    EXPECT_EQ(ActiveSetting(), u"Other.qvd"_s);

    // The choice was an override for this run: the stored setting is still unset.
    GetSettingsStore().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, nullptr, -1, true);
    EXPECT_EQ(ActiveSetting(), QString());
}
