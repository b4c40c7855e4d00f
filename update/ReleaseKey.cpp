#include "update/PackageSignature.h"

// The public half of the release key, from the key file named at configuration time (see the
// folder's CMakeLists.txt). Its private half signs releases and is never part of the sources.
const char *ReleasePublicKeyText()
{
    return QUILL_RELEASE_PUBLIC_KEY;
}
