/*
 * Defines the Qt logging category lcMobile, named "quill.mobile" in filter rules.
 */
#include "mobile/Logging.h"

Q_LOGGING_CATEGORY(lcMobile, "quill.mobile")
