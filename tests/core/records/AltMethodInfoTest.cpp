/*
 * Checks the stored form of CAltMethodInfo against archives built by hand, without going through
 * its own Serialize. CAltMethodFixture numbers values by stream position for schemas 1 to 8, while
 * CLayoutByName fills a record and its expected bytes together, item by item. Load and Store wrap
 * the class record and the Serialize call in an archive, and Describe flattens a record to text so
 * that two records can be compared in one assertion. Schemas grow by appending blocks, so the body
 * of an older record is a prefix of a newer layout, and several tests rely on that.
 */
#include "core/records/AltMethodInfo.h"
#include "base/Exceptions.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/core/records/RecordArchive.h"
#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Writes an alternative-method record of a schema by hand, block by block from the stored layout:
// ints count up from 1 and texts are "t1", "t2"... in stream order, so every value shows where it
// was read from. Program[8] is written twice: with program8 in block 7 and program8Again in block 8.
class CAltMethodFixture
{
public:
    // Appends blocks cumulatively: block 1 for any schema, then one more for each schema step up
    // to 8. The order of the calls is the layout itself, because Ints and Texts number values as
    // they write them. Moving or resizing a call shifts the numbers after it, including those the
    // round-trip test expects, such as 45 for TechnicalFile[8]. The two program values bypass the
    // counter and leave the numbering alone.
    CAltMethodFixture(quint16 schema, qint32 program8, qint32 program8Again)
    {
        m_w.Class("CAltMethodInfo", schema).ExObject();
        // Block 1 takes the ints 1 to 46 and the texts t1 to t6. The calls are split by member
        // group, so the last Ints(2) gives 45 and 46, which belong to TechnicalFile[8] and [9].
        Ints(1)
            .Texts(1)
            .Ints(9)
            .Texts(1)
            .Ints(5)
            .Texts(2)
            .Ints(3)
            .Ints(8)
            .Texts(2)
            .Ints(6)
            .Ints(4)
            .Ints(1)
            .Ints(7)
            .Ints(2);
        // Block 2 puts an entry count ahead of each list, then goes on with the ints 47 to 54 and
        // the texts t7 and t8.
        if (schema >= 2) {
            m_w.Count(1)
                .Object("CAMFaultInfo", 1)
                .ExObject()
                .Texts({u"Pneumatic"_s, u"Valve"_s, u"Sticks"_s, u"Dump"_s});
            m_w.Count(1)
                .Object("CAMSafetyInfo", 1)
                .ExObject()
                .Texts({u"BasicSafety"_s, u"Electrical"_s, u"Earthing"_s});
            Ints(1).Ints(7).Texts(2);
            // The ids are not in ascending order, so a reader that sorted or reversed them would
            // fail the comparison with {4, 1}.
            m_w.Count(2).Ints({4, 1});
        }
        // Block 3 is the single int 55. It belongs to TechnicalFile[7], whose neighbours sit in
        // block 1: the elements of one array can be spread over several blocks.
        if (schema >= 3)
            Ints(1);
        if (schema >= 4)
            Ints(1).Texts(2).Ints(4);
        if (schema >= 5)
            Ints(8);
        if (schema >= 6)
            Ints(14).Texts(4);
        if (schema >= 7) {
            Ints(1).Texts(1).Ints(1).Texts(1);
            m_w.Int(program8);
            Texts(1).Ints(1).Texts(1).Ints(1).Texts(1);
        }
        if (schema >= 8) {
            Texts(3).Ints(5).Texts(1).Ints(4).Texts(1).Ints(6).Texts(1).Ints(1);
            // The middle text is empty on purpose, so an empty string between two filled ones is
            // covered; Describe shows the entry as Jog//Press.
            m_w.Count(1).Object("CAMTaskInfo", 1).ExObject().Texts({u"Jog"_s, QString(), u"Press"_s});
            Ints(5).Ints(8);
            m_w.Int(program8Again);
            Ints(6).Texts(3);
        }
    }

    const QByteArray &Bytes() const { return m_w.Bytes(); }

private:
    // Returns the fixture so that calls chain in stream order. Ints and texts have separate
    // counters, so adding a text does not renumber the ints.
    CAltMethodFixture &Ints(int count)
    {
        for (int i = 0; i < count; ++i)
            m_w.Int(m_nextInt++);
        return *this;
    }
    CAltMethodFixture &Texts(int count)
    {
        for (int i = 0; i < count; ++i)
            m_w.Text(u"t%1"_s.arg(m_nextText++));
        return *this;
    }

    CArchiveFixtureWriter m_w;
    qint32 m_nextInt = 1;
    int m_nextText = 1;
};

// Numbers are joined with a space and texts, in the overload below, with a bar. Empty elements
// keep their separator, so a value that moved to another index changes the result.
template <size_t N>
QString Join(const std::array<qint32, N> &values)
{
    QStringList texts;
    for (const qint32 value : values)
        texts << QString::number(value);
    return texts.join(u' ');
}

template <size_t N>
QString Join(const std::array<QString, N> &texts)
{
    return QStringList(texts.begin(), texts.end()).join(u'|');
}

// Every member, one line per topic.
QStringList Describe(const CAltMethodInfo &r)
{
    QStringList ids;
    for (const quint32 id : r.ControlSystemIds)
        ids << QString::number(id);
    QStringList lines{r.ContentDescription,
        u"%1 %2 %3"_s.arg(r.RiskAssessmentSeparate).arg(r.RiskAssessmentLocation, Join(r.RiskAssessment)),
        Join(r.Feasibility) + u' ' + Join(r.FeasibilityText),
        Join(r.BestPractice) + u' ' + Join(r.BestPracticeText),
        Join(r.FaultToleranceLegacy),
        Join(r.FaultAnnunciation) + u' ' + r.FaultAnnunciationText,
        Join(r.Exclusivity) + u' ' + Join(r.ExclusivityText),
        Join(r.Justification) + u' ' + Join(r.JustificationText),
        Join(r.Tamper) + u' ' + Join(r.TamperText),
        Join(r.ProgramLegacy) + u' ' + r.ProgramLegacyText,
        Join(r.Program) + u' ' + Join(r.ProgramText),
        u"%1 %2 %3 %4 %5 %6"_s.arg(r.ReviewedByQualifiedPerson)
            .arg(r.QualifiedPerson)
            .arg(r.QualificationsAttached)
            .arg(r.SeveralPersonsInvolved)
            .arg(r.ReviewOther)
            .arg(r.ReviewOtherText),
        Join(r.TechnicalFile) + u' ' + r.TechnicalFileOtherText,
        Join(r.CommonCauseFailure),
        u"%1 %2 %3 [%4]"_s.arg(r.ControlSystemSeparate)
            .arg(r.ControlSystemLocation)
            .arg(r.ControlSystemAssessmentAttached)
            .arg(ids.join(u',')),
        Join(r.Evaluation) + u' ' + r.EvaluationExplanation + u'|' + r.EvaluationComponents,
        Join(r.FunctionalSafety) + u' ' + r.FunctionalSafetyText,
        Join(r.Procedures) + u' ' + r.ProceduresText,
        QString::number(r.ManualTaskSelection)};
    // List entries follow nineteen lines with fixed positions, and the tests index into them:
    // mid(19) starts here, and mid(14, 5) runs from the control-system line to the manual task. A
    // topic line added above moves both.
    for (const auto &fault : r.Faults)
        lines << QStringList{fault->Discipline, fault->Category, fault->Fault, fault->MethodOfAddress}.join(u'/');
    for (const auto &principle : r.SafetyPrinciples)
        lines << QStringList{principle->Group, principle->Discipline, principle->Principle}.join(u'/');
    for (const auto &task : r.Tasks)
        lines << QStringList{task->Task, task->User, task->SubProcess}.join(u'/');
    return lines;
}

// Loads a record; unless wholeStream, bytes may go on after it.
std::unique_ptr<CAltMethodInfo> Load(const QByteArray &bytes, bool wholeStream = true)
{
    // The record is created here and filled in place, since the stream holds a class record and a
    // body rather than an object reference. The class record has to be read first because it
    // carries the schema that decides how many blocks follow.
    auto record = std::make_unique<CAltMethodInfo>();
    const bool atEnd = LoadWith(bytes, [&record](CArchive &ar) {
        ar.SerializeClass(RUNTIME_CLASS(CAltMethodInfo));
        record->Serialize(ar);
    });
    // A reader that stops early throws nothing, so leftover bytes are the sign of a skipped item.
    // Callers that patch the schema down pass false, because the later blocks then remain.
    EXPECT_TRUE(atEnd || !wholeStream);
    return record;
}

// Mirrors Load: the same class record, then the body. The parameter is not const because the one
// Serialize serves both loading and storing.
QByteArray Store(CAltMethodInfo &record)
{
    return StoreWith([&record](CArchive &ar) {
        ar.SerializeClass(RUNTIME_CLASS(CAltMethodInfo));
        record.Serialize(ar);
    });
}

} // namespace

// A reader and a writer that swapped the same two fields would still round-trip, so some members
// are also checked by name against the fixture's numbering: 45 closes block 1's run, 55 is block 3
// and 56 opens block 4.
TEST(AltMethodInfo, CurrentLayoutRoundTripsByteForByte)
{
    const CAltMethodFixture fixture(8, 77, 77);
    std::unique_ptr<CAltMethodInfo> record = Load(fixture.Bytes());
    EXPECT_EQ(Store(*record), fixture.Bytes());

    // A few values at the places the layout gives them.
    EXPECT_EQ(record->RiskAssessmentSeparate, 1);
    EXPECT_EQ(record->FeasibilityText[2], u"t2"_s);
    EXPECT_EQ(record->TechnicalFile[8], 45);
    EXPECT_EQ(record->ControlSystemIds, (QList<quint32>{4, 1}));
    EXPECT_EQ(record->TechnicalFile[7], 55);
    EXPECT_EQ(record->Evaluation[7], 56);
    EXPECT_EQ(record->Program[8], 77);
    EXPECT_EQ(record->ContentDescription, u"t28"_s);
    EXPECT_EQ(Describe(*record).mid(19),
        (QStringList{u"Pneumatic/Valve/Sticks/Dump"_s, u"BasicSafety/Electrical/Earthing"_s, u"Jog//Press"_s}));
}

namespace {

// Gives every member of the record a value of its own and writes the same value into a fixture, item
// by item in the stream order of the stored layout: ints count up from 101, texts are "v1", "v2"...
class CLayoutByName
{
public:
    // Writes the class record straight away, so the first field call already lands at the start of
    // block 1.
    CLayoutByName() { m_w.Class("CAltMethodInfo", 8).ExObject(); }

    // Counts up before use, so the first int is 101. Distinct values make a swap of two fields
    // visible in the bytes.
    void Int(qint32 &field) { Fixed(field, ++m_number); }
    // Sets a chosen value without advancing the counter, for a member that the stream holds twice.
    void Fixed(qint32 &field, qint32 value)
    {
        field = value;
        m_w.Int(value);
    }
    // Both bounds are inclusive: from 0 to 8 writes nine elements. The bounds let a test write the
    // part of an array that one block holds.
    template <size_t N>
    void Ints(std::array<qint32, N> &fields, size_t from, size_t to)
    {
        for (size_t i = from; i <= to; ++i)
            Int(fields[i]);
    }
    void Text(QString &field)
    {
        field = u"v%1"_s.arg(++m_text);
        m_w.Text(field);
    }

    CArchiveFixtureWriter &Writer() { return m_w; }
    const QByteArray &Bytes() const { return m_w.Bytes(); }

private:
    CArchiveFixtureWriter m_w;
    qint32 m_number = 100;
    int m_text = 0;
};

} // namespace

// The writer against the stored layout, member by member: a fixture of the whole record written from
// the layout table alone, never through the production reader or writer.
TEST(AltMethodInfo, StoresEveryMemberAtItsPlaceInTheLayout)
{
    CAltMethodInfo r;
    CLayoutByName l;
    // Program[8] is stored in block 7 and again in block 8: both places hold the member's one value.
    constexpr qint32 PROGRAM_8 = 999;

    // Block 1
    l.Int(r.RiskAssessmentSeparate);
    l.Text(r.RiskAssessmentLocation);
    l.Ints(r.Feasibility, 0, 8);
    l.Text(r.FeasibilityText[2]);
    l.Ints(r.BestPractice, 0, 4);
    l.Text(r.BestPracticeText[0]);
    l.Text(r.BestPracticeText[1]);
    l.Ints(r.FaultToleranceLegacy, 0, 2);
    l.Ints(r.Exclusivity, 0, 7);
    l.Text(r.ExclusivityText[0]);
    l.Text(r.ExclusivityText[2]);
    l.Ints(r.Tamper, 0, 5);
    l.Ints(r.ProgramLegacy, 0, 3);
    l.Int(r.ReviewedByQualifiedPerson);
    l.Ints(r.TechnicalFile, 0, 6);
    // Element 7 is skipped here because block 3 holds it, and element 10 comes in block 7. Writing
    // 0 to 9 as one run would shift everything after it.
    l.Int(r.TechnicalFile[8]);
    l.Int(r.TechnicalFile[9]);
    // Block 2
    r.Faults.push_back(std::make_unique<CAMFaultInfo>(u"Pneumatic"_s, u"Valve"_s, u"Sticks"_s, u"Dump"_s));
    l.Writer()
        .Count(1)
        .Object("CAMFaultInfo", 1)
        .ExObject()
        .Texts({u"Pneumatic"_s, u"Valve"_s, u"Sticks"_s, u"Dump"_s});
    r.SafetyPrinciples.push_back(std::make_unique<CAMSafetyInfo>(u"BasicSafety"_s, u"Electrical"_s, u"Earthing"_s));
    l.Writer().Count(1).Object("CAMSafetyInfo", 1).ExObject().Texts({u"BasicSafety"_s, u"Electrical"_s, u"Earthing"_s});
    l.Int(r.ControlSystemSeparate);
    l.Ints(r.Evaluation, 0, 6);
    l.Text(r.EvaluationExplanation);
    l.Text(r.EvaluationComponents);
    r.ControlSystemIds = {4, 1};
    l.Writer().Count(2).Ints({4, 1});
    // Block 3
    l.Int(r.TechnicalFile[7]);
    // Block 4
    l.Int(r.Evaluation[7]);
    l.Text(r.QualifiedPerson);
    l.Text(r.ControlSystemLocation);
    l.Int(r.RiskAssessment[0]);
    l.Int(r.RiskAssessment[1]);
    l.Int(r.ControlSystemAssessmentAttached);
    l.Int(r.QualificationsAttached);
    // Block 5
    l.Ints(r.CommonCauseFailure, 0, 7);
    // Block 6
    l.Ints(r.Justification, 0, 12);
    // Block 6 stores element 14 directly after 12; element 13 follows in block 8.
    l.Int(r.Justification[14]);
    for (QString &text : r.JustificationText)
        l.Text(text);
    // Block 7
    l.Int(r.FaultToleranceLegacy[3]);
    l.Text(r.FaultAnnunciationText);
    l.Int(r.Tamper[7]);
    l.Text(r.TamperText[1]);
    l.Fixed(r.Program[8], PROGRAM_8);
    l.Text(r.ProgramLegacyText);
    l.Int(r.ReviewOther);
    l.Text(r.ReviewOtherText);
    l.Int(r.TechnicalFile[10]);
    l.Text(r.TechnicalFileOtherText);
    // Block 8
    l.Text(r.FeasibilityText[0]);
    l.Text(r.FeasibilityText[1]);
    l.Text(r.TamperText[0]);
    l.Ints(r.FaultAnnunciation, 0, 4);
    l.Text(r.ExclusivityText[1]);
    l.Ints(r.FunctionalSafety, 0, 3);
    l.Text(r.FunctionalSafetyText);
    l.Ints(r.Procedures, 0, 5);
    l.Text(r.ProceduresText);
    l.Int(r.ManualTaskSelection);
    r.Tasks.push_back(std::make_unique<CAMTaskInfo>(u"Jog"_s, QString(), u"Press"_s));
    l.Writer().Count(1).Object("CAMTaskInfo", 1).ExObject().Texts({u"Jog"_s, QString(), u"Press"_s});
    l.Int(r.Justification[13]);
    l.Int(r.RiskAssessment[2]);
    l.Int(r.RiskAssessment[3]);
    l.Int(r.Tamper[6]);
    l.Int(r.SeveralPersonsInvolved);
    // The run is split around element 8 because Ints would give it a new number, while block 7 has
    // already stored 999 for the same member. A record can hold just one value, so both places
    // must agree.
    l.Ints(r.Program, 0, 7);
    l.Fixed(r.Program[8], PROGRAM_8);
    l.Ints(r.Program, 9, 14);
    l.Text(r.ProgramText[0]);
    l.Text(r.ProgramText[1]);
    l.Text(r.ContentDescription);

    // The record was filled by the layout helper, so equal bytes prove the writer's order by
    // member name. Comparing Describe afterwards proves the same for the reader.
    EXPECT_EQ(Store(r), l.Bytes());
    // And the reader puts every value back where it came from.
    std::unique_ptr<CAltMethodInfo> loaded = Load(l.Bytes());
    EXPECT_EQ(Describe(*loaded), Describe(r));
}

TEST(AltMethodInfo, EverySchemaLoadsStoresAndReloadsAlike)
{
    // A default record serves as the reference for members that an old stream does not carry.
    const QStringList constructed = Describe(CAltMethodInfo());
    for (quint16 schema = 1; schema <= 8; ++schema) {
        SCOPED_TRACE(schema);
        std::unique_ptr<CAltMethodInfo> loaded = Load(CAltMethodFixture(schema, 77, 77).Bytes());
        const QStringList described = Describe(*loaded);
        // Content description is the last item of the last block: empty until schema 8.
        EXPECT_EQ(described.front().isEmpty(), schema < 8);
        EXPECT_EQ(loaded->Faults.empty(), schema < 2);
        EXPECT_EQ(loaded->CommonCauseFailure[0] == 0, schema < 5);
        // The five lines from the control system to the manual task come wholly from blocks 2 to
        // 8, so after a schema 1 load they must still hold what the constructor gave them.
        if (schema == 1) {
            EXPECT_EQ(described.mid(14, 5), constructed.mid(14, 5));
        }

        // The first store upgrades to the current layout, so its bytes are not compared with the
        // fixture. What must hold is that a reload describes the same record and a second store
        // repeats the same bytes; a conversion applied twice would break this.
        const QByteArray stored = Store(*loaded);
        std::unique_ptr<CAltMethodInfo> reloaded = Load(stored);
        EXPECT_EQ(Describe(*reloaded), described);
        EXPECT_EQ(Store(*reloaded), stored);
    }
}

// Loading schema 6 or 7 merges texts 1 and 2 into text 2 and empties text 1. The separator appears
// when both have content. In the long case 240 + 2 + 20 characters would make 262; the result is
// cut to 250, which leaves 8 of the 20 b's. Schema 8 does not merge.
TEST(AltMethodInfo, SchemasSixAndSevenJoinTheJustificationTexts)
{
    struct Case
    {
        const char *label;
        quint16 schema;
        QString first, second, joined, kept;
    } const cases[] = {
        {"both texts", 7, u"A"_s, u"B"_s, u"A; B"_s, QString()},
        {"only the first", 6, u"A"_s, QString(), u"A"_s, QString()},
        {"only the second", 7, QString(), u"B"_s, u"B"_s, QString()},
        {"too long",
            7,
            QString(240, u'a'),
            QString(20, u'b'),
            QString(240, u'a') + u"; "_s + QString(8, u'b'),
            QString()},
        {"schema 8 keeps them apart", 8, u"A"_s, u"B"_s, u"B"_s, u"A"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CAltMethodInfo source;
        source.JustificationText[1] = c.first;
        source.JustificationText[2] = c.second;
        QByteArray bytes = Store(source);
        bytes[2] = char(c.schema); // the class record's schema word; the later blocks stay unread
        // The source was stored as schema 8, so with the word patched to 6 or 7 the reader stops
        // before the end; hence the false.
        std::unique_ptr<CAltMethodInfo> loaded = Load(bytes, false);
        EXPECT_EQ(loaded->JustificationText[2], c.joined);
        EXPECT_EQ(loaded->JustificationText[1], c.kept);
    }
}

// With 5 in block 7 and 9 in block 8, a schema 8 load ends with 9 because the later block
// overwrites the member. A schema 7 stream ends before the second place, so 5 stays.
TEST(AltMethodInfo, TheSecondProgramValueWins)
{
    std::unique_ptr<CAltMethodInfo> loaded = Load(CAltMethodFixture(8, 5, 9).Bytes());
    EXPECT_EQ(loaded->Program[8], 9);
    EXPECT_EQ(Load(CAltMethodFixture(7, 5, 9).Bytes())->Program[8], 5);
}

TEST(AltMethodInfo, NewerOrDamagedRecordsAreRefused)
{
    QByteArray newer = CAltMethodFixture(8, 1, 1).Bytes();
    // Byte 2 is the low byte of the schema word, after the two-byte new-class tag; 9 is one above
    // the newest schema these tests load.
    newer[2] = 9;
    EXPECT_THROW(Load(newer), CObjectVersionException);
    QByteArray truncated = CAltMethodFixture(8, 1, 1).Bytes();
    // The cut falls in the texts that close block 8, so the reader runs out of data near the very
    // end and must throw rather than return a partly filled record.
    truncated.chop(5);
    EXPECT_THROW(Load(truncated), CArchiveException);
}
