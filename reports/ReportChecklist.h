#pragma once

#include <memory>

class IDynamicChecklist;

// Makes the dynamic checklist ready for the list reports, which read every list of it. The library
// module installs the real loader; the stand-in loads nothing, so the reports read the checklist in
// place as it is.
class IReportChecklistLoader
{
public:
    virtual ~IReportChecklistLoader() = default;
    // Reloads the active checklist with all its lists when it has not been loaded, or when no analysis
    // is open (the lists may then hold another analysis's temporary entries).
    virtual void ReloadActive(bool analysisOpen) = 0;
    // A checklist of its own loaded with all lists, for a report that must not change the active one;
    // none when the active checklist is already loaded with all lists (it then serves as it is).
    virtual std::unique_ptr<IDynamicChecklist> LoadFullCopy() = 0;
};

IReportChecklistLoader &GetReportChecklistLoader();
// Installs loader (not owned; nullptr restores the stand-in) and returns the one it replaces.
IReportChecklistLoader *InstallReportChecklistLoader(IReportChecklistLoader *loader);
