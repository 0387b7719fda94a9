/*
 * Shows a JSON map as an editable form with an optional title and one button, and turns the edited
 * map into the text handed back to whoever opened it. The form holds the working map, and the
 * editor reads it back whenever a result is wanted. A newer stored record can be merged into that
 * map while the editor is open. The two static helpers convert between a map and the text form of
 * a result.
 */
#include "screens/shared/vl_descriptor_editor.h"

#include "models/vl_json_codec.h"
#include "models/vl_record_merge.h"
#include "screens/shared/vl_descriptor_form.h"
#include "screens/shared/vl_form_margins.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"

#include <QPointer>
#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

VLDescriptorEditor::VLDescriptorEditor(VLDescriptorEditorOptions options, Json values, QWidget *parent)
    : VLSavingEditor(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("vlDescriptorEditor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(0);
    if (!m_options.titleKey.isEmpty()) {
        m_header = new VLHeaderOptions(m_options.titleKey, {}, 25, false, this);
        if (!m_options.titleParams.isEmpty())
            m_header->setTitleParams(m_options.titleParams);
        column->addWidget(m_header);
        column->addSpacing(16);
    }
    m_form = new VLDescriptorForm(m_options.fields, std::move(values), this, m_options.spacing);
    column->addWidget(m_form);
    // At the bottom of a page the stretch goes above the button and buttonGap is not used.
    // Otherwise the stretch comes after the button, so spare height gathers below it and the
    // button stays close to the inputs.
    if (m_options.buttonAtBottom) {
        column->addSpacing(16);
        column->addStretch(1);
    } else {
        column->addSpacing(m_options.buttonGap);
    }
    // The handler holds a guarded pointer, so a tap handled after the editor is gone does nothing.
    const QPointer<VLDescriptorEditor> self(this);
    m_button = new VLSimpleSquareButton(m_options.buttonKey, [self]() -> QCoro::Task<> {
        if (self)
            co_await self->submit({self->m_form});
    });
    m_button->setObjectName(QStringLiteral("vlDescriptorEditorButton"));
    column->addWidget(m_button, 0, Qt::AlignLeft);
    if (!m_options.buttonAtBottom)
        column->addStretch(1);
}

QVariant VLDescriptorEditor::result() const
{
    // finish gets the working map by const reference and its return value is used, so the inputs
    // keep showing the unfinished values.
    return toResult(m_options.finish ? m_options.finish(m_form->values()) : m_form->values());
}

bool VLDescriptorEditor::followStored(const Json &startedFrom, const Json &stored)
{
    m_form->setValues(VLRecordMerge::merge(startedFrom, m_form->values(), stored));
    return true;
}

QVariant VLDescriptorEditor::toResult(const Json &map)
{
    return QString::fromStdString(VLJsonCodec::compact(map));
}

std::optional<Json> VLDescriptorEditor::objectOf(const QVariant &result)
{
    if (!result.isValid())
        return std::nullopt;
    // Exceptions are switched off: malformed text parses to a discarded value, which is no object
    // and so gives none, as "[1]" does. "{}" gives an empty map.
    const Json parsed = Json::parse(result.toString().toStdString(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}
