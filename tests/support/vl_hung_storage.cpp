/*
 * Runs a loopback TCP server that keeps each accepted socket open without answering, and swaps its
 * address into the running build settings until the object ends; a flag shared with the connection
 * handler makes failing cover both held and later sockets.
 */
#include "support/vl_hung_storage.h"

#include <QHostAddress>

VLHungStorage::VLHungStorage()
    : m_saved(VLBuildSettings::current())
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            if (m_failed)
                socket->abort();
            else
                m_held << socket;
        }
    });
    m_server.listen(QHostAddress::LocalHost);
    VLBuildSettings hung = m_saved;
    hung.storageHost = QStringLiteral("127.0.0.1");
    hung.storagePort = m_server.serverPort();
    VLBuildSettings::setCurrent(hung);
}

VLHungStorage::~VLHungStorage()
{
    // Put back first, so the saved settings are current again before aborted sockets wake the
    // waiting steps.
    VLBuildSettings::setCurrent(m_saved);
    fail();
}

int VLHungStorage::waiting() const
{
    int count = 0;
    for (const QPointer<QTcpSocket> &socket : m_held)
        count += socket && socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return count;
}

void VLHungStorage::fail()
{
    m_failed = true;
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_held)) {
        if (socket)
            socket->abort();
    }
}
