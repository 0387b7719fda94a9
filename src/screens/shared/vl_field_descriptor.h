#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One input of a descriptor-driven form (VLDescriptorForm): the key of the part's JSON map it
// shows and writes, how it does so, and where it stands. An HR section or a payroll item kind is a
// list of these, written as a table:
//
//   using F = VLFieldDescriptor;
//   const QList<F> bank = {
//       {.key = "name", .label = "Account Holder Name", .hint = "Add Account Holder Name"},
//       {.key = "number", .label = "Account Number", .hint = "Add Account Number", .place = F::Place::Left},
//       {.key = "bank", .label = "Bank Name", .hint = "Add Bank Name", .place = F::Place::Right},
//   };
//
// Every stored value is text (or null). An input writes its key only when the person changes it:
// every other key of the map, and every null nobody touched, comes back exactly as it came in.
struct VLFieldDescriptor {
    enum class Kind {
        // One-line text field; every change writes the whole text, "" once emptied.
        Text,
        // The same with its characters masked, stored ones and typed ones alike (passwords).
        MaskedText,
        // A choice of `options`, each stored as its own text. A stored value that is none of them
        // shows the hint and stays until an option is chosen; a choice cannot be cleared.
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
        // values (VLDescriptorForm::setShownValue), never from the map, and it writes nothing.
        Copy,
    };
    // Alone: across the whole width. A Left followed by a Right share a row, half the width each.
    enum class Place { Alone, Left, Right };

    QString key;
    // Shown above the input exactly as written (the forms of the employee and payroll records do
    // not translate their input labels), unless `translateLabel` is set. A Copy box translates it.
    QString label;
    Kind kind = Kind::Text;
    // Translation key: the hint of a text field or a drop-down.
    QString hint{};
    // The entries of a drop-down or the marks of a radio row, stored as their own texts.
    QStringList options{};
    Place place = Place::Alone;
    bool translateLabel = false;
};

using VLFieldDescriptors = QList<VLFieldDescriptor>;
