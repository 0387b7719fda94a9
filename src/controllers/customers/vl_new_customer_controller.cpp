#include "controllers/customers/vl_new_customer_controller.h"

#include "controllers/vl_auth_controller.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_timestamp.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/archives_picker/vl_archives_picker_repository.h"
#include "repositories/others/vl_format_uuid.h"
#include "repositories/others/vl_generate_uuid_repository.h"

#include <QPointer>

#include <exception>

namespace {

VLCustomerModel defaultCustomer()
{
    VLCustomerModel customer;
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
        const VLCustomerModel &s = *source;
        m_customer.uuid = s.uuid;
        m_customer.created_in = s.created_in;
        m_customer.company_uuid = s.company_uuid;
        m_customer.company_name = s.company_name;
        m_customer.bundle_customer = s.bundle_customer;
        m_customer.customer_condition = s.customer_condition;
        m_customer.customer_type = s.customer_type;
        m_customer.image = s.image;
        m_customer.image_64 = s.image_64;
        m_customer.personal_first_name = s.personal_first_name;
        m_customer.personal_last_name = s.personal_last_name;
        m_customer.personal_title = s.personal_title;
        m_customer.relationship = s.relationship;
        m_customer.synchronized_in = s.synchronized_in;
        m_customer.customer_xbill = s.customer_xbill;
        m_customer.customer_tax = s.customer_tax;
        m_customer.image_synchronized_in = s.image_synchronized_in;
        m_customer.synchronized = false;
        m_emails.insert(m_emails.end(), s.customer_email.begin(), s.customer_email.end());
        m_notes.insert(m_notes.end(), s.customer_note.begin(), s.customer_note.end());
        m_contactPersons.insert(m_contactPersons.end(), s.customer_contact.begin(), s.customer_contact.end());
        m_addresses.insert(m_addresses.end(), s.customer_address.begin(), s.customer_address.end());
        m_phones.insert(m_phones.end(), s.customer_phone.begin(), s.customer_phone.end());
        m_bankAccounts.insert(m_bankAccounts.end(), s.customer_bank.begin(), s.customer_bank.end());
        m_socialMedias.insert(m_socialMedias.end(), s.customer_social_media.begin(), s.customer_social_media.end());
        setNameFields(s);
        emit partsChanged();
    }
    m_customerNumber = VLFormatUUID::formatCustomerUUID(m_customer.uuid);
    emit fieldsChanged();
    emit customerChanged();
    return source.has_value() || !json;
}

void VLNewCustomerController::setNameFields(const VLCustomerModel &source)
{
    m_companyName = source.company_name.value_or(QString());
    m_title = source.personal_title.value_or(QString());
    m_firstName = source.personal_first_name.value_or(QString());
    m_lastName = source.personal_last_name.value_or(QString());
}

bool VLNewCustomerController::cleanOtherFields()
{
    m_customer.customer_bank = m_bankAccounts;
    m_customer.customer_address = m_addresses;
    m_customer.customer_contact = m_contactPersons;
    m_customer.customer_email = m_emails;
    m_customer.customer_note = m_notes;
    m_customer.customer_phone = m_phones;
    m_customer.customer_social_media = m_socialMedias;
    m_customer = m_customer.customer_type == QLatin1String("Person") ? m_customer.copyWithToPerson()
                                                                      : m_customer.copyWithToCompany();
    emit customerChanged();
    return true;
}

void VLNewCustomerController::toggleTypeCustomer(const QString &type)
{
    if (type != m_customer.customer_type)
        m_customer.customer_type = type;
    emit customerChanged();
}

QCoro::Task<bool> VLNewCustomerController::pickPicture()
{
    const QPointer<VLNewCustomerController> alive(this);
    const std::shared_ptr<VLArchivesPickerRepositoryInterface> picker = m_picker;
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
