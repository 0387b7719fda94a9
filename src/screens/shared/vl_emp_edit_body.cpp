/*
 * Presets the form dialog's width share; height follows the content.
 */
#include "screens/shared/vl_emp_edit_body.h"

VLEmpEditBody::VLEmpEditBody(QWidget *content, QWidget *parent)
    : VLFormDialog(content, widthShare, std::nullopt, parent)
{
    // Replaces the name the base constructor set.
    setObjectName(QStringLiteral("VLEmpEditBody"));
}
