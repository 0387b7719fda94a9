#pragma once

#include <QWidget>

class VLEmployeeEditForm;

// The phone/tablet edit hub (route "/employees_management/edit", parameters "type" and
// "user_uuid"; only the user is read): the hub in the page frame. It closes without a value.
class VLEmployeeEditScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLEmployeeEditScreen(QWidget *parent = nullptr);

    VLEmployeeEditForm *form() const { return m_form; }

private:
    VLEmployeeEditForm *m_form;
};
