/*
 * Stores and loads the alternative method as a sequence of numbered blocks, where a record of
 * schema n holds blocks 1 to n. Serialize does the schema check and the base part, then calls
 * SerializeBlock in rising order. CBlockIo lets one list of fields serve both directions. No field
 * names or block marks are written here, so the order of the calls is the format.
 */
#include "core/records/AltMethodInfo.h"

#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CAltMethodInfo, CExObject, 8 | VERSIONABLE_SCHEMA);

namespace {

// Equals the schema number in IMPLEMENT_SERIAL above. A new block needs both raised and a case in
// SerializeBlock, or storing and loading would disagree on how many blocks follow.
constexpr int BLOCK_COUNT = 8;

// One direction-neutral pass over a block: every call stores or loads as the archive does.
class CBlockIo
{
public:
    explicit CBlockIo(CArchive &ar)
        : m_ar(ar)
    {
    }

    CBlockIo &Int(qint32 &value)
    {
        if (m_ar.IsStoring())
            m_ar << value;
        else
            m_ar >> value;
        // Returning the object allows chaining; each call runs on the result of the one before, so
        // fields move from left to right.
        return *this;
    }
    // Elements first to last of an array, both included.
    template <size_t N>
    CBlockIo &Ints(std::array<qint32, N> &values, size_t first, size_t last)
    {
        // The last index is included: 0 to 8 moves nine values.
        for (size_t i = first; i <= last; ++i)
            Int(values[i]);
        return *this;
    }
    CBlockIo &Text(QString &text)
    {
        if (m_ar.IsStoring())
            m_ar << text;
        else
            m_ar >> text;
        return *this;
    }
    template <class T>
    CBlockIo &Objects(std::vector<std::unique_ptr<T>> &objects)
    {
        SerializeObjectArray(m_ar, objects);
        return *this;
    }
    CBlockIo &Ids(QList<quint32> &ids)
    {
        SerializeDWordArray(m_ar, ids);
        return *this;
    }

private:
    CArchive &m_ar;
};

} // namespace

void CAltMethodInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CAltMethodInfo), schema);
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    // Block 1 is there in every stored schema, also in records without a class record of their own.
    const int lastBlock = ar.IsStoring() ? BLOCK_COUNT : std::max(schema, 1);
    // A stored schema of 3 loads blocks 1, 2 and 3; a schema of 0, or one left at -1, still loads
    // block 1.
    for (int block = 1; block <= lastBlock; ++block) {
        SerializeBlock(ar, block);
        // Runs once block 6 has filled the texts. "A" and "B" become "A; B"; if either is empty,
        // no separator is added. Schema 8 records are left as read.
        if (ar.IsLoading() && block == 6 && (schema == 6 || schema == 7)) {
            // These schemas kept the second and third justification explanations apart; the panes
            // show them as one, in the third.
            QString joined = JustificationText[1];
            if (!joined.isEmpty() && !JustificationText[2].isEmpty())
                joined += u"; "_s;
            joined += JustificationText[2];
            JustificationText[2] = joined.left(MAX_TEXT_LENGTH);
            JustificationText[1].clear();
        }
    }
}

void CAltMethodInfo::SerializeBlock(CArchive &ar, int block)
{
    CBlockIo io(ar);
    // Fields are added in new blocks, not inside existing ones, so an array can be spread out:
    // Tamper has elements 0 to 5 in block 1, 7 in block 7 and 6 in block 8.
    switch (block) {
    case 1:
        io.Int(RiskAssessmentSeparate).Text(RiskAssessmentLocation).Ints(Feasibility, 0, 8).Text(FeasibilityText[2]);
        io.Ints(BestPractice, 0, 4).Text(BestPracticeText[0]).Text(BestPracticeText[1]);
        io.Ints(FaultToleranceLegacy, 0, 2).Ints(Exclusivity, 0, 7).Text(ExclusivityText[0]).Text(ExclusivityText[2]);
        io.Ints(Tamper, 0, 5).Ints(ProgramLegacy, 0, 3).Int(ReviewedByQualifiedPerson);
        io.Ints(TechnicalFile, 0, 6).Int(TechnicalFile[8]).Int(TechnicalFile[9]);
        break;
    case 2:
        io.Objects(Faults).Objects(SafetyPrinciples).Int(ControlSystemSeparate).Ints(Evaluation, 0, 6);
        io.Text(EvaluationExplanation).Text(EvaluationComponents).Ids(ControlSystemIds);
        break;
    case 3:
        io.Int(TechnicalFile[7]);
        break;
    case 4:
        io.Int(Evaluation[7]).Text(QualifiedPerson).Text(ControlSystemLocation);
        io.Int(RiskAssessment[0])
            .Int(RiskAssessment[1])
            .Int(ControlSystemAssessmentAttached)
            .Int(QualificationsAttached);
        break;
    case 5:
        io.Ints(CommonCauseFailure, 0, 7);
        break;
    case 6:
        // Element 13 is skipped here and moved in block 8.
        io.Ints(Justification, 0, 12).Int(Justification[14]);
        for (QString &text : JustificationText)
            io.Text(text);
        break;
    case 7:
        io.Int(FaultToleranceLegacy[3]).Text(FaultAnnunciationText).Int(Tamper[7]).Text(TamperText[1]);
        // Program[8] is also part of the full Program range in block 8. Schema 7 records have it
        // only here; for schema 8 the later value wins. Both places must stay to keep the layout.
        io.Int(Program[8]).Text(ProgramLegacyText).Int(ReviewOther).Text(ReviewOtherText);
        io.Int(TechnicalFile[10]).Text(TechnicalFileOtherText);
        break;
    case 8:
        io.Text(FeasibilityText[0]).Text(FeasibilityText[1]).Text(TamperText[0]).Ints(FaultAnnunciation, 0, 4);
        io.Text(ExclusivityText[1]).Ints(FunctionalSafety, 0, 3).Text(FunctionalSafetyText);
        io.Ints(Procedures, 0, 5).Text(ProceduresText).Int(ManualTaskSelection).Objects(Tasks);
        io.Int(Justification[13]).Int(RiskAssessment[2]).Int(RiskAssessment[3]).Int(Tamper[6]);
        io.Int(SeveralPersonsInvolved).Ints(Program, 0, 14).Text(ProgramText[0]).Text(ProgramText[1]);
        io.Text(ContentDescription);
        break;
    default:
        break;
    }
}
