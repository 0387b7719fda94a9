/*
 * Defines the logging categories. Each starts at QtInfoMsg, so its debug messages stay off until a
 * Qt filter rule such as velmora.boxes.debug=true switches them on.
 */
#include "platform/vl_logging.h"

Q_LOGGING_CATEGORY(lcStartup, "velmora.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGraphql, "velmora.graphql", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBoxes, "velmora.boxes", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAuth, "velmora.auth", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "velmora.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMail, "velmora.mail", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "velmora.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDocuments, "velmora.documents", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "velmora.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTasks, "velmora.tasks", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSync, "velmora.sync", QtInfoMsg)
