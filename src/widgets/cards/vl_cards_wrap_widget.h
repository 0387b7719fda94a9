#pragma once

#include "widgets/layout/vl_wrap_layout.h"

#include <QList>
#include <QWidget>

// One figure of a card group: a caption (translation key) and the figure.
struct VLCardsWrapModel {
    QString title;
    QString value;
};

// A line-breaking group of figure cards, each `width` wide, 10 apart within a line and between
// lines, each line placed by the alignment (centred in every use).
class VLCardsWrapWidget : public QWidget {
    Q_OBJECT
public:
    VLCardsWrapWidget(const QList<VLCardsWrapModel> &items, qreal width,
                      VLWrapLayout::LineAlignment alignment = VLWrapLayout::LineAlignment::Center,
                      QWidget *parent = nullptr);

    VLWrapLayout *wrapLayout() const { return m_layout; }
    QList<VLCardsWrapModel> items() const { return m_items; }

    // From now on the cards share the group's width in `columns` per line, `side` in from either
    // edge, instead of keeping the width they were made with: a line of them then ends where a
    // card spanning the page `side` in from its edges ends, whether a scroll bar takes room or not.
    void fillColumns(int columns, int side);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitCards(int width);

    QList<VLCardsWrapModel> m_items;
    VLWrapLayout *m_layout;
    int m_columns = 0;
};
