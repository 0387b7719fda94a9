#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QObject;
class VLCustomerModel;
class VLCustomersController;
template<typename R>
class VLShownListModel;

// What the customer pages and dialogs share: the models of the shown customers that their lists,
// tables and search read, and the ways to the other customer pages (dialog on desktop, page on
// phones and tablets, chosen at the moment of the action). Every action takes a customer's uuid
// and looks the customer up when it runs, so a list refreshed in the meantime never makes it act
// on another customer.
class VLCustomerScreens {
public:
    using Model = VLShownListModel<VLCustomerModel>;

    // The registered customers controller (built at its first lookup).
    static VLCustomersController *controller();
    // Rows titled by the customer's display name (as stored) with the customer number below.
    static Model *newModel(VLCustomersController *controller, QObject *parent);
    // Rows titled as the search lists them: a company by its name, anyone else by first name.
    static Model *newPickerModel(VLCustomersController *controller, QObject *parent);

    // The profile page (a page on every platform); started, not awaited.
    static void openProfile(const QString &uuid);
    // The editor for a new customer (none) or a stored one; completes with what it closed with
    // (the saved customer's local JSON text after "Create" or "Save", none otherwise).
    static QCoro::Task<QVariant> openEditor(std::optional<QString> uuid);
    static void startEditor(std::optional<QString> uuid);
    // The search: dialog on desktop, page otherwise; started, not awaited.
    static void openSearch();
    // Asks "Delete Customer" for the listed customer with this uuid and deletes it on "Delete"; a
    // failed delete shows the shared message. Started, not awaited.
    static void deleteCustomer(const QString &uuid);
    // The same for a customer the screen holds itself (a profile).
    static void deleteCustomer(const VLCustomerModel &customer);

    // The customer an editor closed with, or none when it closed without one or it does not read.
    static std::optional<VLCustomerModel> savedCustomer(const QVariant &editorResult);

    // Values the list, cards and search show.
    static QString firstPhone(const VLCustomerModel &customer);
    static QString firstEmail(const VLCustomerModel &customer);

    // The fixed choices of a customer's fields: stored untranslated, shown translated.
    static QStringList customerTypes();
    static QStringList relationships();
    static QStringList addressTypes();
    static QStringList contactTypes();
    // A stored value as shown: translated when it is one of `options`, else as stored (a value a
    // person typed, or one stored by someone else, is never looked up).
    static QString shownOption(const QString &stored, const QStringList &options);

    static QString listRoute() { return QStringLiteral("/customers_management"); }
};
