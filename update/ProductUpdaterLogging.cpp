#include "update/ProductUpdaterLogging.h"

Q_LOGGING_CATEGORY(lcProductUpdater, "quill.update.client")
