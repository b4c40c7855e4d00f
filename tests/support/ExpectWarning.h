#pragma once

#include <QString>

// Declares that the code under test logs a warning containing text on purpose; the guard fails the
// test when no such warning came. Any other quill.* warning fails the running test (see TestMain).
class CExpectWarning
{
public:
    explicit CExpectWarning(QString text);
    ~CExpectWarning();
    CExpectWarning(const CExpectWarning &) = delete;
    CExpectWarning &operator=(const CExpectWarning &) = delete;

private:
    QString m_text;
};
