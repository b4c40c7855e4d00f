#include "app/ui/LibraryMenuImages.h"

#include <QPixmap>

#include "app/LibraryMenuItems.h"
#include "library/LibraryImages.h"
#include "ui/ImageListManager.h"

namespace {

constexpr int CHECKLIST_IMAGE_LIST = 10;
constexpr int RISK_SYSTEM_IMAGE_LIST = 11;

QIcon ImageOf(int list, int index)
{
    const CImageList *images = GetImageListManager().GetImageList(list);
    if (!images || index >= images->GetImageCount())
        return {};
    return QIcon(images->GetImage(index));
}

} // namespace

QIcon ChecklistMenuImage(const SLibraryMenuItem &item)
{
    return ImageOf(CHECKLIST_IMAGE_LIST, GetLibraryFileImage(true, item.readOnly, item.locked));
}

QIcon RiskSystemMenuImage(const SLibraryMenuItem &item)
{
    return ImageOf(RISK_SYSTEM_IMAGE_LIST, GetLibraryItemImage(true, false, item.readOnly, item.locked));
}
