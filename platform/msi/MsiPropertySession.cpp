/*
 * Connects the session's plain C function table to this object: the constructor stores its own
 * address as the context, and each static callback casts that back to reach the properties, modes
 * or record of sets.
 */
#include "platform/msi/MsiPropertySession.h"

#include <cstring>

using namespace MsiError;

CMsiPropertySession::CMsiPropertySession()
    : m_session{this, &GetPropertyCall, &SetPropertyCall, &GetModeCall}
{
}

unsigned int CMsiPropertySession::GetPropertyCall(void *context, const char *name, char *value, unsigned int *size)
{
    if (!name || !size)
        return MSI_ERROR_INVALID_PARAMETER;
    const QByteArray stored = static_cast<CMsiPropertySession *>(context)->Property(QByteArray(name));
    const auto length = static_cast<unsigned int>(stored.size());
    const unsigned int capacity = *size;
    *size = length;
    // The terminating zero needs room too: a 5-character value with capacity 5 stops here with
    // *size already 5, so a retry needs 6.
    if (!value || capacity <= length)
        return MSI_ERROR_MORE_DATA;
    // The extra byte is the zero QByteArray keeps after its data, even for an unset property.
    std::memcpy(value, stored.constData(), length + 1);
    return MSI_ERROR_SUCCESS;
}

unsigned int CMsiPropertySession::SetPropertyCall(void *context, const char *name, const char *value)
{
    if (!name || !*name)
        return MSI_ERROR_INVALID_PARAMETER;
    auto *session = static_cast<CMsiPropertySession *>(context);
    const QByteArray text = value ? QByteArray(value) : QByteArray();
    if (text.isEmpty())
        session->m_properties.remove(QByteArray(name));
    else
        session->m_properties.insert(QByteArray(name), text);
    // Removals are recorded too, with an empty text.
    session->m_set.append({QByteArray(name), text});
    return MSI_ERROR_SUCCESS;
}

int CMsiPropertySession::GetModeCall(void *context, int runMode)
{
    return static_cast<CMsiPropertySession *>(context)->m_modes.contains(runMode) ? 1 : 0;
}
