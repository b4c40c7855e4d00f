#pragma once

// The built-in safety risk scoring systems of the control-system assessment methods, as the
// control-system records need them: loaded when an analysis that uses a method is read. The risk
// scoring systems module installs the real provider. Until then the stand-in reports every system as
// missing (load error 1), which is what a program without its CSA library would report.
class ISafetyRiskModels
{
public:
    virtual ~ISafetyRiskModels() = default;

    // Loads the built-in system of a method type (0-7) on first use; with allowBuiltInCopy the
    // program's own copy stands in for a missing or invalid file. Returns the load error: 0 loaded,
    // 1 missing or invalid, 2 stored with a newer schema.
    virtual int LoadBuiltInSafetyRiskModel(int methodType, bool allowBuiltInCopy) = 0;
};

ISafetyRiskModels &GetSafetyRiskModels();

// Installs provider (not owned; nullptr restores the stand-in) and returns the one it replaces.
ISafetyRiskModels *InstallSafetyRiskModels(ISafetyRiskModels *provider);
