#pragma once

#include "users_data/users_fixture.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <memory>

class VLDescriptorEditor;
class VLPayrollItemsView;
struct VLPayrollKind;

namespace payroll_test {

using Json = nlohmann::ordered_json;
using users_test::Account;

enum class Form { Desktop, Phone };

// One signed-in session on a real window: the users tests' world (auth, roles and users
// controllers over the local backend's demo data, messages recorded), the look controller, and
// the navigator over the application's route table. Built fresh for every test function.
class Stage {
public:
    Stage(const Account &account, Form form);
    ~Stage();

    users_test::World world;
    std::unique_ptr<QWidget> window;

    // The demo user whose payroll the tests edit (Anna Berger), and the others.
    static QString anna();
    static QString jonas();

    // Puts `items` as the list `key` of the user on the server (the users list as loaded stays).
    static void seedItems(const QString &userUuid, const QString &key, const Json &items);
    // The list `key` of the user as the server holds it.
    static Json serverItems(const QString &userUuid, const QString &key);

    // The topmost dialog's content or page now.
    static QWidget *top();

    // Opens the kind's item list for the user, as the hub does (dialog or page), and waits until
    // it shows the user; null (and a failed test) when it does not.
    VLPayrollItemsView *openItems(const VLPayrollKind &kind, const QString &userUuid);
    // Waits for the item editor that the list opened (dialog or page).
    static VLDescriptorEditor *editor();
    // Closes the topmost dialog or page as a person does without saving (close button, back).
    static void dismiss();
    // Opens a route on top, not waiting for its result.
    static void push(const QString &route, const QMap<QString, QString> &params);
};

// Whether every card of the list shows (or would, were its page on top).
bool cardsShown(VLPayrollItemsView *view);

// Watches a list's save-and-reload cycles from the moment it is made: each ends with the busy
// flag going down.
class CycleWatch {
public:
    explicit CycleWatch(VLPayrollItemsView *view);
    ~CycleWatch();
    // Waits until `count` cycles ended since the watch was made.
    bool wait(int count = 1);
    int ended() const;

private:
    QPointer<VLPayrollItemsView> m_view;
    std::unique_ptr<QObject> m_counter;
    int m_ended = 0;
};

} // namespace payroll_test
