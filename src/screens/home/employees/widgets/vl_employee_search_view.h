#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class VLCardClipboardWidget;
class VLDropDownWidget;
class VLHeaderOptions;
class VLUserModel;
class VLUsersController;

// The employee search, the same view in the desktop dialog and on the phone/tablet page: the
// header "Search Employee", a drop-down of every shown user by name (names as stored, in list
// order, following the shown list as it changes; only the names in sight of the open list are
// read), and seven value boxes of the chosen employee
// that copy their value on a tap: e-mail, number, branch, department, designation, joining date
// and last sign-in. Nothing is chosen at first; nothing is saved.
class VLEmployeeSearchView : public QWidget {
    Q_OBJECT
public:
    explicit VLEmployeeSearchView(bool showBack, QWidget *parent = nullptr);
    ~VLEmployeeSearchView() override;

    VLHeaderOptions *header() const { return m_header; }
    VLDropDownWidget *dropDown() const { return m_dropDown; }
    // The boxes in screen order.
    QList<VLCardClipboardWidget *> boxes() const { return m_boxes; }
    // The uuid of the chosen employee, or none.
    std::optional<QString> selected() const { return m_selected; }

    // Makes the user with this uuid the chosen one (as the drop-down does).
    void choose(const QString &uuid);

private:
    void showValues();

    QPointer<VLUsersController> m_users;
    std::optional<QString> m_selected;
    std::unique_ptr<VLUserModel> m_user;
    VLHeaderOptions *m_header;
    VLDropDownWidget *m_dropDown;
    QList<VLCardClipboardWidget *> m_boxes;
};
