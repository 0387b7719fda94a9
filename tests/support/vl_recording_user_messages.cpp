/*
 * Keeps one list of entries in the order of the calls and a separate queue of scripted answers.
 * The overrides append to the list, and confirm also takes the front of the queue. Entries hold
 * keys and parameters, so the text is made only when a test reads it. install puts the recorder
 * into the registry once; later calls hand back the same object, emptied.
 */
#include "support/vl_recording_user_messages.h"

#include "platform/vl_registry.h"

#include <memory>
#include <stdexcept>

QString VLRecordingUserMessages::Entry::text() const
{
    return VLTranslator::get(messageKey, params);
}

VLRecordingUserMessages &VLRecordingUserMessages::install()
{
    VLRegistry &registry = VLRegistry::instance();
    if (VLUserMessages *registered = registry.tryFind<VLUserMessages>()) {
        // The registry gives back the interface, so the dynamic type has to tell a recorder from
        // another implementation.
        auto *recorder = dynamic_cast<VLRecordingUserMessages *>(registered);
        if (!recorder)
            throw std::logic_error("another VLUserMessages is registered; reset the registry first");
        recorder->clear();
        return *recorder;
    }
    // Registered under the interface type, so the tryFind above meets it on the next call.
    return *static_cast<VLRecordingUserMessages *>(
        registry.put<VLUserMessages>(std::make_unique<VLRecordingUserMessages>()));
}

QList<std::pair<QString, QString>> VLRecordingUserMessages::messages() const
{
    QList<std::pair<QString, QString>> said;
    for (const Entry &entry : m_entries) {
        if (entry.kind == Kind::Message)
            said.append({entry.titleKey, entry.text()});
    }
    return said;
}

QStringList VLRecordingUserMessages::titleKeys() const
{
    QStringList titles;
    for (const Entry &entry : m_entries)
        titles << entry.titleKey;
    return titles;
}

int VLRecordingUserMessages::count(Kind kind) const
{
    int n = 0;
    for (const Entry &entry : m_entries)
        n += entry.kind == kind ? 1 : 0;
    return n;
}

void VLRecordingUserMessages::clear()
{
    m_entries.clear();
    // An answer left over from one test would otherwise decide the first confirmation of the next.
    m_answers.clear();
}

void VLRecordingUserMessages::answerNext(std::optional<bool> answer)
{
    m_answers.append(answer);
}

void VLRecordingUserMessages::showMessage(const QString &titleKey, const QString &messageKey,
                                          const VLTranslationParams &params)
{
    m_entries.append(Entry{Kind::Message, titleKey, messageKey, params, {}, {}});
}

QCoro::Task<> VLRecordingUserMessages::message(QString titleKey, QString messageKey, VLTranslationParams params)
{
    showMessage(titleKey, messageKey, params);
    co_return;
}

QCoro::Task<std::optional<bool>> VLRecordingUserMessages::confirm(QString titleKey, QString messageKey,
                                                                  VLTranslationParams params, QString confirmKey,
                                                                  QString cancelKey)
{
    // Recorded before an answer is looked for, so a confirmation nobody scripted still counts.
    m_entries.append(Entry{Kind::Confirmation, titleKey, messageKey, params, confirmKey, cancelKey});
    std::optional<bool> answer;
    if (!m_answers.isEmpty())
        answer = m_answers.takeFirst();
    co_return answer;
}

void VLRecordingUserMessages::showNotPermission()
{
    m_entries.append(Entry{Kind::NotPermission, {}, {}, {}, {}, {}});
}
