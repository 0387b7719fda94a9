/*
 * Shows one child of the employee as a small form over its own JSON map. The position decides what
 * stands above the form: a header with the add and remove buttons at 0, a divider elsewhere. The
 * widget doesn't change the list itself; the buttons call back to its owner, which reads the
 * values through child().
 */
#include "screens/home/employees/widgets/vl_children_fields.h"

#include "screens/shared/vl_descriptor_form.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/vl_divider_widget.h"

#include <QVBoxLayout>

using F = VLFieldDescriptor;

namespace {

const VLFieldDescriptors &childFields()
{
    // Built once, at the first call, and shared by all entries; being static, it outlives every
    // form made from it. The two fields placed left and right share a line.
    static const VLFieldDescriptors fields{
        {.key = "name", .label = "Name of Child", .hint = "Add Name", .translateLabel = true},
        {.key = "birth", .label = "Date of Birth", .kind = F::Kind::Date, .place = F::Place::Left, .translateLabel = true},
        {.key = "allowance", .label = "Child Allowance", .hint = "--.--.--", .place = F::Place::Right,
         .translateLabel = true},
    };
    return fields;
}

} // namespace

VLChildrenFields::VLChildrenFields(int position, nlohmann::ordered_json child, std::function<void()> onRemove,
                                   std::function<void()> onAdd, QWidget *parent)
    : QWidget(parent)
    , m_position(position)
{
    setObjectName(QStringLiteral("vlChildrenFields_") + QString::number(position));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The position is fixed at construction, so an entry that moves up to 0 has to be built anew
    // to get the header. At other positions both callbacks go unused.
    if (position == 0) {
        auto *add = new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25, std::move(onAdd));
        add->setObjectName(QStringLiteral("vlChildrenAdd"));
        auto *remove = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, std::move(onRemove));
        remove->setObjectName(QStringLiteral("vlChildrenRemove"));
        // "Children @value" with an empty value: the word and one space in English.
        m_header = new VLHeaderOptions(QStringLiteral("Children @value"), {add, remove}, 25, false, this);
        // The placeholder gets an empty value so that "@value" doesn't appear in the title.
        m_header->setTitleParams({{QStringLiteral("value"), QString()}});
        column->addWidget(m_header);
    } else {
        column->addWidget(new VLDividerWidget(QMargins(0, 5, 0, 5), 1.5, this));
    }
    m_form = new VLDescriptorForm(childFields(), std::move(child), this);
    column->addWidget(m_form);
}

// The reference leads into the form's values; copy them before this widget is destroyed.
const nlohmann::ordered_json &VLChildrenFields::child() const
{
    return m_form->values();
}
