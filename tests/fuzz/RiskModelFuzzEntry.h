#pragma once

#include <cstddef>

// Loads data as a risk scoring system file, asks every query of every factor and level, scores every
// combination of levels (a bounded number) forward and back, and saves and reloads what loaded: a
// system that saved must answer the same after the reload. True when the file loaded.
bool FuzzRiskModelFile(const char *data, std::size_t size);
