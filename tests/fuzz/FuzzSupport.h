#pragma once

#include <QString>

#include <cstddef>

// What the fuzz entries share. An entry reads one input the way the program would and checks what
// must hold for any input; a broken rule ends the process like a crash, so that libFuzzer keeps the
// input and the corpus replay fails on it.

[[noreturn]] void FuzzFailure(const char *rule, const char *file, int line);

#define FUZZ_CHECK(rule) ((rule) ? void(0) : FuzzFailure(#rule, __FILE__, __LINE__))

// Bad input is what the fuzzers feed: the readers' warnings about it are expected, and printing
// them would slow the fuzzer down.
void SilenceReaderWarnings();

// A private temporary folder for this process, removed when it ends.
const QString &FuzzScratchFolder();

// Writes data to a file of that name in the scratch folder and returns its path.
QString WriteFuzzScratchFile(const QString &name, const char *data, std::size_t size);
