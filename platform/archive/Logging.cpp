#include "platform/archive/Logging.h"

Q_LOGGING_CATEGORY(lcArchive, "quill.platform.archive")
