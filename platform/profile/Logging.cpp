/*
 * Defines the log category under which profile reads report failed loads.
 */
#include "platform/profile/Logging.h"

Q_LOGGING_CATEGORY(lcProfile, "quill.platform.profile")
