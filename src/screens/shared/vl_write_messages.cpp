#include "screens/shared/vl_write_messages.h"

#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "screens/shared/vl_form_opener.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QList>
#include <QTimer>

#include <exception>
#include <functional>

namespace {

bool toldOf(VLWriteOutcome outcome)
{
    return vlFailed(outcome) || outcome == VLWriteOutcome::Unknown;
}

// The session a write began in, noted before its first wait (it has only just been started).
class Session {
public:
    Session()
        : m_auth(VLRegistry::instance().tryFind<VLAuthController>())
        , m_signedIn(!m_auth.isNull())
        , m_session(m_auth ? m_auth->session() : 0)
    {
    }
    // Signed out since, or the sign-in state is gone with its window: what the write ended with is
    // that session's, not for whoever uses the window next (the login page first).
    bool over() const { return m_signedIn && (!m_auth || m_auth->session() != m_session); }

private:
    QPointer<VLAuthController> m_auth;
    bool m_signedIn;
    quint64 m_session;
};

// How `write` ended; one that throws (a local store that cannot be written) ends as Failed. `what`
// names the write in the log.
QCoro::Task<VLWriteOutcome> ended(const char *what, QCoro::Task<VLWriteOutcome> write)
{
    try {
        co_return co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << what << "failed:" << e.what();
    }
    co_return VLWriteOutcome::Failed;
}

// Awaits `write` and has `tell` say how it ended, unless a sign-out came between its start and
// its end.
QCoro::Task<VLWriteOutcome> told(const char *what, QCoro::Task<VLWriteOutcome> write,
                                 std::function<void(VLWriteOutcome)> tell)
{
    const Session session;
    const VLWriteOutcome outcome = co_await ended(what, std::move(write));
    if (session.over()) {
        qCInfo(lcUi).noquote() << "a" << what << "of a session signed out since ended:" << int(outcome);
        co_return outcome;
    }
    if (toldOf(outcome))
        tell(outcome);
    co_return outcome;
}

void showOops(const QString &message)
{
    VLUserMessages::current().showMessage(VLSharedTexts::oops(), message);
}

// The notices of saves whose forms are gone: each is shown for its time, one after the other, so a
// notice never takes the place of another before it could be read.
class Notices {
public:
    static Notices &instance()
    {
        static Notices notices;
        return notices;
    }

    void show(const QString &title, const QString &message)
    {
        m_waiting.append({title, message, Session()});
        if (!m_showing)
            showNext();
    }

private:
    // Long enough to be read: the person may be busy with another form.
    static constexpr int kShownMs = 4000;

    void showNext()
    {
        while (!m_waiting.isEmpty() && !m_showing) {
            const Notice next = m_waiting.takeFirst();
            // One that waited past a sign-out is that session's.
            if (next.session.over())
                continue;
            m_showing = VLSnackBar::show(next.title, next.message, kShownMs);
            // Closed after its time, or by the person (back closes it first): the next one follows.
            if (m_showing)
                QObject::connect(m_showing, &QObject::destroyed, m_showing, [this] { showNextLater(); });
        }
    }
    void showNextLater()
    {
        QTimer::singleShot(0, [this] { showNext(); });
    }

    struct Notice {
        QString title;
        QString message;
        Session session;
    };

    QPointer<VLSnackBar> m_showing;
    QList<Notice> m_waiting;
};

} // namespace

QCoro::Task<VLWriteOutcome> VLWriteMessages::deleted(QCoro::Task<VLWriteOutcome> write)
{
    return told("delete", std::move(write), [](VLWriteOutcome outcome) { showOops(deleteText(outcome)); });
}

QCoro::Task<VLWriteOutcome> VLWriteMessages::saved(QCoro::Task<VLWriteOutcome> write)
{
    return told("save", std::move(write), [](VLWriteOutcome outcome) { showOops(saveText(outcome)); });
}

QCoro::Task<VLWriteOutcome> VLWriteMessages::savedFrom(QPointer<QWidget> form, Saved record,
                                                       QCoro::Task<VLWriteOutcome> write)
{
    return told("save", std::move(write), [form, record](VLWriteOutcome outcome) {
        const QString text = saveText(outcome, record.ownProfile);
        if (VLFormOpener::isTopmost(form)) {
            showOops(text);
            return;
        }
        const QString title = record.name.isEmpty() ? VLKitTheme::text(VLSharedTexts::oops()) : record.name;
        Notices::instance().show(title, VLKitTheme::text(text));
    });
}

QCoro::Task<> VLWriteMessages::allSaved(std::vector<QCoro::Task<VLWriteOutcome>> writes,
                                        std::function<QString(const std::vector<VLWriteOutcome> &)> message)
{
    const Session session;
    std::vector<VLWriteOutcome> outcomes;
    outcomes.reserve(writes.size());
    for (QCoro::Task<VLWriteOutcome> &write : writes)
        outcomes.push_back(co_await ended("save", std::move(write)));
    if (session.over()) {
        qCInfo(lcUi).noquote() << outcomes.size() << "saves of a session signed out since ended";
        co_return;
    }
    const QString text = message(outcomes);
    if (!text.isEmpty())
        showOops(text);
}

QString VLWriteMessages::saveText(VLWriteOutcome outcome, bool ownProfile)
{
    if (outcome == VLWriteOutcome::Unknown)
        return ownProfile ? VLSharedTexts::ownProfileSaveUnknown() : VLSharedTexts::saveUnknown();
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::saveServerError() : VLSharedTexts::saveFailed();
}

QString VLWriteMessages::deleteText(VLWriteOutcome outcome)
{
    if (outcome == VLWriteOutcome::Unknown)
        return VLSharedTexts::deleteUnknown();
    return outcome == VLWriteOutcome::ServerError ? VLSharedTexts::deleteServerError() : VLSharedTexts::deleteFailed();
}

QString VLWriteMessages::recordLoadFailed(VLLoadFailure why)
{
    switch (why) {
    case VLLoadFailure::None:
        break;
    case VLLoadFailure::NoAnswer:
        return VLSharedTexts::recordUnreachable();
    case VLLoadFailure::ErrorAnswer:
        return VLSharedTexts::recordServerError();
    }
    return VLSharedTexts::loadFailed();
}

QString VLWriteMessages::listLoadFailed(VLLoadFailure why)
{
    return why == VLLoadFailure::ErrorAnswer ? VLSharedTexts::listServerError() : VLSharedTexts::listLoadFailed();
}
