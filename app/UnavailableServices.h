#pragma once

#include "app/StartupServices.h"

// Stand-ins for the modules and windows that this build does not have yet. Each answers honestly:
// NotAvailable where start-up can go on without the module, a failure with the reason where the
// program cannot do what it was asked (open an analysis, show its main window).
SStartupServices GetUnavailableServices();
