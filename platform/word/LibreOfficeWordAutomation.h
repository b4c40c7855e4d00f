#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "platform/word/WordAutomation.h"

class IOfficeProcess;

// The word processor served by LibreOffice's "soffice". Each call that needs the program runs it once,
// headless, with a private profile of the connection's own so that a LibreOffice the user has open is
// left alone: a document from a form is the form converted on save, printing prints the file one copy
// per run, and editing opens the file in LibreOffice for the user. The active document is the file
// those runs work on.
class CLibreOfficeWordAutomation final : public IWordAutomation
{
public:
    // soffice: the program's path (empty: not installed); process runs it.
    CLibreOfficeWordAutomation(QString soffice, IOfficeProcess &process);
    ~CLibreOfficeWordAutomation() override;

    bool Connect(QString *error) override;
    // While the user edits a document the connection lasts as long as that LibreOffice runs.
    bool IsConnected() override;
    void Release() override;
    void Quit() override { Release(); }

    bool NewFromForm(const QString &formPath, QString *error) override;
    bool SaveActiveAs(const QString &path, QString *error) override;
    bool OpenFile(const QString &path, QString *error) override;
    bool SelectPrinter(const QString &printerName, QString *error) override;
    bool Print(int copies, QString *error) override;
    bool PrintToFile(const QString &path, QString *error) override;
    bool CloseActive(QString *error) override;
    bool ShowForEditing(QString *error) override;

private:
    // The arguments every headless run starts with.
    QStringList HeadlessArguments() const;
    bool HasActive(QString *error) const;
    // Converts the active document into format and stores it at path; true only when the converter
    // wrote a file.
    bool ConvertActive(const QString &format, const QString &path, QString *error) const;

    QString m_soffice;
    IOfficeProcess &m_process;
    std::unique_ptr<QTemporaryDir> m_profile; // set while connected
    QString m_active;
    QString m_printer;
    qint64 m_editor = 0; // the LibreOffice the user edits in
};

// "soffice" on the search path; empty when LibreOffice is not installed.
QString FindLibreOffice();
