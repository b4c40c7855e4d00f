#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>

#include <utility>

#include "platform/msi/MsiSession.h"

// A custom-action session over a table of properties and a set of run modes, such as an install
// script describes with its arguments (and tests with theirs). It records every property an action
// sets, in order.
class CMsiPropertySession final
{
public:
    CMsiPropertySession();
    CMsiPropertySession(const CMsiPropertySession &) = delete;
    CMsiPropertySession &operator=(const CMsiPropertySession &) = delete;

    void SetProperty(const QByteArray &name, const QByteArray &value) { m_properties.insert(name, value); }
    QByteArray Property(const QByteArray &name) const { return m_properties.value(name); }
    void SetModeOn(int runMode) { m_modes.insert(runMode); }

    // The handle to give an action; valid while this object lives.
    MSIHANDLE Handle() { return &m_session; }

    // What the actions set, as (name, value) in the order of the calls.
    const QList<std::pair<QByteArray, QByteArray>> &SetProperties() const { return m_set; }

private:
    static unsigned int GetPropertyCall(void *context, const char *name, char *value, unsigned int *size);
    static unsigned int SetPropertyCall(void *context, const char *name, const char *value);
    static int GetModeCall(void *context, int runMode);

    SMsiSession m_session;
    QMap<QByteArray, QByteArray> m_properties;
    QSet<int> m_modes;
    QList<std::pair<QByteArray, QByteArray>> m_set;
};
