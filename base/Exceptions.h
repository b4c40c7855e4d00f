#pragma once

#include <QString>

#include <exception>

// The exception family raised at format boundaries: stored files that cannot be read or written.
// Callers catch them where a command starts and tell the user through the prompt service.

class CException : public std::exception
{
public:
    const char *what() const noexcept override { return "Quillestra exception"; }
};

class CMemoryException : public CException
{
public:
    const char *what() const noexcept override { return "out of memory"; }
};

class CResourceException : public CException
{
public:
    explicit CResourceException(QString name = {})
        : m_name(std::move(name))
    {
    }
    const QString &GetName() const { return m_name; }
    const char *what() const noexcept override { return "resource not found"; }

private:
    QString m_name;
};

class CArchiveException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(Cause cause = genericException, QString fileName = {})
        : m_cause(cause)
        , m_fileName(std::move(fileName))
    {
    }
    const char *what() const noexcept override;

    Cause m_cause;
    QString m_fileName;
};

class CFileException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(Cause cause = genericException, QString fileName = {}, QString reason = {})
        : m_cause(cause)
        , m_fileName(std::move(fileName))
        , m_reason(std::move(reason))
    {
    }
    const char *what() const noexcept override;

    Cause m_cause;
    QString m_fileName;
    QString m_reason; // the system's wording, when there is one
};

// A stored schema newer than this program knows, or a conversion the user declined.
class CObjectVersionException : public CException
{
public:
    explicit CObjectVersionException(QString className = {}, int schema = -1)
        : m_className(std::move(className))
        , m_schema(schema)
    {
    }
    const char *what() const noexcept override { return "object version not supported"; }

    QString m_className;
    int m_schema;
};

// An operation the user cancelled after being told why; nothing more is shown.
class CUserException : public CException
{
public:
    const char *what() const noexcept override { return "cancelled by the user"; }
};
