#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"

#include "controllers/roles/vl_roles_controller.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_uuid.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/charts/table_cards/vl_table_user_card_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VLSetSalaryGridCardWidget::VLSetSalaryGridCardWidget(const VLUserModel &user, qreal width, qreal height,
                                                     qreal pictureRadius, Action onOpen, Action onEditSalary,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_uuid(user.uuid)
    , m_roleUuid(user.role_uuid)
    , m_size(qRound(width), qRound(height))
{
    setObjectName(QStringLiteral("vlSetSalaryGridCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new VLCardFrame(this, 10, VLCardFrame::Shadow::Card);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 6, 10);
    column->setSpacing(4);

    auto *top = new QHBoxLayout;
    m_badge = new QLabel(card);
    m_badge->setObjectName(QStringLiteral("vlSetSalaryGridCardBadge"));
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setContentsMargins(6, 2, 6, 2);
    top->addWidget(m_badge, 0, Qt::AlignLeft | Qt::AlignTop);
    top->addStretch(1);
    const QString uuid = m_uuid;
    VLPopupMenuItemModel edit;
    edit.text = QStringLiteral("Edit Salary");
    edit.icon = VLIconsSVG::vlPencilIcon;
    edit.textColor = VLPaletteRole::blue;
    edit.iconColor = VLPaletteRole::blue;
    edit.action = [onEditSalary, uuid] {
        if (onEditSalary)
            onEditSalary(uuid);
    };
    // The vertical ellipsis that opens the menu (the icon set has no glyph of its own for it).
    m_dots = new QLabel(QString(QChar(0x22EE)));
    m_dots->setAlignment(Qt::AlignCenter);
    m_dots->setFixedSize(24, 24);
    m_menu = new VLPopUpDialogWidget(m_dots, 155, {edit}, card);
    m_menu->setObjectName(QStringLiteral("vlSetSalaryGridCardMenu"));
    top->addWidget(m_menu, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(top);

    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(6);
    auto *picture = new VLProfileImageWidget(user.image_64, user.image, pictureRadius, false, content);
    // A tap on the picture is a tap on the card.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    body->addWidget(picture, 0, Qt::AlignHCenter);
    m_number = new VLAutoSizeText(VLFormatUUID::formatEmployeeUUID(user.uuid), content);
    m_number->setMaxLines(1);
    m_number->setMinFontSize(6);
    m_number->setMinimumHeight(20);
    body->addWidget(m_number);
    // The name is stored data: never translated.
    m_name = new VLAutoSizeText(user.name, content);
    m_name->setObjectName(QStringLiteral("vlSetSalaryGridCardName"));
    m_name->setMaxLines(1);
    m_name->setMinFontSize(6);
    m_name->setMinimumHeight(20);
    body->addWidget(m_name);
    m_body = new VLTapWidget(content, [onOpen, uuid] {
        if (onOpen)
            onOpen(uuid);
    }, card);
    m_body->setObjectName(QStringLiteral("vlSetSalaryGridCardBody"));
    column->addWidget(m_body, 1);

    if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
        connect(roles, &VLListControllerBase::shownChanged, this, [this] { restyle(); });
    VLKitTheme::follow(this, [this] { restyle(); });
}

QString VLSetSalaryGridCardWidget::shownNumber() const
{
    return m_number->text();
}

QString VLSetSalaryGridCardWidget::shownName() const
{
    return m_name->text();
}

QSize VLSetSalaryGridCardWidget::sizeHint() const
{
    return m_size;
}

void VLSetSalaryGridCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    const std::optional<QString> role = VLTabletUserCardWidget::roleName(m_roleUuid);
    m_badge->setVisible(role.has_value());
    m_badge->setText(role.value_or(QString()));
    VLTextStyle::applyTo(m_badge, VLTextStyle::smallTextBold(), palette.backgroud);
    m_badge->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 5px;").arg(palette.lightGreen.name()));
    m_number->setTextFont(VLTextStyle::mobileH3Bold());
    m_number->setColor(palette.lightGreen);
    m_name->setTextFont(VLTextStyle::mobileH3Regular());
    m_name->setColor(palette.black);
    VLTextStyle::applyTo(m_dots, VLTextStyle::mobileH1Bold(), palette.midGrey);
}
