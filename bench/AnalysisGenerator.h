#pragma once

#include <QString>
#include <QtGlobal>

class CQuillestraDoc;

// What to generate: the number of hazards, the seed every choice follows, and whether to attach a few
// small files.
struct SGeneratorOptions
{
    int hazards = 1000;
    quint32 seed = 1;
    bool attachments = false;
};

// Replaces the content of doc (after OnNewDocument) with a valid process analysis of options.hazards
// hazards: sub-processes, users, tasks and hazards with causes, measures, risk factor levels of the
// built-in base risk scoring system, status, dates and persons responsible. The same options give the
// same analysis content; attachment records also carry the attached files' times, which the file
// system sets. False with the reason when the risk scoring system or an attachment cannot be had.
bool GenerateAnalysis(CQuillestraDoc &doc, const SGeneratorOptions &options, QString *error);

// The hazards under the analysis of doc.
int CountHazards(const CQuillestraDoc &doc);
