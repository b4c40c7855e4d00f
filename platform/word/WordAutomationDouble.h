#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/word/UnavailableWordAutomation.h"
#include "platform/word/WordAutomation.h"

// A word processor that records every call ("Connect", "NewFromForm <path>", "SaveActiveAs <path>",
// ...) and does what it is told to: Connect succeeds unless refused, SaveActiveAs writes the form's
// bytes (or a marker) to the path, and one named call can be made to fail with a text. Installed for
// the lifetime of the object, then the previous automation is back.
class CWordAutomationDouble final : public IWordAutomation
{
public:
    CWordAutomationDouble()
        : m_previous(InstallWordAutomation(this))
    {
    }
    ~CWordAutomationDouble() override { InstallWordAutomation(m_previous); }
    CWordAutomationDouble(const CWordAutomationDouble &) = delete;
    CWordAutomationDouble &operator=(const CWordAutomationDouble &) = delete;

    void RefuseConnect() { m_refuseConnect = true; }
    // As if the user had started the word processor and left it open.
    void SetConnected(bool connected) { m_connected = connected; }
    // The next call named call fails with error.
    void FailCall(const QString &call, const QString &error)
    {
        m_failingCall = call;
        m_failure = error;
    }
    const QStringList &GetCalls() const { return m_calls; }

    bool Connect(QString *error) override
    {
        m_calls.append(QStringLiteral("Connect"));
        if (m_refuseConnect)
            return Fail(error, QString());
        m_connected = true;
        return true;
    }
    bool IsConnected() override
    {
        m_calls.append(QStringLiteral("IsConnected"));
        return m_connected;
    }
    void Release() override
    {
        m_calls.append(QStringLiteral("Release"));
        m_connected = false;
    }
    void Quit() override
    {
        m_calls.append(QStringLiteral("Quit"));
        m_connected = false;
    }
    bool NewFromForm(const QString &formPath, QString *error) override
    {
        m_activeSource = formPath;
        return Record(QStringLiteral("NewFromForm ") + formPath, error);
    }
    bool SaveActiveAs(const QString &path, QString *error) override
    {
        if (!Record(QStringLiteral("SaveActiveAs ") + path, error))
            return false;
        QFile::remove(path);
        if (QFile::copy(m_activeSource, path))
            return true;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("document") > 0;
    }
    bool OpenFile(const QString &path, QString *error) override
    {
        m_activeSource = path;
        return Record(QStringLiteral("OpenFile ") + path, error);
    }
    bool SelectPrinter(const QString &printerName, QString *error) override
    {
        return Record(QStringLiteral("SelectPrinter ") + printerName, error);
    }
    bool Print(int copies, QString *error) override
    {
        for (int copy = 0; copy < copies; ++copy) {
            if (!Record(QStringLiteral("Print"), error))
                return false;
        }
        return true;
    }
    // Writes the document's own bytes, as a PDF of it would hold them.
    bool PrintToFile(const QString &path, QString *error) override
    {
        if (!Record(QStringLiteral("PrintToFile ") + path, error))
            return false;
        QFile::remove(path);
        return QFile::copy(m_activeSource, path) || Fail(error, QStringLiteral("cannot write ") + path);
    }
    bool CloseActive(QString *error) override { return Record(QStringLiteral("CloseActive"), error); }
    bool ShowForEditing(QString *error) override { return Record(QStringLiteral("ShowForEditing"), error); }

private:
    bool Record(const QString &call, QString *error)
    {
        m_calls.append(call);
        if (!m_connected)
            return Fail(error, QString());
        if (!m_failingCall.isEmpty() && call.startsWith(m_failingCall)) {
            m_failingCall.clear();
            return Fail(error, m_failure);
        }
        return true;
    }
    static bool Fail(QString *error, const QString &text)
    {
        if (error)
            *error = text;
        return false;
    }

    QStringList m_calls;
    QString m_activeSource;
    QString m_failingCall;
    QString m_failure;
    bool m_refuseConnect = false;
    bool m_connected = false;
    IWordAutomation *m_previous;
};

// A machine without a word processor, whatever this one has installed: the program's own stand-in is
// in place for the lifetime of the object, then the previous automation is back.
class CNoWordProcessor final
{
public:
    CNoWordProcessor()
        : m_previous(InstallWordAutomation(&m_unavailable))
    {
    }
    ~CNoWordProcessor() { InstallWordAutomation(m_previous); }
    CNoWordProcessor(const CNoWordProcessor &) = delete;
    CNoWordProcessor &operator=(const CNoWordProcessor &) = delete;

private:
    CUnavailableWordAutomation m_unavailable;
    IWordAutomation *m_previous;
};
