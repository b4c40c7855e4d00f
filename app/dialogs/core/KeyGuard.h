#pragma once

// Keeps a prompt that appears on its own from being answered by keys meant for something else: key
// presses are swallowed until the guard time has passed since the prompt appeared.
class CKeyGuard
{
public:
    static constexpr int GUARD_MILLISECONDS = 750;

    bool AcceptsKeys() const { return m_elapsed; }
    void Elapse() { m_elapsed = true; }

private:
    bool m_elapsed = false;
};
