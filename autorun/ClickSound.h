#pragma once

// The sound of a launcher button pressed with the mouse. The launcher installs one player for all its
// buttons; with none installed (tests, scenes) a press is silent.
class IClickSound
{
public:
    virtual ~IClickSound() = default;

    // Starts the sound and returns at once; a player that cannot play stays silent.
    virtual void Play() = 0;
};

// Installs sound (not owned; nullptr for silence) and returns the one it replaces.
IClickSound *InstallClickSound(IClickSound *sound);

// Plays the installed sound, if any.
void PlayClickSound();
