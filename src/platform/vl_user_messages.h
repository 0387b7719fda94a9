#pragma once

#include "language/vl_translator.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// What code below the screens (controllers, repositories, services) may ask of the person at the
// screen. The shell registers the one implementation in VLRegistry; code below the screens never
// includes a widget. Titles, messages and button texts are translation keys; the implementation
// translates them (with `params`). Stored data (names, e-mails) goes in through `params` only.
class VLUserMessages {
public:
    virtual ~VLUserMessages() = default;

    // The one-button message dialog; started, nobody waits for it.
    virtual void showMessage(const QString &titleKey, const QString &messageKey,
                             const VLTranslationParams &params = {}) = 0;
    // The same, completing when it is closed.
    virtual QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params = {}) = 0;
    // The confirmation dialog: true for the confirm button, false for the cancel button, none when
    // it is closed with its close button.
    virtual QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString messageKey, VLTranslationParams params,
                                                     QString confirmKey, QString cancelKey) = 0;
    // The system's one "not allowed" message; started, nobody waits for it.
    virtual void showNotPermission() = 0;

    // The registered implementation; when the shell registered none (a test of a lower layer),
    // one that logs each message and answers every confirmation with "closed".
    static VLUserMessages &current();
};
