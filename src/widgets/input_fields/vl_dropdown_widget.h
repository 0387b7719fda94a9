#pragma once

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class VLDropDownMenuCard;

// One entry of a choice list: its value and the text shown for it (a translation key, or stored
// data such as a person's name, shown as it is, when `verbatim`).
struct VLDropDownItem {
    QVariant value;
    QString text;
    bool verbatim = false;
};

// The choice list of the forms: a frame 36 high with corners of 10 and a light grey outline,
// the chosen entry's text, or the translated hint in mid grey while the value matches no entry,
// and a mid grey chevron at the right. Choosing an entry reports its value; the page keeps the
// value and passes it back in.
//
// A long choice (every record of a list) takes a model instead of items: its rows are the
// entries, shown as the model gives them (never translated), and only the rows in sight of the
// open list are drawn. The value is read from each row's `valueRole`; after the model changes,
// the entry with the kept value is shown again.
class VLDropDownWidget : public QComboBox {
    Q_OBJECT
public:
    VLDropDownWidget(const QList<VLDropDownItem> &items, const QString &hintText, const QVariant &value,
                     std::function<void(const QVariant &)> onChanged = {}, QWidget *parent = nullptr);

    void setItems(const QList<VLDropDownItem> &items);
    QList<VLDropDownItem> items() const { return m_items; }
    // Entries from `model` from now on (not owned); the items are no longer used.
    void setSourceModel(QAbstractItemModel *model, int valueRole);
    QAbstractItemModel *sourceModel() const { return m_sourceModel; }
    // The current value; one that matches no entry shows the hint.
    void setValue(const QVariant &value);
    QVariant value() const;
    // The value of the entry at `row`.
    QVariant valueAt(int row) const;
    // The text shown in the frame now (the entry's translated text, or the translated hint).
    QString shownText() const;
    // That text as drawn at the frame's present width, cut with "…" where the frame is narrower.
    QString drawnText() const;
    // The frame as wide as its shown text whole, its width following the choice and the language:
    // for a choice read at a glance among the controls of a bar.
    void setFitsShownText(bool fits);
    bool showsHint() const { return currentIndex() < 0; }

    static constexpr int fieldHeight = 36;

    // The opened menu: the card decoration (corners of radius 10, the card shadow), no frame. A
    // list of items is at least as wide as its widest entry, within the field's dialog (the
    // window, for a field on a page); entries longer than that are cut with "…" at their end and
    // show whole in their tooltip.
    void showPopup() override;
    static constexpr qreal menuRadius = 10;

signals:
    void changed(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();
    void prepareMenu();
    void styleMenu();
    void fill();
    int rowOfValue(const QVariant &value) const;
    int entriesWidth() const;
    QRect textRect() const;
    void fitShownText();

    QList<VLDropDownItem> m_items;
    QPointer<QAbstractItemModel> m_sourceModel;
    int m_valueRole = Qt::UserRole;
    QString m_hintText;
    QVariant m_value;
    std::function<void(const QVariant &)> m_onChanged;
    bool m_fitsShownText = false;
    VLDropDownMenuCard *m_menuCard = nullptr;
};
