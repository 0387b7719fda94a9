#pragma once

#include <QString>

#include <optional>

// One mail: recipient, subject and plain-text body. `html` is kept for the relay's form and is
// always sent as the text "null" when absent.
struct SendrixMessage {
    QString mailto;
    QString subject;
    QString body;
    std::optional<QString> html;
};
