#pragma once

#include <QString>

#include "platform/word/WordAutomation.h"

// No word processor: nothing connects, so every call on a document fails. The automation of a machine
// without LibreOffice, and the double of tests that need such a machine whatever this one has.
class CUnavailableWordAutomation final : public IWordAutomation
{
public:
    bool Connect(QString *error) override { return Fail(error); }
    bool IsConnected() override { return false; }
    void Release() override { }
    void Quit() override { }
    bool NewFromForm(const QString &, QString *error) override { return Fail(error); }
    bool SaveActiveAs(const QString &, QString *error) override { return Fail(error); }
    bool OpenFile(const QString &, QString *error) override { return Fail(error); }
    bool SelectPrinter(const QString &, QString *error) override { return Fail(error); }
    bool Print(int, QString *error) override { return Fail(error); }
    bool PrintToFile(const QString &, QString *error) override { return Fail(error); }
    bool CloseActive(QString *error) override { return Fail(error); }
    bool ShowForEditing(QString *error) override { return Fail(error); }

private:
    // No text of our own: the callers' messages say that the word processor is not available.
    static bool Fail(QString *error)
    {
        if (error)
            error->clear();
        return false;
    }
};
