#pragma once

#include "widgets/buttons/vl_tap_widget.h"

class QLabel;

// The chip that adds a group to the customer form: "+" followed directly by the translated label,
// bold, on no background, 5 of space around it. A tap runs the action.
class VLAddFieldsWidget : public VLTapWidget {
    Q_OBJECT
public:
    VLAddFieldsWidget(const QString &labelKey, std::function<void()> onTap, QWidget *parent = nullptr);

    QString labelKey() const { return m_labelKey; }
    QString shownText() const;

private:
    QString m_labelKey;
    QLabel *m_text;
};
