/*
 * Defines the logging category that the line matching writes its warnings to.
 */
#include "compare/Logging.h"

Q_LOGGING_CATEGORY(lcCompare, "quill.compare")
