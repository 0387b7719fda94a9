#pragma once

#include "widgets/buttons/vl_tap_widget.h"

#include <functional>

class QLabel;
class VLElidedLabel;
class VLIconSVGWidget;
class VLUserModel;

// A row of the phone/tablet set-salary list: the employee's display number and name spread across
// a card, and a forward chevron. A tap hands the uuid it was built for to `onOpen`.
class VLSetSalaryRowWidget : public VLTapWidget {
    Q_OBJECT
public:
    VLSetSalaryRowWidget(const VLUserModel &user, std::function<void(const QString &uuid)> onOpen,
                         QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }
    QString shownNumber() const;
    // The name as drawn at the row's present width: cut at its end with "…" where it is longer.
    QString shownName() const;

private:
    void restyle();

    QString m_uuid;
    QLabel *m_number;
    VLElidedLabel *m_name;
    VLIconSVGWidget *m_chevron;
};
