/*
 * Shows the entries of one kind of customer part as a column of editors, with a header above the
 * first. The values stay in the controller: editors read and write them by entry uuid, and the
 * header buttons call the kind's actions on it. The controller's signals lead back to sync(),
 * which rebuilds the column if the list of uuids has changed and otherwise only refreshes the
 * editors.
 */
#include "screens/home/customers/widgets/fields_model/vl_customer_part_group_widget.h"

#include "controllers/customers/vl_new_customer_controller.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_kinds.h"
#include "screens/shared/vl_fields_editor.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/vl_divider_widget.h"

#include <QVBoxLayout>

// The kind is kept by address, not copied, so it must outlive this widget and the callbacks made
// from it. The sync() at the end draws the entries that the controller already has.
VLCustomerPartGroupWidget::VLCustomerPartGroupWidget(const VLCustomerPartKind &kind, VLNewCustomerController *controller,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_kind(&kind)
    , m_controller(controller)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("vlCustomerGroup_") + kind.id);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(20);
    connect(controller, &VLNewCustomerController::partsChanged, this, &VLCustomerPartGroupWidget::sync);
    connect(controller, &VLNewCustomerController::customerChanged, this, &VLCustomerPartGroupWidget::sync);
    sync();
}

void VLCustomerPartGroupWidget::sync()
{
    if (!m_controller)
        return;
    // A kind that is not shown counts as having no entries: its editors are removed and the group
    // is hidden, while the controller's data is left alone.
    const QStringList uuids = m_kind->shown(*m_controller) ? m_kind->entries(*m_controller) : QStringList{};
    // The comparison includes the order, so "a, b" turning into "b, a" rebuilds too. A change of
    // values alone keeps the editors, so the field a person is typing in is not replaced.
    if (uuids != m_uuids) {
        rebuild(uuids);
    } else {
        for (VLFieldsEditor *editor : std::as_const(m_editors))
            editor->refresh();
    }
    setVisible(!m_uuids.isEmpty());
}

void VLCustomerPartGroupWidget::refreshTexts()
{
    for (VLFieldsEditor *editor : std::as_const(m_editors))
        editor->refreshTexts();
}

QWidget *VLCustomerPartGroupWidget::makeHeader()
{
    // The button callbacks capture these copies instead of `this`. A click changes the controller,
    // which can rebuild the group and discard this very header while the callback is still
    // running.
    const QPointer<VLNewCustomerController> controller = m_controller;
    const VLCustomerPartKind *kind = m_kind;
    QList<QWidget *> buttons;
    if (kind->canAdd) {
        auto *add = new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25, [controller, kind] {
            if (controller)
                kind->add(*controller);
        });
        add->setObjectName(QStringLiteral("vlPartAdd"));
        buttons << add;
    }
    if (kind->canCopy) {
        // The header stands above the first entry: the copy is of the first entry.
        const QString first = m_uuids.value(0);
        // The uuid is fixed when the header is built. That holds because a change of the first
        // entry changes the list and so leads to a new header.
        auto *copy = new VLIconButton(VLIconsSVG::vlLayersIcon, VLPaletteRole::blue, 25, [controller, kind, first] {
            if (controller)
                kind->copy(*controller, first);
        });
        copy->setObjectName(QStringLiteral("vlPartCopy"));
        buttons << copy;
    }
    // Unlike copy, remove is given no uuid: the kind itself settles what is removed.
    auto *remove = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [controller, kind] {
        if (controller)
            kind->remove(*controller);
    });
    remove->setObjectName(QStringLiteral("vlPartRemove"));
    buttons << remove;
    m_header = new VLHeaderOptions(kind->titleKey, buttons, 25, false, this);
    m_header->setObjectName(QStringLiteral("vlCustomerGroupHeader"));
    // A title key with an "@" takes a parameter; "value" is filled with an empty text here.
    if (kind->titleKey.contains(QLatin1Char('@')))
        m_header->setTitleParams({{QStringLiteral("value"), QString()}});
    return m_header;
}

void VLCustomerPartGroupWidget::rebuild(const QStringList &uuids)
{
    // takeAt() hands over the layout item but not its widget, so both need handling. The widget is
    // hidden at once but deleted later, because the rebuild may have been started by a button
    // inside it.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Dropped together with the old widgets, so that refreshTexts() and sync() cannot reach an
    // editor that is waiting to be deleted.
    m_editors.clear();
    m_header = nullptr;
    // Must be set before the loop: makeHeader() takes the uuid for its copy button from m_uuids.
    m_uuids = uuids;
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        const QString uuid = uuids.at(i);
        auto *entry = new QWidget(this);
        entry->setObjectName(QStringLiteral("vlCustomerPartEntry"));
        entry->setProperty("uuid", uuid);
        auto *column = new QVBoxLayout(entry);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        // Only the first entry carries the header; each later one starts with a divider. Three
        // entries thus give one header and two dividers.
        if (i == 0) {
            column->addWidget(makeHeader());
        } else {
            column->addWidget(new VLDividerWidget(QMargins(0, 0, 0, 5), 1.5, entry));
        }
        const QPointer<VLNewCustomerController> controller = m_controller;
        const VLCustomerPartKind *kind = m_kind;
        VLFieldValues values;
        // Each editor is tied to its entry by uuid, not by position. If the controller is gone,
        // reading gives an invalid QVariant and writing does nothing.
        values.read = [controller, kind, uuid](const QString &key) {
            return controller ? kind->read(*controller, uuid, key) : QVariant();
        };
        values.write = [controller, kind, uuid](const QString &key, const QVariant &value) {
            if (controller)
                kind->write(*controller, uuid, key, value);
        };
        auto *editor = new VLFieldsEditor(kind->fields, values, entry, VLCustomerPartKinds::spacing);
        editor->setProperty("uuid", uuid);
        column->addWidget(editor);
        m_editors.insert(uuid, editor);
        m_column->addWidget(entry);
    }
    updateGeometry();
}
