#include "core/services/PlatformProfile.h"

const SPlatformProfile &GetPlatformProfile()
{
    // Windows 10 (NT 10.0) is the system whose answers match a Linux desktop best: themed controls,
    // true colour, none of the NT 6 special cases.
    static constexpr SPlatformProfile profile{true, 10, 0, true, 32};
    return profile;
}

bool IsWindowsNT()
{
    return GetPlatformProfile().ntFamily;
}

bool IsNT5OrEarlier()
{
    return IsWindowsNT() && GetPlatformProfile().majorVersion <= 5;
}

bool IsWindowsNT6()
{
    return IsWindowsNT() && GetPlatformProfile().majorVersion == 6;
}

bool IsWindows7OrLater()
{
    const SPlatformProfile &p = GetPlatformProfile();
    return IsWindowsNT() && (p.majorVersion > 6 || (p.majorVersion == 6 && p.minorVersion != 0));
}

bool IsWindowsXPOrLater()
{
    return IsWindowsXPOrLater(GetPlatformProfile());
}

bool IsWindowsXPOrLater(const SPlatformProfile &p)
{
    return p.ntFamily && (p.majorVersion > 5 || (p.majorVersion == 5 && p.minorVersion >= 1));
}
