#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class VLUserModel;

// The nine payroll item lists of a user, seen as JSON arrays of item maps, and the rules every
// list keeps whatever its kind:
//   - an item's id ("uuid") is the clock's whole milliseconds as decimal text, unique within its
//     list: a new item whose id is taken already gets the next free millisecond text;
//   - an entry is replaced or removed at its position only when the entry there still has the id
//     the action was started for; stored lists may hold the same id twice, so the id alone never
//     picks an entry.
// A list is addressed by its JSON key in the user record ("employee_salary", "allowance", ...).
class VLPayrollItems {
public:
    using Json = nlohmann::ordered_json;

    // The keys of the nine lists.
    static const QStringList &keys();
    static bool isKey(const QString &key);

    // The list `key` of `user`: every item as its map (every key, nulls included), in list order.
    static Json read(const VLUserModel &user, const QString &key);
    // Puts `items` in place of the list `key`. Throws VLModelError, changing nothing, when an
    // entry does not read as an item of that kind.
    static void write(VLUserModel &user, const QString &key, const Json &items);

    // A new item of the kind: `id` and every other key null.
    static Json blank(const QString &key, const QString &id);
    // `map` read as an item of the kind and written again: the kind's keys in their order, absent
    // ones null. Throws VLModelError when it does not read (not an object, no text "uuid", a date
    // that is no ISO-8601 text).
    static Json normalised(const QString &key, const Json &map);

    // The id for an item made now.
    static QString newId();
    // `id` when no entry of `items` has it; else the next millisecond text after it that none has
    // (an id that is no number starts from newId()).
    static QString freeId(const Json &items, const QString &id);

    // `item` appended to `items`, its id made free first.
    static void append(Json &items, Json item);
    // Puts `item` (with `id` as its id) at `position` when the entry there has `id`; false, and
    // nothing changed, otherwise.
    static bool replaceAt(Json &items, int position, const QString &id, Json item);
    // Removes the entry at `position` when it has `id`; false, and nothing changed, otherwise.
    static bool removeAt(Json &items, int position, const QString &id);

    // The id of an item map ("" when it has none).
    static QString idOf(const Json &item);
};
