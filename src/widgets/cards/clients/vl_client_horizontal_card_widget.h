#pragma once

#include "widgets/cards/clients/vl_client_card_menu.h"

#include <QSize>
#include <QWidget>

class QLabel;
class VLClientModel;
class VLPopUpDialogWidget;
class VLTapWidget;

// The one-line card of one client (50 high): its picture (radius 20) with its name above its
// e-mail in lower case, cut with an ellipsis, in three fifths of the width the menu leaves;
// "Last Login" over the time of the client's last change in the other two fifths; and the menu at
// the end. A tap anywhere but the menu opens the profile.
class VLClientHorizontalCardWidget : public QWidget {
    Q_OBJECT
public:
    VLClientHorizontalCardWidget(const VLClientModel &client, int width, VLClientCardActions actions,
                                 QWidget *parent = nullptr);

    QString uuid() const { return m_uuid; }
    VLPopUpDialogWidget *menu() const { return m_menu; }
    VLTapWidget *body() const { return m_body; }
    // The name, e-mail, "Last Login" title and time, whole (before any ellipsis).
    QStringList shownTexts() const;

    QSize sizeHint() const override { return QSize(m_width, height); }

    static constexpr int height = 50;

protected:
    // The e-mail is cut to the width its label has now, whenever that changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();
    void elideEmail();

    QString m_uuid;
    int m_width;
    QString m_emailText;
    VLPopUpDialogWidget *m_menu;
    VLTapWidget *m_body;
    QLabel *m_name;
    QLabel *m_email;
    QLabel *m_title;
    QLabel *m_time;
};
