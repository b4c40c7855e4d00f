#include "library/LibraryImages.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "ui/ImageListManager.h"

namespace {

// Whether the image at the index exists and shows something.
bool ShowsImage(const CImageList &list, int index)
{
    const QImage image = list.GetImage(index).toImage();
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

// Every flag combination a library file can carry asks its list for an image that is there: the
// checklists ask list 10 in the six-image form, the risk scoring systems list 11 in the nine-image form.
TEST(LibraryImages, EveryIndexAskedForIsInItsList)
{
    struct Asker
    {
        const char *label;
        int list;
        int (*image)(quint8 flags);
    };
    const Asker askers[] = {
        {"checklists", 10, GetLibraryFileImageFromFlags},
        {"risk scoring systems", 11, GetLibraryItemImageFromFlags},
    };
    for (const Asker &asker : askers) {
        const CImageList *list = GetImageListManager().GetImageList(asker.list);
        ASSERT_NE(list, nullptr) << asker.label;
        for (quint8 flags = 0; flags < 16; ++flags) {
            SCOPED_TRACE(testing::Message() << asker.label << " flags " << int(flags));
            const int index = asker.image(flags);
            EXPECT_LT(index, list->GetImageCount());
            EXPECT_TRUE(ShowsImage(*list, index));
        }
    }
}
