#pragma once

#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// One input of a section editor (a part of a record edited on its own: a customer's address, an
// employee's bank data, ...), described as data so that a new kind of section is a table, not a
// new form:
//   Text    a one-line field; the value is the typed text (an absent value starts empty)
//   Choice  a drop-down of `options` (stored value and shown text); the value is the stored value
//   Toggle  a round check box labelled `labelKey`; the value is a bool
//   Note    no input: the translated `labelKey` as a small paragraph
struct VLFieldDescriptor {
    enum class Kind { Text, Choice, Toggle, Note };

    // The key the value is read and written under.
    QString key;
    // Translation key of the label above the input (a toggle's own label; a note's text).
    QString labelKey;
    Kind kind = Kind::Text;
    QString hintKey{};
    QList<VLDropDownItem> options{};
    VLTextValidator validator{};
    // Shown at the end of a text field (a unit such as a percent sign).
    QIcon endIcon{};
    // Stands beside the input before it, the two sharing the line.
    bool besidePrevious = false;
};

// Where an editor reads and writes its values, by key. A value that is absent reads as an
// invalid QVariant. `write` may refuse (the part was removed meanwhile): the editor then changes
// nothing else.
struct VLFieldValues {
    std::function<QVariant(const QString &key)> read;
    std::function<void(const QString &key, const QVariant &value)> write;
};
