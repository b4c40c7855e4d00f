#pragma once

#include <QHash>
#include <QString>

#include "platform/msi/MsiLibrary.h"

// A Windows Installer that knows the products it is told about; others are unknown. Installed for the
// lifetime of the object, then the previous library is back.
class CMsiLibraryDouble final : public IMsiLibrary
{
public:
    CMsiLibraryDouble()
        : m_previous(InstallMsiLibrary(this))
    {
    }
    ~CMsiLibraryDouble() override { InstallMsiLibrary(m_previous); }
    CMsiLibraryDouble(const CMsiLibraryDouble &) = delete;
    CMsiLibraryDouble &operator=(const CMsiLibraryDouble &) = delete;

    void SetProductState(const QString &productCode, int state) { m_states.insert(productCode, state); }

    int QueryProductState(const QString &productCode) const override
    {
        return m_states.value(productCode, MsiInstallState::INSTALLSTATE_UNKNOWN);
    }

private:
    QHash<QString, int> m_states;
    IMsiLibrary *m_previous;
};
