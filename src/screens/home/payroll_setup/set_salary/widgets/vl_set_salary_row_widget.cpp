/*
 * Draws one employee as a card with number, name and chevron, and reports the employee's uuid on a
 * tap. The texts are set once in the constructor; fonts and colours are left to restyle(), which
 * is registered with the kit theme.
 */
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_row_widget.h"

#include "models/vl_user_model.h"
#include "repositories/others/vl_format_uuid.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_elided_label.h"

#include <QHBoxLayout>
#include <QLabel>

VLSetSalaryRowWidget::VLSetSalaryRowWidget(const VLUserModel &user, std::function<void(const QString &)> onOpen,
                                           QWidget *parent)
    : VLTapWidget(nullptr, {}, parent)
    , m_uuid(user.uuid)
{
    setObjectName(QStringLiteral("vlSetSalaryRow"));
    auto *card = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(15, 0, 10, 0);
    row->setSpacing(10);
    m_number = new QLabel(VLFormatUUID::formatEmployeeUUID(user.uuid), card);
    // A name longer than its room is cut at its end with "…", not on both sides of its middle.
    m_name = new VLElidedLabel(card);
    m_name->setText(user.name);
    // With Ignored the layout disregards the width the name asks for, so a long name cannot widen
    // the row. The stretch of 1 below then gives it the room that number and chevron leave.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->setAlignment(Qt::AlignCenter);
    row->addWidget(m_number);
    row->addWidget(m_name, 1);
    m_chevron = new VLIconSVGWidget(VLIconsSVG::vlAngleRightIcon, 16, std::nullopt, card);
    row->addWidget(m_chevron);
    setChild(card);
    // The tap handler keeps copies of the uuid and the callback, so the `user` reference need not
    // outlive the constructor.
    const QString uuid = m_uuid;
    setOnTap([onOpen, uuid] {
        // Without a callback a tap does nothing; calling an empty std::function would throw.
        if (onOpen)
            onOpen(uuid);
    });
    // Comes last, because restyle() uses the number, the name and the chevron, which must exist by
    // then.
    VLKitTheme::follow(this, [this] { restyle(); });
}

QString VLSetSalaryRowWidget::shownNumber() const
{
    return m_number->text();
}

QString VLSetSalaryRowWidget::shownName() const
{
    return m_name->shownText();
}

void VLSetSalaryRowWidget::restyle()
{
    // Read anew at each call, so that the row takes the colours of the present theme.
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_number, VLTextStyle::mobileH3Bold(), palette.lightGreen);
    VLTextStyle::applyTo(m_name, VLTextStyle::mobileH3Regular(), palette.black);
    m_chevron->setColor(palette.lightGreen);
}
