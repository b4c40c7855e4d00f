#pragma once

#include <QString>

// The grid kit's process-wide state: initialised once at start-up, shut down at exit, and the names
// of the grid kinds the program registers (each window class of a grid registers its name once).
namespace GridKit {

void Initialize(int options);
void Shutdown();
bool IsInitialized();
int GetOptions();

// Registers a grid kind; a name registered before is returned without a second registration.
QString RegisterGridClass(const QString &name);
bool IsGridClassRegistered(const QString &name);
int GetRegisteredClassCount();

} // namespace GridKit
