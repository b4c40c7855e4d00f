/*
 * Builds the numbered image lists from a fixed table and hands them out by number. For each table
 * entry the manager picks a bitmap by theme and colour depth, cuts it into a CImageList and
 * connects that list's miss handler to one recorder shared by the whole process. Requests for an
 * unknown list number go to the same recorder. Single bitmaps and icons are loaded from the
 * resources by number or by theme name.
 */
#include "ui/ImageListManager.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include "core/services/PlatformProfile.h"
#include "ui/UxTheme.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QRgb MAGENTA = 0xFFFF00FF;
constexpr QRgb GREEN = 0xFF00FF00;

std::function<void(const SImageListMiss &)> &MissRecorder()
{
    // A local static is constructed on first use, so the recorder can be set or called during
    // static initialisation too.
    static std::function<void(const SImageListMiss &)> recorder;
    return recorder;
}

void RecordMiss(const SImageListMiss &miss)
{
    // Calling an empty std::function throws, so a miss without a recorder is dropped here.
    if (MissRecorder())
        MissRecorder()(miss);
}

} // namespace

const std::array<SImageListEntry, IMAGE_LIST_COUNT> &GetImageListEntries()
{
    static const std::array<SImageListEntry, IMAGE_LIST_COUNT> entries = {{
        {0, 298, 299, 20, 8, MAGENTA, 9, 0, 0},
        {1, 298, 299, 20, 8, GREEN, 9, 0, 0},
        {2, 305, 306, 16, 4, MAGENTA, -1, 308, 0},
        {3, 171, 307, 20, 8, MAGENTA, -1, 0, 0},
        {4, 310, 309, 20, 4, MAGENTA, -1, 0, 0},
        {5, 197, 311, 21, 2, MAGENTA, -1, 0, 0},
        {6, 297, 328, 20, 1, MAGENTA, -1, 0, 0},
        {7, 325, 327, 20, 1, MAGENTA, -1, 0, 0},
        {8, 346, 345, 20, 1, MAGENTA, -1, 0, 0},
        {9, 343, 344, 20, 1, MAGENTA, -1, 0, 0},
        {10, 236, 236, 20, 1, MAGENTA, -1, 0, 0},
        {11, 250, 250, 20, 1, MAGENTA, -1, 0, 0},
        {12, 357, 356, 20, 2, MAGENTA, -1, 0, 0},
        {13, 378, 378, 20, 6, GREEN, -1, 0, 0},
        {14, 379, 379, 20, 4, GREEN, -1, 0, 0},
        {15, 381, 380, 20, 8, MAGENTA, 9, 0, 0},
        {16, 169, 25830, 20, 3, MAGENTA, 9, 0, 0},
        {17, 26533, 26533, 20, 1, MAGENTA, -1, 0, 0},
        {18, 26537, 26537, 20, 4, MAGENTA, -1, 0, 0},
        {19, 413, 413, 20, 1, MAGENTA, -1, 0, 0},
        {20, 197, 311, 21, 2, MAGENTA, -1, 0, 0},
        {21, 26536, 26536, 20, 1, MAGENTA, -1, 0, 0},
        {22, 418, 418, 15, 1, GREEN, -1, 0, 0},
        {23, 26538, 26538, 30, 1, GREEN, -1, 0, 0},
        {24, 26539, 26540, 35, 20, MAGENTA, -1, 0, 0},
    }};
    return entries;
}

int ChooseImageListBitmap(const SImageListEntry &entry, bool themed, int bitsPerPixel)
{
    const bool lowColor = bitsPerPixel <= 8;
    if (themed) {
        const int themedChoice = lowColor ? entry.themedLowColorBitmap : entry.themedBitmap;
        // A themed number of 0 falls through to the plain choice. With themes, list 2 gives 308
        // above 8 bits per pixel but 306 at 8 or less, because its themed low-colour number is 0.
        if (themedChoice != 0)
            return themedChoice;
    }
    return lowColor ? entry.lowColorBitmap : entry.bitmap;
}

QPixmap LoadBitmapResource(int id)
{
    return QPixmap(u":/images/"_s + QString::number(id) + u".png"_s);
}

QIcon LoadIconResource(int id)
{
    const QPixmap pixmap = LoadBitmapResource(id);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon ThemeIcon(const QString &name)
{
    return QIcon::fromTheme(name, QIcon(u":/images/"_s + name + u".png"_s));
}

CImageListManager::CImageListManager(bool themed, int bitsPerPixel, bool largeFonts)
    : m_bitsPerPixel(bitsPerPixel)
    , m_largeFonts(largeFonts)
{
    for (const SImageListEntry &entry : GetImageListEntries()) {
        const QPixmap bitmap = LoadBitmapResource(ChooseImageListBitmap(entry, themed, bitsPerPixel));
        // A bitmap that does not load still makes a list, an empty one: GetImageList() returns it
        // rather than null, and each image asked of it counts as a miss.
        auto list = std::make_unique<CImageList>(bitmap, entry.imageWidth, entry.maskColor);
        if (entry.overlayImage >= 0)
            list->SetOverlayImage(entry.overlayImage, 1);
        // The list reports only an index; the captured number tells the recorder which list it
        // was.
        list->SetMissHandler([number = entry.list](int index) { RecordMiss({number, index}); });
        m_lists[entry.list] = std::move(list);
    }
}

const CImageList *CImageListManager::GetImageList(int list) const
{
    const auto found = m_lists.find(list);
    if (found != m_lists.end())
        return found->second.get();
    RecordMiss({list, -1});
    return nullptr;
}

void SetImageListMissRecorder(std::function<void(const SImageListMiss &)> recorder)
{
    MissRecorder() = std::move(recorder);
}

// Theme and colour depth are read at the first call only; a later change leaves the lists as they
// are.
CImageListManager &GetImageListManager()
{
    // The profile describes no large-fonts screen, so the regular images and pictures are chosen.
    static CImageListManager manager(ThemesInUse(), GetPlatformProfile().colorDepth, false);
    return manager;
}
