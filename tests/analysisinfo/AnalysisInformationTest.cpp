/*
 * Checks the round trip of an analysis's general information: FromAnalysis copies it into a
 * struct, the struct is edited, and WriteBack stores it in the analysis again. WriteBack returns
 * whether the name changed, and a rename also reaches the tree the analysis is attached to. Other
 * tests cover the length limit on joined analyst names, which AnalystNameFits checks for a
 * candidate, and show that WriteBack itself does not shorten long texts.
 */
#include "analysisinfo/AnalysisInformation.h"

#include <gtest/gtest.h>

#include "core/records/ProductAnalysisInfo.h"
#include "core/records/QVTreeObserver.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(AnalysisInformation, WritesBackEveryValueButTheApplication)
{
    CScopedSettingsStore settings;
    CProductAnalysisInfo analysis;
    analysis.SetApplication(1);
    analysis.SetName(u"Press"_s);
    analysis.GetAnalysts() = {u"Ann"_s, u"Bob"_s};

    SAnalysisInformation info = SAnalysisInformation::FromAnalysis(analysis);
    EXPECT_EQ(info.application, 1);
    // The application is the one edited value that WriteBack leaves alone, so this 3 must not
    // replace the stored 1.
    info.application = 3;
    info.name = u"press"_s; // letter case only
    info.description = u"Hydraulic"_s;
    info.company = u"Acme"_s;
    info.facilityLocation = u"Hall 2"_s;
    info.productIdentifier = u"HP-9"_s;
    info.lifecycleStage = u"Use"_s;
    // Both the order and the repeated name have to survive; the list is not treated as a set.
    info.analysts = {u"Cy"_s, u"Ann"_s, u"Cy"_s};
    info.limits = u"Limits"_s;
    info.assessmentTypes = {true, false, true, true};
    info.sources = u"Manual"_s;

    EXPECT_TRUE(info.WriteBack(analysis));
    EXPECT_EQ(analysis.GetName(), u"press"_s);
    EXPECT_EQ(analysis.GetApplication(), 1);
    EXPECT_EQ(analysis.GetAnalysts(), (QStringList{u"Cy"_s, u"Ann"_s, u"Cy"_s}));
    EXPECT_EQ(analysis.GetDescription(), u"Hydraulic"_s);
    EXPECT_EQ(analysis.GetCompany(), u"Acme"_s);
    EXPECT_EQ(analysis.GetFacilityLocation(), u"Hall 2"_s);
    EXPECT_EQ(analysis.GetProductIdentifier(), u"HP-9"_s);
    EXPECT_EQ(analysis.GetLifecycleStage(), u"Use"_s);
    EXPECT_EQ(analysis.GetLimits(), u"Limits"_s);
    EXPECT_EQ(analysis.GetSources(), u"Manual"_s);
    EXPECT_EQ(analysis.GetAssessmentFlag(CAnalysisInfo::PRELIMINARY), 1);
    EXPECT_EQ(analysis.GetAssessmentFlag(CAnalysisInfo::DETAILED), 0);
    EXPECT_EQ(analysis.GetAssessmentFlag(CAnalysisInfo::ALTERNATIVE_METHOD), 1);
    // The analysis already holds "press" from the first call, so this one finds no difference in
    // the name.
    EXPECT_FALSE(info.WriteBack(analysis)) << "the same name is no rename";
}

TEST(AnalysisInformation, LongerStoredTextsUntouchedAreKept)
{
    CScopedSettingsStore settings;
    CProductAnalysisInfo analysis;
    const QString longText(300, u'd');
    analysis.SetDescription(longText);
    // Joined, the three names take 3 * 128 + 2 * 2 = 388 characters, past the 250 that
    // AnalystNameFits allows, yet writing them back unedited keeps all three.
    analysis.GetAnalysts() = {QString(128, u'a'), QString(128, u'b'), QString(128, u'c')};
    SAnalysisInformation::FromAnalysis(analysis).WriteBack(analysis);
    EXPECT_EQ(analysis.GetDescription(), longText);
    EXPECT_EQ(analysis.GetAnalysts().size(), 3);
}

TEST(AnalysisInformation, AnalystNamesJoinedStayWithin250Characters)
{
    // "<120 x a>, " plus the candidate: 122 characters before it.
    const QStringList names = {QString(120, u'a')};
    struct
    {
        const char *label;
        int candidateLength;
        // -1 means that no row is replaced. With row 0 replaced, its name and separator do not
        // count, and the candidate's 128 characters stand alone.
        int replacedRow;
        bool fits;
    } const cases[] = {
        {"joined_250", 128, -1, true},
        {"joined_251", 129, -1, false},
        {"replaced_row_left_out", 128, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AnalystNameFits(names, QString(c.candidateLength, u'n'), c.replacedRow), c.fits);
    }
    EXPECT_TRUE(AnalystNameFits({}, QString(128, u'n')));
}

TEST(AnalysisInformation, ACaseOnlyRenameRelabelsTheTreeRoot)
{
    // Collects the new label of each rename. Declared before the analysis, it outlives it, which
    // matters because the analysis calls it while attached.
    class CRenames final : public IQVTreeObserver
    {
    public:
        void ItemAdded(CQVInfo &, CQVInfo &, bool) override { }
        void ItemImageChanged(CQVInfo &) override { }
        void ItemRenamed(CQVInfo &item) override { labels.append(item.GetName()); }
        void ItemDestroyed(CQVInfo &) override { }
        void SetRedraw(bool) override { }
        QStringList labels;
    } tree;
    CScopedSettingsStore settings;
    CProductAnalysisInfo analysis;
    analysis.SetName(u"Press"_s);
    analysis.AttachToTree(&tree, 1);
    SAnalysisInformation info = SAnalysisInformation::FromAnalysis(analysis);
    // Nothing was edited since FromAnalysis, so no rename may be announced.
    info.WriteBack(analysis);
    EXPECT_TRUE(tree.labels.isEmpty());
    info.name = u"PRESS"_s;
    info.WriteBack(analysis);
    EXPECT_EQ(tree.labels, QStringList{u"PRESS"_s});
    analysis.DetachFromTree();
}
