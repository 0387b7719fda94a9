#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>

class VLDescriptorForm;
class VLHeaderOptions;

// One child in the children editor: on the first entry a header "Children" with a plus (adds a
// child at the end) and a trash (removes this, the first, child); on every later entry a thin rule
// above it instead. Then "Name of Child", and side by side "Date of Birth" and "Child Allowance";
// the labels are translated, unlike those of the other sections. The inputs write into this
// entry's own map.
class VLChildrenFields : public QWidget {
    Q_OBJECT
public:
    VLChildrenFields(int position, nlohmann::ordered_json child, std::function<void()> onRemove,
                     std::function<void()> onAdd, QWidget *parent = nullptr);

    int position() const { return m_position; }
    // The entry as it stands now.
    const nlohmann::ordered_json &child() const;
    VLDescriptorForm *form() const { return m_form; }
    // The header of the first entry, null on the others.
    VLHeaderOptions *header() const { return m_header; }

private:
    int m_position;
    VLHeaderOptions *m_header = nullptr;
    VLDescriptorForm *m_form;
};
