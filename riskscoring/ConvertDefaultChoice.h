#pragma once

#include <QList>
#include <QString>

class CRiskModel;

// When an analysis changes to another risk scoring system, each factor of the new system may take
// over the levels of a factor of the old one with the same number of levels. These rules propose
// which: the conversion dialog starts each row at the choice made here.

struct SConvertFactor
{
    QString title;
    int levelCount = 0;
};

// How well a source factor fits a target factor, as bits.
namespace ConvertMatch {
constexpr unsigned SAME_POSITION = 1;
constexpr unsigned SAME_TITLE = 2; // equal ignoring case
constexpr unsigned TITLE_CONTAINS = 4; // one upper-cased title contains the other
} // namespace ConvertMatch

struct SConvertCandidate
{
    int sourceFactor = 0; // 1-3
    unsigned matchBits = 0;
};

// The factors of a system in order (phase 1): title and level count.
QList<SConvertFactor> ConvertFactorsOf(const CRiskModel &system);

// The source factors offered for target factor targetIndex (0-based), in source order: those with
// the same number of levels, each with its match bits.
QList<SConvertCandidate> ConvertCandidates(
    const QList<SConvertFactor> &source, const QList<SConvertFactor> &target, int targetIndex);

// The starting choice of every target row: a source factor number, or 0 for "None". A row takes the
// first candidate with the same title; else the first whose title contains the other; else the last
// candidate. A row whose choice is only a last resort starts at "None" when another row's choice
// names the same source factor.
QList<int> DefaultConvertChoices(const QList<SConvertFactor> &source, const QList<SConvertFactor> &target);
