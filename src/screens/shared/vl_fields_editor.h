#pragma once

#include "screens/shared/vl_field_descriptor.h"

#include <QHash>
#include <QWidget>

class QLabel;

// The inputs of one section editor, laid out from its descriptors: each label (translated, bold)
// above its input, an input placed Right sharing the line of the one before it, a line equally 15 apart, lines 15 apart.
// A text field takes its value once, when it is built, and from then on keeps what is typed;
// choices and toggles show the stored value again at every refresh(). A stored choice that is not
// among the options stays the value and is offered as it is, untranslated, so it survives a save.
//
// Inputs are named "vlField_<key>" and their labels "vlFieldLabel_<key>".
class VLFieldsEditor : public QWidget {
    Q_OBJECT
public:
    VLFieldsEditor(QList<VLFieldDescriptor> fields, VLFieldValues values, QWidget *parent = nullptr);

    // Reads the choices and toggles again (texts keep their own text).
    void refresh();
    // Runs the validators of the text fields; true when all pass.
    bool validate();

    QWidget *input(const QString &key) const { return m_inputs.value(key); }
    const QList<VLFieldDescriptor> &fields() const { return m_fields; }

private:
    QWidget *makeInput(const VLFieldDescriptor &field);
    QList<VLDropDownItem> choicesFor(const VLFieldDescriptor &field, const QVariant &stored) const;

    QList<VLFieldDescriptor> m_fields;
    VLFieldValues m_values;
    QHash<QString, QWidget *> m_inputs;
    QList<QLabel *> m_labels;
};
