#pragma once

#include "platform/vl_user_messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The messages of the layers below the screens, recorded instead of shown: tests of controllers,
// repositories and services read what was said and script the answers to confirmations.
//
//   VLRecordingUserMessages &messages = VLRecordingUserMessages::install(); // in init()
//   messages.answerNext(true);                                            // the next confirm
//   ... QCOMPARE(messages.messages(), (QList<std::pair<QString, QString>>{{"Oops", "..."}}));
class VLRecordingUserMessages final : public VLUserMessages {
public:
    enum class Kind { Message, Confirmation, NotPermission };
    struct Entry {
        Kind kind = Kind::Message;
        QString titleKey;
        QString messageKey;
        VLTranslationParams params;
        QString confirmKey;
        QString cancelKey;
        // The message as it would read on the screen now.
        QString text() const;
    };

    // The recorder registered as the registry's VLUserMessages, emptied; registers a new one when
    // none is. Fails (throws) when the registry holds another implementation: reset it first.
    static VLRecordingUserMessages &install();

    // Everything said, in order.
    const QList<Entry> &entries() const { return m_entries; }
    // The one-button messages as (title key, message as shown), in order.
    QList<std::pair<QString, QString>> messages() const;
    // The title keys of everything said, in order.
    QStringList titleKeys() const;
    int count(Kind kind) const;
    // Forgets what was said and the answers not used yet.
    void clear();

    // The answer of the next confirmation not yet answered: true (confirm), false (cancel) or
    // none (closed). Without a queued answer a confirmation counts as closed.
    void answerNext(std::optional<bool> answer);

    void showMessage(const QString &titleKey, const QString &messageKey, const VLTranslationParams &params) override;
    QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params) override;
    QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString messageKey, VLTranslationParams params,
                                             QString confirmKey, QString cancelKey) override;
    void showNotPermission() override;

private:
    QList<Entry> m_entries;
    QList<std::optional<bool>> m_answers;
};
