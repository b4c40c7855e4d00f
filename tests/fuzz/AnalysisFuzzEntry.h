#pragma once

#include <cstddef>

// Opens data as an analysis file the way the program's text rendering does: compound or flat file,
// the document with every record class known, the attachments and the risk scoring system, then the
// text of the whole analysis. True when it opened with an analysis.
bool FuzzAnalysisFile(const char *data, std::size_t size);
