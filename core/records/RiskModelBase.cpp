#include "core/records/RiskModelBase.h"

#include "platform/archive/RuntimeClass.h"

IMPLEMENT_DYNAMIC(CRiskModelBase, CExObject)

namespace {

// A function-local static: the risk scoring module installs its source during static
// initialisation, possibly before this file's globals would be constructed.
CurrentRiskModelSource &Source()
{
    static CurrentRiskModelSource source;
    return source;
}

} // namespace

std::unique_ptr<CRiskModelBase> CreateRiskModel()
{
    const CRuntimeClass *runtimeClass = CRuntimeClass::FromName("CRiskModel");
    if (!runtimeClass || !runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CRiskModelBase)))
        return nullptr;
    std::unique_ptr<CObject> object = runtimeClass->CreateObject();
    return std::unique_ptr<CRiskModelBase>(static_cast<CRiskModelBase *>(object.release()));
}

CRiskModelBase *GetCurrentRiskModel()
{
    const CurrentRiskModelSource &source = Source();
    return source ? source() : nullptr;
}

CurrentRiskModelSource InstallCurrentRiskModelSource(CurrentRiskModelSource source)
{
    CurrentRiskModelSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}
