#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The pictures this process wrote to the storage. A record's picture keeps its web address when
// it is replaced, so whatever keeps pictures by their address asks here which writing of the file
// it holds, and hears when there is a newer one. Only the window's thread comes here.
class VLPictureRevisions : public QObject {
    Q_OBJECT
public:
    static VLPictureRevisions &instance();

    // How many times this process wrote the file at `address`; 0 for one it never wrote.
    quint64 revision(const QString &address) const;
    // The file at `address` has just been written anew.
    void replaced(const QString &address);
    // Forgets every writing counted, with the pictures kept by address (at a sign-out).
    void clear();

signals:
    void pictureReplaced(const QString &address);

private:
    VLPictureRevisions() = default;

    QHash<QString, quint64> m_revisions;
};
