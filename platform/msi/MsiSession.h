#pragma once

// The custom-action session: what an installer hands to each action of a custom-action library while
// it runs. An action reads and sets the installer's properties and asks whether a run mode is on; the
// installer owns the session and everything in it.
//
// The layout is plain C so that a library built on its own can be handed one: every export of such a
// library is an MsiCustomAction taking the session as its handle. Texts are the system's own encoding
// (UTF-8), terminated by a zero.

extern "C" {

struct SMsiSession
{
    void *context; // the installer's own, handed back to each call
    // Copies the value of the property name (the empty text when it is not set) into value and stores
    // its length in *size. *size holds the buffer's size in characters, the terminating zero included:
    // a value that does not fit gives MSI_ERROR_MORE_DATA and leaves the buffer's content undefined.
    unsigned int (*getProperty)(void *context, const char *name, char *value, unsigned int *size);
    // Sets the property name to value (the empty text removes it).
    unsigned int (*setProperty)(void *context, const char *name, const char *value);
    // Whether the run mode is on.
    int (*getMode)(void *context, int runMode);
};

typedef SMsiSession *MSIHANDLE;

// Every custom action returns 0 (success) or an error that fails the installation.
typedef unsigned int (*MsiCustomAction)(MSIHANDLE hInstall);
}

namespace MsiError {
constexpr unsigned int MSI_ERROR_SUCCESS = 0;
constexpr unsigned int MSI_ERROR_INVALID_PARAMETER = 87;
constexpr unsigned int MSI_ERROR_MORE_DATA = 234;
} // namespace MsiError

namespace MsiRunMode {
constexpr int MSIRUNMODE_REBOOTATEND = 6; // a reboot is scheduled for the end of the installation
constexpr int MSIRUNMODE_REBOOTNOW = 7; // a reboot is needed to go on
} // namespace MsiRunMode
