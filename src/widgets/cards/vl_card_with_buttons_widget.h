#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;

// One line of a list card: a label (translation key) and its value (translated when shown; "-"
// when none).
struct VLCardWithButtonsTableItem {
    QString title;
    std::optional<QString> value;
};

// The titled list card: a heading with action buttons at its right, and below it a card listing
// the items one per line, label at the left and value at the right, a value longer than its room
// cut at its end with "…".
class VLCardWithButtonsWidget : public QWidget {
    Q_OBJECT
public:
    VLCardWithButtonsWidget(std::optional<QString> title, const QList<QWidget *> &buttons,
                            const QList<VLCardWithButtonsTableItem> &items, QWidget *parent = nullptr);

    void setItems(const QList<VLCardWithButtonsTableItem> &items);
    // Shows the title and the values as they are, never through the translator: for cards of
    // stored data (what a person typed). The labels stay translation keys.
    void setDataVerbatim(bool verbatim);
    QList<VLCardWithButtonsTableItem> items() const { return m_items; }
    // The texts of line `index`: label and value (whole, even where the value is drawn cut).
    QString shownItemTitle(int index) const;
    QString shownItemValue(int index) const;

private:
    void rebuildRows();
    void restyle();

    std::optional<QString> m_title;
    bool m_verbatim = false;
    QList<VLCardWithButtonsTableItem> m_items;
    QLabel *m_heading;
    QWidget *m_card;
    QList<QLabel *> m_rowLabels;
};
