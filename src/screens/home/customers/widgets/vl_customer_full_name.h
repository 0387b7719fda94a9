#pragma once

#include "widgets/text/vl_elided_label.h"

#include <QPointer>

class VLCustomerModel;
class VLNewCustomerController;

// The heading under the picture of the customer form: a person's title, first and last name with
// a blank between each (absent ones count as empty, the blanks stay), or a company's name. Shown
// as stored, never translated, and recomputed at each notification of the record, not at each
// keystroke. A long name is cut with "…" rather than widening the form.
class VLCustomerFullName : public VLElidedLabel {
    Q_OBJECT
public:
    explicit VLCustomerFullName(VLNewCustomerController *controller, QWidget *parent = nullptr);

    static QString displayName(const VLCustomerModel &customer);

private:
    void refresh();

    QPointer<VLNewCustomerController> m_controller;
};
