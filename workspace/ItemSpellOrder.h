#pragma once

#include <vector>

class CQVInfo;

// The order in which the spelling check of the Identify Hazards page visits the analysis's items: the
// root, then for each item the names of its children in order before it descends into each of them.
// The order starts at start (the root when null or not found) and wraps around, so that every item
// comes once.
std::vector<CQVInfo *> ItemSpellOrder(CQVInfo &root, const CQVInfo *start);
