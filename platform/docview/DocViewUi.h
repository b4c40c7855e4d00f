#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the document framework asks of the user. The framework lies below core and cannot reach the
// string table or the prompt service, so it asks through this interface by string id; the program
// installs an implementation at start-up (core's CDocumentPrompts, extended by the GUI with its file
// dialogs). Until one is installed, nothing is shown and every question answers "not available":
// file dialogs are cancelled and a save-changes question answers Cancel.

struct SFileFilter
{
    QString name; // "Safety Analyses (*.qlx)"
    QString pattern; // "*.qlx"
};

struct SFileDialogRequest
{
    bool open = true;
    unsigned titleId = 0; // string id of the dialog's title
    QString fileName; // proposed name in; chosen path out
    std::vector<SFileFilter> filters;
    int selectedFilter = 0;
    QString defaultSuffix; // without the dot
};

class IDocViewUi
{
public:
    enum class SaveChoice
    {
        Save,
        Discard,
        Cancel
    };

    virtual ~IDocViewUi() = default;

    virtual QString LoadText(unsigned id) = 0;
    // Asks whether to save the changes of the document called name.
    virtual SaveChoice AskToSave(const QString &name) = 0;
    // Shows a file dialog; true with request.fileName set when the user chose a file.
    virtual bool PromptFileName(SFileDialogRequest &request) = 0;
    // Tells the user that opening or saving path failed, with the reason when there is one.
    virtual void ReportOpenFailed(const QString &path, const QString &reason) = 0;
    virtual void ReportSaveFailed(const QString &path, const QString &reason) = 0;
};

// The interface in place: the installed one, else the one that asks nobody.
IDocViewUi &GetDocViewUi();

// Installs ui (not owned; nullptr restores the default) and returns the one it replaces.
IDocViewUi *InstallDocViewUi(IDocViewUi *ui);
