#pragma once

#include <QtGlobal>

// Icons of library files in the lists and combo boxes of the library dialogs. The flag byte form
// combines these bits.
namespace LibraryImageFlags {
constexpr quint8 ACTIVE = 1; // the active checklist or the default risk scoring system
constexpr quint8 READ_ONLY = 2;
constexpr quint8 LOCKED = 4;
constexpr quint8 HELD_BY_ANALYSIS = 8; // the risk scoring system of the open analysis (nine-icon form)
} // namespace LibraryImageFlags

// Six-icon form: 0/1 writable, 2/3 read-only, 4/5 locked; the even one for the active file.
int GetLibraryFileImage(bool active, bool readOnly, bool locked);
int GetLibraryFileImageFromFlags(quint8 flags);

// Nine-icon form: 0 active, 1 other, 2 held by the analysis; plus 3 when read-only, plus 6 when locked.
int GetLibraryItemImage(bool active, bool heldByAnalysis, bool readOnly, bool locked);
int GetLibraryItemImageFromFlags(quint8 flags);
