#pragma once

#include <QString>
#include <QStringList>

#include <array>

class CAnalysisInfo;

// The most characters a user may type into each text of the analysis information; 0 = no limit.
namespace InfoTextLimit {
constexpr int NAME = 250;
constexpr int DESCRIPTION = 250;
constexpr int FACILITY_LOCATION = 250;
constexpr int PRODUCT_IDENTIFIER = 100;
constexpr int LIMITS = 250;
constexpr int SOURCES = 250;
constexpr int ANALYST_NAME = 128;
// All analyst names joined with ", ".
constexpr int ANALYSTS_JOINED = 250;
} // namespace InfoTextLimit

// The analysis information as the information tabs and the wizard pages hold it: copied out of the
// analysis before the pages show, written back when they end with OK.
struct SAnalysisInformation
{
    QString name;
    QString description;
    int application = 2; // 1 and 2 product, 3 process, 0 Guide Me (wizard only)
    QString company;
    QString facilityLocation;
    QString productIdentifier;
    QString lifecycleStage;
    QStringList analysts;
    QString limits;
    // Preliminary, Detailed, Targeted, Alternative Method.
    std::array<bool, 4> assessmentTypes{false, true, false, false};
    QString sources;

    static SAnalysisInformation FromAnalysis(const CAnalysisInfo &analysis);

    // Writes every value but the application back into analysis; the analyst list becomes exactly
    // this list. A name that differs, if only in letter case, renames the analysis item so that the
    // trees showing it relabel it. Returns whether the name changed.
    bool WriteBack(CAnalysisInfo &analysis) const;
};

// Whether candidate may join the analyst names: the names joined with ", ", then ", " and the
// candidate, must stay within InfoTextLimit::ANALYSTS_JOINED characters. replacedRow (or -1) is the
// row the candidate replaces, left out of the join.
bool AnalystNameFits(const QStringList &names, const QString &candidate, int replacedRow = -1);
