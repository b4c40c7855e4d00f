#pragma once

#include <cstddef>

// Reads data as stored text of one ANSI code page, chosen by its first byte among the single-byte and
// double-byte code pages a system may have: the text never holds more characters than the bytes, it
// takes the bytes AnsiByteLength says, writing it and reading it again gives the same text, and a
// limit of any length never ends inside a character. True when the bytes are text of that code page
// exactly (written again they are the same bytes).
bool FuzzCodePageText(const char *data, std::size_t size);
