#pragma once

#include <QString>

// One mail: recipient, subject and plain-text body. The relay form's "html" field always
// carries the text "null": the account mails are plain text.
struct SendrixMessage {
    QString mailto;
    QString subject;
    QString body;
};
