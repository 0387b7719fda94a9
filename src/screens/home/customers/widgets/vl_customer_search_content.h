#pragma once

#include "models/vl_customer_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class VLCustomersController;
class VLDropDownWidget;
class VLHeaderOptions;

// The customer search of the dialog and of the page: "Search Customer", a drop-down of every
// listed customer (a company by its name, anyone else by first name, as stored), and five values
// of the chosen one: "Customer ID", "Contact", "Customer E-Mail", "Balance" and "Last Login" (its
// last change). Nothing is matched against typed text, and choosing leads nowhere else.
//
// The drop-down is a model over the shown list, so a company's every customer opens and scrolls
// without a widget per customer. It keeps the chosen customer's uuid: when the list is refilled
// the same customer stays chosen and its values are read again; a customer that has left the list
// keeps showing its last values.
//
// The dialog shows the values as copy-on-tap cards with translated labels and takes the first
// phone and e-mail that have a value; the page shows plain boxes with the labels in English, takes
// the first entries as they are, and has a red button that clears the choice.
class VLCustomerSearchContent : public QWidget {
    Q_OBJECT
public:
    enum class Form { Dialog, Page };

    explicit VLCustomerSearchContent(Form form, QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLDropDownWidget *picker() const { return m_picker; }
    std::optional<QString> chosenUuid() const { return m_uuid; }
    // Chooses the listed customer with this uuid (none: back to the hint).
    void choose(const std::optional<QString> &uuid);
    void clear() { choose(std::nullopt); }

    // The five values as shown now, in order (an absent value is empty).
    QStringList values() const;
    static QStringList labels();

private:
    void showValues();
    // The five values of a customer, or of none.
    QList<std::optional<QString>> valuesOf(const VLCustomerModel *customer) const;

    Form m_form;
    QPointer<VLCustomersController> m_customers;
    VLHeaderOptions *m_header;
    VLDropDownWidget *m_picker;
    std::optional<QString> m_uuid;
    std::optional<VLCustomerModel> m_lastSeen;
    QList<QWidget *> m_valueViews;
};
