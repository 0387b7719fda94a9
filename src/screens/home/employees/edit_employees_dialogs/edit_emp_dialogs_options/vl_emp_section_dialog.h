#pragma once

#include "screens/shared/vl_emp_edit_body.h"

#include <nlohmann/json.hpp>

#include <optional>

struct VLEmpSection;

// The desktop form of every HR section editor (VLEmpEditPersonalDialog, VLEmpEditLivingDialog, ...,
// named by the section table): the section's editor in the employee dialog frame, started from a
// copy of the part it is given, which it never writes. A part that does not decode shows the
// shared "could not be loaded" message instead.
class VLEmpSectionDialog : public VLEmpEditBody {
    Q_OBJECT
public:
    VLEmpSectionDialog(const VLEmpSection &section, const nlohmann::ordered_json &stored,
                       std::optional<QString> userUuid = std::nullopt, QWidget *parent = nullptr);
};
