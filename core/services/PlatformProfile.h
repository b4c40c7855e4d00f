#pragma once

// The questions the program asks about the Windows version, visual styles and the screen, answered
// with the fixed values of one profile: a current NT-family system with visual styles and a true-colour
// screen. Keeping the answers in one place lets every caller keep its version-dependent branch as
// designed while Linux always takes the same one.

struct SPlatformProfile
{
    bool ntFamily;
    int majorVersion;
    int minorVersion;
    bool visualStylesAvailable;
    int colorDepth; // bits per pixel of the screen
};

const SPlatformProfile &GetPlatformProfile();

bool IsWindowsNT();
bool IsNT5OrEarlier();
bool IsWindowsNT6();
bool IsWindows7OrLater();
bool IsWindowsXPOrLater();
// The same question about any profile: an NT-family system of version 5.1 or later.
bool IsWindowsXPOrLater(const SPlatformProfile &profile);
