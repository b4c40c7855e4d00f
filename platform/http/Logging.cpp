/*
 * Defines the category under which logging rules filter lcHttp messages.
 */
#include "platform/http/Logging.h"

Q_LOGGING_CATEGORY(lcHttp, "quill.platform.http")
