#include "app/Logging.h"

// Tracing of start-up stays quiet unless asked for (QT_LOGGING_RULES="quill.app.debug=true"): the text
// rendering's standard error is read by the program that started it.
Q_LOGGING_CATEGORY(lcApp, "quill.app", QtInfoMsg)
