/*
 * Shows titled cards whose box holds either a set of chips or a column of title and value lines,
 * and an area that arranges such cards. Filling a card empties its box and builds a new layout in
 * it, so chips and lines replace each other. On desktop the area wraps the cards into rows and
 * gives them one width taken from the window; elsewhere it stacks them in a column. Heights follow
 * from widths through the layouts, since wrapped content grows taller as it gets narrower.
 */
#include "screens/shared/vl_details_card_widget.h"

#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A chip: the translated text in bold, in the surface colour, on a light-green box.
class VLChip : public QLabel {
public:
    VLChip(const QString &key, QWidget *parent)
        : QLabel(parent)
        , m_key(key)
    {
        setObjectName(QStringLiteral("vlDetailsChip"));
        setTextFormat(Qt::PlainText);
        setContentsMargins(10, 5, 10, 5);
        // The chip's text and style are set only in this callback, so both follow the theme
        // together.
        VLKitTheme::follow(this, [this] {
            VLTextStyle::applyTo(this, VLTextStyle::mobileH3Bold(), VLKitTheme::palette().backgroud);
            setText(VLKitTheme::text(m_key));
        });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(box, VLKitTheme::palette().lightGreen);
        // The label's own painting opens another painter on this widget, and only one may be
        // active at a time. The box is filled first so that the text lands on top of it.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QString m_key;
};

} // namespace

VLDetailsCardWidget::VLDetailsCardWidget(const QString &titleKey, QWidget *parent)
    : QWidget(parent)
    , m_titleKey(titleKey)
    , m_header(new VLHeaderOptions(titleKey, {}, 25, false, this))
    , m_box(new VLDecoratedBox(this))
{
    setObjectName(QStringLiteral("vlDetailsCard"));
    m_box->setObjectName(QStringLiteral("vlDetailsCardBox"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_header);
    column->addWidget(m_box);
    // The flag makes the parent layout ask heightForWidth: in a narrower card the chips wrap into
    // more rows and need more height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    VLKitTheme::follow(m_box, [this] {
        m_box->setDecoration(
            VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = VLKitTheme::palette().backgroud}));
    });
}

// A widget takes a new layout only once the old one is gone, so both setters call this first.
// Deleting a layout does not delete the widgets it placed, so they are deleted one by one. They go
// at once rather than later, so shownChips cannot find chips of the previous filling.
void VLDetailsCardWidget::clearBox()
{
    if (QLayout *old = m_box->layout()) {
        while (QLayoutItem *item = old->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        delete old;
    }
    m_chipKeys.clear();
}

void VLDetailsCardWidget::setChips(const QStringList &chipKeys)
{
    clearBox();
    // Set after clearBox, which empties this list.
    m_chipKeys = chipKeys;
    auto *wrap = new VLWrapLayout(m_box, 10, 10);
    wrap->setContentsMargins(10, 10, 10, 10);
    for (const QString &key : chipKeys)
        wrap->addWidget(new VLChip(key, m_box));
    updateGeometry();
}

// The chip keys stay empty after this, as clearBox dropped them. An empty list leaves a box with
// only its margins.
void VLDetailsCardWidget::setPairs(const QList<VLTitleValue> &pairs)
{
    clearBox();
    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    for (const VLTitleValue &pair : pairs) {
        auto *line = new VLEditableFieldWidget(pair.titleKey, pair.value, m_box);
        line->setTitleIsKey(pair.titleIsKey);
        column->addWidget(line);
    }
    updateGeometry();
}

void VLDetailsCardWidget::setTitleVerbatim(bool verbatim)
{
    m_header->setTitleVerbatim(verbatim);
}

// Gives the texts as displayed, after translation, not the keys. The chips are found by their
// object name, so other labels in the box are left out.
QStringList VLDetailsCardWidget::shownChips() const
{
    QStringList shown;
    for (const QLabel *chip : m_box->findChildren<QLabel *>(QStringLiteral("vlDetailsChip")))
        shown << chip->text();
    return shown;
}

int VLDetailsCardWidget::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

// The platform is read once, and the layout built here has to match what addCard and fitCards
// later assume from m_desktop.
VLDetailsCardsArea::VLDetailsCardsArea(QWidget *parent)
    : QWidget(parent)
    , m_desktop(VLPlatformIdentify::isDesktop())
{
    setObjectName(QStringLiteral("vlDetailsCards"));
    if (m_desktop) {
        auto *wrap = new VLWrapLayout(this, 30, 30);
        wrap->setContentsMargins(0, 0, 0, 0);
    } else {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Adding the card to the layout makes it a child of the area. The list keeps a plain pointer to it
// and is never pruned, so a card must stay alive as long as the area is in use.
void VLDetailsCardsArea::addCard(VLDetailsCardWidget *card)
{
    m_cards << card;
    layout()->addWidget(card);
    // Cards of one row start at the same height, however many lines each holds.
    if (m_desktop)
        layout()->setAlignment(card, Qt::AlignTop);
    // A new card need not cause a resize of the area, so its width is set here too.
    fitCards();
}

bool VLDetailsCardsArea::hasHeightForWidth() const
{
    return true;
}

int VLDetailsCardsArea::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void VLDetailsCardsArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCards();
}

void VLDetailsCardsArea::fitCards()
{
    if (!m_desktop)
        return;
    // A fifth of the whole window, not of the area, and at least 120: a window 1500 wide gives
    // 300, one 500 wide gives 120 instead of 100. Before the area is placed in its window,
    // window() is a different widget, and the next resize corrects the width.
    const int width = std::max(120, window()->width() / 5);
    for (VLDetailsCardWidget *card : std::as_const(m_cards)) {
        // Cards that already have this width are skipped, so resizing does not disturb the layout
        // without need. Both bounds are compared because setFixedWidth sets both.
        if (card->minimumWidth() != width || card->maximumWidth() != width)
            card->setFixedWidth(width);
    }
}
