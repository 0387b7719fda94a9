#include "widgets/charts/table_cards/vl_table_user_card_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/cards/users/vl_user_card_parts.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>

namespace {

VLAutoSizeText *oneLine(QWidget *parent)
{
    auto *text = new VLAutoSizeText(parent);
    text->setMaxLines(1);
    text->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return text;
}

} // namespace

VLTabletUserCardWidget::VLTabletUserCardWidget(VLUserModel user, const QList<QWidget *> &buttons, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
    , m_buttons(buttons)
    , m_panel(VLUserCardParts::makePanel(8, this))
{
    setObjectName(QStringLiteral("vlTableUserRow"));
    setFixedHeight(rowHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panel);

    auto *cells = new QHBoxLayout(m_panel);
    cells->setContentsMargins(10, 0, 10, 0);
    cells->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        VLAutoSizeText *cell = oneLine(m_panel);
        cell->setObjectName(QStringLiteral("vlTableUserCell%1").arg(i));
        m_cells << cell;
        cells->addWidget(cell, 1);
    }
    auto *actions = new QWidget(m_panel);
    actions->setObjectName(QStringLiteral("vlTableUserActions"));
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button, 0, Qt::AlignTop);
    cells->addWidget(actions, 1);

    VLKitTheme::follow(this, [this] { restyle(); });
    VLUserCardParts::followRoles(this, [this] { restyle(); });
}

QStringList VLTabletUserCardWidget::cellTexts() const
{
    QStringList texts;
    for (const VLAutoSizeText *cell : m_cells)
        texts << cell->text();
    return texts;
}

void VLTabletUserCardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    const QFont regular = VLTextStyle::mobileH3Regular();
    const QFont bold = VLTextStyle::mobileH3Bold();
    // Stored data, shown as it is.
    const QStringList texts{VLUserCardParts::roleName(m_user.role_uuid), m_user.name, m_user.email,
                            VLUserCardParts::lastChange(m_user)};
    for (int i = 0; i < m_cells.size(); ++i) {
        VLAutoSizeText *cell = m_cells[i];
        const QFont font = i == 0 ? bold : regular;
        cell->setTextFont(font);
        cell->setMinFontSize(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
        cell->setColor(i == 0 ? palette.lightGreen : palette.black);
        cell->setText(texts[i]);
    }
}
