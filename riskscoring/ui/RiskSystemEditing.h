#pragma once

#include <QString>

class QWidget;

// The risk scoring system editor as the systems dialog opens it on a library file: the editor itself
// unless a test installs another in its place.
class IRiskSystemEditor
{
public:
    static constexpr int RESULT_SAVED = 1311;
    static constexpr int RESULT_CLOSED = 1014;

    virtual ~IRiskSystemEditor() = default;
    // Edits the system name of folder; spelling starts the spelling check at once. Returns
    // RESULT_SAVED with savedName the name the system was saved under, else RESULT_CLOSED.
    virtual int EditLibrarySystem(
        QWidget *parent, const QString &folder, const QString &name, bool spelling, QString &savedName) = 0;
};

IRiskSystemEditor &GetRiskSystemEditor();
// Installs editor (not owned; nullptr restores the editor itself) and returns the one it replaces.
IRiskSystemEditor *InstallRiskSystemEditor(IRiskSystemEditor *editor);
