#pragma once

#include "models/vl_timestamp.h"

#include <QHash>
#include <QString>

// Offline pushes the server refused in a way that sending them again cannot change: for what they
// hold (a value the server does not take, a constraint they break), or because another account has
// their e-mail. Each is told once, by the record's name, and not sent again until the record is
// changed on the device (a new stamp); its pending mark keeps it counted as not reached meanwhile.
class VLRefusedPushes {
public:
    // The push of `uuid` stamped `stamp` was refused: true the first time, when it is to be told.
    bool refuse(const QString &uuid, const VLTimestamp &stamp)
    {
        if (refused(uuid, stamp))
            return false;
        m_refused.insert(uuid, stamp);
        return true;
    }
    // Whether the record as stamped `stamp` was refused: sent again, it would be refused again.
    bool refused(const QString &uuid, const VLTimestamp &stamp) const
    {
        const auto at = m_refused.constFind(uuid);
        return at != m_refused.cend() && *at == stamp;
    }
    // The server took a push of the uuid.
    void taken(const QString &uuid) { m_refused.remove(uuid); }

private:
    QHash<QString, VLTimestamp> m_refused;
};

// Tells that the server refused an offline push of the record `name` for what it holds: an add
// (`added`) or an edit; the device keeps it.
void vlTellPushRefused(const QString &name, bool added);
