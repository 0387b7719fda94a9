#pragma once

// What the roles data tests share: a sign-in state they set by hand, scripted answers to the
// confirmations, role records, and readers of the backend's tables and request log and of the
// local box with its marks.

#include "controllers/sync/vl_list_context.h"
#include "models/roles/vl_role_model.h"
#include "platform/vl_user_messages.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"
#include "support/vl_test_backend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace rolestest {

inline const QString kCompany = QStringLiteral("company_roles_test");

// The sign-in state a list controller reads at each decision; tests change it between steps.
struct ListState {
    bool offline = false;
    bool connected = true;
    QString company = kCompany;
};

class TestListContext final : public VLListContext {
public:
    explicit TestListContext(std::shared_ptr<ListState> state)
        : m_state(std::move(state))
    {
    }
    bool offlineMode() const override { return m_state->offline; }
    bool connected() const override { return m_state->connected; }
    QString companyUuid() const override { return m_state->company; }

private:
    std::shared_ptr<ListState> m_state;
};

// Answers confirmations from a script (none left: closed with the close button) and records
// what was asked and shown.
class ScriptedMessages final : public VLUserMessages {
public:
    struct Confirmation {
        QString title;
        QString message;
        VLTranslationParams params;
        QString confirm;
        QString cancel;
    };

    std::deque<std::optional<bool>> answers;
    std::vector<Confirmation> asked;
    QStringList shown;

    void clear()
    {
        answers.clear();
        asked.clear();
        shown.clear();
    }

    void showMessage(const QString &titleKey, const QString &messageKey, const VLTranslationParams &) override
    {
        shown.append(titleKey + QStringLiteral(": ") + messageKey);
    }
    QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params) override
    {
        showMessage(titleKey, messageKey, params);
        co_return;
    }
    QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString messageKey, VLTranslationParams params,
                                             QString confirmKey, QString cancelKey) override
    {
        asked.push_back({titleKey, messageKey, params, confirmKey, cancelKey});
        std::optional<bool> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
    void showNotPermission() override { shown.append(QStringLiteral("not allowed")); }

    // Registered once per test process; later registrations would be dropped by the registry.
    static ScriptedMessages &installed();
};

// A stamp `offsetSeconds` after a fixed point, plus `extraMicroseconds`.
VLTimestamp stamp(qint64 offsetSeconds, qint64 extraMicroseconds = 0);

// A role of the test company without permission modules (their content plays no part here).
VLRoleModel role(const QString &uuid, const QString &name, const VLTimestamp &synchronizedIn,
                 const QString &company = kCompany);

// Server rows: loaded into the backend's table "role" (replacing rows with the same uuid).
void putOnServer(const std::vector<VLRoleModel> &roles);
void putRowsOnServer(const nlohmann::ordered_json &rows);
// The backend's roles of a company, by uuid (sorted), and one row as a record.
QStringList serverUuids(const QString &company = kCompany);
std::optional<VLRoleModel> serverRole(const QString &uuid);

// The operations the backend received since the last reset or clearLogs(), oldest first, as
// "<operation name>" or "<operation name> <uuid variable>" (e.g. "addRole role_a").
QStringList operations(bool withFaulted = true);
// Only the writes (addRole, editRole, deleteRole), sorted; with `landedOnly`, only those the
// backend carried out (not answered by an injected fault).
QStringList writes(bool landedOnly = false);

// The box "roles" and its marks, as the repository reads them.
QStringList boxUuids();
std::optional<VLRoleModel> boxRole(const QString &uuid);
QStringList marks(); // "insert <uuid>" / "delete <uuid>", sorted
void putInBox(const std::vector<VLRoleModel> &roles, VLPendingMark mark = VLPendingMark::Keep);
void markDeleted(const QString &uuid);
// Writes a raw text under a key of a box, bypassing every encoder (a damaged entry).
void putRawInBox(const QString &box, const QString &key, const QByteArray &text);
void clearBoxes();

// The uuids or names of a list of roles, sorted.
// Sorted, over a controller's list or a vector of roles alike.
template<typename List>
QStringList sortedField(const List &roles, QString VLRoleModel::*field)
{
    QStringList out;
    for (const VLRoleModel &r : roles)
        out.append(r.*field);
    out.sort();
    return out;
}
template<typename List>
QStringList uuidsOf(const List &roles)
{
    return sortedField(roles, &VLRoleModel::uuid);
}
template<typename List>
QStringList namesOf(const List &roles)
{
    return sortedField(roles, &VLRoleModel::name);
}

// Server failures by name: "status 500", "errors answer", "dropped connection", "not JSON".
QStringList serverFailures();
// Arms `count` requests of the backend's GraphQL service with the named failure.
void failNext(const QString &failure, int count = 1);

} // namespace rolestest
