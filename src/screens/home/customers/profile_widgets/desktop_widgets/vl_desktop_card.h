#pragma once

#include "screens/shared/vl_details_card_widget.h"

#include <QList>
#include <QWidget>

class QLabel;
class VLEditableFieldWidget;

// A titled card of the desktop customer data panel: the title above a background card holding
// label/value lines, 15 apart, with 20 free at its sides. Each line has its label at the start and
// its value at the end, the value cut with "…" only when the line has no room left for it.
class VLDesktopCard : public QWidget {
    Q_OBJECT
public:
    // `titleIsKey` false: the title is stored data (an address type) and shown as it is.
    VLDesktopCard(const QString &title, const QList<VLTitleValue> &values, bool titleIsKey = true,
                  QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QLabel *titleLabel() const;
    QWidget *box() const { return m_box; }
    const QList<VLEditableFieldWidget *> &rows() const { return m_rows; }

private:
    QString m_title;
    bool m_titleIsKey;
    QLabel *m_titleLabel;
    QWidget *m_box;
    QList<VLEditableFieldWidget *> m_rows;
};
