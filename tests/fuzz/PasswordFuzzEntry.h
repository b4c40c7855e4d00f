#pragma once

#include <cstddef>

// Reads data as stored password text (Windows-1252, as in the files that hold it): the checked hex
// decoder and the library password decoder, and both encoders' round trips over the same bytes.
// True when the text is a stored password of either form whose check byte matches.
bool FuzzStoredPassword(const char *data, std::size_t size);
