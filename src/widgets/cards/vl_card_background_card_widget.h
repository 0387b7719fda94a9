#pragma once

#include "widgets/cards/vl_card_frame.h"

#include <QList>

class QVBoxLayout;

// The plain card around a list of views: raised (elevation 2), surface colour, corners of 10, no
// outer margin, the views one below the other inside a padding of 20 left/right and 10
// top/bottom.
class VLCardBackgroudCardWidget : public VLCardFrame {
    Q_OBJECT
public:
    explicit VLCardBackgroudCardWidget(const QList<QWidget *> &children = {}, QWidget *parent = nullptr);

    void addView(QWidget *view);
    QVBoxLayout *contentLayout() const { return m_layout; }

private:
    QVBoxLayout *m_layout;
};
