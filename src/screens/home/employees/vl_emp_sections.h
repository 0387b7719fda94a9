#pragma once

#include "screens/shared/vl_field_descriptor.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

class VLUserModel;

// One of the nine HR sections of an employee's user record, as data: where its part lives in the
// user, how it travels to its editor and back, and (for the seven single-record sections) the
// table of its inputs. The hub, the section pages and the section dialogs are the same code for
// every section; a new section is one more entry of VLEmpSections::all().
struct VLEmpSection {
    enum class Kind { Record, Children, Documents };
    using Json = nlohmann::ordered_json;

    QString id;
    Kind kind = Kind::Record;
    // Translation keys: the hub's card and the editor's header.
    QString cardTitle;
    QString title;
    // The phone/tablet page and the one parameter that carries the part as JSON text.
    QString route;
    QString paramKey;
    // The names the page and the dialog go by (object names, the route table).
    QString pageClass;
    QString dialogClass;
    // Single-record sections: the inputs, in screen order.
    VLFieldDescriptors fields{};
    // The page's button stands at the bottom of the page (else it follows the last input).
    bool buttonAtBottom = true;

    // The part of a user as its record's JSON (a map; children and documents an array of maps).
    std::function<Json(const VLUserModel &)> read;
    // Puts a returned part into a user; throws VLModelError when it does not decode. Documents
    // are never written.
    std::function<void(VLUserModel &, const Json &)> write;
    // The working copy an editor starts from: the stored JSON read and written again through
    // the part's record (so every key of the record is there, absent values as null), passwords
    // in clear; throws VLModelError when the stored JSON does not decode.
    std::function<Json(const Json &)> open;
    // The working copy as the editor hands it back: passwords enciphered, as the record writes
    // them.
    std::function<Json(const Json &)> finish;

    // Whether an input shows the employee's number (the editor needs the user's uuid for it).
    bool showsEmployeeId() const;
};

class VLEmpSections {
public:
    // The nine sections in the order of the hub's cards.
    static const QList<VLEmpSection> &all();
    static const VLEmpSection *byId(const QString &id);

    // The key of the read-only "Employee ID" box of the company section.
    static QString employeeIdKey() { return QStringLiteral("employee_id"); }
};
