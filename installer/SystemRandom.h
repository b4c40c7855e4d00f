#pragma once

#include <QtGlobal>

#include <optional>

// A 32-bit number from the kernel's random source; nothing when the kernel cannot give one.
std::optional<quint32> SystemRandom32();
