#include "widgets/charts/table_cards/vl_table_row_card_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

VLTableRowCardWidget::VLTableRowCardWidget(const QList<VLTableRowCell> &cells, const QList<QWidget *> &buttons,
                                           int height, QWidget *parent)
    : QWidget(parent)
    , m_cells(cells)
{
    setObjectName(QStringLiteral("vlTableRowCard"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new VLCardFrame(this, 10, VLCardFrame::Shadow::Card);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    for (int i = 0; i < m_cells.size(); ++i) {
        auto *label = new QLabel(card);
        label->setObjectName(QStringLiteral("vlTableRowCell%1").arg(i));
        // Stored data: shown as it is, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, 1);
        m_labels.append(label);
    }
    auto *actions = new QWidget(card);
    actions->setObjectName(QStringLiteral("vlTableRowActions"));
    actions->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 8, 0, 0);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    line->addStretch(1);
    for (QWidget *button : buttons) {
        if (!button)
            continue;
        line->addWidget(button);
        m_buttons.append(button);
    }
    column->addLayout(line);
    column->addStretch(1);
    row->addWidget(actions, 1);
    setFixedHeight(height);
    VLKitTheme::follow(this, [this] { restyle(); });
}

QStringList VLTableRowCardWidget::texts() const
{
    QStringList out;
    for (const VLTableRowCell &cell : m_cells)
        out << cell.text;
    return out;
}

void VLTableRowCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

void VLTableRowCardWidget::restyle()
{
    for (int i = 0; i < m_labels.size(); ++i) {
        const QFont &style = m_cells.at(i).bold ? VLTextStyle::textRegularBold() : VLTextStyle::textRegular();
        VLTextStyle::applyTo(m_labels.at(i), style, m_cells.at(i).color.resolve());
    }
    elide();
}

void VLTableRowCardWidget::elide()
{
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel *label = m_labels.at(i);
        label->setText(label->fontMetrics().elidedText(m_cells.at(i).text, Qt::ElideRight, std::max(10, label->width())));
    }
}
