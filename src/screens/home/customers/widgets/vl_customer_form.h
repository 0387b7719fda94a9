#pragma once

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class VLAddFieldsWidget;
class VLCustomerBasicInfosWidget;
class VLCustomerPartGroupWidget;
class VLCustomersController;
class VLHeaderOptions;
class VLNewCustomerController;
class VLRadioButton;
class VLRadioSelectWidget;
class VLRecordLoadView;
class VLSimpleSquareButton;
class VLTextEditingController;
class VLTextFieldWidget;

// The customer form, the one widget that sits in the desktop dialog and in the phone/tablet page:
// the header, the picture, the name heading, the type, the person or company block, "Bundled
// Customer", the customer number, the ten part groups, the chips of the absent groups and the
// action button. It works on its own editor controller, a copy of the stored customer.
//
// "Create" or "Save" hands the record to the customers controller and waits: once the write is
// done the form closes with the saved customer as local JSON text; a failed write shows the shared
// "Oops" and keeps the form open with everything as typed. An edit whose customer cannot be loaded
// (unknown uuid, no connection, a route without its uuid) shows the shared "could not be loaded"
// message with the way back, and nothing can be saved over it.
class VLCustomerForm : public QWidget {
    Q_OBJECT
public:
    enum class Host { Dialog, Page };

    // `editing` with a uuid edits that customer; `editing` without one cannot be loaded; otherwise
    // a new customer is created.
    VLCustomerForm(Host host, bool editing, std::optional<QString> uuid, QWidget *parent = nullptr);
    ~VLCustomerForm() override;

    bool isEditing() const { return m_editing; }
    Host host() const { return m_host; }
    VLRecordLoadView *loadView() const { return m_load; }
    VLNewCustomerController *newCustomerController() const { return m_editor; }

    // The parts of the loaded form (null until it is loaded).
    VLHeaderOptions *header() const { return m_header; }
    VLRadioSelectWidget *typeSelect() const { return m_type; }
    VLCustomerBasicInfosWidget *personBlock() const { return m_person; }
    VLCustomerBasicInfosWidget *companyBlock() const { return m_company; }
    VLRadioButton *bundledBox() const { return m_bundled; }
    VLTextFieldWidget *customerNumberField() const { return m_number; }
    VLCustomerPartGroupWidget *group(const QString &kindId) const { return m_groups.value(kindId); }
    VLAddFieldsWidget *chip(const QString &kindId) const { return m_chips.value(kindId); }
    // The chips offered now, in their order.
    QList<VLAddFieldsWidget *> shownChips() const;
    VLSimpleSquareButton *actionButton() const { return m_action; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    QCoro::Task<> load(QString uuid);
    void showForm();
    QWidget *heading(const QString &key, bool large);
    void followRecord();
    void followChips();
    void rebuildAvatar();
    QCoro::Task<> save();

    Host m_host;
    bool m_editing;
    QPointer<VLCustomersController> m_customers;
    VLNewCustomerController *m_editor;
    VLRecordLoadView *m_load;
    QWidget *m_content = nullptr;
    VLHeaderOptions *m_header = nullptr;
    QWidget *m_avatarHolder = nullptr;
    QWidget *m_avatar = nullptr;
    VLRadioSelectWidget *m_type = nullptr;
    VLCustomerBasicInfosWidget *m_person = nullptr;
    VLCustomerBasicInfosWidget *m_company = nullptr;
    VLRadioButton *m_bundled = nullptr;
    VLTextEditingController *m_numberText = nullptr;
    VLTextFieldWidget *m_number = nullptr;
    QHash<QString, VLCustomerPartGroupWidget *> m_groups;
    QHash<QString, VLAddFieldsWidget *> m_chips;
    QList<VLAddFieldsWidget *> m_chipOrder;
    VLSimpleSquareButton *m_action = nullptr;
    // The picture the avatar was built for: image_64, image address, picked bytes.
    std::optional<QString> m_shownImage64;
    std::optional<QString> m_shownImage;
    QByteArray m_shownBytes;
};
