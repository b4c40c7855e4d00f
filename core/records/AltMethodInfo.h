#pragma once

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "core/records/AltMethodElements.h"
#include "core/records/ExObject.h"

class CArchive;

// Everything the analyst records about the alternative method of an analysis: the case for doing
// tasks without locking out hazardous energy. Every analysis holds exactly one, embedded in its
// analysis record. Ints are check states (0 or 1) unless said otherwise; the panes and the report
// tables read and write the members directly, by these names. Arrays hold the statements of one topic
// in element order.
class CAltMethodInfo : public CExObject
{
    DECLARE_SERIAL(CAltMethodInfo)

public:
    CAltMethodInfo() = default;
    CAltMethodInfo(const CAltMethodInfo &) = delete;
    CAltMethodInfo &operator=(const CAltMethodInfo &) = delete;

    // Stores every block; loads the blocks up to the stored schema, the others keep their values.
    void Serialize(CArchive &ar) override;

    QString ContentDescription;
    qint32 RiskAssessmentSeparate = 0; // 1: the risk assessment is documented separately
    QString RiskAssessmentLocation;
    std::array<qint32, 4> RiskAssessment{};
    std::array<qint32, 9> Feasibility{};
    std::array<QString, 3> FeasibilityText;
    std::array<qint32, 5> BestPractice{};
    std::array<QString, 2> BestPracticeText;
    std::array<qint32, 4> FaultToleranceLegacy{}; // shown by no pane, kept
    std::array<qint32, 5> FaultAnnunciation{};
    QString FaultAnnunciationText;
    std::array<qint32, 8> Exclusivity{}; // elements 1, 3 and 6 shown by no pane, kept
    std::array<QString, 3> ExclusivityText;
    std::array<qint32, 15> Justification{};
    std::array<QString, 4> JustificationText;
    std::array<qint32, 8> Tamper{};
    std::array<QString, 2> TamperText;
    std::array<qint32, 4> ProgramLegacy{}; // shown by no pane, kept
    QString ProgramLegacyText; // shown by no pane, kept
    std::array<qint32, 15> Program{};
    std::array<QString, 2> ProgramText;
    qint32 ReviewedByQualifiedPerson = 0;
    QString QualifiedPerson;
    qint32 QualificationsAttached = 0;
    qint32 SeveralPersonsInvolved = 0;
    qint32 ReviewOther = 0;
    QString ReviewOtherText;
    std::array<qint32, 11> TechnicalFile{};
    QString TechnicalFileOtherText;
    std::vector<std::unique_ptr<CAMFaultInfo>> Faults;
    std::array<qint32, 8> CommonCauseFailure{}; // scored measures against common cause failures
    std::vector<std::unique_ptr<CAMSafetyInfo>> SafetyPrinciples;
    qint32 ControlSystemSeparate = 0; // 1: the control systems are documented separately
    QString ControlSystemLocation;
    qint32 ControlSystemAssessmentAttached = 0;
    QList<quint32> ControlSystemIds; // the analysis's control systems chosen, in the order checked
    std::array<qint32, 8> Evaluation{};
    QString EvaluationExplanation;
    QString EvaluationComponents;
    std::array<qint32, 4> FunctionalSafety{};
    QString FunctionalSafetyText;
    std::array<qint32, 6> Procedures{};
    QString ProceduresText;
    qint32 ManualTaskSelection = 0; // 1: Tasks is the task list; 0: the tasks tagged in the analysis
    std::vector<std::unique_ptr<CAMTaskInfo>> Tasks;

    // Longest text the join of two justification explanations of older records may give.
    static constexpr qsizetype MAX_TEXT_LENGTH = 250;

private:
    void SerializeBlock(CArchive &ar, int block);
};
