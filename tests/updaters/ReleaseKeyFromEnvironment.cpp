#include "update/PackageSignature.h"

#include <QByteArray>

// The programs the tests start check packages against the key the test signs with, which it hands
// them in the environment.
const char *ReleasePublicKeyText()
{
    static const QByteArray key = qgetenv("QUILL_TEST_PUBLIC_KEY");
    return key.constData();
}
