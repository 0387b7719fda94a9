#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class VLEditableFieldWidget;
class VLHeaderOptions;
class VLRecordLoadView;
class VLUserModel;
class VLUsersController;

// The employee profile (route "/employees_management/profile", parameter "user_uuid"): read-only.
// The header (the name as stored, back arrow, pencil and trash), the avatar (a tap opens the
// picture), the name, the display number and the details: on desktop name, gender, e-mail,
// birthday, role and last change; on phones and tablets name, gender, e-mail, the company part's
// branch, department, designation and joining date, and the last sign-in. The pencil opens the
// edit hub (edit permission); the trash closes the page and deletes the user through the users
// controller (delete permission and confirmation there). The user is loaded once and then follows
// the saves of its edits as stored; the desktop role fills in when the roles load later.
class VLEmployeeProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLEmployeeProfileScreen(QWidget *parent = nullptr);
    ~VLEmployeeProfileScreen() override;

    VLRecordLoadView *loadView() const { return m_load; }
    VLHeaderOptions *header() const { return m_header; }
    // The detail rows in screen order.
    QList<VLEditableFieldWidget *> rows() const { return m_rows; }

private:
    QCoro::Task<> load(QString uuid);
    void showUser();
    void followStored();
    void fillRows();
    void remove();

    QPointer<VLUsersController> m_users;
    VLRecordLoadView *m_load;
    std::unique_ptr<VLUserModel> m_user;
    VLHeaderOptions *m_header = nullptr;
    QList<VLEditableFieldWidget *> m_rows;
};
