/*
 * Holds the state of a customer form, split in three: the record m_customer, the part lists
 * (e-mails, phones, addresses and so on) and the texts of the name fields. show() takes a stored
 * record apart into these, and assembled() puts the parts back into a copy. cleanOtherFields does
 * the same on the record itself and then fits it to its customer type. followStored uses both
 * directions to merge a newer stored copy into what is being edited.
 */
#include "controllers/customers/vl_new_customer_controller.h"

#include "controllers/vl_auth_controller.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_record_merge.h"
#include "models/vl_timestamp.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/archives_picker/vl_archives_picker_repository.h"
#include "repositories/others/vl_format_uuid.h"
#include "repositories/others/vl_generate_uuid_repository.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace {

VLCustomerModel defaultCustomer()
{
    VLCustomerModel customer;
    // The id and company are replaced by initNewCostumer, for a new customer as well as for a
    // loaded one.
    customer.uuid = QStringLiteral("uuidPerson");
    customer.company_uuid = QStringLiteral("company");
    customer.customer_type = QStringLiteral("Person");
    customer.relationship = QStringLiteral("Customer");
    customer.bundle_customer = false;
    customer.synchronized = false;
    customer.created_in = VLTimestamp::now();
    customer.synchronized_in = VLTimestamp::now();
    customer.image_synchronized_in = VLTimestamp::now();
    return customer;
}

QString signedInCompany()
{
    // tryFind may give null, and a controller may have no account; both cases give an empty
    // company.
    VLAuthController *auth = VLRegistry::instance().tryFind<VLAuthController>();
    return auth && auth->authModel() ? auth->authModel()->company_uuid : QString();
}

} // namespace

VLNewCustomerController::VLNewCustomerController(std::shared_ptr<VLArchivesPickerRepositoryInterface> picker,
                                                 QObject *parent)
    : QObject(parent)
    , m_picker(picker ? std::move(picker) : std::make_shared<VLArchivePickerRepository>())
    , m_customer(defaultCustomer())
{
}

VLNewCustomerController::~VLNewCustomerController() = default;

bool VLNewCustomerController::initNewCostumer(const std::optional<QString> &json)
{
    // Stays empty both without JSON and when the JSON does not decode. Either way the form is set
    // up for a new customer with a fresh id; the return value tells them apart, true for a form
    // opened without JSON and false for a text that failed.
    std::optional<VLCustomerModel> source;
    if (json) {
        try {
            source = VLCustomerModel::fromJson(nlohmann::ordered_json::parse(json->toStdString()));
        } catch (const std::exception &e) {
            qCWarning(lcUi).noquote() << "customer form: the stored customer does not decode:" << e.what();
        }
    }
    if (!source) {
        m_customer.company_uuid = signedInCompany();
        m_customer.uuid = VLGenerateUuidRepository::customerModelUuid();
    } else {
        m_startedFrom = formCopy(std::move(*source));
        // show() takes its record by value and empties the part lists of that copy, so
        // m_startedFrom keeps its parts for a later merge.
        show(m_startedFrom);
        return true;
    }
    // Derived from the uuid, so it has to follow the assignment of the new id above.
    m_customerNumber = VLFormatUUID::formatCustomerUUID(m_customer.uuid);
    emit fieldsChanged();
    emit customerChanged();
    return !json;
}

VLCustomerModel VLNewCustomerController::formCopy(VLCustomerModel stored)
{
    // Every stored field; the record counts as not synchronised until it is saved.
    stored.synchronized = false;
    stored.imageBytes.clear();
    return stored;
}

VLCustomerModel VLNewCustomerController::assembled() const
{
    // Works on a copy, so the form's state is unchanged. The part lists replace whatever lists the
    // record holds, which after show() are empty; the name texts need no step, since their setters
    // write them into m_customer too.
    VLCustomerModel record = m_customer;
    record.customer_bank = m_bankAccounts;
    record.customer_address = m_addresses;
    record.customer_contact = m_contactPersons;
    record.customer_email = m_emails;
    record.customer_note = m_notes;
    record.customer_phone = m_phones;
    record.customer_social_media = m_socialMedias;
    return record;
}

void VLNewCustomerController::show(VLCustomerModel record)
{
    // The parts live in the part lists until the save moves them back.
    m_emails = std::exchange(record.customer_email, {});
    // exchange leaves a list that is certainly empty, which a plain move does not promise. The
    // signals come last, when record, parts and texts already belong to the same customer.
    m_notes = std::exchange(record.customer_note, {});
    m_contactPersons = std::exchange(record.customer_contact, {});
    m_addresses = std::exchange(record.customer_address, {});
    m_phones = std::exchange(record.customer_phone, {});
    m_bankAccounts = std::exchange(record.customer_bank, {});
    m_socialMedias = std::exchange(record.customer_social_media, {});
    m_customer = std::move(record);
    setNameFields(m_customer);
    m_customerNumber = VLFormatUUID::formatCustomerUUID(m_customer.uuid);
    emit partsChanged();
    emit fieldsChanged();
    emit customerChanged();
}

void VLNewCustomerController::followStored(const VLCustomerModel &stored)
{
    // The stored copy gets the same treatment as the base did, so the cleared flag and picture
    // bytes do not show up as differences between the two.
    VLCustomerModel now = formCopy(stored);
    // The edited side must be assembled(): m_customer alone has empty part lists after show(), and
    // the merge would take that for the person having deleted every phone and address.
    VLCustomerModel merged = vlMergeEdits(m_startedFrom, assembled(), now);
    m_startedFrom = std::move(now);
    show(std::move(merged));
}

void VLNewCustomerController::setNameFields(const VLCustomerModel &source)
{
    // A null name shows as empty text but stays null in the record, since only the mirrors are
    // written here. Once a setter runs, even with empty text, the record holds an empty string
    // instead.
    m_companyName = source.company_name.value_or(QString());
    m_title = source.personal_title.value_or(QString());
    m_firstName = source.personal_first_name.value_or(QString());
    m_lastName = source.personal_last_name.value_or(QString());
}

bool VLNewCustomerController::cleanOtherFields()
{
    // The parts go in first so that the conversion below works on the full record. They are
    // copied, not appended: with two phones in m_phones, a second call again gives two, not four.
    m_customer = assembled();
    // Any type other than "Person" is treated as a company.
    m_customer = m_customer.customer_type == QLatin1String("Person") ? m_customer.copyWithToPerson()
                                                                      : m_customer.copyWithToCompany();
    emit customerChanged();
    return true;
}

void VLNewCustomerController::toggleTypeCustomer(const QString &type)
{
    // Only the type changes; the values of the other type stay until cleanOtherFields runs, so
    // switching to a company and back to a person loses nothing typed.
    if (type != m_customer.customer_type)
        m_customer.customer_type = type;
    emit customerChanged();
}

QCoro::Task<bool> VLNewCustomerController::pickPicture()
{
    // Guard and shared copy cover a form closed during the wait: the picker outlives its call, and
    // no member is read once the controller is gone.
    const QPointer<VLNewCustomerController> alive(this);
    const std::shared_ptr<VLArchivesPickerRepositoryInterface> picker = m_picker;
    // Stays empty when the picker throws, so a failure ends like a cancelled choice: false, with
    // the record unchanged.
    std::optional<VLImagePickerResultModel> picked;
    try {
        picked = co_await picker->getImageData();
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "customer form: the picture could not be picked:" << e.what();
    }
    if (!alive || !picked)
        co_return false;
    VLRecordPicture::pick(m_customer, *picked);
    emit customerChanged();
    co_return true;
}

void VLNewCustomerController::deletePicture()
{
    VLRecordPicture::remove(m_customer);
    emit customerChanged();
}

void VLNewCustomerController::setCompanyName(const QString &text)
{
    // Text and record are set together, here and in the three setters below. Writing only the text
    // would lose it at the save, because assembled() reads the names from m_customer.
    m_companyName = text;
    m_customer.company_name = text;
    emit fieldsChanged();
}

void VLNewCustomerController::setTitle(const QString &text)
{
    m_title = text;
    m_customer.personal_title = text;
    emit fieldsChanged();
}

void VLNewCustomerController::setFirstName(const QString &text)
{
    m_firstName = text;
    m_customer.personal_first_name = text;
    emit fieldsChanged();
}

void VLNewCustomerController::setLastName(const QString &text)
{
    m_lastName = text;
    m_customer.personal_last_name = text;
    emit fieldsChanged();
}
