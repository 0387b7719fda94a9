#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

class QVBoxLayout;
class VLCardWithButtonsWidget;
class VLHeaderOptions;

// One label-value line of an item card: the label (translation key) and the item's key whose value
// it shows ("-" when null or missing).
struct VLItemCardRow {
    QString label;
    QString key;
    // The value is an ISO-8601 date, shown as "dd.MM.yyyy" (a text that is no date as it is).
    bool date = false;
};

struct VLItemListOptions {
    // Translation key of the header, which carries the plus button.
    QString titleKey;
    // The item key whose value is the card's title; none for untitled cards. A null value gives an
    // empty title.
    std::optional<QString> cardTitleKey{};
    QList<VLItemCardRow> rows;
    // The key of the item's id.
    QString idKey = QStringLiteral("uuid");
};

// The list of items of a payroll kind (and of any other list kept inside a record): a header with
// the title and a plus button, then one card per item in list order, each with a pencil and a
// trash button at its top right and its label-value lines. An empty list shows the header alone.
//
// Cards carry the position and the id of the item they were built for. Their buttons ask for an
// action with both; ids may repeat in stored lists, so whoever acts checks with `holdsAt` that the
// item at that position still has that id (the list may have changed since the card was built)
// and reports the action instead of acting on another item.
//
// Found by object name: "vlItemListAdd", cards "vlItemCard_<position>", buttons
// "vlItemEdit_<position>" and "vlItemRemove_<position>".
class VLItemListView : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit VLItemListView(VLItemListOptions options, QWidget *parent = nullptr);

    // Shows these items (a JSON array of item maps); anything else shows no cards.
    void setItems(const Json &items);
    const Json &items() const { return m_items; }

    VLHeaderOptions *header() const { return m_header; }
    QWidget *addButton() const { return m_add; }
    QList<VLCardWithButtonsWidget *> cards() const { return m_cards; }

    // Whether `items` holds, at `position`, an item whose id is `id`.
    static bool holdsAt(const Json &items, int position, const QString &id,
                        const QString &idKey = QStringLiteral("uuid"));
    // The text of an item's value as a card shows it: none for null or missing.
    static std::optional<QString> valueText(const Json &item, const QString &key);
    static std::optional<QString> rowText(const Json &item, const VLItemCardRow &row);

signals:
    void addRequested();
    void editRequested(int position, const QString &id);
    void removeRequested(int position, const QString &id);

private:
    void rebuild();

    VLItemListOptions m_options;
    Json m_items = Json::array();
    VLHeaderOptions *m_header;
    QWidget *m_add;
    QVBoxLayout *m_cardsLayout;
    QList<VLCardWithButtonsWidget *> m_cards;
};
