#pragma once

#include <QRgb>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "ui/ImageList.h"

class QIcon;
class QPixmap;
class QString;

// The program's shared image lists, built once from the bitmaps in resources/images and handed out by
// number to trees, lists, combo boxes and buttons. The bitmap of each list depends on the screen's
// colour depth and on whether themes are in use.

constexpr int IMAGE_LIST_COUNT = 25;
// List 0: the analysis items; a second set of 17 shows items with a non-zero state.
constexpr int ITEM_IMAGES_PER_SET = 17;

struct SImageListEntry
{
    int list;
    int bitmap;
    int lowColorBitmap;
    int imageWidth;
    int initialCount;
    QRgb maskColor;
    int overlayImage; // registered as overlay 1; -1 for none
    int themedBitmap; // 0 for none
    int themedLowColorBitmap;
};

const std::array<SImageListEntry, IMAGE_LIST_COUNT> &GetImageListEntries();

// The bitmap a list is built from: with themes, the themed bitmap for the depth (falling back to the
// plain one for the depth); without, the low-colour bitmap at 8 bits per pixel or less.
int ChooseImageListBitmap(const SImageListEntry &entry, bool themed, int bitsPerPixel);

// A bitmap of the program's resources by number; null when there is none.
QPixmap LoadBitmapResource(int id);
// The program icon (resource 128) and other icons by number.
QIcon LoadIconResource(int id);
// The desktop theme's icon of a standard action by its theme name ("document-new"), or our own
// drawing of that name when the theme has none.
QIcon ThemeIcon(const QString &name);

class CImageListManager
{
public:
    CImageListManager(bool themed, int bitsPerPixel, bool largeFonts);

    // Null for a number without a list.
    const CImageList *GetImageList(int list) const;
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool IsLargeFonts() const { return m_largeFonts; }

private:
    std::map<int, std::unique_ptr<CImageList>> m_lists;
    int m_bitsPerPixel;
    bool m_largeFonts;
};

// An image a caller asked for that the program's lists do not hold: a list number without a list
// (index -1), or an index past the end of list list.
struct SImageListMiss
{
    int list;
    int index;
};
// While a recorder is installed, every miss of every manager's lists reaches it; an empty function
// removes it. A miss draws nothing, so a caller asking for an image never drawn goes unseen otherwise.
void SetImageListMissRecorder(std::function<void(const SImageListMiss &)> recorder);

// Built on first use with the platform profile's screen and theme answers.
CImageListManager &GetImageListManager();
