/*
 * Builds the report tables that describe the report as a whole: its texts and risk headings, the
 * lean totals, the chosen risk models, and the scoring system with its levels and risk map. Each
 * builder opens a table over the object it is given, sets cells by position or name, and adds
 * rows. The first three send exactly one row. What is said about a risk model is fetched through
 * GetInfo, where a code picks the kind of answer, and the small helper functions wrap those calls.
 */
#include "reports/ReportTables.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/LeanTotals.h"
#include "core/records/LeanValues.h"
#include "core/records/RiskModelBase.h"
#include "core/services/StringTable.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"
#include "reports/ReportRecords.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_INITIAL_ASSESSMENT = 432;
constexpr unsigned IDS_FINAL_ASSESSMENT = 433;
constexpr int INFO_FACTORS = 1;
constexpr int INFO_TITLE = 5;
constexpr int CSA_TYPE_COMBINED_FACTOR = 7;

QStringList InfoColumns()
{
    QStringList columns{u"ReportID"_s,
        u"AnalysisType"_s,
        u"Name"_s,
        u"Description"_s,
        u"Limits"_s,
        u"Sources"_s,
        u"AnalystNames"_s,
        u"HeaderLeft"_s,
        u"HeaderMid"_s,
        u"HeaderRight"_s,
        u"FooterLeft"_s,
        u"FooterMid"_s,
        u"FooterRight"_s,
        u"Company"_s,
        u"Location"_s};
    for (int n = 1; n <= 15; ++n)
        columns.append(u"Reserved"_s + QString::number(n));
    return columns;
}

// Two numeric columns, 13 texts and 15 reserved columns make 30, the same count and order as in
// InfoColumns.
QList<int> InfoMaxLengths()
{
    QList<int> lengths{0, 0};
    lengths.append(QList<int>(13, 250));
    lengths.append(QList<int>(15, 128));
    return lengths;
}

QString Title(const CRiskModelBase &model, int phase, int factor)
{
    QString text;
    model.GetInfo(INFO_TITLE, phase, factor, 0, &text);
    return text;
}

// Places the headings so that a model with two factors and one with three fit the same nine cells,
// which become Reserved1 to Reserved9. The caller must pass a loaded model.
void FillRiskSystemColumns(CReportDataTable &table, const CRiskModelBase &model, int csaType, bool csa)
{
    QString name = model.GetName();
    // The withdrawn edition is reported under the standard that replaced it.
    if (name == u"ISO 13849-1 EN 954 (1999)"_s)
        name = u"ANSI B11.26 (2018)"_s;
    table.SetText(u"Reserved13"_s, name);

    const QString initial = LoadResString(IDS_INITIAL_ASSESSMENT);
    const QString final = LoadResString(IDS_FINAL_ASSESSMENT);
    const int factors = model.GetInfo(INFO_FACTORS, 1, 0, 0, nullptr);
    QString cells[9];
    if (factors == 2) {
        // With two factors the phase heading moves one cell to the right and cells 0 and 5 stay
        // empty. The factor titles thus end at cells 3 and 8, just as they do with three factors.
        cells[1] = initial;
        cells[2] = Title(model, 1, 1);
        cells[3] = Title(model, 1, 2);
        cells[6] = final;
        cells[7] = Title(model, 2, 1);
        cells[8] = Title(model, 2, 2);
    } else {
        cells[0] = initial;
        if (csa && csaType == CSA_TYPE_COMBINED_FACTOR) {
            // The combined method needs four titles where there is room for three. The second
            // factor takes the first place, the two parts of the third factor follow, and the
            // title of the first factor moves to Reserved14.
            cells[1] = Title(model, 1, 2);
            cells[2] = u"Probability"_s;
            cells[3] = u"Avoidance"_s;
            table.SetText(u"Reserved14"_s, Title(model, 1, 1));
        } else {
            cells[1] = Title(model, 1, 1);
            cells[2] = Title(model, 1, 2);
            cells[3] = Title(model, 1, 3);
        }
        cells[5] = final;
        cells[6] = Title(model, 2, 1);
        cells[7] = Title(model, 2, 2);
        cells[8] = Title(model, 2, 3);
    }
    // Factor 0 stands for the risk itself. Its title sits between the two phases, and both layouts
    // leave this cell free for it.
    cells[4] = Title(model, 1, 0);
    for (int n = 0; n < 9; ++n)
        table.SetText(u"Reserved"_s + QString::number(n + 1), cells[n]);
}

// The flags are independent of each other: with preliminary and targeted set the text is
// "Preliminary, Targeted", and with none set it is empty.
QString TypeFlagsText(const CReportSettings &settings)
{
    QStringList names;
    if (settings.m_preliminary)
        names.append(u"Preliminary"_s);
    if (settings.m_detailed)
        names.append(u"Detailed"_s);
    if (settings.m_targeted)
        names.append(u"Targeted"_s);
    if (settings.m_alternativeMethod)
        names.append(u"Alternative Method"_s);
    return names.join(u", "_s);
}

} // namespace

bool BuildInfoTable(const SReportContext &context, CReportDataObject &object, bool csa)
{
    const CReportSettings &s = *context.settings;
    CReportDataTable table(object, u"Info"_s, InfoColumns(), InfoMaxLengths());
    table.SetNumber(0, 0);
    table.SetNumber(1, context.analysis ? context.analysis->GetApplication() : 0);
    // The order must match the 13 columns from Name to Location, since the loop below writes them
    // by position starting at column 2.
    const QString texts[] = {s.m_name,
        s.m_description,
        s.m_limits,
        s.m_sources,
        s.m_analystNames,
        s.m_headerLeft,
        s.m_headerMid,
        s.m_headerRight,
        s.m_footerLeft,
        s.m_footerMid,
        s.m_footerRight,
        s.m_company,
        s.m_location};
    for (int i = 0; i < 13; ++i)
        table.SetText(2 + i, texts[i]);
    table.SetText(u"Reserved10"_s, s.m_reportName);
    table.SetText(u"Reserved11"_s, s.m_productIdentifier);
    table.SetText(u"Reserved12"_s, TypeFlagsText(s));

    // Without an analysis or a loaded model the row is still sent, only without the risk headings.
    // The csa flag switches from the risk model in the context to the one for the analysis's
    // control system method.
    if (context.analysis) {
        const int csaType = context.analysis->GetControlSystemMethod();
        const CRiskModelBase *model = csa ? GetBuiltInSafetyRiskModel(csaType, true) : context.riskModel;
        if (model && model->IsLoaded())
            FillRiskSystemColumns(table, *model, csaType, csa);
    }
    table.AddRow();
    return true;
}

// The context is not used, because the figures come from the shared lean totals. Each of the three
// groups takes ten columns: title, units, seven types and the overall total. With ReportID in
// front and three reserved columns behind, that makes 34.
bool BuildLeanSummaryTable(const SReportContext &, CReportDataObject &object)
{
    QStringList columns{u"ReportID"_s};
    QList<int> lengths{0};
    const QString groups[] = {u"Count"_s, u"Value1"_s, u"Value2"_s};
    for (int g = 0; g < 3; ++g) {
        const QString prefix = groups[g];
        // The count group uses names like Count1 and CountAll, while the value groups put "Total"
        // in between, as in Value1Total1 and Value1TotalAll.
        const QString each = g == 0 ? prefix : prefix + u"Total"_s;
        columns << prefix + u"Title"_s << prefix + u"Units"_s;
        lengths << 16 << 24;
        for (int n = 1; n <= 7; ++n) {
            columns << each + QString::number(n);
            lengths << 16;
        }
        columns << each + u"All"_s;
        lengths << 16;
    }
    for (int n = 1; n <= 3; ++n) {
        columns << u"Reserved"_s + QString::number(n);
        lengths << 32;
    }

    CReportDataTable table(object, u"LeanSummary"_s, columns, lengths);
    // Brings the totals up to date before any of them is formatted below.
    RecalculateLeanTotals();
    table.SetNumber(0, 0);
    // The counter runs through the groups without a reset, so the order of the SetText calls has
    // to follow the order in which the columns were listed. It ends at 31, the first reserved
    // column.
    int column = 1;
    for (int g = 0; g < 3; ++g) {
        QString title;
        QString units;
        if (g == 0) {
            title = u"Count"_s;
            units = u"Items"_s;
        } else {
            GetAnalysisUnitsLabel(g, title, false, false);
            FormatUnitsLabel(g, units);
        }
        table.SetText(column++, title);
        table.SetText(column++, units);
        // Types 1-6 first; the seventh column holds type 0 ("Other").
        for (int type = 1; type <= 6; ++type) {
            QString total;
            FormatCompletionValue(g, type, total);
            table.SetText(column++, total);
        }
        QString other;
        FormatCompletionValue(g, 0, other);
        table.SetText(column++, other);
        QString all;
        // Type -1 asks for the total over all types, which goes behind the seven single ones.
        FormatCompletionValue(g, -1, all);
        table.SetText(column++, all);
    }
    table.AddRow();
    return true;
}

bool BuildRiskModelsTable(const SReportContext &context, CReportDataObject &object)
{
    QStringList columns{u"ReportID"_s};
    for (int n = 1; n <= 20; ++n)
        columns << u"Model"_s + QString::number(n);
    CReportDataTable table(object, u"RiskModels"_s, columns);
    table.SetNumber(0, 0);
    const QList<unsigned> &chosen = context.filter->m_riskModels;
    // Column n stands for model id n - 1, as ids count from 0: a choice of 0 and 4 sets Model1 and
    // Model5 to 1 and the others to 0. An empty choice means no restriction and sets all twenty.
    for (int n = 1; n <= 20; ++n)
        table.SetNumber(n, chosen.isEmpty() || chosen.contains(unsigned(n - 1)) ? 1 : 0);
    table.AddRow();
    return true;
}

namespace {

// These codes go in as the first argument of GetInfo and decide whether the answer is its return
// value, the text or the colour. They must agree with the codes the risk models understand.
constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_LEVEL_DESCRIPTION = 7;
constexpr int INFO_LEVEL_COUNT = 10;
constexpr int INFO_LEVEL_VALUE = 13;
constexpr int INFO_LEVEL_COLOR = 14;
constexpr int INFO_COMPUTES_VALUES = 18;
constexpr int INFO_VALUE_TEXT = 19;
constexpr quint32 WHITE = 16777215;

QString LevelText(const CRiskModelBase &model, int code, int factor, int index)
{
    QString text;
    model.GetInfo(code, 1, factor, index, &text);
    return text;
}

QString ColorText(const CRiskModelBase &model, int factor, int index)
{
    quint32 color = WHITE;
    // White is set again after a failed call, so the result does not depend on what the call may
    // have left in the variable.
    if (!model.GetInfo(INFO_LEVEL_COLOR, 1, factor, index, nullptr, &color))
        color = WHITE;
    return QString::number(color);
}

QString ValueText(const CRiskModelBase &model, int hundredths)
{
    QString text;
    // For this code the number to format travels in the argument that otherwise holds the factor.
    model.GetInfo(INFO_VALUE_TEXT, 0, hundredths, 0, &text);
    return text;
}

// The stored level indexes of a factor in display order.
QList<int> LevelsInOrder(const CRiskModelBase &model, int factor)
{
    QList<int> levels;
    const int count = model.GetInfo(INFO_LEVEL_COUNT, 1, factor, 0, nullptr);
    for (int position = 0; position < count; ++position) {
        // Display positions and stored indexes can differ, so each position is translated. A
        // negative answer means there is no level to show there and is left out.
        const int index = model.GetLevelIndex(1, factor, position);
        if (index >= 0)
            levels.append(index);
    }
    return levels;
}

} // namespace

// The analysis's risk scoring system as the report prints it, before risk reduction: every level of
// each factor and of the risk, and the risk map. Both tables stay empty without a loaded system.
bool BuildRiskSystemTables(const SReportContext &context, CReportDataObject &levelsObject, CReportDataObject &mapObject)
{
    CReportDataTable levels(levelsObject,
        u"RiskLevels"_s,
        {u"ReportID"_s, u"FactorID"_s, u"Factor"_s, u"Level"_s, u"Description"_s, u"Value"_s, u"Color"_s},
        {0, 0, 128, 128, 250, 32, 32});
    CReportDataTable map(mapObject,
        u"RiskMap"_s,
        {u"ReportID"_s, u"Level1"_s, u"Level2"_s, u"Level3"_s, u"Risk"_s, u"Value"_s, u"Color"_s},
        {0, 128, 128, 128, 128, 32, 32});
    const CRiskModelBase *model = context.analysis ? context.riskModel : nullptr;
    // No analysis or no model counts as zero factors, which ends the build with both tables empty.
    // That still returns true.
    const int factors = model ? model->GetInfo(INFO_FACTORS, 1, 0, 0, nullptr) : 0;
    if (factors <= 0)
        return true;
    const bool computes = model->GetInfo(INFO_COMPUTES_VALUES, 1, 0, 0, nullptr) != 0;
    // The factors, then the risk itself (factor 0) last.
    for (int factor : {1, 2, 3, 0}) {
        // Leaves out factors the model does not have; with two factors the loop handles 1, 2 and
        // then 0, which always passes.
        if (factor > factors)
            continue;
        for (int index : LevelsInOrder(*model, factor)) {
            levels.SetNumber(0, 0);
            // The risk is factor 0 in the model but gets id 4 in the table, so sorting by FactorID
            // puts it behind the three factors.
            levels.SetNumber(1, factor == 0 ? 4 : factor);
            levels.SetText(2, Title(*model, 1, factor));
            levels.SetText(3, LevelText(*model, INFO_LEVEL_NAME, factor, index));
            levels.SetText(4, LevelText(*model, INFO_LEVEL_DESCRIPTION, factor, index));
            // The first call returns the value of the level as a number and the second turns it
            // into text.
            levels.SetText(5, computes ? ValueText(*model, model->GetInfo(INFO_LEVEL_VALUE, 1, factor, index, nullptr))
                                       : QString());
            levels.SetText(6, factor == 0 ? ColorText(*model, 0, index) : QString::number(WHITE));
            levels.AddRow();
        }
    }
    // A list with the single entry -1 stands in for a missing factor, so its loop still runs once.
    // A model with two factors of four and five levels gives 4 x 5 x 1 = 20 rows, whereas an empty
    // list would give none.
    const QList<int> none{-1};
    const QList<int> first = LevelsInOrder(*model, 1);
    const QList<int> second = factors >= 2 ? LevelsInOrder(*model, 2) : none;
    const QList<int> third = factors >= 3 ? LevelsInOrder(*model, 3) : none;
    for (int a : first) {
        for (int b : second) {
            for (int c : third) {
                // Copies go into the call, so the names printed below depend only on a, b and c.
                // Risk and value start at -1, which the cells below read as no result: blank texts
                // and a white colour.
                int f1 = a, f2 = b, f3 = c, risk = -1, value = -1;
                model->CalcRiskLevel(1, f1, f2, f3, risk, &value);
                map.SetNumber(0, 0);
                map.SetText(1, LevelText(*model, INFO_LEVEL_NAME, 1, a));
                map.SetText(2, b >= 0 ? LevelText(*model, INFO_LEVEL_NAME, 2, b) : QString());
                map.SetText(3, c >= 0 ? LevelText(*model, INFO_LEVEL_NAME, 3, c) : QString());
                map.SetText(4, risk >= 0 ? LevelText(*model, INFO_LEVEL_NAME, 0, risk) : QString());
                map.SetText(5, computes && value >= 0 ? u"("_s + ValueText(*model, value) + u")"_s : QString());
                map.SetText(6, risk >= 0 ? ColorText(*model, 0, risk) : QString::number(WHITE));
                map.AddRow();
            }
        }
    }
    return true;
}
