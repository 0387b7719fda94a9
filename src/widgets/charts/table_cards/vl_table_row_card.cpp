#include "widgets/charts/table_cards/vl_table_row_card.h"

#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>

VLTableRowCard::VLTableRowCard(QWidget *parent)
    : VLCardFrame(parent, 10, Shadow::Card)
    , m_cells(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("vlTableRowCard"));
    setFixedHeight(rowHeight);
    // The cells split the row exactly as the header cells split the table's width: no padding at
    // the sides and no gap, so every value starts where its title does. The buttons are 25 high:
    // one unit of the margin above makes room for them.
    m_cells->setContentsMargins(0, 9, 0, 10);
    m_cells->setSpacing(0);
}

VLAutoSizeText *VLTableRowCard::addTextCell(const QString &text, const QFont &font, const VLKitColor &color)
{
    auto *cell = new VLAutoSizeText(text, this);
    cell->setObjectName(QStringLiteral("vlTableRowCell"));
    setCellFont(cell, font);
    cell->setMaxLines(1);
    cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Like the title above it, a value leaves the end of its column free: a long one is cut
    // with "…" before it runs into the next column's value.
    cell->setContentsMargins(0, 0, VLOptionFilterTable::columnGap, 0);
    VLKitTheme::follow(cell, [cell, color] { cell->setColor(color.resolve()); });
    addCell(cell);
    m_texts << cell;
    return cell;
}

void VLTableRowCard::setCellFont(VLAutoSizeText *cell, const QFont &font)
{
    cell->setTextFont(font);
    // One line at the given size, cut with an ellipsis only when it does not fit its cell.
    cell->setMinFontSize(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
}

QWidget *VLTableRowCard::addButtonsCell(const QList<QWidget *> &buttons)
{
    // The buttons stand over their cell from the right edge; the cell is never narrower than
    // they are and the gap before them, so they cover no text of the cell before it, which
    // needs no gap of its own at its end.
    const QLayoutItem *before = m_cells->count() > 0 ? m_cells->itemAt(m_cells->count() - 1) : nullptr;
    if (before && !m_texts.isEmpty() && before->widget() == m_texts.last())
        m_texts.last()->setContentsMargins(0, 0, 0, 0);
    auto *cell = new QWidget(this);
    addCell(cell);
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("vlTableRowButtons"));
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (QWidget *button : buttons) {
        if (!button)
            continue;
        button->setParent(m_buttons);
        row->addWidget(button, 0, Qt::AlignTop);
        m_buttonList << button;
    }
    cell->setMinimumWidth(buttonsWidth());
    placeButtons();
    return m_buttons;
}

int VLTableRowCard::buttonsWidth() const
{
    return m_buttons ? VLOptionFilterTable::columnGap + m_buttons->sizeHint().width() + m_cells->contentsMargins().right()
                     : 0;
}

void VLTableRowCard::resizeEvent(QResizeEvent *event)
{
    VLCardFrame::resizeEvent(event);
    placeButtons();
}

void VLTableRowCard::placeButtons()
{
    if (!m_buttons)
        return;
    const QMargins margins = m_cells->contentsMargins();
    const QSize size = m_buttons->sizeHint();
    m_buttons->setGeometry(width() - margins.right() - size.width(), margins.top(), size.width(), size.height());
    m_buttons->raise();
}

void VLTableRowCard::addCell(QWidget *cell)
{
    cell->setParent(this);
    // Equal shares whatever the cells hold, like the header cells above them.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_cells->addWidget(cell, 1);
}

QStringList VLTableRowCard::cellTexts() const
{
    QStringList texts;
    for (const VLAutoSizeText *cell : m_texts)
        texts << cell->text();
    return texts;
}
