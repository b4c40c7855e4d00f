/*
 * Wraps the function pointers of a session, checking the session and the pointer before each call
 * and converting between QString and the local 8-bit encoding.
 */
#include "installer/SessionProperties.h"

#include <array>

using namespace MsiError;

std::optional<QString> GetSessionProperty(MSIHANDLE session, const char *name)
{
    if (!session || !session->getProperty)
        return std::nullopt;
    std::array<char, PROPERTY_BUFFER_SIZE> buffer{};
    // Goes in as the buffer's capacity and is then used as the value's length without the
    // terminating zero: 259 is accepted, 260 is refused.
    unsigned int size = PROPERTY_BUFFER_SIZE;
    if (session->getProperty(session->context, name, buffer.data(), &size) != MSI_ERROR_SUCCESS
        || size >= PROPERTY_BUFFER_SIZE)
        return std::nullopt;
    return QString::fromLocal8Bit(buffer.data(), size);
}

void SetSessionProperty(MSIHANDLE session, const char *name, const QString &value)
{
    if (session && session->setProperty)
        session->setProperty(session->context, name, value.toLocal8Bit().constData());
}

bool IsSessionModeOn(MSIHANDLE session, int runMode)
{
    return session && session->getMode && session->getMode(session->context, runMode) != 0;
}
