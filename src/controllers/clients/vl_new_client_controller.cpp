/*
 * Holds one client record while a form edits it. initNewClient fills the record from fresh
 * defaults or from JSON; the setters and picture calls then change it in place, and clientChanged
 * follows so that views can read client() again. m_startedFrom keeps the unedited copy beside it,
 * the base that followStored needs to tell the person's edits from newer stored values.
 */
#include "controllers/clients/vl_new_client_controller.h"

#include "controllers/vl_auth_controller.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_model_error.h"
#include "models/vl_record_merge.h"
#include "platform/vl_registry.h"
#include "repositories/archives_picker/vl_archives_picker_repository.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_random_values.h"
#include "widgets/input_fields/vl_text_editing_controller.h"

VLNewClientController::VLNewClientController(QObject *parent)
    : VLNewClientController(VLRegistry::instance().find<VLAuthController>(),
                            std::make_unique<VLArchivePickerRepository>(), parent)
{
}

VLNewClientController::VLNewClientController(VLAuthController *authController,
                                             std::unique_ptr<VLArchivesPickerRepositoryInterface> picker,
                                             QObject *parent)
    : QObject(parent)
    , m_auth(authController)
    , m_picker(std::move(picker))
    , m_name(new VLTextEditingController(QString(), this))
    , m_email(new VLTextEditingController(QString(), this))
    , m_password(new VLTextEditingController(QString(), this))
    , m_client(freshClient())
{
}

VLNewClientController::~VLNewClientController() = default;

VLClientModel VLNewClientController::freshClient()
{
    VLClientModel client;
    // initNewClient replaces the id and the company in both of its branches; the name and e-mail
    // keep these texts until a field is typed in or a stored client is loaded.
    client.uuid = QStringLiteral("uuidPerson");
    client.company_uuid = QStringLiteral("company");
    client.name = QStringLiteral("Full Name");
    client.email = placeholderEmail;
    client.password = VLRandomValues::getRandomPassword();
    client.auth_uuid = VLGenerateUuidRepository::authModelUuid();
    client.created_in = VLTimestamp::now();
    client.synchronized_in = VLTimestamp::now();
    client.image_synchronized_in = VLTimestamp::now();
    return client;
}

void VLNewClientController::initNewClient(const std::optional<QString> &clientJson)
{
    if (!clientJson) {
        // m_auth is a QPointer and turns null when the sign-in controller is destroyed; without a
        // signed-in account the company becomes empty.
        const bool signedIn = m_auth && m_auth->authModel();
        m_client.company_uuid = signedIn ? m_auth->authModel()->company_uuid : QString();
        m_password->setText(m_client.password);
        m_client.uuid = VLGenerateUuidRepository::clientModelUuid();
        emit clientChanged();
        return;
    }
    const nlohmann::ordered_json map = nlohmann::ordered_json::parse(clientJson->toStdString(), nullptr, false);
    if (map.is_discarded())
        throw VLModelError(QStringLiteral("client: the text is not JSON"));
    // Decoded into a local first: when this throws, m_client and m_startedFrom still hold their
    // former values.
    VLClientModel client = VLClientModel::fromJson(map);
    // A picture picked in an earlier form is not carried over.
    client.imageBytes.clear();
    m_client = std::move(client);
    // Taken after the picture bytes are cleared, so both copies begin equal and no leftover
    // picture looks like an edit.
    m_startedFrom = m_client;
    showTexts();
    emit clientChanged();
}

void VLNewClientController::showTexts()
{
    // The record first: the fields tell each change back into it.
    const VLClientModel shown = m_client;
    m_name->setText(shown.name);
    m_email->setText(shown.email);
    m_password->setText(shown.password);
}

void VLNewClientController::followStored(const VLClientModel &stored)
{
    // A three-way merge: base, edited copy, newer stored copy. If the form started from name A and
    // e-mail B, the person typed name C and the stored client now has e-mail D, the result is C
    // with D. The base moves on only afterwards; moved first, it would make the untouched B look
    // like an edit against D.
    m_client = vlMergeEdits(m_startedFrom, m_client, stored);
    m_startedFrom = stored;
    showTexts();
    emit clientChanged();
}

void VLNewClientController::cleanFields()
{
    m_name->clear();
    m_email->clear();
    m_password->clear();
}

void VLNewClientController::setName(const QString &name)
{
    m_client.name = name;
    emit clientChanged();
}

void VLNewClientController::setEmail(const QString &email)
{
    m_client.email = email;
    emit clientChanged();
}

void VLNewClientController::setPassword(const QString &password)
{
    m_client.password = password;
    emit clientChanged();
}

QCoro::Task<bool> VLNewClientController::pickPicture()
{
    // The form may close while the picker is open. The guard tells that after the wait, and the
    // copied shared_ptr keeps the picker alive until its call has ended.
    const QPointer<VLNewClientController> self(this);
    const std::shared_ptr<VLArchivesPickerRepositoryInterface> picker = m_picker;
    const std::optional<VLImagePickerResultModel> picked = co_await picker->getImageData();
    if (!self || !picked)
        co_return false;
    VLRecordPicture::pick(m_client, *picked);
    emit clientChanged();
    co_return true;
}

void VLNewClientController::deletePicture()
{
    VLRecordPicture::remove(m_client);
    emit clientChanged();
}
