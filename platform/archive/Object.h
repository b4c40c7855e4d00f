#pragma once

#include "platform/archive/RuntimeClass.h"

class CArchive;

// The root of every class that is written to archives or tested for its kind at run time.
class CObject
{
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass *GetRuntimeClass() const;
    // Writes or reads the object's own data; the archive has already handled its class record.
    virtual void Serialize(CArchive &ar);

    bool IsKindOf(const CRuntimeClass *runtimeClass) const;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass *GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject &) = default;
    CObject &operator=(const CObject &) = default;
};
