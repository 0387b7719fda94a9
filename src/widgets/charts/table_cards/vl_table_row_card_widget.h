#pragma once

#include "widgets/kit/vl_kit_color.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// One text cell of a table row: the text as it is (stored data or a fixed figure, never
// translated), its style and its colour.
struct VLTableRowCell {
    QString text;
    bool bold = false;
    VLKitColor color = VLPaletteRole::black;
};

// A row of a management table on the shared card: the text cells in equal shares of the width,
// each on one line cut with an ellipsis, then the row's buttons in one line, 10 apart, at the top
// right of the last share. The row shows what it was built with; its buttons carry their own
// actions (acting by the record's uuid).
class VLTableRowCardWidget : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `buttons`.
    VLTableRowCardWidget(const QList<VLTableRowCell> &cells, const QList<QWidget *> &buttons, int height,
                         QWidget *parent = nullptr);

    // The cells' texts, whole (before any ellipsis).
    QStringList texts() const;
    QList<QWidget *> buttons() const { return m_buttons; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void elide();

    QList<VLTableRowCell> m_cells;
    QList<QLabel *> m_labels;
    QList<QWidget *> m_buttons;
};
