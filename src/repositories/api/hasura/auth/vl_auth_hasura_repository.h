#pragma once

#include "repositories/api/hasura/auth/vl_auth_hasura_repository_interface.h"

class VLHasuraConnection;

// The sign-in operations against the GraphQL server. Documents are fixed texts; every value
// travels as a variable.
class VLAuthHasuraRepository : public VLAuthHasuraRepositoryInterface {
public:
    // Dialog texts (translation keys).
    static inline const QString authenticateErrorTitle = QStringLiteral("Authenticate Error");
    static inline const QString unknownEmailMessage = QStringLiteral("This email is not linked to any account");
    static inline const QString wrongPasswordMessage = QStringLiteral("Your password is incorrect");
    static inline const QString emailInUseTitle = QStringLiteral("Email in use");
    static inline const QString emailInUseMessage = QStringLiteral("This email is being used by another account");
    static inline const QString serverUnreachableTitle = QStringLiteral("Connection Error");
    static inline const QString serverUnreachableMessage =
        QStringLiteral("The server could not be reached. Please check your connection and try again.");

    // Its messages go to VLUserMessages::current() at the time they are due.
    explicit VLAuthHasuraRepository(VLHasuraConnection &connection);
    // Over the shared connection.
    VLAuthHasuraRepository();

    QCoro::Task<std::optional<VLAuthModel>> getAuth(QString email, QString password) override;
    QCoro::Task<QString> updateLogin(QString uuid, VLTimestamp lastLoginIn) override;

    // The real server's refusal is the marker followed by a closing quote; any message that
    // begins with the marker is the duplicate e-mail.
    static bool isDuplicateEmail(const QString &serverMessage);
    // The one-button "Email in use" dialog of a write refused for its e-mail.
    static void sayEmailInUse();

    // The documents, exactly as sent.
    static const QString authQueryDocument;
    static const QString updateLoginDocument;

private:
    VLHasuraConnection &m_connection;
};
