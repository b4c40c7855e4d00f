#include "app/GridKitStartupServices.h"

#include "platform/grid/GridKit.h"

namespace {

// The kit's option value the program starts it with.
constexpr int kGridKitOptions = 1536;

} // namespace

ServiceResult CGridKitStartupServices::Initialize()
{
    GridKit::Initialize(kGridKitOptions);
    return ServiceResult::Done;
}

void CGridKitStartupServices::Shutdown()
{
    GridKit::Shutdown();
}
