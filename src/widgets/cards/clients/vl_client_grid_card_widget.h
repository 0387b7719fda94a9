#pragma once

#include "widgets/cards/clients/vl_client_card_menu.h"

#include <QSize>
#include <QWidget>

#include <optional>

class QLabel;
class QSpacerItem;
class QVBoxLayout;
class VLClientModel;
class VLPopUpDialogWidget;
class VLTapWidget;

// The grid card of one client: the menu at the top right; centred below it the client's picture
// (the logo when it has none; a tap on it opens the profile like the rest of the card), its name
// and e-mail in light green as stored, the date of its last change, a divider, and the fixed
// figures "0" over "Deals" and "1" over "Projects" (shown as written in every language). A tap
// anywhere but the menu opens the profile. The card is drawn for the size it is given; in a
// smaller cell its picture, texts and gaps are scaled down to fit, in a larger one the column
// stays centred in the card.
class VLClientGridCardWidget : public QWidget {
    Q_OBJECT
public:
    VLClientGridCardWidget(const VLClientModel &client, int width, int height, qreal pictureRadius,
                           VLClientCardActions actions, QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }
    VLPopUpDialogWidget *menu() const { return m_menu; }
    VLTapWidget *body() const { return m_body; }
    // The name, e-mail and date as shown.
    QStringList shownTexts() const;

    QSize sizeHint() const override { return m_size; }
    // The share of the given size the card is drawn at now (1 when it fits).
    qreal scale() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void rescale();

    QString m_uuid;
    QSize m_size;
    qreal m_radius;
    qreal m_scale = 1;
    std::optional<QString> m_image64;
    std::optional<QString> m_image;
    QWidget *m_picture = nullptr;
    QSpacerItem *m_pictureGap;
    QSpacerItem *m_dateGap;
    QWidget *m_divider;
    VLPopUpDialogWidget *m_menu;
    VLTapWidget *m_body;
    QLabel *m_name;
    QLabel *m_email;
    QLabel *m_date;
    QList<QLabel *> m_figures;
    QVBoxLayout *m_lines;
};
