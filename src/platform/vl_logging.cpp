#include "platform/vl_logging.h"

Q_LOGGING_CATEGORY(lcStartup, "velmora.startup")
Q_LOGGING_CATEGORY(lcGraphql, "velmora.graphql")
Q_LOGGING_CATEGORY(lcBoxes, "velmora.boxes")
Q_LOGGING_CATEGORY(lcAuth, "velmora.auth")
Q_LOGGING_CATEGORY(lcStorage, "velmora.storage")
Q_LOGGING_CATEGORY(lcMail, "velmora.mail")
Q_LOGGING_CATEGORY(lcUpdate, "velmora.update")
Q_LOGGING_CATEGORY(lcDocuments, "velmora.documents")
Q_LOGGING_CATEGORY(lcUi, "velmora.ui")
Q_LOGGING_CATEGORY(lcTasks, "velmora.tasks")
