#pragma once

#include <QString>

#include <cstddef>

// Reads data as the paste of analysis items reads the clipboard block, and pastes what it reads into
// a small analysis; true when an item was read. A read item writes a block that reads back to an item of
// the same size, and a refused block leaves the analysis unchanged.
bool FuzzPastedItem(const char *data, std::size_t size);

// Writes the seeds of the paste target (blocks of every item kind, with hazards holding control
// systems and photo sets) and inputs cut short from them into folder.
bool WritePasteSeeds(const QString &folder);
