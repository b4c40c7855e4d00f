/*
 * Checks the choices that limit a report and the texts printed in its header and footer. The
 * filter model is filled from an analysis, a risk model and the checklist and offers rows of
 * values found by flag. The choices set on the rows then become a CReportFilter and a short
 * summary. An untouched row filters nothing, choice 1 uses the selection or range held in the row,
 * and higher numbers pick a single entry.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "core/services/MemoryChecklist.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportFilterModel.h"
#include "reports/ReportHeaderFooter.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The analysis repeats a user and a hazard in different letter case and leaves a hazard without
// person or control system. The rows thus have duplicates to merge and an [Unassigned] entry to
// offer.
class ReportFilterModelTest : public testing::Test
{
protected:
    ReportFilterModelTest()
        : analysis(true)
    {
        CQVInfo *press = analysis.SubProcess(u"Press"_s);
        CQVInfo *oven = analysis.SubProcess(u"Oven"_s);
        CQVInfo *op = analysis.User(*press, u"operator"_s);
        analysis.User(*oven, u"Operator"_s);
        analysis.User(*oven, u"Baker"_s);
        CQVInfo *run = analysis.Task(*op, u"Run"_s);
        CHazardInfo *crush = analysis.Hazard(*run, u"Mechanical"_s, u"Crushing"_s);
        crush->m_personResponsible = u"Kim"_s;
        crush->m_assignedGroupName = u"Cell"_s;
        analysis.Hazard(*run, u"mechanical"_s, u"crushing"_s);
        CHazardInfo *shock = analysis.Hazard(*run, u"Electrical"_s, u"Shock"_s);
        CCSAInfo fence;
        fence.SetName(u"Fence"_s);
        shock->m_controlSystems.AddCopy(fence, false);
        checklist->AddItem(ChecklistLists::HAZARDS, u"Noise"_s, false);
        checklist->AddItem(ChecklistLists::HAZARDS, u"Mechanical"_s, false);
        // Filling comes last so that the rows see everything added above. The final argument asks
        // for the post-reduction risk row.
        model.Fill(analysis.root.get(), &analysis.model, checklist.Get(), true);
    }
    ~ReportFilterModelTest() override { DestroyReportCatalog(); }

    CReportTestAnalysis analysis;
    CScopedMemoryChecklist checklist;
    CReportFilterModel model;
};

} // namespace

TEST_F(ReportFilterModelTest, RowsListTheAnalysisValuesUniqueAndSorted)
{
    EXPECT_EQ(model.Row(0x0001)->values, QStringList({u"Baker"_s, u"operator"_s}));
    EXPECT_EQ(model.Row(0x0800)->values, QStringList({u"Crushing [Mechanical]"_s, u"Shock [Electrical]"_s}));
    EXPECT_EQ(model.Row(0x0400)->values, QStringList({u"[Unassigned]"_s, u"Kim"_s}));
    EXPECT_EQ(model.Row(0x1000)->values, QStringList({u"Cell"_s, u"[Unassigned]"_s, u"Fence"_s}));
    // The checklist's order, with the entries the analysis added for itself.
    EXPECT_EQ(model.Row(0x0010)->values, QStringList({u"Mechanical"_s, u"Electrical"_s, u"Noise"_s}));
    // The task row has an extra fixed entry at choice 2, for alternative method tasks, so its own
    // values start at 3.
    EXPECT_EQ(model.Row(0x2000)->firstValue, 3);
    EXPECT_EQ(model.Row(0x0004)->values.size(), analysis.model.GetInfo(10, 1, 0, 0, nullptr));

    QList<unsigned> flags;
    // The mask has seven bits but eight rows are expected, because 0x0004 brings in the final risk
    // row as well. That row is noted as 0x20 to tell it from the initial one. The rows do not come
    // in bit order.
    for (const SReportFilterRow *row : model.RowsFor(0x3C07))
        flags.append(row->finalRisk ? 0x20 : row->flag);
    EXPECT_EQ(flags, QList<unsigned>({0x0001, 0x2000, 0x0800, 0x0002, 0x0004, 0x20, 0x0400, 0x1000}));
    EXPECT_TRUE(model.RowsFor(0).isEmpty());
}

TEST_F(ReportFilterModelTest, ChoicesBecomeTheJobFilterAndTheSummary)
{
    EXPECT_EQ(model.GetFilterSummary(0x3C07), QString());
    EXPECT_EQ(model.BuildFilter(0)->m_flags, 0u);

    model.Row(0x0001)->choice = 1;
    EXPECT_EQ(model.GetFilterSummary(0x3C07), u"User filtered"_s);
    std::unique_ptr<CReportFilter> filter = model.BuildFilter(0);
    // Choice 1 with nothing selected still sets the flag and leaves the list empty.
    EXPECT_EQ(filter->m_flags, CReportFilter::USERS);
    EXPECT_TRUE(filter->m_users.isEmpty());

    // Values begin at choice 2 in this row, so choice 3 is index 1, the status expected in the
    // filter.
    model.Row(0x0002)->choice = 3; // "On-going"
    EXPECT_EQ(model.GetFilterSummary(0x3C07), u"User filtered, Status filtered"_s);
    model.Row(0x0400)->choice = 2; // "[Unassigned]" alone
    model.Row(0x2000)->choice = 2; // "Alternative Method Tasks"
    SReportFilterRow *risk = model.Row(0x0004);
    risk->choice = 1;
    risk->low = 0;
    risk->high = int(risk->values.size()) - 1;
    filter = model.BuildFilter(0);
    EXPECT_EQ(filter->m_statuses, QList<unsigned>{1});
    // [Unassigned] is display text, and the filter holds an empty name for it.
    EXPECT_EQ(filter->m_persons, QStringList{QString()});
    EXPECT_EQ(filter->m_altMethodTasksOnly, 1);
    EXPECT_TRUE(filter->m_tasks.isEmpty());
    // The filter holds the model's level indexes, not positions in the row, so both ends go
    // through GetLevelIndex.
    EXPECT_EQ(filter->m_initialRisk,
        QList<unsigned>({unsigned(analysis.model.GetLevelIndex(1, 0, 0)),
            unsigned(analysis.model.GetLevelIndex(1, 0, risk->high))}));
    EXPECT_FALSE(filter->m_flags & CReportFilter::FINAL_RISK);

    model.FinalRiskRow()->choice = 2;
    filter = model.BuildFilter(0);
    EXPECT_EQ(filter->m_finalRisk, QList<unsigned>{unsigned(analysis.model.GetLevelIndex(1, 0, 0))});
    EXPECT_TRUE(
        model.GetFilterSummary(0x3C07).contains(u"Pre-Reduction Risk filtered, Post-Reduction Risk filtered"_s));

    // A row the report does not call for is not read.
    model.Row(0x0800)->choice = 2;
    // Status, person, task and risk choices are still set, but report 9 keeps just the user flag.
    EXPECT_EQ(model.BuildFilter(9)->m_flags, CReportFilter::USERS);
    filter = model.BuildFilter(2);
    // The row text Crushing [Mechanical] is split into two lists, with name and category at the
    // same index.
    EXPECT_EQ(filter->m_hazardFilterNames, QStringList{u"Crushing"_s});
    EXPECT_EQ(filter->m_hazardFilterCategories, QStringList{u"Mechanical"_s});
}

TEST_F(ReportFilterModelTest, WithoutPostAssessmentThereIsNoFinalRow)
{
    model.Fill(analysis.root.get(), &analysis.model, checklist.Get(), false);
    EXPECT_EQ(model.FinalRiskRow(), nullptr);
    EXPECT_EQ(model.RowsFor(0x4).size(), 1);
}

TEST(ReportHeaderFooter, DefaultsSummaryAndStoredTexts)
{
    CScopedSettingsStore settings;
    CReportHeaderFooter texts;
    texts.Load();
    // The default is a single space, not an empty text, which is why clearing this section below
    // makes the header custom.
    EXPECT_EQ(texts.sections[0], u" "_s);
    EXPECT_EQ(texts.sections[4], u"Page &[Page]"_s);
    EXPECT_EQ(texts.GetSummary(), u"Default Header, Default Footer"_s);
    texts.sections[0].clear();
    EXPECT_EQ(texts.GetSummary(), u"Custom Header, Default Footer"_s);
    texts.Save();
    CReportHeaderFooter loaded;
    loaded.Load();
    EXPECT_EQ(loaded.sections, texts.sections);
    loaded.ResetHeader();
    EXPECT_EQ(loaded.GetSummary(), u"Default Header, Default Footer"_s);
}

TEST(ReportHeaderFooter, ExpandsEachCodeOnceInOrder)
{
    CReportTestAnalysis analysis(true);
    // The name itself contains a code. &[ReportName] is expanded before &[Date], so the date
    // inside the name is replaced too.
    analysis.root->SetName(u"Line &[Date]"_s);
    SFieldCodeContext context;
    context.reportId = 1;
    context.analysis = analysis.root.get();
    context.now = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30));
    EXPECT_EQ(ExpandFieldCodes(u"&[Date]"_s, context), u"14.12.2026"_s);
    // The time in the system's own form, seconds left out (the C locale's short form has them).
    const QLocale previous;
    // The default locale applies to the whole process, so the one saved above is put back after
    // the loop.
    const struct
    {
        QLocale locale;
        QString time;
    } times[] = {{QLocale::c(), u"09:05"_s},
        {QLocale(QLocale::German, QLocale::Germany), u"09:05"_s},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"9:05 AM"_s}};
    for (const auto &each : times) {
        QLocale::setDefault(each.locale);
        // Some locale data put a narrow no-break space before "AM".
        EXPECT_EQ(ExpandFieldCodes(u"&[Time]"_s, context).replace(QChar(0x202F), u' '), each.time)
            << each.locale.name().toStdString();
    }
    QLocale::setDefault(previous);
    EXPECT_EQ(ExpandFieldCodes(u"&[ReportType]: &[ReportName] p. &[Page]"_s, context),
        u"Risk Level Report: Line 14.12.2026 p. &[Page]"_s);
    // Without a document path the save date is empty, and the outer brackets stay.
    EXPECT_EQ(ExpandFieldCodes(u"[&[SaveDate]]"_s, context), u"[]"_s);

    // A file written just now shows the day of the write, read on both sides of it: the write may fall
    // across midnight.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"saved.qlx"_s);
    const QDate dayBefore = QDate::currentDate();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    context.documentPath = path;
    const QString saved = ExpandFieldCodes(u"&[SaveDate]"_s, context);
    EXPECT_TRUE(QStringList(
        {GetLocaleService().FormatDate(dayBefore, false), GetLocaleService().FormatDate(QDate::currentDate(), false)})
                    .contains(saved))
        << saved.toStdString();
    // The path is still set, but without an analysis neither code gives any text.
    context.analysis = nullptr;
    EXPECT_EQ(ExpandFieldCodes(u"&[ReportName]&[SaveDate]"_s, context), QString());
    DestroyReportCatalog();
}
