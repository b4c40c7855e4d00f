/*
 * Defines the logging category lcUpdate, which logging rules address as quill.update.
 */
#include "update/Logging.h"

Q_LOGGING_CATEGORY(lcUpdate, "quill.update")
