#pragma once

#include <QString>

#include <optional>

#include "platform/msi/MsiSession.h"

// Reading and setting the installer's properties the way the custom actions do.

// Values are read into buffers of this many characters, the terminating zero included.
constexpr unsigned int PROPERTY_BUFFER_SIZE = 260;

// The value of the property, or nothing when it cannot be read: no session, an error from the
// installer, or a value that does not fit the buffer (it counts as not read, never as cut).
std::optional<QString> GetSessionProperty(MSIHANDLE session, const char *name);

// Sets the property; quietly nothing without a session.
void SetSessionProperty(MSIHANDLE session, const char *name, const QString &value);

// Whether the installer reports the run mode as on; false without a session.
bool IsSessionModeOn(MSIHANDLE session, int runMode);
