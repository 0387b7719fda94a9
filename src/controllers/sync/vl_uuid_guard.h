#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Counts a task that works on a uuid in its owner's `counts` for as long as the guard lives, so
// tasks of one uuid that overlap (two edits, two pushes) leave it counted until the last ends;
// `lastEnded` runs then. Nothing is touched once the owner is gone.
class VLUuidGuard {
public:
    VLUuidGuard(QObject *owner, QHash<QString, int> &counts, QString uuid,
                std::function<void(const QString &uuid)> lastEnded = {})
        : m_owner(owner)
        , m_counts(counts)
        , m_uuid(std::move(uuid))
        , m_lastEnded(std::move(lastEnded))
    {
        ++m_counts[m_uuid];
    }
    ~VLUuidGuard()
    {
        if (!m_owner || --m_counts[m_uuid] > 0)
            return;
        m_counts.remove(m_uuid);
        if (m_lastEnded)
            m_lastEnded(m_uuid);
    }
    VLUuidGuard(const VLUuidGuard &) = delete;
    VLUuidGuard &operator=(const VLUuidGuard &) = delete;

private:
    QPointer<QObject> m_owner;
    QHash<QString, int> &m_counts;
    QString m_uuid;
    std::function<void(const QString &uuid)> m_lastEnded;
};
