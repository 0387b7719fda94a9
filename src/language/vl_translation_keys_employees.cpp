/*
 * Supplies the texts of the employee list, search, profile and editors as a new list on each call,
 * grouped by the place that shows them.
 */
#include "language/vl_translation_areas.h"

QStringList vlEmployeeKeys()
{
    return {
        // Employee list: header, table columns, card menu.
        QStringLiteral("Manage Employee"),
        QStringLiteral("Role"),
        QStringLiteral("Name"),
        QStringLiteral("E-Mail"),
        QStringLiteral("Last Login"),
        QStringLiteral("Action"),
        QStringLiteral("Edit Employee"),
        // Employee search.
        QStringLiteral("Search Employee"),
        QStringLiteral("Choose EMployee"),
        QStringLiteral("Employee E-Mail"),
        QStringLiteral("Employee ID"),
        QStringLiteral("Branch"),
        QStringLiteral("Department"),
        QStringLiteral("Designation"),
        QStringLiteral("Date of Joining"),
        // Employee profile.
        QStringLiteral("Gender"),
        QStringLiteral("Birthday"),
        QStringLiteral("Departament"),
        // Edit hub: header and the section cards.
        QStringLiteral("You are editing @name"),
        QStringLiteral("Personal Detail"),
        QStringLiteral("Living situation"),
        QStringLiteral("Additional Information"),
        QStringLiteral("Company detail"),
        QStringLiteral("Employment detail"),
        QStringLiteral("Bank account detail"),
        QStringLiteral("Additional services"),
        QStringLiteral("children"),
        QStringLiteral("document"),
        // Section editors: titles, the gender marks, the documents' headings.
        QStringLiteral("Living Situation"),
        QStringLiteral("Company Detail"),
        QStringLiteral("Bank Account Detail"),
        QStringLiteral("Employment Detail"),
        QStringLiteral("Additional Services"),
        QStringLiteral("Male"),
        QStringLiteral("Female"),
        QStringLiteral("I don\u2019t want to specify"),
        QStringLiteral("Upload @title"),
        QStringLiteral("Save"),
    };
}
