#pragma once

#include "screens/shared/vl_fields_editor.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// The fields editor of the HR sections and payroll items: its values are a JSON map that the form
// owns (a working copy; nobody else's record). Every key no input writes, and every value whose
// input was never touched (a null, a drop-down value that is no option, a text that is no date or
// colour), is returned as it came in; what an input writes is stored as text.
class VLDescriptorForm : public VLFieldsEditor {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // `values` must be a JSON object; anything else is taken as an empty one.
    VLDescriptorForm(VLFieldDescriptors fields, Json values, QWidget *parent = nullptr, VLFieldsSpacing spacing = {});

    // The working map as it stands now.
    const Json &values() const { return *m_values; }
    // Takes `values` as the working map and shows it in every input, text fields included.
    void setValues(Json values);

    // The text stored under a key, or none when it is null, missing or not text.
    std::optional<QString> textOf(const QString &key) const;

private:
    VLDescriptorForm(VLFieldDescriptors fields, std::shared_ptr<Json> values, QWidget *parent, VLFieldsSpacing spacing);

    std::shared_ptr<Json> m_values;
};
