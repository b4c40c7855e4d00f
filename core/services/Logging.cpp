/*
 * Defines the core log categories under dotted names that filter rules match.
 */
#include "core/services/Logging.h"

Q_LOGGING_CATEGORY(lcCore, "quill.core")
Q_LOGGING_CATEGORY(lcSettings, "quill.core.settings")
Q_LOGGING_CATEGORY(lcFiles, "quill.core.files")
