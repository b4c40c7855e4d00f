/*
 * Checks how a whole analysis tree is stored, loaded and upgraded, for schemas 0 to 15 and for
 * process and product roots. RootFixture writes the expected bytes by hand from a few switches;
 * LoadRoot and StoreRoot run them through the archive, and Describe reduces a root to text for
 * comparison. Besides the root, a load touches shared state: the object versions with their legacy
 * mode, and the settings. The test class therefore scopes settings and prompts, and LoadRoot
 * resets the legacy mode. Conversions of older data are checked twice, after the load and again
 * after a store and reload.
 */
#include "base/Codec.h"
#include "base/Exceptions.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ObjectVersions.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/archive/Archive.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/core/records/RecordArchive.h"
#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The tests address settings by these numbers, so they must stay equal to the ones the loading and
// storing code uses; otherwise a test would set one entry while the code reads another.
constexpr int SETTING_DEFAULT_LEAN_DISTANCE_UNITS = 74;
constexpr int SETTING_LEAN_ENABLED = 77;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

// An analysis root of one schema, written by hand from the stored layout: a product (or process)
// "Press line" with the user "Operator" and its task "Load", then the analysis fields. Values are
// chosen so that each shows where it was read from.
struct RootFixture
{
    // The defaults describe the current layout: a product root of schema 15 with the "Not
    // Applicable" entry and the running program's writer record. A test changes just the fields
    // its case is about. The class name and the application are independent, so a process root has
    // to set both.
    const char *rootClass = "CProductAnalysisInfo";
    int schema = 15;
    int application = 2;
    // Company and facility location ahead of the review warning (documents of the sibling product).
    bool siblingLayout = false;
    // The writer record: the running program's, or an older one.
    bool currentWriter = true;
    // Entries are written in the order given, ints before texts, with no sorting. To match a store
    // byte for byte they must already be in the bag's own order.
    QList<std::pair<QString, qint32>> bagInts;
    QList<std::pair<QString, QString>> bagTexts;
    // Control systems of schema 7 and later: the "Not Applicable" entry (schema 10 and later).
    bool notApplicable = true;
    // The older single type, written from schema 3 on. The four flags of schema 15 are fixed in
    // Bytes and do not follow it.
    int assessmentType = 2;
    // The task holds the hazard "Crushing" of the category "Mechanical" (its layout of schema 2).
    bool withHazard = false;
    // The user works in the sub-process "Press" (schema 2), whose bag holds these texts.
    bool inSubProcess = false;
    QList<std::pair<QString, QString>> subProcessBag;

    QByteArray Bytes() const;
};

// A default alternative-method record as schema 8 stores it: its blocks of ints and texts, all empty.
void WriteDefaultAltMethod(CArchiveFixtureWriter &w)
{
    // Writes zeros and empty texts, so a block is given by its counts alone.
    const auto ints = [&w](int count) {
        for (int i = 0; i < count; ++i)
            w.Int(0);
    };
    const auto texts = [&w](int count) {
        for (int i = 0; i < count; ++i)
            w.Text(QString());
    };
    w.Class("CAltMethodInfo", 8).ExObject();
    // The comma operator evaluates from left to right, so each line reads in stream order. The
    // counts repeat the blocks of the alternative-method layout; a change to that layout has to be
    // made here too, or the roots of schema 14 and later no longer match.
    ints(1), texts(1), ints(9), texts(1), ints(5), texts(2), ints(3), ints(8), texts(2), ints(6), ints(4), ints(1);
    ints(7), ints(2);
    w.Count(0).Count(0); // faults, safety principles
    ints(1), ints(7), texts(2);
    w.Count(0); // control-system ids
    ints(1);
    ints(1), texts(2), ints(4);
    ints(8);
    ints(14), texts(4);
    // Block 7 alternates five ints with five texts; its third int is the first of the two places
    // that hold Program[8].
    ints(1), texts(1), ints(1), texts(1), ints(1), texts(1), ints(1), texts(1), ints(1), texts(1);
    texts(3), ints(5), texts(1), ints(4), texts(1), ints(6), texts(1), ints(1);
    w.Count(0); // tasks
    // The single int between the runs of 8 and 6 is the second place of Program[8].
    ints(5), ints(8), ints(1), ints(6), texts(3);
}

QByteArray RootFixture::Bytes() const
{
    CArchiveFixtureWriter w;
    // Up to schema 1 the root's own class record carries the schema, and there are no base-class
    // records or bags. From schema 2 on the root class stays at 2 and the schema moves to the
    // CAnalysisInfo record. That is why a legacy root gives the version table no CAnalysisInfo
    // entry.
    const bool legacy = schema <= 1;
    w.Object(rootClass, quint16(legacy ? schema : 2));
    if (!legacy) {
        w.Class("CAnalysisInfo", quint16(schema)).Class("CQVInfo", 1);
        // The bag's entry count comes before its entries, so it must cover both lists.
        w.ExObject(quint32(bagInts.size() + bagTexts.size()));
        for (const auto &[name, value] : bagInts)
            w.BagInt(name, value);
        for (const auto &[name, text] : bagTexts)
            w.BagText(name, text);
    }
    w.Text(u"Press line"_s).Count(1);
    // The sub-process wraps the user: its name and child count are written here, but its closing
    // data comes after the whole subtree.
    if (inSubProcess) {
        w.Object("CSubProcessInfo", 2).Class("CQVInfo", 1).ExObject(quint32(subProcessBag.size()));
        for (const auto &[name, text] : subProcessBag)
            w.BagText(name, text);
        w.Text(u"Press"_s).Count(1);
    }
    w.Object("CUserInfo", 0);
    if (!legacy)
        w.Class("CQVInfo", 1).ExObject();
    // The task's schema goes with the root's era: 0 without a bag or a selected value, 1 with
    // both.
    w.Text(u"Operator"_s).Count(1).Object("CTaskInfo", legacy ? 0 : 1);
    if (!legacy)
        w.Class("CQVInfo", 1).ExObject();
    // The child count must agree with the hazard written below, since the reader takes that many
    // objects next.
    w.Text(u"Load"_s).Count(withHazard ? 1 : 0);
    if (withHazard) {
        w.Object("CHazardInfo", 2).Class("CQVInfo", 1).ExObject().Text(u"Crushing"_s).Count(0);
        w.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({-1, -1}).Texts({u"Guard"_s, QString()});
        w.Int(2).Text(QString()).Ints({0, 1, 2, 2, 1, -1, 3}).Text(u"Ann"_s);
    }
    // The task's selected value, stored after its children. A new task has to be selected
    // explicitly to match this 1.
    if (!legacy)
        w.Int(1);
    // Closes the sub-process opened above; it has to come after the task's last value because
    // children are nested inside their parent's record.
    if (inSubProcess)
        w.Class("CSubProcessData", 1).ExObject().Count(0);

    w.Int(application).Texts({u"Guarding study"_s, u"Cell 4 only"_s, u"Manuals"_s});
    // Nothing in the bytes tells the two layouts apart. The sibling form puts two texts ahead of
    // the review warning even at schema 0, while the ordinary form has no warning at all before
    // schema 1.
    if (siblingLayout)
        w.Texts({u"Old Works"_s, u"Hall 2"_s}).Int(1);
    else if (schema >= 1)
        w.Int(1);
    w.Count(2).Texts({u"Ann"_s, u"Bob"_s});
    if (schema >= 2) {
        w.Object("CAppInfo", 0).ExObject();
        // A store writes the running program's record, so the first set of values has to follow
        // the program's version for the byte comparisons to hold. The other set reads as 8.2.3,
        // which shows that a loaded record came from the file and not from the program.
        if (currentWriter)
            w.Ints({6, 0, 0, 0, 9, 1, 1}).Texts({u"quillestra"_s, QString(), u"RC1"_s, u"Jan 16 2026 17:40:15"_s});
        else
            w.Ints({6, 0, 0, 0, 8, 2, 3}).Texts({u"quillestra"_s, QString(), QString(), u"Mar  1 2019 10:00:00"_s});
    }
    // Checklist name, product identifier, single assessment type, company and facility location,
    // in that order. Schema 2 files could hold the company and the identifier in the bag instead.
    if (schema >= 3)
        w.Texts({u"Machinery.qvd"_s, u"PL-7"_s}).Int(assessmentType).Texts({u"Acme"_s, u"Plant 3"_s});
    if (schema >= 7) {
        if (notApplicable) {
            // This entry has the fixed id 99999, which sets it apart from converted control
            // systems; those are numbered from 1 in the tests below.
            w.Count(1).Object("CCSAInfo", 5).ExObject(1).BagInt(u"CCSAInfoStatus"_s, -1);
            w.Int(99999).Texts({u"Not Applicable"_s, QString(), QString(), QString()}).Ints({-1, -1, -1, -1, 0, 0});
        } else {
            w.Count(0);
        }
    }
    if (schema >= 11)
        w.Count(0).Count(0); // photo sets, control-system groups
    if (schema >= 12)
        w.Text(u"Commissioning"_s);
    if (schema >= 14)
        WriteDefaultAltMethod(w);
    // The flags in index order: 0 and 2 are set. With the default type 2 a reader that derived
    // them from the type would give 0 0 1 0 and be noticed.
    if (schema >= 15)
        w.Ints({1, 0, 1, 0});
    return w.Bytes();
}

// The current layout's bag: the three values a store sets, in the order the bag's 17 buckets give
// them (buckets 6, 8 and 16).
QList<std::pair<QString, qint32>> CurrentBag(int units = 3)
{
    // The order comes from the bag's buckets, not from the order in which values are set. A
    // further key belongs where its bucket puts it, which need not be at the end.
    return {{u"CAnalysisInfoLeanDataConfig"_s, 0},
        {u"CAnalysisInfoLeanDistanceUnits"_s, units},
        {u"CAnalysisInfoCSARSS"_s, 0}};
}

std::unique_ptr<CAnalysisInfo> LoadRoot(const QByteArray &bytes, const QString &fileName = QString())
{
    std::unique_ptr<CAnalysisInfo> root;
    const bool atEnd = LoadWith(bytes, [&root, &fileName](CArchive &ar) {
        // The name has to be known before the root is read, because the sibling product's layout
        // is recognised by the file name.
        if (!fileName.isEmpty())
            GetObjectVersions().SetString(u"FileName"_s, fileName);
        root = ReadOwnedObject<CAnalysisInfo>(ar);
    });
    EXPECT_TRUE(atEnd) << "bytes left after the root";
    // A root of schema 0 or 1 leaves legacy mode on in the shared version table. It is switched
    // off here so that it does not carry over into the next load.
    GetObjectVersions().SetLegacyMode(false);
    return root;
}

QByteArray StoreRoot(CAnalysisInfo &root)
{
    return StoreWith([&root](CArchive &ar) { ar.WriteObject(&root); });
}

// Every field that a store and reload must keep (the checklist name is the one active at the store).
QString Describe(const CAnalysisInfo &root)
{
    // Expects a first child that itself has a child, as the fixtures provide; an empty root cannot
    // be described.
    QStringList lines;
    lines << QString::fromLatin1(root.GetRuntimeClass()->m_className) << root.GetName()
          << QString::number(root.GetApplication()) << root.GetDescription() << root.GetLimits() << root.GetSources()
          << root.GetCompany() << root.GetFacilityLocation() << root.GetProductIdentifier() << root.GetLifecycleStage()
          << root.GetAnalysts().join(u'|') << QString::number(root.GetReviewWarning())
          << QString::number(root.GetAssessmentType());
    for (int flag = 0; flag < 4; ++flag)
        lines << QString::number(root.GetAssessmentFlag(CAnalysisInfo::AssessmentFlag(flag)));
    lines << QString::number(root.GetLeanDataConfig()) << QString::number(root.GetLeanDistanceUnits())
          << QString::number(root.GetControlSystemMethod());
    for (const auto &record : root.GetControlSystems().Records())
        lines << u"cs %1 %2"_s.arg(record->GetId()).arg(record->GetName());
    const CQVInfo *user = root.GetChildren().GetAt(0);
    lines << user->GetName() << user->GetChildren().GetAt(0)->GetName();
    return lines.join(u'\n');
}

// Gives each test its own settings and a scripted prompt, so that a load which changes a setting
// or asks a question affects neither the next test nor the screen.
class AnalysisInfoArchiveTest : public testing::Test
{
protected:
    AnalysisInfoArchiveTest()
    {
        const QString checklist = u"Machinery.qvd"_s;
        // A store writes the active checklist's name, so it is set to the name in the fixture;
        // otherwise the byte comparisons would differ at that text.
        m_settings.Store().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &checklist);
    }
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

// Builds the tree through setters alone and compares it with the handwritten bytes, so an error
// shared by reader and writer cannot hide. The "Not Applicable" control system and the three bag
// values are expected although the test never sets them.
TEST_F(AnalysisInfoArchiveTest, NewAnalysisIsWrittenInClassRecordOrder)
{
    CProductAnalysisInfo root;
    root.SetName(u"Press line"_s);
    root.SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    root.SetDescription(u"Guarding study"_s);
    root.SetLimits(u"Cell 4 only"_s);
    root.SetSources(u"Manuals"_s);
    root.SetReviewWarning(1);
    root.GetAnalysts() << u"Ann"_s << u"Bob"_s;
    root.SetProductIdentifier(u"PL-7"_s);
    root.SetCompany(u"Acme"_s);
    root.SetFacilityLocation(u"Plant 3"_s);
    root.SetLifecycleStage(u"Commissioning"_s);
    root.SetAssessmentFlag(CAnalysisInfo::PRELIMINARY, 1);
    // The flags and the single type are stored independently: DETAILED is off here, yet the type
    // is still written as 1.
    root.SetAssessmentFlag(CAnalysisInfo::DETAILED, 0);
    root.SetAssessmentFlag(CAnalysisInfo::TARGETED, 1);
    CQVInfo *user = root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    auto task = std::make_unique<CTaskInfo>(u"Load"_s, 0);
    // Set before the task is moved into the tree, while the local pointer still owns it.
    task->SetSelected(1);
    user->AddChild(std::move(task), false);

    RootFixture fixture;
    fixture.bagInts = CurrentBag();
    fixture.assessmentType = 1; // a new analysis's single type, still written for older readers
    EXPECT_EQ(StoreRoot(root), fixture.Bytes());
}

TEST_F(AnalysisInfoArchiveTest, CurrentLayoutLoadsAndStoresByteForByte)
{
    RootFixture fixture;
    fixture.bagInts = CurrentBag();
    std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetRuntimeClass(), RUNTIME_CLASS(CProductAnalysisInfo));
    // The stream has no parent links; loading has to rebuild them from the nesting.
    EXPECT_EQ(root->GetChildren().GetAt(0)->GetParent(), root.get());
    EXPECT_EQ(StoreRoot(*root), fixture.Bytes());
}

// Picks schemas on both sides of layout changes. Before schema 15 the flags come from the single
// type: type 2 sets flag 2 and gives 0 0 1 0, and a file without a type counts as type 1 and gives
// 0 1 0 0. Schema 15 reads the stored flags instead.
TEST_F(AnalysisInfoArchiveTest, EverySchemaBoundaryLoadsStoresAndReloadsAlike)
{
    struct Case
    {
        int schema;
        const char *rootClass;
        QString expected; // schema|company|checklist|review warning|type|lifecycle stage|flags|writer
    } const cases[] = {
        {0, "CProductAnalysisInfo", u"0|||0|1||0 1 0 0|none"_s},
        {1, "CProcessAnalysisInfo", u"1|||1|1||0 1 0 0|none"_s},
        {2, "CProductAnalysisInfo", u"2|||1|1||0 1 0 0|8.2.3"_s},
        {6, "CProductAnalysisInfo", u"6|Acme|Machinery.qvd|1|2||0 0 1 0|8.2.3"_s},
        {8, "CProcessAnalysisInfo", u"8|Acme|Machinery.qvd|1|2||0 0 1 0|8.2.3"_s},
        {14, "CProductAnalysisInfo", u"14|Acme|Machinery.qvd|1|2|Commissioning|0 0 1 0|8.2.3"_s},
        {15, "CProductAnalysisInfo", u"15|Acme|Machinery.qvd|1|2|Commissioning|1 0 1 0|8.2.3"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.schema);
        RootFixture fixture;
        fixture.schema = c.schema;
        fixture.rootClass = c.rootClass;
        fixture.application = QByteArray(c.rootClass) == "CProcessAnalysisInfo" ? 3 : 2;
        fixture.currentWriter = false;
        // Schema 8 gets an empty control-system list, and schemas below 7 have no list. The entry
        // 99999 expected further down must then be added by the load.
        fixture.notApplicable = c.schema >= 10;
        if (c.schema >= 2)
            fixture.bagInts = {{u"CAnalysisInfoLeanDistanceUnits"_s, 1}};
        std::unique_ptr<CAnalysisInfo> loaded = LoadRoot(fixture.Bytes());
        ASSERT_TRUE(loaded);
        // LoadRoot resets the legacy mode but not the recorded schemas, so they can be read here.
        // Legacy roots have no CAnalysisInfo class record, hence -1.
        EXPECT_EQ(GetObjectVersions().GetSchema(u"CAnalysisInfo"_s, true), c.schema >= 2 ? c.schema : -1);

        // The pointer belongs to the loaded root, and storing that root drops the record, so it
        // must not be used after StoreRoot below.
        const CAppInfo *writer = loaded->GetWriterRecord();
        int major = 0, minor = 0, build = 0;
        if (writer)
            writer->GetVersionInfo(nullptr, &major, &minor, &build, nullptr, nullptr, nullptr);
        QStringList flags;
        for (int flag = 0; flag < 4; ++flag)
            flags << QString::number(loaded->GetAssessmentFlag(CAnalysisInfo::AssessmentFlag(flag)));
        const QString summary = QStringList{QString::number(c.schema),
            loaded->GetCompany(),
            loaded->GetChecklistName(),
            QString::number(loaded->GetReviewWarning()),
            QString::number(loaded->GetAssessmentType()),
            loaded->GetLifecycleStage(),
            flags.join(u' '),
            writer ? u"%1.%2.%3"_s.arg(major).arg(minor).arg(build) : u"none"_s}
                                    .join(u'|');
        EXPECT_EQ(summary, c.expected);
        // Distance units from the bag where it could carry them, else the setting's default (metres).
        EXPECT_EQ(loaded->GetLeanDistanceUnits(), c.schema >= 2 ? 1 : 3);
        ASSERT_GE(loaded->GetControlSystems().GetSize(), 1);
        EXPECT_EQ(loaded->GetControlSystems().GetAt(0)->GetId(), 99999);
        EXPECT_EQ(loaded->GetChildren().GetAt(0)->GetChildren().GetAt(0)->GetName(), u"Load"_s);

        // The first store upgrades the file, so its bytes are checked not against the fixture but
        // against a second store of the reloaded root. An upgrade step that ran again on the new
        // layout would show up there.
        const QByteArray stored = StoreRoot(*loaded);
        EXPECT_EQ(loaded->GetWriterRecord(), nullptr);
        std::unique_ptr<CAnalysisInfo> reloaded = LoadRoot(stored);
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(Describe(*reloaded), Describe(*loaded));
        int reloadedMajor = 0;
        QString releaseTag;
        ASSERT_NE(reloaded->GetWriterRecord(), nullptr);
        reloaded->GetWriterRecord()->GetVersionInfo(
            nullptr, &reloadedMajor, nullptr, nullptr, nullptr, &releaseTag, nullptr);
        // The old file said major 8; 9 shows that the store replaced the writer record instead of
        // passing the loaded one on.
        EXPECT_EQ(reloadedMajor, 9);
        EXPECT_EQ(releaseTag, u"RC1"_s);
        EXPECT_EQ(StoreRoot(*reloaded), stored);
    }
}

// At schema 0 the file extension alone decides the layout, and the upper-case .ZVQ shows that
// letter case does not matter. The other two extensions yield their own creator numbers but the
// ordinary layout, so company stays empty and the warning 0.
TEST_F(AnalysisInfoArchiveTest, SiblingProductFilesCarryCompanyBeforeTheReviewWarning)
{
    struct Case
    {
        const char *label;
        QString fileName;
        bool siblingLayout;
        int creator;
        QString company;
        int reviewWarning;
    } const cases[] = {
        {"zvq", u"/old/Plant.ZVQ"_s, true, 2, u"Old Works"_s, 1},
        {"vjq", u"/old/plant.vjq"_s, false, 4, QString(), 0},
        {"qlx", u"/old/plant.qlx"_s, false, 1, QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        RootFixture fixture;
        fixture.schema = 0;
        fixture.siblingLayout = c.siblingLayout;
        std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes(), c.fileName);
        ASSERT_TRUE(root);
        EXPECT_EQ(GetObjectVersions().GetInt(u"DocumentCreator"_s), c.creator);
        EXPECT_EQ(root->GetCompany(), c.company);
        EXPECT_EQ(root->GetReviewWarning(), c.reviewWarning);
        // The analysts come directly after the differing part, so reading them correctly proves
        // that the reader consumed the right number of items before them.
        EXPECT_EQ(root->GetAnalysts(), (QStringList{u"Ann"_s, u"Bob"_s}));
    }
}

TEST_F(AnalysisInfoArchiveTest, LegacyModeFollowsTheLastRoot)
{
    RootFixture legacy;
    legacy.schema = 1;
    std::unique_ptr<CAnalysisInfo> root;
    // Reads without LoadRoot, which would switch the legacy mode off before it can be checked.
    LoadWith(legacy.Bytes(), [&root](CArchive &ar) { root = ReadOwnedObject<CAnalysisInfo>(ar); });
    ASSERT_TRUE(root);
    EXPECT_TRUE(GetObjectVersions().IsLegacyMode());
    // Storing has to leave legacy mode by itself: a tree loaded without bags is still written with
    // them.
    const QByteArray stored = StoreRoot(*root);
    EXPECT_FALSE(GetObjectVersions().IsLegacyMode());
    // Storing always writes class records and bags.
    EXPECT_TRUE(stored.contains("CExObject"));
}

TEST_F(AnalysisInfoArchiveTest, LoadSwitchesLeanOffAndTakesMissingUnitsFromTheSettings)
{
    // SetValue takes the number and the text by pointer, with nullptr for the one not given. The
    // value 1 differs from the default of 3, so the units checked below can only come from this
    // setting.
    const int on = 1, inches = 1;
    m_settings.Store().SetValue(SETTING_LEAN_ENABLED, &on, nullptr);
    m_settings.Store().SetValue(SETTING_DEFAULT_LEAN_DISTANCE_UNITS, &inches, nullptr);
    RootFixture fixture;
    // The bag gives the lean configuration but no units, which makes the load fall back to the
    // setting.
    fixture.bagInts = {{u"CAnalysisInfoLeanDataConfig"_s, 1}};
    std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes());
    ASSERT_TRUE(root);
    // The load turns the application-wide switch off, while the analysis keeps the 1 from its own
    // bag.
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_LEAN_ENABLED), 0);
    EXPECT_EQ(root->GetLeanDataConfig(), 1);
    EXPECT_EQ(root->GetLeanDistanceUnits(), 1);
}

// At schema 2 these values exist only in the bag; loading moves them to the fields that later
// layouts store. Type 0 becomes the PRELIMINARY flag, and DETAILED, which a missing type would
// set, stays 0.
TEST_F(AnalysisInfoArchiveTest, OlderValuesOfTheBagAreReadOnceAndDropped)
{
    RootFixture fixture;
    fixture.schema = 2;
    // The bag held UTF-16; the company is stored in the code page from now on, and reads as it will be
    // stored (1252 has neither "Ł" nor "ź").
    const CScopedAnsiCodePage western(1252);
    fixture.bagTexts = {{u"CAnalysisInfoCompanyName"_s, u"Acme Łódź"_s}, {u"CAnalysisInfoProductId"_s, u"PL-7"_s}};
    fixture.bagInts = {{u"CAnalysisInfoAssessmentType"_s, 0}};
    std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetCompany(), u"Acme ?ód?"_s);
    EXPECT_EQ(root->GetProductIdentifier(), u"PL-7"_s);
    EXPECT_EQ(root->GetAssessmentFlag(CAnalysisInfo::PRELIMINARY), 1);
    EXPECT_EQ(root->GetAssessmentFlag(CAnalysisInfo::DETAILED), 0);

    std::unique_ptr<CAnalysisInfo> reloaded = LoadRoot(StoreRoot(*root));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetCompany(), u"Acme ?ód?"_s);
    QString company;
    // After the store the company lives in its own field, so the bag key must be gone; a leftover
    // could later compete with an edited company name.
    EXPECT_FALSE(reloaded->GetString(u"CAnalysisInfoCompanyName"_s, company));
}

// The single record names its hazard by user, task, category and hazard text. "operator" and
// "LOAD" differ from the tree in case, so the match must ignore case. The result is a control
// system of its own, linked from the hazard it names.
TEST_F(AnalysisInfoArchiveTest, SingleControlSystemRecordOfSchemaSixBecomesALinkedControlSystem)
{
    RootFixture fixture;
    fixture.schema = 6;
    fixture.withHazard = true;
    fixture.bagTexts = {{u"CAnalysisInfoCSAUser"_s, u"operator"_s},
        {u"CAnalysisInfoCSATask"_s, u"LOAD"_s},
        {u"CAnalysisInfoCSAHazardCat"_s, u"Mechanical"_s},
        {u"CAnalysisInfoCSAHazard"_s, u"Crushing"_s},
        {u"CAnalysisInfoCSAPerson"_s, u"Ann"_s}};
    fixture.bagInts = {{u"CAnalysisInfoCSAFactor2"_s, 1}, {u"CAnalysisInfoCSARSS"_s, 2}};
    std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetInitialRiskRecord().person, u"Ann"_s);
    auto *hazard =
        dynamic_cast<CHazardInfo *>(root->GetChildren().GetAt(0)->GetChildren().GetAt(0)->GetChildren().GetAt(0));
    ASSERT_NE(hazard, nullptr);
    // The hazard remembers the id of the converted system and also lists it, so both must give 1.
    EXPECT_EQ(hazard->m_convertedCSAId, 1);
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), 1);
    const CCSAList &list = root->GetControlSystems();
    // Index 0 is the "Not Applicable" entry, so the converted system is found at index 1. Factor 2
    // and method type 2 come from the bag's two ints.
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->GetName(), u"CS-01"_s);
    EXPECT_EQ(list.GetAt(1)->m_factor2, 1);
    EXPECT_EQ(list.GetAt(1)->m_methodType, 2);

    // The store keeps the method and drops the single record.
    std::unique_ptr<CAnalysisInfo> reloaded = LoadRoot(StoreRoot(*root));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetControlSystemMethod(), 2);
    // Still two entries: the record's texts are gone from the bag, and the reload does not convert
    // them a second time.
    EXPECT_EQ(reloaded->GetControlSystems().GetSize(), 2);
    QString person;
    EXPECT_FALSE(reloaded->GetString(u"CAnalysisInfoCSAPerson"_s, person));
}

// In a process analysis the records sit in the bags of the sub-processes, under keys with their
// own prefix. The comment text "dual channel" marks the source, and the list size of 2 shows that
// the analysis's own record added nothing.
TEST_F(AnalysisInfoArchiveTest, SubProcessRecordsOfASchemaSixProcessBecomeControlSystems)
{
    RootFixture fixture;
    fixture.rootClass = "CProcessAnalysisInfo";
    fixture.application = CAnalysisInfo::APPLICATION_PROCESS;
    fixture.schema = 6;
    fixture.withHazard = true;
    fixture.inSubProcess = true;
    fixture.subProcessBag = {{u"CSubProcessInfoCSAUser"_s, u"Operator"_s},
        {u"CSubProcessInfoCSATask"_s, u"Load"_s},
        {u"CSubProcessInfoCSAHazardCat"_s, u"Mechanical"_s},
        {u"CSubProcessInfoCSAHazard"_s, u"Crushing"_s},
        {u"CSubProcessInfoCSAComments"_s, u"dual channel"_s}};
    // The analysis's own record is not used in a process analysis.
    fixture.bagTexts = {{u"CAnalysisInfoCSAPerson"_s, u"Ann"_s}};
    std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes());
    ASSERT_TRUE(root);
    const CCSAList &list = root->GetControlSystems();
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->m_comments, u"dual channel"_s);
    // One level deeper than in a product: sub-process "Press", user "Operator", task "Load", then
    // the hazard.
    const CQVInfo *task = root->GetChildren().GetAt(0)->GetChildren().GetAt(0)->GetChildren().GetAt(0);
    auto *hazard = dynamic_cast<const CHazardInfo *>(task->GetChildren().GetAt(0));
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->m_convertedCSAId, list.GetAt(1)->GetId());
    EXPECT_EQ(hazard->m_controlSystems.GetSize(), 1);
}

// Method 3 in a file with an empty control-system list is reset to 0 without a message to the
// user. The list still ends up with the "Not Applicable" entry, added by the load.
TEST_F(AnalysisInfoArchiveTest, WithdrawnMethodWithoutControlSystemsLoadsSilently)
{
    RootFixture fixture;
    fixture.schema = 8;
    fixture.notApplicable = false;
    fixture.bagInts = {{u"CAnalysisInfoCSARSS"_s, 3}};
    std::unique_ptr<CAnalysisInfo> root = LoadRoot(fixture.Bytes());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetControlSystemMethod(), 0);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
    ASSERT_EQ(root->GetControlSystems().GetSize(), 1);
    EXPECT_EQ(root->GetControlSystems().GetAt(0)->GetId(), 99999);
}

TEST_F(AnalysisInfoArchiveTest, DamagedAndNewerFilesAreRefused)
{
    RootFixture fixture;
    fixture.bagInts = CurrentBag();
    const QByteArray good = fixture.Bytes();

    QByteArray truncated = good;
    // The stream ends with four flags of four bytes each, so the cut of nine leaves the second
    // flag incomplete.
    truncated.chop(9);
    EXPECT_THROW(LoadRoot(truncated), CArchiveException);

    // The writer record's reference names another class of the model.
    QByteArray otherClass = good;
    const qsizetype at = otherClass.indexOf("CAppInfo");
    // The edits below index backwards from this position, so the test must stop if the name is not
    // found.
    ASSERT_GT(at, 0);
    otherClass.replace(at, 8, "CTaskInfo");
    // The name's length word stands directly before the name. Its low byte goes from 8 to 9 to fit
    // the longer name; otherwise the reader would fail on a garbled name instead of on the wrong
    // class.
    otherClass[at - 2] = 9;
    // Caught by hand because the cause matters: a plain exception check would also accept a read
    // error from misaligned bytes.
    try {
        LoadRoot(otherClass);
        ADD_FAILURE() << "a writer record of another class was accepted";
    } catch (const CArchiveException &e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }

    RootFixture newer;
    // The fixture writes the schema 15 body under the number 16, so nothing but the schema number
    // can cause the refusal.
    newer.schema = 16;
    EXPECT_THROW(LoadRoot(newer.Bytes()), CObjectVersionException);
}
