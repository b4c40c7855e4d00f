#pragma once

#include <QDateTime>
#include <QString>

#include <array>

#include "reports/ReportRequest.h"

class CAnalysisInfo;

// The three header and three footer sections of a report as the user typed them, with their field
// codes: "&[ReportType]", "&[ReportName]", "&[Date]", "&[Time]", "&[SaveDate]" and "&[Page]".
class CReportHeaderFooter
{
public:
    enum Section
    {
        HEADER_LEFT,
        HEADER_MID,
        HEADER_RIGHT,
        FOOTER_LEFT,
        FOOTER_MID,
        FOOTER_RIGHT,
        SECTION_COUNT
    };

    CReportHeaderFooter();

    static QString DefaultText(int section);
    void ResetHeader();
    void ResetFooter();
    // From settings 107-112; the defaults when the left header was never stored.
    void Load();
    // Writes the six texts as typed.
    void Save() const;
    // "Default Header" or "Custom Header", ", ", "Default Footer" or "Custom Footer".
    QString GetSummary() const;

    std::array<QString, SECTION_COUNT> sections;
};

// What the field codes are expanded from.
struct SFieldCodeContext
{
    int reportId = 0;
    const CAnalysisInfo *analysis = nullptr;
    QString documentPath; // empty for a document never saved
    QDateTime now;
};

// Replaces each field code in turn; text a code put in is not searched again for that code.
// "&[Page]" stays for the report to fill.
QString ExpandFieldCodes(const QString &text, const SFieldCodeContext &context);
SHeaderFooterTexts ExpandHeaderFooter(const CReportHeaderFooter &texts, const SFieldCodeContext &context);
