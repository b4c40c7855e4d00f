/*
 * Checks hazard records from three sides: the bytes they are stored as and loaded from, the text
 * rendered for them, and how they match, sort and convert within a tree. Streams of each layout
 * are built by hand, loaded in a chosen context and flattened into comparable lines, then stored
 * and loaded again to show that nothing drifts. The current risk model, default locale, legacy
 * flag and checklist are shared state, so each is set before the call under test and put back by a
 * guard or a closing call.
 */
#include "base/AnsiCodePage.h"
#include "base/Codec.h"
#include "base/Exceptions.h"
#include "core/records/CSAMigration.h"
#include "core/records/HazardInfo.h"
#include "core/records/ObjectVersions.h"
#include "core/records/RiskModelBase.h"
#include "core/records/TaskInfo.h"
#include "core/records/TextOutput.h"
#include "core/records/UserInfo.h"
#include "core/services/LocaleService.h"
#include "core/services/MemoryChecklist.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/archive/Archive.h"

#include <QBuffer>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/core/records/RecordArchive.h"
#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Load puts one of the first two into the load context as DocumentCreator before the hazard is
// read. The third is the setting that tests write 0 to when the text must leave out the final
// assessment.
constexpr int CREATOR_THIS_PRODUCT = 1;
constexpr int CREATOR_SIBLING_PRODUCT = 3;
constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;

// 8 June 2020 as whole OLE days, and as the test locale's short date.
constexpr int kJune8 = 43990;
const QString kJune8Text = u"08.06.2020"_s;

// A risk scoring system of one to three factors with three levels each; the risk level is the sum
// of the levels, at most 2.
class CTestRiskModel final : public CRiskModelBase
{
public:
    explicit CTestRiskModel(int factors)
        : m_factors(factors)
    {
    }

    void Clear() override { m_factors = 0; }
    void Copy(const CRiskModelBase &) override { }
    // A factor count of 0 stands for no system, which is the state Clear leaves behind.
    bool IsLoaded() const override { return m_factors != 0; }
    const QString &GetName() const override { return m_name; }
    const QString &GetId() const override { return m_name; }
    // Answers three codes: 1 returns the number of factors, 5 writes a title and 8 the text of a
    // level. Factor 0 is the risk itself, the scoring factors start at 1: factor 1 with index 2
    // gives "L1.2", factor 0 with index 2 gives "High". A return of 0 means there is no answer and
    // text is left as it was. For codes 5 and 8 text must not be null.
    int GetInfo(int code, int, int factor, int index, QString *text, quint32 *) const override
    {
        static const QStringList titles{u"Risk"_s, u"Severity"_s, u"Exposure"_s, u"Avoidance"_s};
        if (code == 1)
            return m_factors;
        // With two factors, factor 3 is refused here, so "Avoidance" is offered by the
        // three-factor system alone.
        if (factor < 0 || factor > m_factors)
            return 0;
        if (code == 5)
            *text = titles[factor];
        else if (code == 8 && index >= 0 && index < 3)
            *text =
                factor == 0 ? QStringList{u"Low"_s, u"Medium"_s, u"High"_s}[index] : u"L%1.%2"_s.arg(factor).arg(index);
        else
            return 0;
        return 1;
    }
    int GetLevelIndex(int, int, int position) const override { return position; }
    // Returns 1 and writes risk when each factor in use has a level from 0 to 2, else returns 0
    // and leaves risk untouched. Levels 2 and 1 add up to 3 and are capped at 2, "High"; levels 0,
    // 1 and 0 give 1, "Medium".
    int CalcRiskLevel(int, int &f1, int &f2, int &f3, int &risk, int *) const override
    {
        const int levels[] = {f1, f2, f3};
        int sum = 0;
        // Levels past the factor count are not looked at: a two-factor system accepts a third
        // level of -1, a three-factor one fails on it.
        for (int k = 0; k < m_factors; ++k) {
            if (levels[k] < 0 || levels[k] > 2)
                return 0;
            sum += levels[k];
        }
        risk = std::min(sum, 2);
        return 1;
    }
    double CalcRiskValue(int, int, int) const override { return 0; }
    int RiskLevelFromValue(double) const override { return 0; }

private:
    int m_factors;
    QString m_name = u"Test"_s;
};

// Makes model the analysis's current system for the lifetime of the guard.
class CScopedCurrentRiskModel
{
public:
    // The source holds the bare pointer, so the model must be declared before the guard and
    // outlive it. Installing hands back the source in force until then, which the destructor
    // reinstalls; nested guards therefore unwind in order.
    explicit CScopedCurrentRiskModel(CRiskModelBase *model)
        : m_previous(InstallCurrentRiskModelSource([model] { return model; }))
    {
    }
    ~CScopedCurrentRiskModel() { InstallCurrentRiskModelSource(std::move(m_previous)); }
    // A copy would put the earlier source back a second time, at the wrong moment.
    CScopedCurrentRiskModel(const CScopedCurrentRiskModel &) = delete;
    CScopedCurrentRiskModel &operator=(const CScopedCurrentRiskModel &) = delete;

private:
    CurrentRiskModelSource m_previous;
};

// Writes the record as an object, with its class name and schema in front, which is the form Load
// expects to read back.
QByteArray Store(const CObject &object)
{
    return StoreWith([&object](CArchive &ar) { ar.WriteObject(&object); });
}

// Loads one hazard in a fresh load context of a document written by creator; the whole stream must
// be read.
std::unique_ptr<CHazardInfo> Load(const QByteArray &bytes, int creator = CREATOR_THIS_PRODUCT, bool legacy = false)
{
    // The legacy flag outlives a load: it must not outlive this one, even when it throws.
    struct LegacyScope
    {
        // Set before the stream is opened and cleared by the destructor, so a test that expects an
        // exception does not leave the next one in legacy mode.
        explicit LegacyScope(bool legacy) { GetObjectVersions().SetLegacyMode(legacy); }
        ~LegacyScope() { GetObjectVersions().SetLegacyMode(false); }
    } const legacyScope(legacy);
    std::unique_ptr<CHazardInfo> hazard;
    const bool atEnd = LoadWith(bytes, [&](CArchive &ar) {
        // Set inside the callback, before the hazard is read, because the reading of old layouts
        // depends on the context.
        GetObjectVersions().SetInt(u"DocumentCreator"_s, creator);
        hazard = ReadOwnedObject<CHazardInfo>(ar);
    });
    // Reached only when reading did not throw. It does not stop the test, so callers still check
    // the returned pointer.
    EXPECT_TRUE(atEnd);
    return hazard;
}

QString Levels(const std::array<qint32, 3> &levels)
{
    return u"%1 %2 %3"_s.arg(levels[0]).arg(levels[1]).arg(levels[2]);
}

// Every field a stored hazard keeps, as text.
QStringList Describe(const CHazardInfo &h)
{
    // The id of the converted control system is not among these lines; the layout test compares it
    // on its own. Photos appear as a count, not as ids.
    QStringList lines{h.GetName() + u'|' + h.m_cause + u'|' + h.m_category,
        u"legacy %1 %2 |%3"_s.arg(h.m_legacyRisk1).arg(h.m_legacyRisk2).arg(h.m_legacyElimination),
        u"measures="_s + h.m_measures,
        u"status %1 date %2 frequency %3"_s.arg(h.m_status).arg(h.m_statusDate).arg(h.m_frequency),
        u"initial "_s + Levels(h.m_initialLevels) + u" final "_s + Levels(h.m_finalLevels) + u" follows "_s
            + Levels(h.m_finalFollowsInitial),
        h.m_personResponsible + u'|' + h.m_comments + u'|' + h.m_reference + u'|' + h.m_hyperlink,
        u"photos %1 %2 %3"_s.arg(h.m_photos.GetId()).arg(h.m_photos.GetName()).arg(h.m_photos.GetPhotoIds().size()),
        u"assigned %1 %2"_s.arg(h.m_assignedCSAId).arg(h.m_assignedGroupName)};
    // One line for each control system, none when the list is empty, so the expected lines of a
    // hazard without one simply end earlier.
    for (const auto &record : h.m_controlSystems.Records())
        lines << u"cs %1 %2"_s.arg(record->GetId()).arg(record->GetName());
    return lines;
}

// The item part of a layout from schema 1 on, the fields every layout shares (status and completion
// date text given), and from schema 2 on the levels, the frequency and the person responsible. bag
// writes the bag's values after their count.
CArchiveFixtureWriter Head(quint16 schema,
    qint32 status,
    const QString &completion,
    quint32 bagValues = 0,
    const std::function<void(CArchiveFixtureWriter &)> &bag = {})
{
    // Returns the writer still open at the end of the shared part, so that each layout can append
    // its own fields. bagValues must equal the number of values that bag writes, or the reader
    // would take the following fields for bag entries.
    CArchiveFixtureWriter w;
    w.Object("CHazardInfo", schema).Class("CQVInfo", 1).ExObject(bagValues);
    if (bag)
        bag(w);
    w.Text(u"Crushing"_s).Count(0);
    // Name, cause and category, then the two legacy risk values, then the measures and the legacy
    // elimination text.
    w.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({-1, -1}).Texts({u"Guard"_s, QString()});
    w.Int(status).Text(completion);
    // Initial levels 0 1 2, final levels 2 1 -1 and frequency 3. The levels differ between initial
    // and final so that a swap would show.
    if (schema >= 2)
        w.Ints({0, 1, 2, 2, 1, -1, 3}).Text(u"Ann"_s);
    return w;
}

// An embedded control system of schema 5 with an empty bag.
void ControlSystem(CArchiveFixtureWriter &w, qint32 id, const QString &name)
{
    // Writes no class record. The caller does that first: Class for the single system embedded in
    // schemas 8 and 9, Object for each element of the list in schema 10.
    w.ExObject().Int(id).Texts({name, u"desc"_s, QString(), QString()}).Ints({1, 0, -1, -1, 2, 0});
}

void PhotoSet(CArchiveFixtureWriter &w)
{
    // Unlike ControlSystem this writes its own class record. The set has id 4, a name and two
    // photo ids, which Describe shows as "photos 4 Press photos 2".
    w.Class("CPhotoSetInfo", 1).ExObject().Int(4).Texts({u"Press photos"_s, QString()}).Count(2).Ints({1, 2});
}

} // namespace

TEST(RiskModelBase, WithoutTheRiskScoringModuleThereIsNoSystem)
{
    EXPECT_EQ(CreateRiskModel(), nullptr);
    EXPECT_EQ(GetCurrentRiskModel(), nullptr);
    CTestRiskModel model(2);
    {
        // The inner block ends the guard's life before the last check, which shows that the
        // absence of a system is restored too.
        const CScopedCurrentRiskModel current(&model);
        EXPECT_EQ(GetCurrentRiskModel(), &model);
    }
    EXPECT_EQ(GetCurrentRiskModel(), nullptr);
}

TEST(HazardInfo, StoresTheCurrentLayoutByteForByte)
{
    // The stored layout holds a date as locale text, so the expected bytes depend on this locale's
    // "dd.MM.yyyy".
    const CScopedLocaleService locale;
    CHazardInfo hazard(u"Crushing"_s, u"Jam"_s, u"Mechanical"_s, 0);
    hazard.m_measures = u"Guard"_s;
    hazard.m_status = CHazardInfo::STATUS_TBD;
    // The day is stored twice: as a number in the bag and as a short-date text among the fields.
    hazard.m_statusDate = kJune8;
    hazard.m_frequency = 3;
    hazard.m_initialLevels = {0, 1, 2};
    hazard.m_finalLevels = {2, 1, -1};
    hazard.m_finalFollowsInitial = {1, 0, 1};
    hazard.m_personResponsible = u"Ann"_s;
    hazard.m_comments = u"seen"_s;
    hazard.m_reference = u"R1"_s;
    hazard.m_hyperlink = u"http://x"_s;
    hazard.m_photos.SetId(4);
    hazard.m_photos.SetName(u"Press photos"_s);
    hazard.m_photos.GetPhotoIds() = {1, 2};
    CCSAInfo system;
    system.SetId(7);
    system.SetName(u"CS-07"_s);
    // The hazard takes a copy, so the system written below is the list's own record and not this
    // local one.
    hazard.m_controlSystems.AddCopy(system, false);
    hazard.m_assignedCSAId = 7;
    // Of these three bag values only "Note" may reach the stream: the first two belong to earlier
    // editions and are dropped when storing, while a key the hazard does not know is kept.
    hazard.SetString(u"CHazardInfoOrlexComments"_s, u"dropped"_s);
    hazard.SetInt(u"CHazardInfoAutoFill2"_s, 1);
    hazard.SetString(u"Note"_s, u"kept"_s);

    CArchiveFixtureWriter w;
    // Bag buckets: "Note" 1, "CHazardInfoStatusDate" 4, "CHazardInfoHyperlink" 8.
    w.Object("CHazardInfo", 10).Class("CQVInfo", 1).ExObject(3);
    // The bag is written in bucket order, not in the order the values were set, so the expected
    // values have to follow the buckets named above.
    w.BagText(u"Note"_s, u"kept"_s).BagInt(u"CHazardInfoStatusDate"_s, kJune8);
    w.BagText(u"CHazardInfoHyperlink"_s, u"http://x"_s);
    w.Text(u"Crushing"_s).Count(0);
    w.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({-1, -1}).Texts({u"Guard"_s, QString()});
    // Status 3 is TBD, so the completion date text stays empty. The day goes into the later text
    // that follows the three flags instead.
    w.Int(3).Text(QString()).Ints({0, 1, 2, 2, 1, -1, 3}).Texts({u"Ann"_s, u"seen"_s, u"R1"_s});
    w.Ints({1, 0, 1}).Text(kJune8Text);
    PhotoSet(w);
    // The list is a count followed by full objects. The system's own bag carries one value, a
    // status of -1, although none was set here.
    w.Count(1).Object("CCSAInfo", 5).ExObject(1).BagInt(u"CCSAInfoStatus"_s, -1);
    w.Int(7).Texts({u"CS-07"_s, QString(), QString(), QString()}).Ints({-1, -1, -1, -1, 0, 0});
    // The assigned control system's id and the name of the assigned group, here empty.
    w.Int(7).Text(QString());
    EXPECT_EQ(Store(hazard), w.Bytes());

    // Storing an empty hyperlink leaves no value for it.
    hazard.m_hyperlink.clear();
    EXPECT_FALSE(Store(hazard).contains("CHazardInfoHyperlink"));
}

TEST(HazardInfo, OlderLayoutsLoadStoreAndReloadAlike)
{
    const CScopedLocaleService locale; // short dates "dd.MM.yyyy"
    struct Case
    {
        const char *label;
        QByteArray bytes;
        int creator;
        bool legacy;
        QStringList expected;
        // Compared apart from the expected lines because Describe leaves this id out.
        qint32 convertedId;
    };
    const QString names = u"Crushing|Jam|Mechanical"_s;
    const QString noPhotos = u"photos 0  0"_s;
    const QString unassigned = u"assigned 0 "_s;
    const QString levels = u"initial 0 1 2 final 2 1 -1 follows 1 0 1"_s;

    // The first layout: no class records of base parts, no bag; coded methods instead of measures.
    CArchiveFixtureWriter first;
    first.Object("CHazardInfo", 0).Text(u"Crushing"_s).Count(0);
    // The pair 0 and 3 becomes the levels 3 0 -1: the second value goes first, the third level
    // stays unset, and the final levels repeat the initial ones. "old measures" ends up in the
    // comments, since the measures are composed from the methods, and "Redesign" becomes the
    // detail of kind 0.
    first.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({0, 3}).Texts({u"old measures"_s, u"Redesign"_s});
    // The status 1 loads as 2. The first list names the kinds, 1 and then 0; the list after it
    // holds the codes of kind 1, here 2 and 7. This gives "Guard against hazard: interlocked
    // barrier, two hand controls", followed by "Eliminate by design: Redesign".
    first.Int(1).Text(QString()).Count(2).Byte(1).Byte(0).Count(2).Byte(2).Byte(7);
    // The reader takes a fixed number of lists, so the unused ones must be present as zero counts.
    for (int k = 2; k < CHazardInfo::LEGACY_METHOD_LISTS; ++k)
        first.Count(0);
    // Kinds without code texts, beyond the table, and an unknown code; a risk value beyond 0-3.
    CArchiveFixtureWriter oddFirst;
    oddFirst.Object("CHazardInfo", 0).Text(u"Crushing"_s).Count(0);
    // A risk value of 7 has no level; all levels load as -1, while the legacy field still keeps
    // the 7.
    oddFirst.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({7, -1}).Texts({QString(), QString()});
    oddFirst.Int(2).Text(QString()).Count(3).Byte(5).Byte(12).Byte(3);
    // List k holds the codes of kind k. Kind 5 has neither title nor code texts, so its three
    // codes leave only ", , "; kind 12 adds an empty part; kind 3 gives "Train user: lock out/tag
    // out, Unknown", as code 99 is not known. Joined with "; " this is the expected ", , ; ; Train
    // user: ...".
    for (int k = 1; k < CHazardInfo::LEGACY_METHOD_LISTS; ++k) {
        if (k == 3)
            oddFirst.Count(2).Byte(1).Byte(99);
        else if (k == 5)
            oddFirst.Count(3).Byte(0).Byte(1).Byte(2);
        else
            oddFirst.Count(0);
    }
    // The sibling product's schema 0: levels, the final ones in the order 3, 1, 2.
    CArchiveFixtureWriter sibling =
        Head(0, 0, QString(), 1, [](CArchiveFixtureWriter &w) { w.BagInt(u"CHazardInfoStatusDate"_s, kJune8); });
    // The initial levels are 0 1 2. The next three are final levels 3, 1 and 2, so -1 2 1 loads as
    // 2 1 -1. The last number is the frequency.
    sibling.Ints({0, 1, 2, -1, 2, 1, 4});
    // Schema 1 carries no levels yet; schema 2 adds them with the frequency and the person responsible.
    const CArchiveFixtureWriter schema1 = Head(1, 2, QString());
    const CArchiveFixtureWriter schema2 = Head(2, 2, QString());
    // Schema 3: the status date only as a short-date text.
    const CArchiveFixtureWriter schema3 = Head(3, 0, kJune8Text);
    // Schema 5: comments, reference and flags; comments of an earlier edition in the bag; an On-going
    // status keeps no date.
    CArchiveFixtureWriter schema5 = Head(
        5, 1, kJune8Text, 1, [](CArchiveFixtureWriter &w) { w.BagText(u"CHazardInfoOrlexComments"_s, u"old note"_s); });
    // The bag's "old note" wins over the "seen" stored here, and the completion date given in the
    // head is dropped because of the status.
    schema5.Texts({u"seen"_s, u"R1"_s}).Ints({1, 0, 1});
    // Schema 6: the target date text, here not a date.
    CArchiveFixtureWriter schema6 = Head(6, 3, QString());
    // A text that cannot be read as a date loads as date 0 without failing the rest of the record.
    schema6.Texts({u"seen"_s, u"R1"_s}).Ints({1, 0, 1}).Text(u"soon"_s);
    // Schema 7: the id of the control system the conversion linked.
    CArchiveFixtureWriter schema7 = Head(7, 4, QString());
    // Status 4 is an action item, so its date is taken from this target text and not from the
    // empty completion text. The 12 is expected in m_convertedCSAId.
    schema7.Texts({u"seen"_s, u"R1"_s}).Ints({1, 0, 1}).Text(kJune8Text).Int(12);
    // Schema 8: one embedded control system.
    CArchiveFixtureWriter schema8 = Head(8, -1, QString());
    // An embedded member has a class record but no object record, because its type is fixed by the
    // layout.
    schema8.Texts({u"seen"_s, u"R1"_s}).Ints({1, 0, 1}).Text(QString()).Class("CCSAInfo", 5);
    ControlSystem(schema8, 3, u"CS-03"_s);
    // Schema 9: the embedded control system (id 0: none) and the photos.
    CArchiveFixtureWriter schema9 = Head(9, -1, QString());
    schema9.Texts({u"seen"_s, u"R1"_s}).Ints({1, 0, 1}).Text(QString()).Class("CCSAInfo", 5);
    // The fields must be there even when there is no system; the id 0 keeps the record out of the
    // hazard's list, so no "cs" line is expected.
    ControlSystem(schema9, 0, QString());
    PhotoSet(schema9);
    // Schema 10: the list of copies and the assigned group.
    CArchiveFixtureWriter schema10 = Head(10, 0, QString(), 2, [](CArchiveFixtureWriter &w) {
        // Both date texts of this stream are empty, so the expected day 43990 can only come from
        // the bag.
        w.BagInt(u"CHazardInfoStatusDate"_s, kJune8).BagText(u"CHazardInfoHyperlink"_s, u"http://x"_s);
    });
    schema10.Texts({u"seen"_s, u"R1"_s}).Ints({1, 0, 1}).Text(QString());
    PhotoSet(schema10);
    // Each list element is an object of its own, hence one object record before each set of
    // fields.
    schema10.Count(2).Object("CCSAInfo", 5);
    ControlSystem(schema10, 3, u"CS-03"_s);
    schema10.Object("CCSAInfo", 5);
    ControlSystem(schema10, 4, u"CS-04"_s);
    schema10.Int(1001).Text(u"Group A"_s);

    const Case cases[] = {
        {"first layout",
            first.Bytes(),
            CREATOR_THIS_PRODUCT,
            true,
            {names,
                u"legacy 0 3 |Redesign"_s,
                u"measures=Guard against hazard: interlocked barrier, two hand controls; Eliminate by design: Redesign"_s,
                u"status 2 date 0 frequency 0"_s,
                u"initial 3 0 -1 final 3 0 -1 follows 1 1 1"_s,
                u"|old measures||"_s,
                noPhotos,
                unassigned},
            0},
        {"first layout with odd methods",
            oddFirst.Bytes(),
            CREATOR_THIS_PRODUCT,
            true,
            {names,
                u"legacy 7 -1 |"_s,
                u"measures=, , ; ; Train user: lock out/tag out, Unknown"_s,
                u"status 3 date 0 frequency 0"_s,
                u"initial -1 -1 -1 final -1 -1 -1 follows 1 1 1"_s,
                u"|||"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 0 of the sibling product",
            sibling.Bytes(),
            CREATOR_SIBLING_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 0 date 43990 frequency 4"_s,
                u"initial 0 1 2 final 2 1 -1 follows 0 0 0"_s,
                u"|||"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 1",
            schema1.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 2 date 0 frequency 0"_s,
                u"initial -1 -1 -1 final -1 -1 -1 follows 0 0 0"_s,
                u"|||"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 2",
            schema2.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 2 date 0 frequency 3"_s,
                u"initial 0 1 2 final 2 1 -1 follows 0 0 0"_s,
                u"Ann|||"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 3",
            schema3.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 0 date 43990 frequency 3"_s,
                u"initial 0 1 2 final 2 1 -1 follows 0 0 0"_s,
                u"Ann|||"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 5",
            schema5.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 1 date 0 frequency 3"_s,
                levels,
                u"Ann|old note|R1|"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 6",
            schema6.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 3 date 0 frequency 3"_s,
                levels,
                u"Ann|seen|R1|"_s,
                noPhotos,
                unassigned},
            0},
        {"schema 7",
            schema7.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 4 date 43990 frequency 3"_s,
                levels,
                u"Ann|seen|R1|"_s,
                noPhotos,
                unassigned},
            12},
        {"schema 8",
            schema8.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status -1 date 0 frequency 3"_s,
                levels,
                u"Ann|seen|R1|"_s,
                noPhotos,
                unassigned,
                u"cs 3 CS-03"_s},
            0},
        {"schema 9 without a control system",
            schema9.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status -1 date 0 frequency 3"_s,
                levels,
                u"Ann|seen|R1|"_s,
                u"photos 4 Press photos 2"_s,
                unassigned},
            0},
        {"schema 10",
            schema10.Bytes(),
            CREATOR_THIS_PRODUCT,
            false,
            {names,
                u"legacy -1 -1 |"_s,
                u"measures=Guard"_s,
                u"status 0 date 43990 frequency 3"_s,
                levels,
                u"Ann|seen|R1|http://x"_s,
                u"photos 4 Press photos 2"_s,
                u"assigned 1001 Group A"_s,
                u"cs 3 CS-03"_s,
                u"cs 4 CS-04"_s},
            0},
    };
    // Each case is loaded twice, first from the hand-built bytes and then from what the loaded
    // hazard stores, against the same expected lines. This shows that converting an old layout
    // loses nothing and is not applied again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<CHazardInfo> loaded = Load(c.bytes, c.creator, c.legacy);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(Describe(*loaded), c.expected);
        EXPECT_EQ(loaded->m_convertedCSAId, c.convertedId);

        // Stored in the current layout without the values of earlier editions; the reload agrees.
        const QByteArray stored = Store(*loaded);
        EXPECT_FALSE(stored.contains("Orlex"));
        // Loaded with the default creator and without legacy mode: whatever the source was, the
        // stored bytes are in the current layout.
        const std::unique_ptr<CHazardInfo> reloaded = Load(stored);
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(Describe(*reloaded), c.expected);
        EXPECT_EQ(GetObjectVersions().GetOlderCount(), 0);
        // A second store must give the same bytes, so repeated load and save cycles do not change
        // a document.
        EXPECT_EQ(Store(*reloaded), stored);
    }
}

// A schema-3 hazard kept its completion date only as a short-date text of the writer's locale, often
// with a two-digit year: it must load as that day, and the next save must write it with its century.
TEST(HazardInfo, OldDateTextsLoadAsTheirDayInTheUsersLocale)
{
    // Restores the default locale however the test ends.
    const struct SDefaultLocale
    {
        // A default-constructed QLocale takes the default in force, so this must be created before
        // the loop changes it.
        QLocale previous;
        ~SDefaultLocale() { QLocale::setDefault(previous); }
    } restore;
    const struct
    {
        QLocale locale;
        const char16_t *stored;
        const char16_t *restored;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"3/15/07", u"3/15/2007"},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"3/15/2007", u"3/15/2007"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), u"15/03/07", u"15/03/2007"},
        {QLocale(QLocale::German, QLocale::Germany), u"15.03.2007", u"15.03.2007"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Set before both the load and the store, as the text is read and written in the default
        // locale; no locale service is installed in this test.
        QLocale::setDefault(c.locale);
        const std::unique_ptr<CHazardInfo> loaded = Load(Head(3, 0, QString::fromUtf16(c.stored)).Bytes());
        ASSERT_TRUE(loaded);
        // The two-digit "07" must become 2007 and not 1907. The order of day and month differs
        // between the locales, yet each text names the same day.
        EXPECT_EQ(CHazardInfo::DateFromDays(loaded->GetStatusDate()), QDate(2007, 3, 15));
        const QByteArray stored = Store(*loaded);
        EXPECT_TRUE(stored.contains(QString::fromUtf16(c.restored).toLatin1())) << stored.toStdString();
    }
}

TEST(HazardInfo, DamagedStreamsFailWithArchiveErrors)
{
    // A newer schema is refused.
    EXPECT_THROW(Load(Head(11, 0, QString()).Bytes()), CObjectVersionException);

    // A stream cut anywhere inside a complete current hazard.
    CHazardInfo full(u"Crushing"_s, u"Jam"_s, u"Mechanical"_s, 0);
    // A hyperlink, photos and a control system are filled in so that the cuts also fall inside the
    // bag, a counted array and a nested object.
    full.m_hyperlink = u"http://x"_s;
    full.m_photos.GetPhotoIds() = {1, 2};
    full.m_controlSystems.AddNotApplicable();
    const QByteArray bytes = Store(full);
    // Starts with the empty stream and stops one byte short of the complete one, which would load.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        // The exception must be the archive's own type. A cut that produced a half-filled hazard
        // or another exception would fail the test with its length in the trace.
        EXPECT_THROW(Load(bytes.left(length)), CArchiveException);
    }

    // A method list longer than what is left of the stream.
    CArchiveFixtureWriter first;
    first.Object("CHazardInfo", 0).Text(u"Crushing"_s).Count(0);
    first.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({0, 3}).Texts({QString(), QString()});
    // The count promises 60000 kinds but a single byte follows, so the load has to fail and not
    // hand back a shorter list.
    first.Int(1).Text(QString()).Count(60000).Byte(1);
    EXPECT_THROW(Load(first.Bytes(), CREATOR_THIS_PRODUCT, true), CArchiveException);
}

TEST(HazardInfo, RepeatedMethodKindsAndCodesOfTheFirstLayoutAddTheirTextOnce)
{
    // Every kind listed 4000 times, kind 1 with its codes 2, 0 and 1 listed 4000 times each: repeated,
    // the parts would grow with the square of the record's size and the codes by up to 32 characters
    // for each byte.
    constexpr int REPEATS = 4000;
    CArchiveFixtureWriter w;
    w.Object("CHazardInfo", 0).Text(u"Crushing"_s).Count(0);
    w.Texts({u"Crushing"_s, u"Jam"_s, u"Mechanical"_s}).Ints({0, 3}).Texts({QString(), u"Redesign"_s});
    // 12000 bytes of kinds: 1, 0 and the unknown 200, over and over.
    w.Int(1).Text(QString()).Count(3 * REPEATS);
    for (int i = 0; i < REPEATS; ++i)
        w.Byte(1).Byte(0).Byte(200);
    w.Count(3 * REPEATS);
    for (int i = 0; i < REPEATS; ++i)
        w.Byte(2).Byte(0).Byte(1);
    for (int k = 2; k < CHazardInfo::LEGACY_METHOD_LISTS; ++k)
        w.Count(0);
    const auto hazard = Load(w.Bytes(), CREATOR_THIS_PRODUCT, true);
    ASSERT_TRUE(hazard);
    // Kinds and codes keep the order of their first appearance, so the codes 2, 0 and 1 are not
    // sorted. Kind 200 has no text but still counts as one part, which leaves the "; " at the end.
    EXPECT_EQ(hazard->m_measures,
        u"Guard against hazard: interlocked barrier, adjustible enclosures/barriers, fixed enclosures/barriers; "
        u"Eliminate by design: Redesign; "_s);
}

namespace {

// A hazard under a task under a user under the root, as the text rendering walks it.
struct HazardTree
{
    // AddChild takes ownership and returns a pointer to the child, so the whole tree lives in root
    // and hazard stays valid as long as root keeps the record. The false leaves the checklist out
    // of it.
    HazardTree()
    {
        CQVInfo *user = root.AddChild(std::make_unique<CUserInfo>(u"Op"_s, 0), false);
        CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
        hazard = static_cast<CHazardInfo *>(
            task->AddChild(std::make_unique<CHazardInfo>(u"Crushing"_s, u"Jam"_s, u"Mechanical"_s, 0), false));
    }

    QString Text(bool detailed, int depth = 2) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The output object must be destroyed before bytes is read, because text it still
            // holds reaches the buffer only by then; hence the inner block.
            CTextOutput out(buffer);
            hazard->WriteText(out, detailed, depth);
        }
        // Latin-1 maps each byte to one character, so a test can compare the exact bytes written,
        // even those of a double-byte code page.
        return QString::fromLatin1(bytes);
    }

    CQVInfo root{u"Plant"_s, 0};
    CHazardInfo *hazard = nullptr;
};

// The marker sum of "Crushing", "Jam"... names: Plant, Op, Load, Crushing as signed bytes.
int MarkerSum()
{
    // Comes to 511 + 191 + 384 + 835 = 1921. Only the names on the path from the root to the
    // hazard count, not the cause or the category.
    int sum = 0;
    for (const char *name : {"Plant", "Op", "Load", "Crushing"}) {
        for (const char *c = name; *c; ++c)
            sum += *c;
    }
    return sum;
}

} // namespace

TEST(HazardText, OutlineIsOneIndentedLine)
{
    HazardTree tree;
    // Depth 2 gives six spaces, followed by the category and the name.
    EXPECT_EQ(tree.Text(false, 2), u"      Mechanical: Crushing\n"_s);
}

// A byte kept from another code page is a "?" in the rendering, as wherever text leaves the program:
// never a lead byte that would take the letter after it, nor one left at the end of a text.
TEST(HazardText, KeptBytesAreQuestionMarksAndTheLettersAfterThemStay)
{
    const CScopedAnsiCodePage japanese(932);
    HazardTree tree;
    // 0x88 is a lead byte in code page 932. Without a second byte it cannot be decoded and is kept
    // as an escape, which the assertion confirms before the test relies on it.
    const QString kept = DecodeAnsi(QByteArray("\x88"));
    ASSERT_TRUE(CAnsiCodePage::IsByteEscape(kept[0].unicode()));
    // One kept byte stands before a letter and one at the very end, the two places where a bare
    // lead byte would do harm.
    tree.hazard->SetName(kept + u"Crushing "_s + kept);
    tree.hazard->m_category = kept + u"安全"_s;
    // The bytes 88 C0 and 91 53 are the two characters of the category in code page 932. The 0x88
    // left here thus belongs to a real pair, while each kept byte has become a "?".
    EXPECT_EQ(tree.Text(false), QString::fromLatin1("      ?\x88\xC0\x91\x53: ?Crushing ?\n"));
}

TEST(HazardText, DetailedBlockShowsRiskStatusAndMarkers)
{
    const CScopedLocaleService locale;
    const CScopedSettingsStore settings;
    // Two factors, so the expected text has no "Avoidance" line although the hazard stores three
    // levels.
    CTestRiskModel model(2);
    const CScopedCurrentRiskModel current(&model);
    HazardTree tree;
    CHazardInfo &h = *tree.hazard;
    h.m_measures = u"Guard"_s;
    // Levels 2 and 1 give "L1.2", "L2.1" and a capped risk of "High"; the unset third level does
    // not matter with two factors.
    h.m_initialLevels = {2, 1, -1};
    h.m_finalLevels = {0, 7, -1}; // level 7 does not exist in the system
    h.m_status = CHazardInfo::STATUS_COMPLETE;
    h.m_statusDate = kJune8;
    h.m_personResponsible = u"Ann"_s;
    h.m_comments = u"seen"_s;
    h.m_reference = u"R1"_s;

    // The number follows both the opening and the closing row of 55 marks, tying the two ends of a
    // block together.
    const QString sum = QString::number(MarkerSum());
    // head and tail are the same for all three renderings below, so the differences lie in the
    // final assessment and the status section.
    const QString head = u"\n\n"_s + QString(55, u'/') + sum + u"\nHazard: Crushing (Mechanical)\nTask: Load\n"_s
        + u"User: Op\nCause/Failure Mode: Jam\n\n-- Initial Assessment --\nSeverity: L1.2\nExposure: L2.1\n"_s
        + u"Risk: High\n\n-- Risk Reduction Method(s) --\nGuard\n"_s;
    const QString tail = u"Comments: seen\nReference: R1\n"_s + QString(55, u'\\') + sum + u'\n';
    // The final level 7 leaves its own text and the risk empty, but the titles are still written.
    EXPECT_EQ(tree.Text(true),
        head + u"\n-- Final Assessment --\nSeverity: L1.0\nExposure: \nRisk: \n"_s
            + u"\n-- Status --\nPerson Responsible: Ann\nStatus: Complete\nCompletion Date: 08.06.2020\n"_s + tail);

    // Without the final assessment shown; TBD without a date writes no date line; On-going its
    // frequency.
    const int off = 0;
    GetSettingsStore().SetValue(SETTING_SHOW_POST_ASSESSMENT, &off, nullptr);
    h.m_status = CHazardInfo::STATUS_TBD;
    h.m_statusDate = 0;
    EXPECT_EQ(tree.Text(true), head + u"\n-- Status --\nPerson Responsible: Ann\nStatus: TBD\n"_s + tail);
    h.m_status = CHazardInfo::STATUS_ONGOING;
    // Frequency 2 reads "Monthly". For an on-going hazard this line takes the place of a date.
    h.m_frequency = 2;
    EXPECT_EQ(tree.Text(true),
        head + u"\n-- Status --\nPerson Responsible: Ann\nStatus: On-going\nFrequency: Monthly\n"_s + tail);
}

TEST(HazardText, ThreeFactorSystemNeedsAllThreeLevels)
{
    const CScopedSettingsStore settings;
    const int off = 0;
    // With the final assessment left out, the texts searched for below can only come from the
    // initial one.
    GetSettingsStore().SetValue(SETTING_SHOW_POST_ASSESSMENT, &off, nullptr);
    CTestRiskModel model(3);
    const CScopedCurrentRiskModel current(&model);
    HazardTree tree;
    tree.hazard->m_initialLevels = {0, 1, -1};
    // The missing third level makes the calculation fail, so the risk stays empty although the
    // first two levels are valid.
    EXPECT_TRUE(tree.Text(true).contains(u"Severity: L1.0\nExposure: L2.1\nAvoidance: \nRisk: \n"_s));
    tree.hazard->m_initialLevels = {0, 1, 0};
    // 0 + 1 + 0 gives level 1, which is "Medium".
    EXPECT_TRUE(tree.Text(true).contains(u"Avoidance: L3.0\nRisk: Medium\n"_s));
}

// The output goes to the file in large pieces: a rendering of many hazards, with texts that cross
// the pieces' ends and one larger than a piece, is the blocks of its hazards one after the other.
TEST(HazardText, LongRenderingIsTheBlocksOfItsHazardsInTurn)
{
    const CScopedLocaleService locale;
    const CScopedSettingsStore settings;
    CTestRiskModel model(3);
    const CScopedCurrentRiskModel current(&model);
    CQVInfo root(u"Plant"_s, 0);
    // Filled in the order in which the tree is built, which is also the order in which the outline
    // must visit the hazards. The records belong to the tree.
    std::vector<const CHazardInfo *> hazards;
    for (int u = 0; u < 2; ++u) {
        CQVInfo *user = root.AddChild(std::make_unique<CUserInfo>(u"User \u00E9"_s + QString::number(u), 0), false);
        for (int t = 0; t < 3; ++t) {
            CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Task "_s + QString::number(t), 0), false);
            for (int k = 0; k < 120; ++k) {
                const int n = int(hazards.size());
                auto hazard =
                    std::make_unique<CHazardInfo>(u"Hazard "_s + QString::number(n), u"Cause"_s, u"Mechanical"_s, 0);
                // The lengths jump between 0 and 8999: 0, 7919, 6838 and so on, no two alike among
                // these 720 hazards. The ends of the pieces therefore fall at varying places
                // within the blocks.
                hazard->m_measures = QString((n * 7919) % 9000, u'm') + u"\u20AC"_s;
                if (n == 300)
                    hazard->m_measures = QString(3 << 19, u'x');
                hazard->m_initialLevels = {n % 3, 1, 2};
                hazard->m_status = CHazardInfo::STATUS_COMPLETE;
                // A name and a day of its own for each hazard, so that a swapped, repeated or lost
                // block changes the result.
                hazard->m_statusDate = kJune8 + n;
                hazards.push_back(static_cast<const CHazardInfo *>(task->AddChild(std::move(hazard), false)));
            }
        }
    }

    QByteArray apart;
    for (const CHazardInfo *hazard : hazards) {
        // A new buffer and output for each hazard, appending to the same bytes. The output is
        // declared last and so destroyed first, while its buffer is still open.
        QBuffer buffer(&apart);
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        CTextOutput out(buffer);
        hazard->WriteText(out, true, 3);
    }
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    // The root, users and tasks must add no text of their own in the detailed form, since the
    // comparison holds only hazard blocks.
    root.WriteOutline(buffer, true);
    // Guards the test itself: with less than 4 MiB the rendering might not cross enough pieces to
    // prove anything.
    ASSERT_GT(whole.size(), 4 << 20);
    // Compared with == so that a failure does not print megabytes of text.
    EXPECT_TRUE(whole == apart);
}

// Records match as their checklist entries do, without regard to case; a "*" name matches any name.
TEST(HazardInfo, EqualityIgnoresCaseAndStarMatchesAnyName)
{
    const CHazardInfo crushing(u"Crushing"_s, QString(), u"Mechanical"_s, 0);
    struct Case
    {
        const char *label;
        QString name, category;
        bool equal;
    } const cases[] = {
        {"same", u"Crushing"_s, u"Mechanical"_s, true},
        {"star", u"*"_s, u"Mechanical"_s, true},
        {"star, other category", u"*"_s, u"Electrical"_s, false},
        {"case differs", u"crushing"_s, u"Mechanical"_s, true},
        {"category case differs", u"Crushing"_s, u"mechanical"_s, true},
        {"other name", u"Cutting"_s, u"Mechanical"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const CHazardInfo other(c.name, QString(), c.category, 0);
        // Both directions are checked, as the "*" may be on either side.
        EXPECT_EQ(crushing.IsEqual(other), c.equal);
        EXPECT_EQ(other.IsEqual(crushing), c.equal);
    }
    // A record of another type is not equal even when its name is.
    EXPECT_FALSE(crushing.IsEqual(CTaskInfo(u"Crushing"_s, 0)));
}

TEST(HazardInfo, StatusDateAndFrequencyTexts)
{
    const CScopedLocaleService locale;
    CHazardInfo h;
    // The day and the frequency are set once and kept for all cases, so it is the status alone
    // that decides whether they are shown.
    h.m_statusDate = kJune8;
    h.m_frequency = 4;
    // One string is reused for all calls, so a call that has nothing to say must clear what the
    // one before it wrote.
    QString text;
    const struct
    {
        qint32 status;
        const char16_t *name;
        int date;
        int frequency;
    } cases[] = {
        {0, u"Complete", kJune8, -1},
        {1, u"On-going", 0, 4},
        {2, u"In-process", 0, -1},
        {3, u"TBD", kJune8, -1},
        {4, u"Action Item", kJune8, -1},
        {-1, u"", 0, -1},
        {5, u"", 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        h.m_status = c.status;
        // The status comes back unchanged even when it has no name, as with -1 and 5; the empty
        // text is what tells them apart.
        EXPECT_EQ(h.GetStatusText(text), c.status);
        EXPECT_EQ(text, QString::fromUtf16(c.name));
        EXPECT_EQ(h.FormatStatusDate(text), c.date);
        EXPECT_EQ(text, c.date ? kJune8Text : QString());
        EXPECT_EQ(h.GetFrequencyText(text), c.frequency);
        EXPECT_EQ(text, c.frequency == 4 ? u"Annually"_s : QString());
    }
    // The arguments are kind and code. A code missing from a known kind reads "Unknown", while
    // kind 5, which has no code texts at all, gives an empty text.
    GetLegacyMethodText(4, 7, text);
    EXPECT_EQ(text, u"gloves"_s);
    GetLegacyMethodText(2, 4, text);
    EXPECT_EQ(text, u"Unknown"_s);
    GetLegacyMethodText(5, 0, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(HazardInfo, ChecklistOrderAddsMissingEntriesAsTemporary)
{
    CMemoryChecklist checklist;
    // The installed pointer refers to a local checklist, so the earlier one has to be reinstalled
    // before the test returns.
    IDynamicChecklist *previous = InstallDynamicChecklist(&checklist);
    checklist.AddItem(ChecklistLists::HAZARDS, u"Electrical"_s, false);
    checklist.AddItem(ChecklistLists::HAZARDS, u"Mechanical"_s, false);
    checklist.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Cutting"_s, false);
    checklist.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s, true);

    CHazardInfo known(u"crushing"_s, QString(), u"MECHANICAL"_s, 0);
    // The key is the entry's position times 1000 plus the sub-entry's: Mechanical is entry 1 and
    // Crushing its sub-entry 1, hence 1001. The lookup ignores case.
    EXPECT_EQ(known.GetChecklistOrder(false), 1001);
    CHazardInfo missing(u"Burn"_s, QString(), u"Thermal"_s, 5);
    // Asking for the order adds the missing category as entry 2 with the hazard as its sub-entry
    // 0, hence 2000. The hazard's own state of 5 is not changed by this.
    EXPECT_EQ(missing.GetChecklistOrder(false), 2000);
    EXPECT_EQ(missing.GetState(), 5);
    quint8 temporary = 0;
    EXPECT_EQ(checklist.UpdateSubItem(ChecklistLists::HAZARDS, u"Thermal"_s, u"Burn"_s, &temporary, nullptr), 0);
    EXPECT_EQ(temporary, 1);
    // Starts as "x" so that the empty result below shows that the attribute was written.
    QString description = u"x"_s;
    EXPECT_TRUE(
        checklist.GetSubItemAttribute(ChecklistLists::HAZARDS, u"Thermal"_s, u"Burn"_s, u"description"_s, description));
    EXPECT_TRUE(description.isEmpty());

    // The key is cached until a refresh; added under a task with syncing, the entry's flag is taken.
    checklist.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Abrasion"_s, false);
    EXPECT_EQ(known.GetChecklistOrder(false), 1001);
    CTaskInfo task(u"Load"_s, 0);
    auto *added = task.AddChild(std::make_unique<CHazardInfo>(u"Crushing"_s, QString(), u"Mechanical"_s, 0), true);
    // The record was made with state 0; the 1 comes from the true given when Crushing was added to
    // the checklist.
    EXPECT_EQ(added->GetState(), 1);
    InstallDynamicChecklist(previous);
}

TEST(HazardInfo, ControlSystemConversionsReachTheHazards)
{
    HazardTree tree;
    CCSAList list;
    // Comes first so that the linked system is not simply the first of the list.
    list.AddNotApplicable();
    const CCSAInfo *linked = list.AddNew(nullptr);
    CSAMigrationHazards hooks = GetCSAMigrationHazards(tree.root);
    // Records on the hazard which system its old data was converted to; the conversion below looks
    // it up by this id.
    hooks.setMigratedId(*tree.hazard, linked->GetId());
    EXPECT_EQ(tree.hazard->m_convertedCSAId, linked->GetId());

    int methodType = 0;
    ConvertLoadedControlSystems({7, &tree.root, false, nullptr, &list, &methodType, hooks});
    // The noted id has become an entry in the hazard's own list, and the not applicable record has
    // not come along.
    ASSERT_EQ(tree.hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(tree.hazard->m_controlSystems.GetAt(0)->GetId(), linked->GetId());

    int visited = 0;
    // The call returns a function that takes the visitor. The tree's one hazard is visited
    // although its photo set is empty.
    GetHazardPhotoSets(tree.root)([&visited](CPhotoSetInfo &) { ++visited; });
    EXPECT_EQ(visited, 1);
}
