#include "base/Exceptions.h"

const char *CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case none:
        return "no archive error";
    case readOnly:
        return "archive opened for reading was written";
    case endOfFile:
        return "unexpected end of archive";
    case writeOnly:
        return "archive opened for writing was read";
    case badIndex:
        return "invalid object reference in archive";
    case badClass:
        return "unexpected class in archive";
    case badSchema:
        return "unknown schema in archive";
    case genericException:
        break;
    }
    return "archive error";
}

const char *CFileException::what() const noexcept
{
    switch (m_cause) {
    case fileNotFound:
        return "file not found";
    case badPath:
        return "invalid path";
    case accessDenied:
        return "access denied";
    case sharingViolation:
    case lockViolation:
        return "file is in use";
    case diskFull:
        return "disk full";
    case endOfFile:
        return "unexpected end of file";
    default:
        break;
    }
    return "file error";
}
