/*
 * Turns a library file's state into an icon index: security chooses the group, activity the place
 * within it.
 */
#include "library/LibraryImages.h"

namespace {

// A file that is both read-only and locked shows as locked.
int SecurityColumn(bool readOnly, bool locked)
{
    return locked ? 2 : readOnly ? 1 : 0;
}

} // namespace

int GetLibraryFileImage(bool active, bool readOnly, bool locked)
{
    // Read-only and not active gives 2 * 1 + 1 = 3.
    return 2 * SecurityColumn(readOnly, locked) + (active ? 0 : 1);
}

int GetLibraryFileImageFromFlags(quint8 flags)
{
    using namespace LibraryImageFlags;
    return GetLibraryFileImage(flags & ACTIVE, flags & READ_ONLY, flags & LOCKED);
}

int GetLibraryItemImage(bool active, bool heldByAnalysis, bool readOnly, bool locked)
{
    // Being held by the analysis wins over being active: held, active and locked gives 3 * 2 + 2 =
    // 8.
    const int row = heldByAnalysis ? 2 : active ? 0 : 1;
    return 3 * SecurityColumn(readOnly, locked) + row;
}

int GetLibraryItemImageFromFlags(quint8 flags)
{
    using namespace LibraryImageFlags;
    return GetLibraryItemImage(flags & ACTIVE, flags & HELD_BY_ANALYSIS, flags & READ_ONLY, flags & LOCKED);
}
