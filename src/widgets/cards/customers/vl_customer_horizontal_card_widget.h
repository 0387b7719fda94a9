#pragma once

#include "widgets/buttons/vl_tap_widget.h"

#include <functional>

class VLAutoSizeText;
class VLCustomerModel;

// The one-line card of a customer (list mode on phones and tablets), 44 high on the card look:
// the customer number in green (two fifths), the display name (three fifths) and a green forward
// arrow. A tap opens the profile of the card's own customer.
class VLCustomerHorizontalCardWidget : public VLTapWidget {
    Q_OBJECT
public:
    VLCustomerHorizontalCardWidget(const VLCustomerModel &customer, std::function<void(const QString &uuid)> onOpen,
                                   QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }
    QString shownNumber() const;
    QString shownName() const;

    static constexpr int cardWidth = 355;
    static constexpr int cardHeight = 44;

private:
    QString m_uuid;
    VLAutoSizeText *m_number;
    VLAutoSizeText *m_name;
};
