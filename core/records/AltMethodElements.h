#pragma once

#include <QString>

#include "core/records/ExObject.h"

class CArchive;

// The list entries of an alternative method. Each travels in an object array of the record, behind
// its class record: the bag, then its texts in member order.

// A fault considered for the devices of the control system.
class CAMFaultInfo : public CExObject
{
    DECLARE_SERIAL(CAMFaultInfo)

public:
    CAMFaultInfo() = default;
    CAMFaultInfo(const QString &discipline, const QString &category, const QString &fault, const QString &method);
    void Serialize(CArchive &ar) override;

    QString Discipline; // "Mechanical", "Pneumatic" or "Electrical"
    QString Category;
    QString Fault;
    QString MethodOfAddress;
};

// A basic or well-tried safety principle applied.
class CAMSafetyInfo : public CExObject
{
    DECLARE_SERIAL(CAMSafetyInfo)

public:
    CAMSafetyInfo() = default;
    CAMSafetyInfo(const QString &group, const QString &discipline, const QString &principle);
    void Serialize(CArchive &ar) override;

    QString Group; // "BasicSafety" or "WelltriedSafety"
    QString Discipline;
    QString Principle;
};

// A task entered by hand for the method.
class CAMTaskInfo : public CExObject
{
    DECLARE_SERIAL(CAMTaskInfo)

public:
    CAMTaskInfo() = default;
    CAMTaskInfo(const QString &task, const QString &user, const QString &subProcess);
    void Serialize(CArchive &ar) override;

    QString Task;
    QString User; // may be empty
    QString SubProcess; // may be empty
};
