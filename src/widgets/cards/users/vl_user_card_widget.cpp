/*
 * Creates the parts that user cards have in common and turns each resize into a scale. The
 * constructor makes the parts but leaves their arrangement to the subclass. On a resize, a changed
 * scale first sizes the picture and then goes to the subclass through applyScale; placeParts
 * follows in either case and can rely on the fonts and sizes being current.
 */
#include "widgets/cards/users/vl_user_card_widget.h"

#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_scale.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

VLUserCardWidget::VLUserCardWidget(VLUserModel user, QSizeF designSize, qreal pictureRadius, bool readOnly,
                                   VLUserCardActions actions, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
    , m_design(designSize)
    , m_radius(pictureRadius)
    , m_readOnly(readOnly)
    , m_panel(VLUserCardParts::makePanel(10))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_tap = new VLTapWidget(m_panel, {}, this);
    m_tap->setObjectName(QStringLiteral("vlUserCardTap"));
    // The card fills the cell it is given, whatever its content would ask for.
    m_tap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    outer->addWidget(m_tap);
    if (!m_readOnly && actions.open) {
        // The uuid and the callback are copied into the handler because `actions` ends with the
        // constructor.
        const QString uuid = m_user.uuid;
        const auto open = actions.open;
        m_tap->setOnTap([uuid, open] { open(uuid); });
    }

    m_picture = new VLProfileImageWidget(m_user.image_64, m_user.image, pictureRadius, false, m_panel);
    m_name = makeLine(m_panel, Qt::AlignCenter);
    m_name->setObjectName(QStringLiteral("vlUserCardName"));
    m_email = makeLine(m_panel, Qt::AlignCenter);
    m_email->setObjectName(QStringLiteral("vlUserCardEmail"));
    // Badge and menu are children of the card, not of the panel, so a subclass can float them
    // above it. Adding them to a layout on the panel reparents them.
    m_badge = new VLUserRoleBadge(m_user.role_uuid, 10, this);
    if (!m_readOnly)
        m_menu = VLUserCardParts::makeMenu(m_user.uuid, actions, this);
}

QString VLUserCardWidget::shownName() const
{
    return m_name->text();
}

QString VLUserCardWidget::shownEmail() const
{
    return m_email->text();
}

VLAutoSizeText *VLUserCardWidget::makeLine(QWidget *parent, Qt::Alignment alignment)
{
    auto *line = new VLAutoSizeText(parent);
    line->setMaxLines(1);
    line->setAlignment(alignment | Qt::AlignVCenter);
    return line;
}

void VLUserCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() > 0 && height() > 0) {
        const qreal next = VLCardScale::fit(m_design.width(), m_design.height(), width(), height());
        // An empty old size forces a pass even when the scale equals its initial 1; otherwise a
        // card first shown at its design size would skip setting the picture's side here.
        if (!qFuzzyCompare(next, m_scale) || event->oldSize().isEmpty()) {
            m_scale = next;
            const int side = std::max(1, VLCardScale::length(2 * m_radius, m_scale));
            m_picture->setFixedSize(side, side);
            applyScale(m_scale);
        }
    }
    // Stays outside the scale test, because the width can change while the scale does not.
    placeParts();
}
