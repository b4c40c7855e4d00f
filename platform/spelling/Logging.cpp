/*
 * Defines the logging category for the spelling code's debug messages.
 */
#include "platform/spelling/Logging.h"

Q_LOGGING_CATEGORY(lcSpelling, "quill.platform.spelling")
