/*
 * Draws four bytes with getrandom, repeating the call when a signal interrupts it.
 */
#include "installer/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>

std::optional<quint32> SystemRandom32()
{
    quint32 value = 0;
    for (;;) {
        const ssize_t got = ::getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value))
            return value;
        // A short read gives nothing, so a partly filled value is never returned.
        if (got >= 0 || errno != EINTR)
            return std::nullopt;
    }
}
