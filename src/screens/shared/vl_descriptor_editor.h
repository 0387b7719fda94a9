#pragma once

#include "language/vl_translator.h"
#include "screens/shared/vl_field_descriptor.h"
#include "screens/shared/vl_saving_editor.h"

#include <QVariant>

#include <nlohmann/json.hpp>

#include <functional>

class VLDescriptorForm;
class VLHeaderOptions;
class VLSimpleSquareButton;

// The editor of one section or item, the same widget in the desktop dialog (inside VLEmpEditBody)
// and on the phone/tablet page: a header with a title, a VLDescriptorForm over a working copy of
// the part's JSON map, and one button ("Save", "Create") that closes the dialog or page holding the
// editor with the result (or saves first, when its opener set a save hook: VLSavingEditor).
// Closing it any other way (the frame's close button, back) gives nothing.
//
// The result is JSON text (compact, in the map's key order, nulls kept) of what `finish` makes of
// the working map; by default the map itself. The editor never writes a record or calls a
// controller: whoever opened it stores what it returns.
struct VLDescriptorEditorOptions {
    // Translation key of the header; empty for no header.
    QString titleKey;
    VLTranslationParams titleParams{};
    VLFieldDescriptors fields;
    QString buttonKey = QStringLiteral("Save");
    // Page form: the space above the button stretches, so it stands at the bottom of the page.
    bool buttonAtBottom = false;
    // The gaps of the inputs, and (when the button follows them) between the last input and it.
    VLFieldsSpacing spacing{};
    int buttonGap = 16;
    // Turns the working map into the map handed back (an enciphering step, for instance).
    std::function<nlohmann::ordered_json(const nlohmann::ordered_json &)> finish{};
};

class VLDescriptorEditor : public VLSavingEditor {
    Q_OBJECT
public:
    VLDescriptorEditor(VLDescriptorEditorOptions options, nlohmann::ordered_json values, QWidget *parent = nullptr);

    VLDescriptorForm *form() const { return m_form; }
    VLHeaderOptions *header() const { return m_header; }
    VLSimpleSquareButton *button() const { return m_button; }

    // What the button closes with now.
    QVariant result() const override;
    bool followStored(const nlohmann::ordered_json &startedFrom, const nlohmann::ordered_json &stored) override;

    // JSON text as editors hand it back, and the reverse (none unless the text is a JSON object).
    static QVariant toResult(const nlohmann::ordered_json &map);
    static std::optional<nlohmann::ordered_json> objectOf(const QVariant &result);

private:
    VLDescriptorEditorOptions m_options;
    VLHeaderOptions *m_header = nullptr;
    VLDescriptorForm *m_form;
    VLSimpleSquareButton *m_button;
};
