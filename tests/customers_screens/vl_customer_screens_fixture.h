#pragma once

#include "models/vl_customer_model.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class MyApp;
class VLCustomerForm;
class VLCustomerLocalDBRepositoryInterface;
class VLCustomersController;
class VLTempDir;

// What every customer screen test starts from: the local backend reset, a temporary box store
// with the box "customers", a signed-in company, the shell's real dialogs for messages and
// confirmations, a customers controller over the backend (online; the offline mode as asked),
// and the application window on the real route table, in the desktop or the phone form.
//
// The form comes from the test class's global data column "form" ("desktop" or "phone"); a class
// that runs once per form adds it with addForms() in initTestCase_data().
class VLCustomerScreensFixture {
public:
    VLCustomerScreensFixture();
    ~VLCustomerScreensFixture();

    static const QString &company();
    static void addForms();

    // initTestCase(): starts the backend; init(): everything else; cleanup(): tears it down.
    void initTestCase();
    // `online` false: the device reports no connection (the server is still there). `box` makes
    // the controller's box repository in place of the real one (a test that holds its reads),
    // once the store is open.
    using BoxMaker = std::function<std::unique_ptr<VLCustomerLocalDBRepositoryInterface>()>;
    void init(bool offlineMode = false, bool online = true, const BoxMaker &box = {});
    void cleanup();

    bool desktop() const { return m_desktop; }
    VLCustomersController *customers() const { return m_customers; }
    MyApp *app() const { return m_app.get(); }

    // The server's rows of the customer table, by uuid; the stored customers as records.
    void putOnServer(const std::vector<VLCustomerModel> &customers);
    std::map<QString, nlohmann::ordered_json> serverRows() const;
    std::optional<VLCustomerModel> stored(const QString &uuid) const;
    // Loads the list as the dashboard does, and waits until it shows.
    void load();
    // Writes customers straight into the box "customers", in one transaction.
    void putInBox(const std::vector<VLCustomerModel> &customers);

    // Opens a route as the only page.
    void openPage(const QString &route, const QMap<QString, QString> &params = {});
    // The topmost dialog's content, else the current page.
    QWidget *top() const;
    // The customer form in the topmost dialog or page (null while none is open).
    VLCustomerForm *openForm() const;
    // Waits until the form has loaded (or failed to).
    VLCustomerForm *waitForForm() const;

    // Sample customers: a person with an address, and a company with a bank account and a
    // contact person; their stamps are a fixed past moment.
    static VLCustomerModel person(const QString &uuid, const QString &first, const QString &last);
    static VLCustomerModel company(const QString &uuid, const QString &name);

private:
    std::unique_ptr<VLTempDir> m_dir;
    std::unique_ptr<MyApp> m_app;
    QPointer<VLCustomersController> m_customers;
    bool m_desktop = true;
};

// The shown child of `root` with this object name (a menu that was closed before may still exist
// hidden until it is deleted).
QWidget *vlShownChild(QWidget *root, const QString &name);
// Clicks a widget of a shown page or dialog once it shows (false when it does not).
bool vlClick(QWidget *widget);
// Types into a text field of the forms (VLTextFieldWidget), after its current text.
bool vlType(QWidget *textField, const QString &text);
// Chooses the entry with this value in a drop-down, as a person's choice does.
bool vlChoose(QWidget *dropDown, const QVariant &value);
