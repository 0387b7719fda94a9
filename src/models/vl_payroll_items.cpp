/*
 * Runs every payroll list operation through one table that pairs a JSON key with closures over the
 * matching typed vector of the user record. Reading, writing, blanking and normalising look the
 * key up there and let the item type's own toJson and fromJson do the conversion. Adding,
 * replacing and removing work on the JSON array alone, so an edit reaches the user only when the
 * array is handed to write(). An unknown key ends in VLModelError, which isKey() lets a caller
 * rule out first.
 */
#include "models/vl_payroll_items.h"

#include "models/vl_clock.h"
#include "models/vl_model_error.h"
#include "models/vl_user_model.h"

#include <QSet>

#include <functional>
#include <limits>
#include <vector>

using Json = VLPayrollItems::Json;

namespace {

// What the item rules need of one kind: its list in the user record and its record codec.
struct Kind {
    QString key;
    std::function<Json(const VLUserModel &)> read;
    std::function<void(VLUserModel &, const Json &)> write;
    std::function<Json(const Json &)> normalised;
    std::function<Json(const QString &)> blank;
};

// The closures keep the `key` pointer itself, not a copy, so it must outlive the table; the string
// literals passed in kinds() do.
template<typename Item>
Kind kind(const char *key, std::vector<Item> VLUserModel::*member)
{
    Kind k;
    k.key = QString::fromLatin1(key);
    k.read = [member](const VLUserModel &user) {
        Json items = Json::array();
        for (const Item &item : user.*member)
            items.push_back(item.toJson());
        return items;
    };
    k.write = [member, key](VLUserModel &user, const Json &items) {
        if (!items.is_array())
            throw VLModelError(QString::fromLatin1(key) + QStringLiteral(": not a list"));
        // The new list is built apart and moved in last, so an entry that throws halfway leaves
        // the user's old list whole.
        std::vector<Item> out;
        out.reserve(items.size());
        for (const Json &item : items)
            out.push_back(Item::fromJson(item));
        user.*member = std::move(out);
    };
    k.normalised = [](const Json &map) { return Item::fromJson(map).toJson(); };
    k.blank = [](const QString &id) {
        Item item{};
        item.uuid = id;
        return item.toJson();
    };
    return k;
}

const std::vector<Kind> &kinds()
{
    // The order here is also the order of keys().
    static const std::vector<Kind> table{
        kind("employee_salary", &VLUserModel::employee_salary),
        kind("allowance", &VLUserModel::allowance),
        kind("commission", &VLUserModel::commission),
        kind("loan", &VLUserModel::loan),
        kind("saturation_deduction", &VLUserModel::saturation_deduction),
        kind("other_payment", &VLUserModel::other_payment),
        kind("overtime", &VLUserModel::overtime),
        kind("deduction", &VLUserModel::deduction),
        kind("other_services", &VLUserModel::other_services),
    };
    return table;
}

const Kind &kindOf(const QString &key)
{
    for (const Kind &k : kinds()) {
        if (k.key == key)
            return k;
    }
    throw VLModelError(QStringLiteral("no payroll list ") + key);
}

bool entryHas(const Json &items, int position, const QString &id)
{
    // The range is checked before the element is touched. An entry without a text id counts as "",
    // so it matches only an empty `id`.
    return items.is_array() && position >= 0 && position < int(items.size())
        && VLPayrollItems::idOf(items[std::size_t(position)]) == id;
}

} // namespace

const QStringList &VLPayrollItems::keys()
{
    static const QStringList list = [] {
        QStringList out;
        for (const Kind &k : kinds())
            out << k.key;
        return out;
    }();
    return list;
}

bool VLPayrollItems::isKey(const QString &key)
{
    return keys().contains(key);
}

Json VLPayrollItems::read(const VLUserModel &user, const QString &key)
{
    return kindOf(key).read(user);
}

void VLPayrollItems::write(VLUserModel &user, const QString &key, const Json &items)
{
    kindOf(key).write(user, items);
}

Json VLPayrollItems::blank(const QString &key, const QString &id)
{
    return kindOf(key).blank(id);
}

Json VLPayrollItems::normalised(const QString &key, const Json &map)
{
    return kindOf(key).normalised(map);
}

QString VLPayrollItems::newId()
{
    // Microseconds are cut to whole milliseconds: 1700000000123456 gives "1700000000123". Two
    // calls within one millisecond give the same text, which append() settles through freeId().
    return QString::number(VLClock::currentMicroseconds() / 1000);
}

QString VLPayrollItems::freeId(const Json &items, const QString &id)
{
    QSet<QString> taken;
    if (items.is_array()) {
        for (const Json &item : items)
            taken.insert(idOf(item));
    }
    if (!taken.contains(id))
        return id;
    bool number = false;
    qint64 next = id.toLongLong(&number);
    const qint64 fromClock = newId().toLongLong();
    // A failed conversion leaves `next` at 0, so the search would otherwise count up from there.
    if (!number)
        next = fromClock;
    // The search begins at the number itself, not one past it: with "1000" and "1001" taken, 1000
    // and 1001 are passed over and "1002" is returned.
    QString candidate = QString::number(next);
    while (taken.contains(candidate)) {
        // Past the largest number the search goes on from the clock's id, which lies far below
        // it: the taken ids are finitely many, so a free one comes before the end again.
        next = next < std::numeric_limits<qint64>::max() ? next + 1 : fromClock;
        candidate = QString::number(next);
    }
    return candidate;
}

void VLPayrollItems::append(Json &items, Json item)
{
    // Anything but an array, null included, is dropped for an empty list.
    if (!items.is_array())
        items = Json::array();
    item["uuid"] = freeId(items, idOf(item)).toStdString();
    items.push_back(std::move(item));
}

bool VLPayrollItems::replaceAt(Json &items, int position, const QString &id, Json item)
{
    if (!entryHas(items, position, id))
        return false;
    // The entry keeps its id even when the new map carries another one.
    item["uuid"] = id.toStdString();
    items[std::size_t(position)] = std::move(item);
    return true;
}

bool VLPayrollItems::removeAt(Json &items, int position, const QString &id)
{
    if (!entryHas(items, position, id))
        return false;
    // Later entries move down by one, so positions noted before this call may now point at a
    // different entry.
    items.erase(items.begin() + position);
    return true;
}

QString VLPayrollItems::idOf(const Json &item)
{
    if (!item.is_object())
        return {};
    const auto found = item.find("uuid");
    // The type is tested first because get<std::string>() throws on a number or null.
    if (found == item.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get<std::string>());
}
