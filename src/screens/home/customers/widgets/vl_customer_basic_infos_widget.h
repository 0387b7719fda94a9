#pragma once

#include "screens/shared/vl_fields_editor.h"

class VLNewCustomerController;

// The basic information of the customer form, as a section editor of its own: for a person the
// title and first name side by side, then the last name beside the relationship; for a company
// the name, then the relationship. Each keystroke writes the name into the record and stamps its
// `synchronized_in` without telling the rest of the form; choosing a relationship (stored as the
// untranslated "Customer", "Deliverer" or "Customer and Deliverer") stamps and tells it.
//
// The screen keeps both blocks and shows the one of the record's type, so a switch of type keeps
// what was typed in the other.
class VLCustomerBasicInfosWidget : public VLFieldsEditor {
    Q_OBJECT
public:
    enum class Block { Person, Company };

    VLCustomerBasicInfosWidget(Block block, VLNewCustomerController *controller, QWidget *parent = nullptr);

    Block block() const { return m_block; }

private:
    Block m_block;
};
