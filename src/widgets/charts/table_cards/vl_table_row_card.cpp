#include "widgets/charts/table_cards/vl_table_row_card.h"

#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>

VLTableRowCard::VLTableRowCard(QWidget *parent)
    : VLCardFrame(parent, 10, Shadow::Card)
    , m_cells(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("vlTableRowCard"));
    setFixedHeight(rowHeight);
    // Cells keep the padding and the space between them of the other management tables.
    setCellPadding(16, 10);
}

void VLTableRowCard::setCellPadding(int sides, int between)
{
    // The buttons are 25 high: one unit of the margin above makes room for them.
    m_cells->setContentsMargins(sides, 9, sides, 10);
    m_cells->setSpacing(between);
    placeButtons();
}

VLAutoSizeText *VLTableRowCard::addTextCell(const QString &text, const QFont &font, VLPaletteRole color)
{
    auto *cell = new VLAutoSizeText(text, this);
    cell->setObjectName(QStringLiteral("vlTableRowCell"));
    cell->setTextFont(font);
    // One line at the given size, cut with an ellipsis when it does not fit.
    cell->setMinFontSize(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
    cell->setMaxLines(1);
    cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    VLKitTheme::follow(cell, [cell, color] { cell->setColor(VLKitColor(color).resolve()); });
    addCell(cell);
    m_texts << cell;
    return cell;
}

QWidget *VLTableRowCard::addButtonsCell(const QList<QWidget *> &buttons)
{
    // The cell keeps its share; the buttons stand over it from the right edge.
    addCell(new QWidget(this));
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("vlTableRowButtons"));
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (QWidget *button : buttons) {
        button->setParent(m_buttons);
        row->addWidget(button, 0, Qt::AlignTop);
    }
    placeButtons();
    return m_buttons;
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
