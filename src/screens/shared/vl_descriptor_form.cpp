/*
 * Ties the inputs of a fields editor to a JSON object. The form and the editor's read and write
 * functions share one map through a shared pointer, so what an input writes is at once in
 * values(). Replacing the working map changes the contents behind that pointer, not the pointer
 * itself, and then refreshes the inputs.
 */
#include "screens/shared/vl_descriptor_form.h"

#include "models/vl_json_codec.h"

using Json = nlohmann::ordered_json;

namespace {

std::optional<QString> textAt(const Json &map, const QString &key)
{
    const auto found = map.find(key.toStdString());
    if (found == map.end() || !found->is_string())
        return std::nullopt;
    return VLJsonCodec::toQString(*found);
}

// Texts and flags read as themselves; a null, a number or anything else reads as absent, so no
// input shows it or writes it back.
VLFieldValues valuesOf(const std::shared_ptr<Json> &map)
{
    VLFieldValues values;
    values.read = [map](const QString &key) -> QVariant {
        if (const std::optional<QString> text = textAt(*map, key))
            return *text;
        const auto found = map->find(key.toStdString());
        return found != map->end() && found->is_boolean() ? QVariant(found->get<bool>()) : QVariant();
    };
    values.write = [map](const QString &key, const QVariant &value) {
        // A missing key is created here, at the end of the map. Only a bool keeps its type: a
        // number 5 is stored as "5", and an invalid value as empty text.
        Json &slot = (*map)[key.toStdString()];
        if (value.typeId() == QMetaType::Bool)
            slot = value.toBool();
        else
            slot = value.toString().toStdString();
    };
    return values;
}

} // namespace

// A non-object is swapped for an empty object because writing by key into an array or a text would
// throw.
VLDescriptorForm::VLDescriptorForm(VLFieldDescriptors fields, Json values, QWidget *parent, VLFieldsSpacing spacing)
    : VLDescriptorForm(std::move(fields), std::make_shared<Json>(values.is_object() ? std::move(values) : Json::object()),
                       parent, spacing)
{
}

// The base is initialised first and gets its own copy of the pointer, so moving it into m_values
// afterwards leaves both on the same map.
VLDescriptorForm::VLDescriptorForm(VLFieldDescriptors fields, std::shared_ptr<Json> values, QWidget *parent,
                                   VLFieldsSpacing spacing)
    : VLFieldsEditor(std::move(fields), valuesOf(values), parent, spacing)
    , m_values(std::move(values))
{
    setObjectName(QStringLiteral("vlDescriptorForm"));
}

// Unlike the constructor, this ignores anything but an object and keeps the current map.
void VLDescriptorForm::setValues(Json values)
{
    if (!values.is_object())
        return;
    *m_values = std::move(values);
    refreshTexts();
    refresh();
}

std::optional<QString> VLDescriptorForm::textOf(const QString &key) const
{
    return textAt(*m_values, key);
}
