#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "core/records/ExObject.h"

// A risk scoring system as the records of an analysis see it. The system itself (CRiskModel) belongs
// to the risk scoring module, which links core; core reaches it only through this base: the queries
// and the calculation the records' texts and conversions use, and creation by class name. The
// parameters and results are those of CRiskModel (see riskscoring/RiskModel.h): level indexes are
// 0-based in stored order with -1 for "not given", phase 1 is the risk before reduction and phase 2
// the risk after, and factor 0 stands for the risk levels themselves.
class CRiskModelBase : public CExObject
{
    DECLARE_DYNAMIC(CRiskModelBase)

public:
    ~CRiskModelBase() override = default;

    virtual void Clear() = 0;
    // Takes every field of other but the load state; a system of another class clears this one.
    virtual void Copy(const CRiskModelBase &other) = 0;
    virtual bool IsLoaded() const = 0;
    virtual const QString &GetName() const = 0;
    virtual const QString &GetId() const = 0;

    // The query codes 0-24; text is an output (input for code 23), value receives colours (code 14).
    virtual int GetInfo(int code, int phase, int factor, int index, QString *text, quint32 *value = nullptr) const = 0;
    // The stored level index of a display position; -1 when there is none.
    virtual int GetLevelIndex(int phase, int factor, int position) const = 0;
    // Forward (risk < 0): the risk level of the factor levels; reverse: factor levels giving risk.
    // 1 when a result was produced, 0 (outputs unchanged) when not.
    virtual int CalcRiskLevel(int phase, int &f1, int &f2, int &f3, int &risk, int *value = nullptr) const = 0;
    virtual double CalcRiskValue(int i1, int i2, int i3) const = 0;
    virtual int RiskLevelFromValue(double v) const = 0;

protected:
    CRiskModelBase() = default;
};

// A new, empty system of the registered class "CRiskModel"; null when the risk scoring module is not
// part of the program, so callers can tell that no system can be made.
std::unique_ptr<CRiskModelBase> CreateRiskModel();

// The system of the open analysis (the risk scoring module's current system); null when there is
// none, and always null in a program without the risk scoring module.
CRiskModelBase *GetCurrentRiskModel();

// How the current system is found. The risk scoring module installs its own at start-up; tests
// install a system of theirs. An empty function means "no system". Returns the source it replaces.
using CurrentRiskModelSource = std::function<CRiskModelBase *()>;
CurrentRiskModelSource InstallCurrentRiskModelSource(CurrentRiskModelSource source);
