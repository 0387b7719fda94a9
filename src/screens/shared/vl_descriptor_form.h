#pragma once

#include "screens/shared/vl_field_descriptor.h"

#include <QHash>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

class QLabel;

// The one form of the HR sections and payroll items: the inputs a descriptor table lists, each
// under its label, over a JSON map that the form owns (a working copy; nobody else's record).
//
// The form reads each input's starting value from the map by key and writes the person's changes
// back by key at once. A key no descriptor names, and a value whose input was never touched (a
// null, a drop-down value that is no option, a text that is no date or colour), is returned as it
// came in. Nothing is validated, parsed or computed: texts are stored as typed.
//
// Labels are drawn in the bold heading style in the theme's text colour and follow the theme.
// Inputs are found by object name "vlField_<key>" (labels "vlFieldLabel_<key>").
class VLDescriptorForm : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // `values` must be a JSON object; anything else is taken as an empty one.
    VLDescriptorForm(VLFieldDescriptors fields, Json values, QWidget *parent = nullptr);

    // The working map as it stands now.
    const Json &values() const { return m_values; }
    const VLFieldDescriptors &fields() const { return m_fields; }

    // The value of a Copy box (shown, never written into the map); none shows an empty box.
    void setShownValue(const QString &key, std::optional<QString> value);

    // The input built for a key (a VLTextFieldWidget, VLDropDownWidget, VLDatePickerFieldWidget,
    // VLColorInput, VLCardClipboardWidget, or the row holding the radio marks), or null.
    QWidget *input(const QString &key) const { return m_inputs.value(key); }

    // The text stored under a key, or none when it is null, missing or not text.
    std::optional<QString> textOf(const QString &key) const;

signals:
    // A person changed the value of `key`.
    void valueChanged(const QString &key);

private:
    QWidget *buildCell(const VLFieldDescriptor &field);
    QWidget *buildInput(const VLFieldDescriptor &field);
    QWidget *buildRadio(const VLFieldDescriptor &field);
    void write(const QString &key, const QString &text);
    void restyle();

    VLFieldDescriptors m_fields;
    Json m_values;
    QHash<QString, QWidget *> m_inputs;
    QList<QPair<QLabel *, VLFieldDescriptor>> m_labels;
};
