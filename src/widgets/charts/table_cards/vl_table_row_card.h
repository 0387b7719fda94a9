#pragma once

#include "widgets/cards/vl_card_frame.h"

#include <QFont>
#include <QList>

class QHBoxLayout;
class VLAutoSizeText;

// One row of a management table: 44 high with the card look (surface colour, corners of 10), its
// cells side by side in equal shares of the whole row, exactly under the table's header cells.
// Text cells are one line cut with an ellipsis when they do not fit, and keep the end of their
// column free as the header's titles do; the buttons cell (the last) holds its buttons at its top
// right, 10 apart, and is at least as wide as they are and that gap before them: the other cells
// share what it leaves (its table's header does the same). The row itself reacts to no tap.
class VLTableRowCard : public VLCardFrame {
    Q_OBJECT
public:
    explicit VLTableRowCard(QWidget *parent = nullptr);

    // A text shown as given (stored data or a fixed figure), in `font` and a palette colour.
    VLAutoSizeText *addTextCell(const QString &text, const QFont &font, const VLKitColor &color);
    // Takes ownership of `buttons`.
    QWidget *addButtonsCell(const QList<QWidget *> &buttons);
    void addCell(QWidget *cell);
    static void setCellFont(VLAutoSizeText *cell, const QFont &font);

    // The texts of the text cells, left to right, whole (before any ellipsis).
    QStringList cellTexts() const;
    QList<QWidget *> buttons() const { return m_buttonList; }
    // The least width of the buttons cell, the gap before the buttons included; 0 without one.
    int buttonsWidth() const;

    static constexpr int rowHeight = 44;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    QHBoxLayout *m_cells;
    QList<VLAutoSizeText *> m_texts;
    QWidget *m_buttons = nullptr;
    QList<QWidget *> m_buttonList;
};
