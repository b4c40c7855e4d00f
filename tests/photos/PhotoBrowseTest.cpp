#include <gtest/gtest.h>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoSetList.h"
#include "photos/PhotoBrowse.h"
#include "photos/PhotoSetHazards.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"

using namespace Qt::Literals::StringLiterals;

TEST(PhotoBrowse, PicturesFitTheCanvasWithoutGrowing)
{
    const struct
    {
        const char *label;
        QSize picture;
        QRect canvas;
        QRect drawn;
    } cases[] = {
        {"small_at_natural_size_centred", {100, 50}, {0, 0, 420, 220}, {160, 85, 100, 50}},
        {"wide_to_the_room", {2000, 1000}, {0, 0, 420, 220}, {10, 10, 400, 200}},
        {"tall_to_the_height", {500, 1000}, {0, 0, 420, 220}, {160, 10, 100, 200}},
        {"wider_after_height", {3000, 1000}, {0, 0, 420, 220}, {10, 43, 400, 133}},
        {"canvas_offset", {100, 50}, {20, 30, 420, 220}, {180, 115, 100, 50}},
        {"no_room", {100, 50}, {0, 0, 20, 20}, {}},
        {"no_picture", {}, {0, 0, 420, 220}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FitPhotoRect(c.picture, c.canvas), c.drawn);
    }
}

TEST(PhotoBrowse, StepsWrapAndTheCounterCountsFromOne)
{
    EXPECT_EQ(StepPhotoIndex(2, 3, true), 0);
    EXPECT_EQ(StepPhotoIndex(0, 3, false), 2);
    EXPECT_EQ(StepPhotoIndex(1, 3, true), 2);
    // One photo or none: nowhere to go.
    EXPECT_EQ(StepPhotoIndex(0, 1, true), 0);
    EXPECT_EQ(StepPhotoIndex(0, 0, false), 0);
    EXPECT_EQ(ClampPhotoIndex(5, 3), 2);
    EXPECT_EQ(ClampPhotoIndex(-1, 3), 0);
    EXPECT_EQ(PhotoCounterText(0, 1), u"1/1"_s);
    EXPECT_EQ(PhotoCounterText(4, 3), u"3/3"_s);
    EXPECT_EQ(PhotoCounterText(0, 0), u"0/0"_s);
}

TEST(PhotoBrowse, HazardsAreCountedBySetAndTheLinkSaysHowMany)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CPhotoSetInfo *set = root->GetPhotoSets().AddNew(nullptr);
    int k = 0;
    ForEachHazard(*root, [&k, set](CHazardInfo &hazard) {
        // The first hazard uses the set, the second a set the list no longer has.
        hazard.m_photos.SetId(k++ == 0 ? set->GetId() : 77);
    });
    const QHash<qint32, int> counts = CountHazardsByPhotoSet(*root);
    EXPECT_EQ(counts.value(set->GetId()), 1);
    EXPECT_EQ(counts.value(77), 1);
    EXPECT_FALSE(counts.contains(0));
    EXPECT_EQ(AssociatedHazardsText(1), u"1 associated hazard (click to view)"_s);
    EXPECT_EQ(AssociatedHazardsText(0), u"0 associated hazards (click to view)"_s);
    EXPECT_EQ(AssociatedHazardsText(2), u"2 associated hazards (click to view)"_s);
}
