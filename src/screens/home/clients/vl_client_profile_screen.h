#pragma once

#include "models/vl_client_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class VLClientsController;
class VLHeaderOptions;
class VLProfileImageWidget;
class VLRecordLoadView;

// The profile of one client (route "/clients_management/profile", parameter "client_uuid"): its
// name as the header with edit and delete, its picture, its name, the summary figures and its
// details. While the client loads a progress ring shows; a client that cannot be loaded (no such
// client, no connection, no "client_uuid") shows the shared "could not be loaded" message with
// the way back. A save in the editor comes back as the shown client. Names and e-mails are shown
// as stored, in every language.
class VLClientProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLClientProfileScreen(QWidget *parent = nullptr);

    // The client the page was opened for.
    QString clientUuid() const { return m_uuid; }
    VLRecordLoadView *loadView() const { return m_load; }
    const std::optional<VLClientModel> &client() const { return m_client; }
    VLHeaderOptions *header() const { return m_header; }
    VLProfileImageWidget *picture() const { return m_picture; }
    // The details as shown: (label as shown, value) in their order.
    QList<QPair<QString, QString>> details() const;

private:
    QCoro::Task<> load();
    QCoro::Task<> edit();
    void remove();
    void showClient();
    QList<QPair<QString, QString>> detailLines(bool desktop) const;
    QWidget *desktopDetails();
    QWidget *mobileDetails();

    QString m_uuid;
    QPointer<VLClientsController> m_clients;
    std::optional<VLClientModel> m_client;
    VLRecordLoadView *m_load;
    VLHeaderOptions *m_header = nullptr;
    VLProfileImageWidget *m_picture = nullptr;
    QWidget *m_details = nullptr;
};
