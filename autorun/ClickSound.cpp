/*
 * Keeps one player pointer for the whole process and plays it when set.
 */
#include "autorun/ClickSound.h"

namespace {

IClickSound *g_sound = nullptr;

} // namespace

IClickSound *InstallClickSound(IClickSound *sound)
{
    IClickSound *previous = g_sound;
    g_sound = sound;
    return previous;
}

void PlayClickSound()
{
    if (g_sound)
        g_sound->Play();
}
