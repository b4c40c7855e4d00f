#pragma once

#include <QString>

// Longest name of an analysis item or a checklist entry.
constexpr int MAX_ITEM_NAME_LENGTH = 250;

// Whether name may name an item or an entry; when it may not, the user is told why: message 370 for an
// empty name, the field limit message naming MAX_ITEM_NAME_LENGTH for a longer one.
bool CheckItemNameText(const QString &name);
