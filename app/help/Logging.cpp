/*
 * Defines the logging category for the help code's debug output.
 */
#include "app/help/Logging.h"

Q_LOGGING_CATEGORY(lcHelp, "quill.app.help")
