#pragma once

#include <QString>

// The word processor that makes documents from forms, prints cover pages and lets the user edit a
// document attached to an analysis. One process-wide connection: Connect starts or attaches the word
// processor, Quit and Release end the connection. Every call on an open document answers whether it
// was done; a failure carries the word processor's own text in error (empty when it gave none).
//
// By default LibreOffice serves the calls where its "soffice" is installed (LibreOfficeWordAutomation.h);
// elsewhere the stand-in answers "not available" (Connect fails, IsConnected is false, every call
// fails), so callers take their "cannot start" road. Tests install a double (WordAutomationDouble.h).
class IWordAutomation
{
public:
    virtual ~IWordAutomation() = default;

    // Opens the connection when none is open; false when the word processor cannot be started.
    virtual bool Connect(QString *error) = 0;
    // Whether a connection is open; a connection whose word processor the user closed is dropped.
    virtual bool IsConnected() = 0;
    // Drops the connection without asking the word processor for anything (program exit).
    virtual void Release() = 0;
    // Ends the word processor, then drops the connection.
    virtual void Quit() = 0;

    // A new document based on the form file.
    virtual bool NewFromForm(const QString &formPath, QString *error) = 0;
    // Saves the active document under path.
    virtual bool SaveActiveAs(const QString &path, QString *error) = 0;
    virtual bool OpenFile(const QString &path, QString *error) = 0;
    virtual bool SelectPrinter(const QString &printerName, QString *error) = 0;
    // Prints the active document copies times, one copy per call.
    virtual bool Print(int copies, QString *error) = 0;
    // Writes the active document as a PDF file at path, in place of a printer that prints to a file;
    // true only when the file was written.
    virtual bool PrintToFile(const QString &path, QString *error) = 0;
    virtual bool CloseActive(QString *error) = 0;
    // Hands the word processor, with the active document, to the user.
    virtual bool ShowForEditing(QString *error) = 0;
};

// The word processor in place.
IWordAutomation &GetWordAutomation();

// Installs automation (not owned; nullptr restores the stand-in) and returns the one it replaces.
IWordAutomation *InstallWordAutomation(IWordAutomation *automation);
