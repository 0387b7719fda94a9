#pragma once

#include "models/vl_user_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class VLEditableFieldWidget;
class VLHeaderOptions;
class VLRecordLoadView;
class VLUsersController;

// One user, read only (route "/users_management/profile", parameter "user_uuid"), a page on
// every platform: the name as the header with edit and delete, the picture (which opens the
// viewer), the name, and the lines "Name", "E-Mail", "Birthday", "Role" and "Last Login" (the time
// of the record's last change). While the user loads a progress ring shows; a user that cannot be
// loaded (no such user, no connection, no "user_uuid") shows the shared "could not be loaded"
// message with the way back. A save in the editor comes back as the shown user. Names, e-mails
// and role names are shown as stored; a renamed role shows its new name at once.
class VLUserProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLUserProfileScreen(QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }
    const std::optional<VLUserModel> &user() const { return m_user; }
    VLHeaderOptions *header() const { return m_header; }
    // The value of a details line by its label key ("Role", ...), as shown.
    QString lineValue(const QString &labelKey) const;

private:
    QCoro::Task<> load(QString uuid);
    QCoro::Task<> edit();
    void remove();
    void showUser();
    void restyleLines();

    QPointer<VLUsersController> m_users;
    std::optional<VLUserModel> m_user;
    VLRecordLoadView *m_load;
    VLHeaderOptions *m_header = nullptr;
    QLabel *m_name = nullptr;
    QList<VLEditableFieldWidget *> m_lines;
};
