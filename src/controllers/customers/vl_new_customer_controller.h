#pragma once

#include "models/vl_customer_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class VLArchivesPickerRepositoryInterface;

// The state of one open customer form: the record being created or edited, the seven part lists
// the field groups edit, and the texts of the name blocks. Each opening of the form builds its
// own; nothing here touches the customers controller's lists until the form hands the record on.
class VLNewCustomerController : public QObject {
    Q_OBJECT

public:
    // `picker` picks pictures from disk; the real file picker when none is given.
    explicit VLNewCustomerController(std::shared_ptr<VLArchivesPickerRepositoryInterface> picker = {},
                                     QObject *parent = nullptr);
    ~VLNewCustomerController() override;

    // ---- The record ----
    const VLCustomerModel &customer() const { return m_customer; }
    // Changes the record through `change`, then notifies (typing into a field does not: no other
    // view follows a keystroke).
    template<typename Change>
    void updateCustomer(Change change, bool notify = true)
    {
        change(m_customer);
        if (notify)
            emit customerChanged();
    }

    // Prepares the form: for a new customer (none) a fresh "cus_" id and the signed-in company;
    // for an edit, a copy of the stored customer given as its local JSON text (its `synchronized`
    // flag cleared, its parts in the part lists, its names in the name fields). False when the
    // text does not decode: the form is then prepared as for a new customer.
    bool initNewCostumer(const std::optional<QString> &json);
    // Moves the part lists into the record and drops what the other customer type does not keep
    // (a person: company name, XBill, tax and contacts; a company: title and personal names).
    bool cleanOtherFields();
    // Switches "Person" / "Company"; hides nothing permanently until the save.
    void toggleTypeCustomer(const QString &type);
    // The stored copy an edit started from, as the form holds it (its parts in the record), moved
    // on each time followStored takes a newer one; what a save hands along so it writes only what
    // was changed.
    const VLCustomerModel &startedFrom() const { return m_startedFrom; }
    // A newer stored copy of the customer being edited (a save of unknown outcome settled): every
    // field and part the person has not changed since the form started shows the stored value,
    // and what they changed keeps theirs.
    void followStored(const VLCustomerModel &stored);

    // ---- Picture ----
    // Lets the user pick a picture; a cancelled or failed pick changes nothing. False then.
    QCoro::Task<bool> pickPicture();
    // Drops a picture picked in this form (the stored one shows again), else the stored picture.
    void deletePicture();

    // ---- The name fields and the customer number ----
    QString companyNameField() const { return m_companyName; }
    QString titleField() const { return m_title; }
    QString firstNameField() const { return m_firstName; }
    QString lastNameField() const { return m_lastName; }
    QString customerNumberField() const { return m_customerNumber; }
    // The blocks write each change into the record as well.
    void setCompanyName(const QString &text);
    void setTitle(const QString &text);
    void setFirstName(const QString &text);
    void setLastName(const QString &text);

    // ---- The part lists ----
    const std::vector<VLCustomerAddressModel> &addresses() const { return m_addresses; }
    const std::vector<VLCustomerEmailModel> &emails() const { return m_emails; }
    const std::vector<VLCustomerPhoneModel> &phones() const { return m_phones; }
    const std::vector<VLCustomerSocialMediaModel> &socialMedias() const { return m_socialMedias; }
    const std::vector<VLCustomerNoteModel> &notes() const { return m_notes; }
    const std::vector<VLCustomerBankAccountModel> &bankAccounts() const { return m_bankAccounts; }
    const std::vector<VLCustomerContactPersonModel> &contactPersons() const { return m_contactPersons; }

    // One set of operations for every part kind: the list of `Part`s, an append, a replace and a
    // remove by the part's uuid (false when no entry has it).
    template<typename Part>
    const std::vector<Part> &parts() const
    {
        return const_cast<VLNewCustomerController *>(this)->partList<Part>();
    }
    template<typename Part>
    void addPart(Part part)
    {
        partList<Part>().push_back(std::move(part));
        emit partsChanged();
    }
    template<typename Part>
    bool editPart(const Part &part, bool notify = true)
    {
        auto &list = partList<Part>();
        const auto it = std::find_if(list.begin(), list.end(), [&](const Part &p) { return p.uuid == part.uuid; });
        if (it == list.end())
            return false;
        *it = part;
        if (notify)
            emit partsChanged();
        return true;
    }
    template<typename Part>
    bool removePart(const QString &uuid)
    {
        auto &list = partList<Part>();
        const auto it = std::find_if(list.begin(), list.end(), [&](const Part &p) { return p.uuid == uuid; });
        if (it == list.end())
            return false;
        list.erase(it);
        emit partsChanged();
        return true;
    }

signals:
    void customerChanged();
    void partsChanged();
    void fieldsChanged();

private:
    // The record with the part lists in it, as a save would hand it before the other type's
    // fields are dropped.
    VLCustomerModel assembled() const;
    // Takes a record (its parts into the part lists, its names into the name fields) and tells
    // every view.
    void show(VLCustomerModel record);
    static VLCustomerModel formCopy(VLCustomerModel stored);

    template<typename Part>
    std::vector<Part> &partList()
    {
        if constexpr (std::is_same_v<Part, VLCustomerAddressModel>)
            return m_addresses;
        else if constexpr (std::is_same_v<Part, VLCustomerEmailModel>)
            return m_emails;
        else if constexpr (std::is_same_v<Part, VLCustomerPhoneModel>)
            return m_phones;
        else if constexpr (std::is_same_v<Part, VLCustomerSocialMediaModel>)
            return m_socialMedias;
        else if constexpr (std::is_same_v<Part, VLCustomerNoteModel>)
            return m_notes;
        else if constexpr (std::is_same_v<Part, VLCustomerBankAccountModel>)
            return m_bankAccounts;
        else
            return m_contactPersons;
    }
    void setNameFields(const VLCustomerModel &source);

    std::shared_ptr<VLArchivesPickerRepositoryInterface> m_picker;
    VLCustomerModel m_customer;
    VLCustomerModel m_startedFrom;
    QString m_companyName;
    QString m_title;
    QString m_firstName;
    QString m_lastName;
    QString m_customerNumber;
    std::vector<VLCustomerAddressModel> m_addresses;
    std::vector<VLCustomerEmailModel> m_emails;
    std::vector<VLCustomerPhoneModel> m_phones;
    std::vector<VLCustomerSocialMediaModel> m_socialMedias;
    std::vector<VLCustomerNoteModel> m_notes;
    std::vector<VLCustomerBankAccountModel> m_bankAccounts;
    std::vector<VLCustomerContactPersonModel> m_contactPersons;
};
