#pragma once

#include <nlohmann/json.hpp>

#include <exception>

// The three-way merge an open editor makes when the record it edits changed under it (a save of
// unknown outcome settled, another device saved): the newest stored copy, with every value the
// person changed since the editor started taken from what they typed. It works on the records'
// JSON forms, so one rule serves every kind:
//   - objects key by key, and the parts a record keeps as JSON text (the HR sections, the item
//     lists) as the objects and lists they hold;
//   - lists of items (objects: a child, a payroll item, a document) item by item, each item of
//     the start copy matched to the edited and the server's items that stand for it (by id where
//     items carry one, else by contents and place; ids may repeat within a stored list): one the
//     person changed is merged, one they added stays after the item it followed, one they removed
//     stays removed, and every item the server added, changed or removed that the person did not
//     touch stays as the server holds it; other lists as one value;
//   - every other value as one value. A password is enciphered afresh each time a record becomes
//     JSON, so two texts that decipher to the same password are the same value.
class VLRecordMerge {
public:
    using Json = nlohmann::ordered_json;

    static Json merge(const Json &startedFrom, const Json &edited, const Json &server);
    // Whether two values are the same once their JSON text and cipher texts are read.
    static bool same(const Json &a, const Json &b);
};

// The record form of VLRecordMerge::merge. What a record keeps in memory only (picked picture
// bytes) follows the same rule. `edited` as it is when the merged copy cannot be read back.
template<typename R>
R vlMergeEdits(const R &startedFrom, const R &edited, const R &server)
{
    const auto json = [](const R &record) {
        if constexpr (requires { record.toJson(true); })
            return record.toJson(true);
        else
            return record.toJson();
    };
    R merged = edited;
    try {
        merged = R::fromJson(VLRecordMerge::merge(json(startedFrom), json(edited), json(server)));
    } catch (const std::exception &) {
        return edited;
    }
    if constexpr (requires { merged.imageBytes; })
        merged.imageBytes = edited.imageBytes != startedFrom.imageBytes ? edited.imageBytes : server.imageBytes;
    return merged;
}
