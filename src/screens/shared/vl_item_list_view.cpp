/*
 * Turns a JSON array into a column of cards and builds them all anew whenever the array is
 * replaced. setItems keeps a copy and calls rebuild, which reads ids, titles and rows through
 * valueText and rowText and binds each card's position and id to its two buttons. The buttons only
 * emit signals; the items change when the owner calls setItems again.
 */
#include "screens/shared/vl_item_list_view.h"

#include "models/vl_json_codec.h"
#include "models/vl_timestamp.h"
#include "repositories/others/vl_format_date.h"
#include "screens/shared/vl_form_margins.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/vl_card_with_buttons_widget.h"

#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

VLItemListView::VLItemListView(VLItemListOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("vlItemList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(15);
    auto *add = new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25, [this] { emit addRequested(); });
    add->setObjectName(QStringLiteral("vlItemListAdd"));
    m_add = add;
    m_header = new VLHeaderOptions(m_options.titleKey, {add}, 25, false, this);
    column->addWidget(m_header);
    // Cards get a layout of their own, so rebuild can append to it and they still land between the
    // header and the closing stretch.
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(20);
    column->addLayout(m_cardsLayout);
    column->addStretch(1);
}

bool VLItemListView::holdsAt(const Json &items, int position, const QString &id, const QString &idKey)
{
    // Checked first because at() throws on a position outside the array: with 3 items, 3 and -1
    // both end here.
    if (!items.is_array() || position < 0 || position >= int(items.size()))
        return false;
    const Json &item = items.at(std::size_t(position));
    // An item without an id yields none, which equals no string, not even an empty one.
    return valueText(item, idKey) == id;
}

std::optional<QString> VLItemListView::valueText(const Json &item, const QString &key)
{
    if (!item.is_object())
        return std::nullopt;
    const auto found = item.find(key.toStdString());
    if (found == item.end() || found->is_null())
        return std::nullopt;
    if (found->is_string())
        return VLJsonCodec::toQString(*found);
    // Numbers, booleans and nested values appear as their JSON text: 12 gives "12", true gives
    // "true".
    return QString::fromStdString(found->dump());
}

std::optional<QString> VLItemListView::rowText(const Json &item, const VLItemCardRow &row)
{
    std::optional<QString> text = valueText(item, row.key);
    if (!row.date || !text)
        return text;
    const std::optional<VLTimestamp> date = VLTimestamp::parse(*text);
    return date ? VLFormatDate::formatDate(date) : text;
}

void VLItemListView::setItems(const Json &items)
{
    // Anything but an array is replaced by an empty one, since rebuild indexes by position and
    // at() with an index throws on an object.
    m_items = items.is_array() ? items : Json::array();
    rebuild();
}

void VLItemListView::rebuild()
{
    // A rebuild may run inside a click on one of these cards, when the receiver of its signal
    // calls setItems. Deleting later keeps the clicked button alive until that call has returned;
    // hiding takes the old cards out of the layout's room at once.
    for (VLCardWithButtonsWidget *card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    for (int position = 0; position < int(m_items.size()); ++position) {
        const Json &item = m_items.at(std::size_t(position));
        const QString id = valueText(item, m_options.idKey).value_or(QString());
        const QString suffix = QString::number(position);
        // Position and id are captured by value, so the click reports what the card was built
        // from, whatever m_items holds by then.
        auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25,
                                      [this, position, id] { emit editRequested(position, id); });
        edit->setObjectName(QStringLiteral("vlItemEdit_") + suffix);
        auto *remove = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25,
                                        [this, position, id] { emit removeRequested(position, id); });
        remove->setObjectName(QStringLiteral("vlItemRemove_") + suffix);
        std::optional<QString> title;
        if (m_options.cardTitleKey)
            title = valueText(item, *m_options.cardTitleKey).value_or(QString());
        QList<VLCardWithButtonsTableItem> lines;
        for (const VLItemCardRow &row : std::as_const(m_options.rows))
            lines.append({row.label, rowText(item, row)});
        auto *card = new VLCardWithButtonsWidget(title, {edit, remove}, lines, this);
        // Titles and values are what a person typed: shown as stored.
        card->setDataVerbatim(true);
        card->setObjectName(QStringLiteral("vlItemCard_") + suffix);
        m_cardsLayout->addWidget(card);
        m_cards.append(card);
    }
}
