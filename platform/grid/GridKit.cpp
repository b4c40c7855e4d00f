/*
 * Keeps the flag, the options and the registered names in one object that the GridKit functions
 * reach through State().
 */
#include "platform/grid/GridKit.h"

#include <QSet>

namespace {

struct SKitState
{
    bool initialized = false;
    int options = 0;
    QSet<QString> classes;
};

SKitState &State()
{
    // Built on the first call, so static initializers may already register names.
    static SKitState state;
    return state;
}

} // namespace

namespace GridKit {

void Initialize(int options)
{
    // Names registered before this call stay registered.
    State().initialized = true;
    State().options = options;
}

void Shutdown()
{
    // Drops the registered names too, so the count returns to 0.
    State() = SKitState();
}

bool IsInitialized()
{
    return State().initialized;
}

int GetOptions()
{
    return State().options;
}

QString RegisterGridClass(const QString &name)
{
    State().classes.insert(name);
    return name;
}

bool IsGridClassRegistered(const QString &name)
{
    return State().classes.contains(name);
}

int GetRegisteredClassCount()
{
    return int(State().classes.size());
}

} // namespace GridKit
