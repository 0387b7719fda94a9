#pragma once

#include "navigation/vl_route_query.h"
#include "screens/shared/vl_saving_editor.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

struct VLEmpSection;

// The editors of the HR sections, built from the section table (VLEmpSections): the seven
// single-record sections as descriptor editors, the children editor and the documents viewer. The
// same editor sits in the section's dialog and on its page; both start it from the stored part's
// JSON, which it reads through the part's record into a working copy of its own.
class VLEmpSectionEditors {
public:
    using Json = nlohmann::ordered_json;

    // The editor for `stored` (the part as its record writes it), or null when it does not decode.
    // `userUuid` gives the company section's "Employee ID"; `page`: the page form.
    static QWidget *create(const VLEmpSection &section, const Json &stored, const std::optional<QString> &userUuid,
                           bool page);
    // The part carried by a page's parameter: none unless the text is JSON of the part's shape
    // (an object; for children and documents an array).
    static std::optional<Json> parse(const VLEmpSection &section, const std::optional<QString> &text);

    // The page's parameters for a part: the part as JSON text under the section's key, and the
    // user's uuid where the editor shows the employee's number.
    static VLRouteParams params(const VLEmpSection &section, const Json &stored, const QString &userUuid);

    // Opens the section's editor for a user's stored part (dialog on desktop, page otherwise) with
    // the save of the opener, and completes with what it closed with. `opened` gets the editor
    // once it is built; `userName` names a save told once the editor is no longer on top.
    static QCoro::Task<QVariant> open(const VLEmpSection &section, Json stored, QString userUuid,
                                      QString userName, VLSavingEditor::SaveHook hook,
                                      std::function<void(VLSavingEditor *)> opened = {});
};
