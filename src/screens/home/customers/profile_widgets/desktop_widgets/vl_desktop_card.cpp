/*
 * Builds a heading above a decorated box and turns each title/value pair into one line widget
 * inside that box. The lines are made once, in the constructor, and kept in the order of the
 * input. The heading's text, its font and the colours depend on the theme and language, so they
 * are set in the follow callback and not while the widgets are created.
 */
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_card.h"

#include "theme/vl_text_style.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_elided_label.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QVBoxLayout>

VLDesktopCard::VLDesktopCard(const QString &title, const QList<VLTitleValue> &values, bool titleIsKey, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_titleIsKey(titleIsKey)
{
    setObjectName(QStringLiteral("vlDesktopCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *heading = new VLElidedLabel(this);
    heading->setObjectName(QStringLiteral("vlDesktopCardTitle"));
    m_titleLabel = heading;
    column->addWidget(heading);

    auto *box = new VLDecoratedBox(this);
    box->setObjectName(QStringLiteral("vlDesktopCardBox"));
    m_box = box;
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(20, 10, 20, 10);
    lines->setSpacing(15);
    for (const VLTitleValue &pair : values) {
        auto *line = new VLEditableFieldWidget(pair.titleKey, pair.value, box);
        line->setTitleIsKey(pair.titleIsKey);
        line->setFonts(VLTextStyle::smallTextBold(), VLTextStyle::smallText());
        lines->addWidget(line);
        // The box owns the line as its parent; the list only points to it.
        m_rows << line;
    }
    // Without lines the card is its title above an empty background card.
    if (values.isEmpty())
        box->setMinimumHeight(20);
    column->addWidget(box);

    // The heading gets its text nowhere else. The captured pointers belong to children of this
    // card, which is also the object the callback is tied to.
    VLKitTheme::follow(this, [this, heading, box] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(heading, VLTextStyle::mobileH2Bold(), palette.black);
        heading->setText(m_titleIsKey ? VLKitTheme::text(m_title) : m_title);
        box->setDecoration(VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = palette.backgroud}));
    });
}

QLabel *VLDesktopCard::titleLabel() const
{
    return m_titleLabel;
}
