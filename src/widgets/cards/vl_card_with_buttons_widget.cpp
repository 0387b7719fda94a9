#include "widgets/cards/vl_card_with_buttons_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_elided_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kButtonsHeight = 25;
// What a value keeps beside a long label: a short number whole, a few letters of a text.
constexpr int kLeastValueWidth = 48;
}

VLCardWithButtonsWidget::VLCardWithButtonsWidget(std::optional<QString> title, const QList<QWidget *> &buttons,
                                                 const QList<VLCardWithButtonsTableItem> &items, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_items(items)
    , m_heading(new QLabel(this))
    , m_card(new VLCardFrame(this, 10, VLCardFrame::Shadow::Card))
{
    setObjectName(QStringLiteral("vlCardWithButtons"));
    m_heading->setObjectName(QStringLiteral("vlCardWithButtonsTitle"));
    // Titles and values may be text a person typed: never read as markup.
    m_heading->setTextFormat(Qt::PlainText);
    // A long heading (and a label longer than a line) wraps between its words, a long value is cut
    // with "…": a card never widens the dialog or page it stands in, whatever it shows.
    m_heading->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout();
    top->setSpacing(10);
    top->addWidget(m_heading, 1, Qt::AlignTop);
    auto *buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(10);
    for (QWidget *button : buttons) {
        if (!button)
            continue;
        button->setMaximumHeight(kButtonsHeight);
        buttonRow->addWidget(button, 0, Qt::AlignTop);
    }
    top->addLayout(buttonRow);
    layout->addLayout(top);
    layout->addWidget(m_card);
    new QGridLayout(m_card);
    rebuildRows();
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLCardWithButtonsWidget::setItems(const QList<VLCardWithButtonsTableItem> &items)
{
    m_items = items;
    rebuildRows();
    restyle();
}

void VLCardWithButtonsWidget::setDataVerbatim(bool verbatim)
{
    m_verbatim = verbatim;
    restyle();
}

QString VLCardWithButtonsWidget::shownItemTitle(int index) const
{
    return index >= 0 && index < m_items.size() ? VLKitTheme::text(m_items.at(index).title) : QString();
}

QString VLCardWithButtonsWidget::shownItemValue(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    const auto &value = m_items.at(index).value;
    if (!value)
        return QStringLiteral("-");
    return m_verbatim ? *value : VLKitTheme::text(*value);
}

void VLCardWithButtonsWidget::rebuildRows()
{
    auto *grid = static_cast<QGridLayout *>(m_card->layout());
    for (QLabel *label : std::as_const(m_rowLabels))
        label->deleteLater();
    m_rowLabels.clear();
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    for (int i = 0; i < m_items.size(); ++i) {
        auto *title = new QLabel(m_card);
        title->setObjectName(QStringLiteral("vlCardWithButtonsItemTitle%1").arg(i));
        // One line per item: the label whole, and the value in the room left, cut at its end with
        // "…" where it is longer. Only a label wider than the card less a short value wraps.
        auto *value = new VLElidedLabel(m_card);
        value->setObjectName(QStringLiteral("vlCardWithButtonsItemValue%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        value->setMinimumWidth(kLeastValueWidth);
        title->setWordWrap(true);
        title->setTextFormat(Qt::PlainText);
        grid->addWidget(title, i, 0);
        grid->addWidget(value, i, 1);
        m_rowLabels << title << value;
    }
    grid->setColumnStretch(1, 1);
}

void VLCardWithButtonsWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_heading, VLTextStyle::mobileH2Bold(), palette.black);
    m_heading->setText(!m_title ? QString() : m_verbatim ? *m_title : VLKitTheme::text(*m_title));
    for (int i = 0; i < m_items.size() && 2 * i + 1 < m_rowLabels.size(); ++i) {
        VLTextStyle::applyTo(m_rowLabels.at(2 * i), VLTextStyle::mobileH3Bold(), palette.black);
        m_rowLabels.at(2 * i)->setText(shownItemTitle(i));
        VLTextStyle::applyTo(m_rowLabels.at(2 * i + 1), VLTextStyle::mobileH3Regular(), palette.black);
        m_rowLabels.at(2 * i + 1)->setText(shownItemValue(i));
    }
}
