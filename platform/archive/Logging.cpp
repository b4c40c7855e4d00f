#include "platform/archive/Logging.h"

// Debug messages (such as the names of unknown classes) only when asked for: bad files are common
// input and must not flood the log.
Q_LOGGING_CATEGORY(lcArchive, "quill.platform.archive", QtInfoMsg)
