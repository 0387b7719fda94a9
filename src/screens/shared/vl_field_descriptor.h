#pragma once

#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// One input of a descriptor-driven form (VLFieldsEditor over values read and written by key;
// VLDescriptorForm over a JSON map it owns): the key it shows and writes, how it does so, and where
// it stands. An HR section, a payroll item kind or a customer part is a list of these, written as a
// table:
//
//   using F = VLFieldDescriptor;
//   const QList<F> bank = {
//       {.key = "name", .label = "Account Holder Name", .hint = "Add Account Holder Name"},
//       {.key = "number", .label = "Account Number", .hint = "Add Account Number", .place = F::Place::Left},
//       {.key = "bank", .label = "Bank Name", .hint = "Add Bank Name", .place = F::Place::Right},
//   };
//
// Every stored value is text (or null), a toggle's a flag. An input writes its key only when the
// person changes it: every other key, and every null nobody touched, stays exactly as it came in.
struct VLFieldDescriptor {
    enum class Kind {
        // One-line text field; every change writes the whole text, "" once emptied.
        Text,
        // The same with its characters masked, stored ones and typed ones alike (passwords).
        MaskedText,
        // A choice of `options` (each stored as its own text, shown as it is) or of `items`. A
        // stored value that is none of them shows the hint, or is offered as an entry of its own
        // with `offerStoredChoice`, and stays until another is chosen; a choice cannot be cleared.
        DropDown,
        // Date field and picker; writes local midnight of the picked day as ISO-8601 text. A stored
        // text that is no date shows the placeholder and stays until a day is picked.
        Date,
        // One round mark per option in a row, each label translated; a tap writes the option's
        // text. A stored value that is none of them ticks nothing and stays.
        Radio,
        // Colour swatch and picker; every move in the picker writes eight hexadecimal digits,
        // alpha first. A stored text that is no colour shows the empty swatch and stays.
        Colour,
        // A read-only value box whose value can be copied; its value comes from the form's shown
        // values (VLFieldsEditor::setShownValue), never from the stored ones, and it writes nothing.
        Copy,
        // A round check box labelled by the translated `label`; the value is a bool.
        Toggle,
        // No input: the `label` as a small paragraph.
        Note,
    };
    // Alone: across the whole width. A Left followed by a Right share a row, half the width each.
    enum class Place { Alone, Left, Right };

    QString key;
    // Shown above the input (or as the note) exactly as written (the forms of the employee and
    // payroll records do not translate their input labels), unless `translateLabel` is set (the
    // customer parts, whose labels are translation keys). A Copy box and a Toggle always translate
    // it: they draw it themselves.
    QString label;
    Kind kind = Kind::Text;
    // Translation key: the hint of a text field or a drop-down.
    QString hint{};
    // The entries of a drop-down or the marks of a radio row, stored as their own texts.
    QStringList options{};
    Place place = Place::Alone;
    bool translateLabel = false;
    // A drop-down whose stored values differ from its shown texts lists them here instead of in
    // `options`.
    QList<VLDropDownItem> items{};
    // A drop-down offers a stored value that is none of its entries as an entry of its own, shown
    // as stored (written by another version or on the server), instead of showing the hint.
    bool offerStoredChoice = false;
    VLTextValidator validator{};
    // Shown at the end of a text field (a unit such as a percent sign).
    QIcon endIcon{};
    // A text field that shows this many characters whole, however narrow the form's share of the
    // window: its values have a usual length (a phone number) that a person reads at a glance.
    int leastWholeLength = 0;
};

using VLFieldDescriptors = QList<VLFieldDescriptor>;

// The gaps of a form: between its lines, between the two inputs of a line, and between a label and
// its input.
struct VLFieldsSpacing {
    int lines = 12;
    int columns = 20;
    int label = 8;
};

// Where an editor reads and writes its values, by key: a record's members, or a JSON map
// (VLDescriptorForm). A value that is absent reads as an invalid QVariant. `write` may refuse (the
// part was removed meanwhile): the editor then changes nothing else.
struct VLFieldValues {
    std::function<QVariant(const QString &key)> read;
    std::function<void(const QString &key, const QVariant &value)> write;
};
