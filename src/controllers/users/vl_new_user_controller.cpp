/*
 * Holds a user form's state in three places: the record, the texts of three fields, and the
 * baseline the edits are measured against. initNewRole() sets record and baseline alike, then
 * typing changes only the fields, and editedUser() lays their texts over the record.
 * followStored() merges a newer stored copy into this and moves the baseline on.
 */
#include "controllers/users/vl_new_user_controller.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_model_error.h"
#include "models/vl_record_merge.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/archives_picker/vl_archives_picker_repository.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_random_values.h"
#include "widgets/input_fields/vl_text_editing_controller.h"

#include <algorithm>

VLNewUserController::VLNewUserController(QObject *parent)
    : VLNewUserController(VLRegistry::instance().find<VLAuthController>(),
                          VLRegistry::instance().find<VLRolesController>(), parent)
{
}

VLNewUserController::VLNewUserController(VLAuthController *authController, VLRolesController *rolesController,
                                         QObject *parent)
    : QObject(parent)
    , m_auth(authController)
    , m_roles(rolesController)
    , m_name(new VLTextEditingController(QString(), this))
    , m_email(new VLTextEditingController(QString(), this))
    , m_password(new VLTextEditingController(QString(), this))
    , m_newUser(freshUser())
    , m_picker(std::make_unique<VLArchivePickerRepository>())
{
}

VLNewUserController::~VLNewUserController() = default;

// The uuid and company set here are placeholders, which initNewRole() replaces when it prepares a
// new user.
VLUserModel VLNewUserController::freshUser()
{
    VLUserModel user;
    user.auth_uuid = VLGenerateUuidRepository::authModelUuid();
    user.created_in = VLTimestamp::now();
    user.synchronized_in = VLTimestamp::now();
    user.image_synchronized_in = VLTimestamp::now();
    user.password = VLRandomValues::getRandomPassword();
    user.date_of_birth = VLTimestamp::now();
    user.uuid = QStringLiteral("uuidPerson");
    user.company_uuid = QStringLiteral("company");
    user.name = QStringLiteral("Full Name");
    user.email = placeholderEmail;
    // Parts with their defaults, empty lists, and no role, picture or last sign-in.
    return user;
}

// Replaces the record only: the fields and the baseline stay, so editedUser() still puts the
// fields' texts over this user's.
void VLNewUserController::setNewUser(VLUserModel user)
{
    m_newUser = std::move(user);
    emit newUserChanged();
}

void VLNewUserController::initNewRole(const std::optional<QString> &userJson)
{
    if (!userJson) {
        const bool signedIn = m_auth && m_auth->authModel();
        m_newUser.company_uuid = signedIn ? m_auth->authModel()->company_uuid : QString();
        // Only the password field is filled. The name and e-mail fields stay empty as constructed,
        // while the record keeps its placeholder name and address.
        m_password->setText(m_newUser.password);
        m_newUser.uuid = VLGenerateUuidRepository::userModelUuid();
        m_startedFrom = m_newUser;
        emit newUserChanged();
        return;
    }

    // With exceptions turned off, bad JSON comes back as a discarded value, reported below as a
    // model error before any member is changed.
    const nlohmann::ordered_json map = nlohmann::ordered_json::parse(userJson->toStdString(), nullptr, false);
    if (map.is_discarded())
        throw VLModelError(QStringLiteral("user: the text is not JSON"));
    // The user is fully decoded before the assignment, so a throw from fromJson leaves the earlier
    // record in place.
    m_newUser = shownCopy(VLUserModel::fromJson(map));
    m_startedFrom = m_newUser;
    showTexts();
    emit newUserChanged();
}

// Record and baseline both come through here, so a role dropped because it is not shown is missing
// from both and does not pass for an edit.
VLUserModel VLNewUserController::shownCopy(VLUserModel user) const
{
    // A role that is gone (or not loaded yet) is asked for again.
    const bool roleShown = user.role_uuid && m_roles
        && std::any_of(m_roles->roles().begin(), m_roles->roles().end(),
                       [&](const VLRoleModel &role) { return role.uuid == *user.role_uuid; });
    if (!roleShown)
        user.role_uuid.reset();
    user.imageBytes.clear();
    return user;
}

void VLNewUserController::showTexts()
{
    m_name->setText(m_newUser.name);
    m_email->setText(m_newUser.email);
    m_password->setText(m_newUser.password);
}

VLUserModel VLNewUserController::editedUser() const
{
    VLUserModel user = m_newUser;
    user.name = m_name->text();
    user.email = m_email->text();
    user.password = m_password->text();
    return user;
}

void VLNewUserController::followStored(const VLUserModel &stored)
{
    const VLUserModel started = shownCopy(stored);
    // A three-way merge: if the name started as A, the field says B and the stored copy says C, B
    // stays; an untouched e-mail takes the stored one. It needs the old baseline, so that is
    // replaced only afterwards.
    m_newUser = vlMergeEdits(m_startedFrom, editedUser(), started);
    m_startedFrom = started;
    showTexts();
    emit newUserChanged();
}

void VLNewUserController::setImagePicker(std::unique_ptr<VLArchivesPickerRepositoryInterface> picker)
{
    // A null picker is ignored, so m_picker is never empty and pickImage() can use it unchecked.
    if (picker)
        m_picker = std::move(picker);
}

QCoro::Task<bool> VLNewUserController::pickImage()
{
    const QPointer<VLNewUserController> alive(this);
    std::optional<VLImagePickerResultModel> picked;
    try {
        picked = co_await m_picker->getImageData();
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "no picture picked:" << e.what();
        co_return false;
    }
    // The form can close while the picker is open and take this object with it, so the record is
    // touched only after this check; the catch branch above uses no member.
    if (!alive || !picked)
        co_return false;
    VLRecordPicture::pick(m_newUser, *picked);
    emit newUserChanged();
    co_return true;
}

void VLNewUserController::deleteImage()
{
    VLRecordPicture::remove(m_newUser);
    emit newUserChanged();
}
