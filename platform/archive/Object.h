#pragma once

#include <QtGlobal>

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
    // A copy is another object: it has not been written anywhere yet.
    CObject(const CObject &) { }
    CObject &operator=(const CObject &) { return *this; }

private:
    friend class CArchive;

    // Where a storing archive wrote this object: the number of that store (no other store gets it)
    // and the object's index in its stream. A second reference to the object then finds its index
    // here, without a table that a store of a million objects would miss in the cache at every look-up.
    mutable quint64 m_storeSerial = 0;
    mutable quint32 m_storeIndex = 0;
};
