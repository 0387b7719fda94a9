#pragma once

#include "widgets/charts/table_cards/vl_table_row_card.h"
#include "widgets/kit/vl_kit_color.h"

#include <QList>
#include <QString>

// One text cell of a table row: the text as it is (stored data or a fixed figure, never
// translated), its style and its colour.
struct VLTableRowCell {
    QString text;
    bool bold = false;
    VLKitColor color = VLPaletteRole::black;
};

// A row of a management table made from a list of text cells (regular or bold, 14) and the row's
// buttons in the last cell. The row shows what it was built with; its buttons carry their own
// actions (acting by the record's uuid).
class VLTableRowCardWidget : public VLTableRowCard {
    Q_OBJECT
public:
    // Takes ownership of `buttons`.
    VLTableRowCardWidget(const QList<VLTableRowCell> &cells, const QList<QWidget *> &buttons, int height,
                         QWidget *parent = nullptr);

    // The cells' texts, whole (before any ellipsis).
    QStringList texts() const { return cellTexts(); }
};
