/*
 * Answers the repositories' calls from memory. Customers, Users and Roles build their list through
 * serverList when they are constructed, and hand over the whole of it on a getAll call, whatever
 * the arguments; Clients hands over an empty one. Adds and edits answer as failed and deletes as
 * unanswered, and none of them touches the list, so repeated loads see the same records. No body
 * waits for anything. OnlineContext names the company whose uuid the sample records carry.
 */
#pragma once

// Stand-ins for the server's list tables, for benchmarks that run the list controllers without a
// server: each hands over the same list of company-sized sample records, made once when the
// stand-in is built, so a load times what the application does with the answer, not the making
// of the sample. Pictures are left out: with no server the cards show initials.

#include "controllers/sync/vl_list_context.h"
#include "repositories/api/hasura/client/vl_i_client_hasura_repository_interface.h"
#include "repositories/api/hasura/customer/vl_i_customer_hasura_repository_interface.h"
#include "repositories/api/hasura/role/vl_role_hasura_repository_interface.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository_interface.h"
#include "vl_bench_records.h"

#include <memory>

namespace vlbench {

// A server list of `count` records made by `make`.
template<typename R, typename Make>
VLServerList<R> serverList(int count, Make make)
{
    // The count must not be negative: the cast below would turn -1 into an enormous size to
    // reserve. Zero gives an empty list.
    VLServerList<R> list;
    list.records.handles().reserve(std::size_t(count));
    // Each record goes behind a shared pointer to const and cannot be changed through it
    // afterwards. Whatever a record should lack has to be taken off inside `make`.
    for (int i = 0; i < count; ++i)
        list.records.handles().push_back(std::make_shared<const R>(make(i)));
    return list;
}

// A customer table that can be read as a list but not written to. The list is filled in the
// constructor and not changed after it.
class Customers final : public VLICustomerHasuraRepositoryInterface {
public:
    explicit Customers(int count)
        : m_list(serverList<VLCustomerModel>(count, [](int i) {
            // The sample comes with a picture address; it is cleared here, while the record is
            // still a plain value.
            VLCustomerModel customer = sampleCustomer(i);
            customer.image.reset();
            return customer;
        }))
    {
    }
    // Answers with a default-made VLServerRecord; the uuid is not looked up in the list.
    QCoro::Task<VLServerRecord<VLCustomerModel>> getCustomer(QString) override { co_return {}; }
    QCoro::Task<VLServerListRead<VLCustomerModel>> getAllCustomers(QString, VLKnownRecords<VLCustomerModel>) override
    {
        // m_list is a member, so co_return copies it rather than moving it out, and the next load
        // finds it whole. The records the caller already knows are ignored: with a count of
        // 10,000, a second load hands over 10,000 again.
        co_return m_list;
    }
    QCoro::Task<VLServerRecord<VLCustomerModel>> addCustomer(VLCustomerModel) override
    {
        co_return VLServerRecord<VLCustomerModel>::failed();
    }
    QCoro::Task<VLServerRecord<VLCustomerModel>> editCustomer(VLCustomerModel, VLCustomerModel) override
    {
        co_return VLServerRecord<VLCustomerModel>::failed();
    }
    // The customer stays in m_list, so a later load brings it back.
    QCoro::Task<VLServerDelete> deleteCustomer(VLCustomerModel) override { co_return VLServerDelete::NoAnswer; }

private:
    VLServerList<VLCustomerModel> m_list;
};

// Works as Customers does; the calls about email addresses, mails and deletions that this
// interface adds have no effect here.
class Users final : public VLIUserHasuraRepositoryInterface {
public:
    explicit Users(int count)
        : m_list(serverList<VLUserModel>(count, [](int i) {
            VLUserModel user = sampleUser(i);
            user.image.reset();
            return user;
        }))
    {
    }
    QCoro::Task<VLServerListRead<VLUserModel>> getAllUsers(QString, VLKnownRecords<VLUserModel>) override
    {
        co_return m_list;
    }
    QCoro::Task<VLServerRecord<VLUserModel>> getUser(QString) override { co_return {}; }
    QCoro::Task<VLServerRecord<VLUserModel>> addUser(VLUserModel, VLEmailInUse) override
    {
        co_return VLServerRecord<VLUserModel>::failed();
    }
    QCoro::Task<VLServerRecord<VLUserModel>> editUser(VLUserModel, VLUserModel, VLEmailInUse) override
    {
        co_return VLServerRecord<VLUserModel>::failed();
    }
    QCoro::Task<VLServerDelete> deleteUser(VLUserModel) override { co_return VLServerDelete::NoAnswer; }
    // False even after a failed addUser or editUser: that failure is fixed and has nothing to do
    // with the address.
    bool takeEmailTaken(const QString &) override { return false; }
    // Empty, as are the two calls below: a run sends no welcome mail and keeps no note of
    // deletions.
    void sendWelcomeMail(VLUserModel) override {}
    void deletedUnanswered(VLUserModel) override {}
    void deletedElsewhere(VLUserModel) override {}

private:
    VLServerList<VLUserModel> m_list;
};

// A dozen roles.
class Roles final : public VLIRoleHasuraRepositoryInterface {
public:
    QCoro::Task<VLServerRecord<VLRoleModel>> getRole(QString) override { co_return {}; }
    QCoro::Task<VLServerListRead<VLRoleModel>> getAllRoles(QString, VLKnownRecords<VLRoleModel>) override
    {
        co_return m_list;
    }
    QCoro::Task<VLServerRecord<VLRoleModel>> addRole(VLRoleModel) override
    {
        co_return VLServerRecord<VLRoleModel>::failed();
    }
    QCoro::Task<VLServerRecord<VLRoleModel>> editRole(VLRoleModel, VLRoleModel) override
    {
        co_return VLServerRecord<VLRoleModel>::failed();
    }
    QCoro::Task<VLServerDelete> deleteRole(VLRoleModel) override { co_return VLServerDelete::NoAnswer; }

private:
    // These uuids are the ones sampleUser gives out with i % 12. With fewer roles here, some users
    // would name a role the list does not hold. As a member initializer it runs with each
    // construction, so the class needs no count.
    VLServerList<VLRoleModel> m_list = serverList<VLRoleModel>(12, [](int i) {
        VLRoleModel role;
        role.uuid = n("role_", i);
        role.company_uuid = QStringLiteral("company_9");
        role.name = n("Role ", i);
        return role;
    });
};

// No clients.
class Clients final : public VLIClientHasuraRepositoryInterface {
public:
    QCoro::Task<VLServerRecord<VLClientModel>> getClient(QString) override { co_return {}; }
    QCoro::Task<VLServerListRead<VLClientModel>> getAllClients(QString, VLKnownRecords<VLClientModel>) override
    {
        co_return VLServerList<VLClientModel>{};
    }
    QCoro::Task<VLServerRecord<VLClientModel>> addClient(VLClientModel, VLEmailInUse) override
    {
        co_return VLServerRecord<VLClientModel>::failed();
    }
    QCoro::Task<VLServerRecord<VLClientModel>> editClient(VLClientModel, VLClientModel, VLEmailInUse) override
    {
        co_return VLServerRecord<VLClientModel>::failed();
    }
    QCoro::Task<VLServerDelete> deleteClient(VLClientModel) override { co_return VLServerDelete::NoAnswer; }
    bool takeEmailTaken(const QString &) override { return false; }
    void sendWelcomeMail(VLClientModel) override {}
    void deletedUnanswered(VLClientModel) override {}
    void deletedElsewhere(VLClientModel) override {}
};

class OnlineContext final : public VLListContext {
public:
    bool offlineMode() const override { return false; }
    bool connected() const override { return true; }
    QString companyUuid() const override { return QStringLiteral("company_9"); }
};

} // namespace vlbench
