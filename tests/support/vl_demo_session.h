#pragma once

#include "support/vl_demo_accounts.h"
#include "support/vl_test_list_context.h"

#include <QString>

#include <memory>

class VLAuthController;
class VLDocumentRepositoryInterface;
class VLRecordingUserMessages;
class VLRolesController;
class VLUsersController;

// One session against the demo data (see vl_demo_run.h): the data afresh, the registry empty
// but for the recorded messages and a sign-in controller over the real repositories. An area's
// fixture adds its controllers, built over `context`, and signs an account in. Build one for each
// test function; its end empties the registry.
class VLDemoSession {
public:
    // Which own-profile editor the sign-in keeps the signed-in record with.
    enum class OwnEditor { None, User, Client };

    explicit VLDemoSession(OwnEditor ownEditor = OwnEditor::None);
    virtual ~VLDemoSession();
    VLDemoSession(const VLDemoSession &) = delete;
    VLDemoSession &operator=(const VLDemoSession &) = delete;

    // Signs `account` in and settles its last-login stamp (sent unawaited), so later requests
    // and armed faults are the test's own; the lists' context then holds its company. Throws
    // when either fails.
    void signIn(const VLDemoAccount &account);

    // A roles controller over the real repositories and `context`, registered (and owned) by
    // the registry; also kept in `roles`.
    VLRolesController *putRoles();
    // A users controller over the real repositories, `context`, the sign-in and `roles`, not
    // registered.
    std::unique_ptr<VLUsersController> makeUsers(std::unique_ptr<VLDocumentRepositoryInterface> documents) const;

    VLAuthController *auth = nullptr;
    VLRolesController *roles = nullptr;
    VLRecordingUserMessages *messages = nullptr;
    std::shared_ptr<VLTestContextState> context = std::make_shared<VLTestContextState>();
};

// The uuid of the role with this name among the controller's roles; empty when none.
QString vlRoleUuidNamed(const VLRolesController &roles, const QString &name);
