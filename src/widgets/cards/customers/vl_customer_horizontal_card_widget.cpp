/*
 * Builds a customer's row as a card frame holding number, name and arrow, and makes the whole row
 * one tap target. Texts and fonts are fixed at construction; the theme callback only recolours, so
 * a changed customer needs a new card.
 */
#include "widgets/cards/customers/vl_customer_horizontal_card_widget.h"

#include "models/vl_customer_name.h"
#include "repositories/others/vl_format_uuid.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>

namespace {

// Makes a left-aligned label of a single line whose minimum font size equals its font's size.
// Fonts set in points report a pixelSize() of -1, so the point size is used for them.
VLAutoSizeText *oneLine(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new VLAutoSizeText(text, parent);
    label->setTextFont(font);
    label->setMinFontSize(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
    label->setMaxLines(1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

VLCustomerHorizontalCardWidget::VLCustomerHorizontalCardWidget(const VLCustomerModel &customer,
                                                               std::function<void(const QString &)> onOpen,
                                                               QWidget *parent)
    : VLTapWidget(nullptr, {}, parent)
    , m_uuid(customer.uuid)
{
    setObjectName(QStringLiteral("vlCustomerHorizontalCard"));
    auto *card = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(15, 0, 15, 0);
    row->setSpacing(8);
    m_number = oneLine(VLFormatUUID::formatCustomerUUID(customer.uuid), VLTextStyle::mobileH4Caps(), card);
    m_number->setObjectName(QStringLiteral("vlCustomerCardNumber"));
    m_name = oneLine(getCustomerName(customer), VLTextStyle::mobileH4Bold(), card);
    m_name->setObjectName(QStringLiteral("vlCustomerCardName"));
    auto *arrow = new VLIconSVGWidget(VLIconsSVG::vlAngleRightIcon, 20, std::nullopt, card);
    // The stretches 2 and 3 divide what the arrow, margins and spacing leave: at a width of 355
    // with a 20 wide arrow, 355 - 30 - 16 - 20 = 289, or roughly 116 and 173.
    row->addWidget(m_number, 2);
    row->addWidget(m_name, 3);
    row->addWidget(arrow);
    setChild(card);
    // Copied so that the tap handler does not depend on the card's members; an empty onOpen makes
    // the tap do nothing.
    const QString uuid = m_uuid;
    setOnTap([uuid, onOpen = std::move(onOpen)] {
        if (onOpen)
            onOpen(uuid);
    });
    // The arrow is captured because no member keeps it.
    VLKitTheme::follow(this, [this, arrow] {
        const VLKitPalette palette = VLKitTheme::palette();
        m_number->setColor(palette.lightGreen);
        m_name->setColor(palette.black);
        arrow->setColor(palette.lightGreen);
    });
}

QString VLCustomerHorizontalCardWidget::shownNumber() const
{
    return m_number->text();
}

QString VLCustomerHorizontalCardWidget::shownName() const
{
    return m_name->text();
}
