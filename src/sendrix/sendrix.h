#pragma once

#include "sendrix/sendrix_message.h"
#include "sendrix/sendrix_settings.h"

#include <QByteArray>
#include <QCoroTask>

// Hands a mail to the mail-relay web service as one HTML-form POST. The relay delivers it
// through the outgoing mail server named in the form.
class Sendrix {
public:
    // Settings of the running build.
    Sendrix();
    explicit Sendrix(SendrixSettings settings);

    const SendrixSettings &settings() const { return m_settings; }

    // True when the relay answers 200, false for any other status and for a recipient that is
    // no valid address or carries a line break. Throws SendrixError when the relay cannot be
    // reached.
    QCoro::Task<bool> send(SendrixMessage message) const;

    // The form exactly as posted: fields in the relay's order, each value percent-encoded
    // (UTF-8), so "+", "&" and "=" in a value arrive unchanged.
    static QByteArray formBody(const SendrixSettings &settings, const SendrixMessage &message);

    // The recipient must pass the e-mail check and hold no CR or LF (no header injection).
    static bool isAcceptableRecipient(const QString &mailto);

private:
    SendrixSettings m_settings;
};
