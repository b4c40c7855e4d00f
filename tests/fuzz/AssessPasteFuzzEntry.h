#pragma once

#include <cstddef>

// Pastes data, read as clipboard text, into the assessment grid of a small analysis at several places
// (a cell, a factor column, a selected block, the last cell), each paste followed by one Undo. The
// paste never grows the grid, and its Undo gives back every cell and every record as they were
// before it. True when some paste changed the grid.
bool FuzzAssessmentPaste(const char *data, std::size_t size);
