/*
 * Defines the logging category under which the library code reports its warnings.
 */
#include "library/Logging.h"

Q_LOGGING_CATEGORY(lcLibrary, "quill.library")
