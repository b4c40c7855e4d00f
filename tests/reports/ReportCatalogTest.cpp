/*
 * Checks how a report id leads to a template file, a name, a category and flags, and how
 * favourites are kept. A catalogue made with false serves lookups, and one made with true also
 * keeps favourites in the settings store. Most lookups return success and write their result
 * through a reference, so presets show whether it was written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings/ScopedSettingsStore.h"
#include "reports/ReportCatalog.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct STemplateCase
{
    const char *label;
    int reportId;
    int analysisType;
    int orientation;
    int paperSize;
    QString stem;
};

// Orientation 1 is portrait and 2 landscape, and 0 is treated like 2. For report 0, analysis type
// 3 adds an s to the stem: quillps in portrait, against quillp for type 2. Report 14 has no such
// pair and gives userp for type 3. Report 11 in landscape gives riskml for type 3 but the portrait
// stem riskmp for type 2. An empty stem is a valid answer.
const STemplateCase kTemplateCases[] = {
    {"quill_process_portrait", 0, 3, 1, 1, u"quillps"_s},
    {"quill_process_landscape", 0, 3, 2, 1, u"quillls"_s},
    {"quill_product_portrait", 0, 2, 1, 1, u"quillp"_s},
    {"quill_product_landscape", 0, 2, 2, 9, u"quilll"_s},
    {"status_shares_quill", 8, 3, 2, 1, u"quillls"_s},
    {"list_landscape_any_kind", 14, 2, 2, 1, u"userl"_s},
    {"list_portrait_process", 14, 3, 1, 1, u"userp"_s},
    {"risk_models_process_landscape", 11, 3, 2, 1, u"riskml"_s},
    {"risk_models_product_falls_back", 11, 2, 2, 1, u"riskmp"_s},
    {"vsm_product_empty_token", 20, 2, 1, 1, QString()},
    {"legal_paper_without_flag", 0, 3, 1, 5, u"quillps"_s},
    {"no_orientation_counts_as_landscape", 1, 3, 0, 0, u"riskls"_s},
};

} // namespace

TEST(ReportCatalog, ChoosesTemplateStemByKindAndOrientation)
{
    const CReportCatalog catalog(false);
    for (const STemplateCase &c : kTemplateCases) {
        SCOPED_TRACE(c.label);
        // The preset differs from every expected stem, so a lookup that succeeds without writing
        // is noticed, even where the stem is empty.
        QString stem = u"unchanged"_s;
        ASSERT_TRUE(catalog.GetTemplateStem(c.reportId, c.analysisType, c.orientation, c.paperSize, stem));
        EXPECT_EQ(stem, c.stem);
    }
}

TEST(ReportCatalog, TemplatePathIsInProgramReportsFolderFoundIgnoringCase)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(u"Reports"_s));
    QFile file(home.filePath(u"Reports/quillps.rpt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The variable applies to the whole process and is removed at the end. Both ASSERTs come
    // earlier, so their failure cannot leave it set.
    qputenv("QUILLESTRA_HOME", home.path().toLocal8Bit());
    const CReportCatalog catalog(false);
    QString path;
    EXPECT_TRUE(catalog.GetTemplatePath(0, 3, 1, 1, path));
    EXPECT_EQ(path, home.filePath(u"Reports/quillps.rpt"_s));
    // No userl file was created, yet the lookup succeeds and returns the path with the extension
    // RPT. The path above has rpt, as the file on disk is spelled.
    EXPECT_TRUE(catalog.GetTemplatePath(14, 3, 2, 1, path));
    EXPECT_EQ(path, home.filePath(u"Reports/userl.RPT"_s));
    qunsetenv("QUILLESTRA_HOME");
}

TEST(ReportCatalog, UnknownIdFailsEveryLookup)
{
    const CReportCatalog catalog(false);
    QString text = u"kept"_s;
    unsigned number = 77;
    EXPECT_EQ(catalog.FindIndex(3), -1);
    EXPECT_FALSE(catalog.GetName(3, text));
    EXPECT_FALSE(catalog.GetDescription(3, text));
    EXPECT_FALSE(catalog.GetCategoryName(3, text));
    EXPECT_FALSE(catalog.GetTemplatePath(3, 3, 1, 1, text));
    EXPECT_EQ(text, u"kept"_s);
    EXPECT_FALSE(catalog.GetCategory(3, number));
    EXPECT_FALSE(catalog.GetTableFlags(3, number));
    EXPECT_FALSE(catalog.GetFilterFlags(3, number));
    EXPECT_FALSE(catalog.GetOrientation(3, number));
    EXPECT_FALSE(catalog.GetVariant(3, number));
    EXPECT_EQ(number, 77u);
    EXPECT_EQ(catalog.GetTemplateFlags(3), 0u);
    EXPECT_EQ(catalog.GetIdAt(-1), -1);
    // With 20 reports the valid positions are 0 to 19.
    EXPECT_EQ(catalog.GetIdAt(20), -1);
}

TEST(ReportCatalog, ListsTwentyReportsInMenuOrder)
{
    const CReportCatalog catalog(false);
    ASSERT_EQ(catalog.GetCount(), 20);
    QStringList lines;
    for (int position = 0; position < catalog.GetCount(); ++position) {
        const int id = catalog.GetIdAt(position);
        QString name;
        QString category;
        unsigned flags = 0;
        catalog.GetName(id, name);
        catalog.GetCategoryName(id, category);
        catalog.GetTableFlags(id, flags);
        lines.append(u"%1 %2 (%3) 0x%4"_s.arg(id).arg(name, category).arg(flags, 0, 16));
    }
    EXPECT_EQ(lines.first(), u"0 quillestra Report (Analysis) 0x41"_s);
    EXPECT_EQ(lines[5], u"20 Value Stream Mapping Report (Analysis) 0x4081"_s);
    EXPECT_EQ(lines[12], u"19 Summary Statistics Report (Summary) 0x2001"_s);
    EXPECT_EQ(lines.last(), u"18 Risk Reduction Report (List) 0x1001"_s);
}

TEST(ReportCatalog, FavoritesSurviveRestartOnlyFromBuiltCatalogue)
{
    CScopedSettingsStore settings;
    {
        // The block ends this catalogue before the next one is made, which plays the part of a
        // restart.
        CReportCatalog catalog(true);
        EXPECT_EQ(catalog.IsFavorite(14), 0);
        catalog.ToggleFavorite(14);
        catalog.ToggleFavorite(9);
        catalog.ToggleFavorite(9);
        EXPECT_EQ(catalog.IsFavorite(14), 1);
    }
    {
        CReportCatalog lookupOnly(false);
        // A catalogue made with false must not store the change, so report 15 is no favourite
        // afterwards.
        lookupOnly.ToggleFavorite(15);
    }
    CReportCatalog catalog(true);
    EXPECT_EQ(catalog.IsFavorite(14), 1);
    EXPECT_EQ(catalog.IsFavorite(9), 0);
    EXPECT_EQ(catalog.IsFavorite(15), 0);
    EXPECT_EQ(settings.Store().GetNumber(124, 14), 1);
}
