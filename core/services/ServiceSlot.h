#pragma once

#include <utility>

// One replaceable service of the process: the implementation installed at start-up (or by a test),
// else a fallback that answers honestly that the real one is not there. Declare slots constinit: a
// module may install its service while other static objects are still being built.
template <class Interface>
class CServiceSlot
{
public:
    constexpr explicit CServiceSlot(Interface &fallback)
        : m_fallback(fallback)
    {
    }

    Interface &Get() const { return m_installed ? *m_installed : m_fallback; }
    // Installs service (not owned; nullptr restores the fallback) and returns the one it replaces.
    Interface *Install(Interface *service) { return std::exchange(m_installed, service); }

private:
    Interface &m_fallback;
    Interface *m_installed = nullptr;
};
