#pragma once

#include "screens/shared/vl_field_descriptor.h"

#include <QHash>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;

// The one descriptor-driven form: the inputs a descriptor table lists, of every kind, each under
// its label, laid out line by line (a Left followed by a Right share a line, half the width each,
// their labels level at the top and their inputs level below the taller label; any other input has
// a line of its own). Text, drop-down, date and colour boxes are all as high as the kit's text field.
//
// Each input reads its starting value by key from `values` and writes the person's changes back
// by key at once; after a write a choice, date, colour or mark shows what `values` then holds. A
// text field takes its value once, when it is built, and from then on keeps what is typed. Nothing
// is parsed or computed: texts are written as typed, and a stored value an input cannot show (a
// drop-down value that is no entry, a text that is no date or colour) is never written back unless
// the person changes that input.
//
// Labels are drawn in the bold heading style in the theme's text colour and follow the theme.
// Inputs are found by object name "vlField_<key>" (labels "vlFieldLabel_<key>").
class VLFieldsEditor : public QWidget {
    Q_OBJECT
public:
    VLFieldsEditor(VLFieldDescriptors fields, VLFieldValues values, QWidget *parent = nullptr,
                   VLFieldsSpacing spacing = {});

    // Shows the stored values again in every input but the text fields, which keep their text.
    void refresh();
    // Shows the stored values in the text fields too (a record stored anew while the form is open).
    void refreshTexts();
    // Runs the validators of the text fields (each shows its error); true when all pass.
    bool validate();

    // The value of a Copy box (shown, never written); none shows an empty box.
    void setShownValue(const QString &key, std::optional<QString> value);

    // The input built for a key (a VLTextFieldWidget, VLDropDownWidget, VLDatePickerFieldWidget,
    // VLColorInput, VLCardClipboardWidget, VLRadioButton for a toggle, QLabel for a note, or the row
    // holding the radio marks), or null.
    QWidget *input(const QString &key) const { return m_inputs.value(key); }
    const VLFieldDescriptors &fields() const { return m_fields; }

private:
    // Puts the field's label (where it has one) in the line's first row and its input in the
    // second, in `column`, across `span` columns.
    void place(QGridLayout *line, const VLFieldDescriptor &field, int column, int span);
    static void shareEvenly(QGridLayout *line);
    QWidget *buildInput(const VLFieldDescriptor &field);
    QWidget *buildRadio(const VLFieldDescriptor &field);
    // Writes a person's change, then shows the stored value again in the input of `field`.
    void write(const VLFieldDescriptor &field, const QVariant &value);
    void showStored(const VLFieldDescriptor &field);
    void restyle();

    VLFieldDescriptors m_fields;
    VLFieldValues m_values;
    QHash<QString, QWidget *> m_inputs;
    QList<QPair<QLabel *, VLFieldDescriptor>> m_labels;
};
