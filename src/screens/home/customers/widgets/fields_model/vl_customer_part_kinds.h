#pragma once

#include "screens/shared/vl_field_descriptor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class VLNewCustomerController;

// The ten part editors of the customer form are one family: each kind of part (addresses,
// e-mails, phones, social media, tax information, XBill, notes, contact persons, bank accounts,
// conditions) is this record of data, and one group view (VLCustomerPartGroupWidget) shows any
// of them. A kind says what its header and chip read, which inputs an entry has, and how the form
// state holds it: seven kinds are lists of the editor controller, three are single parts of the
// record itself.
//
// Entries are known by their uuid, never by a position: an input writes to the entry with its
// uuid as it stands at that moment, and does nothing when the entry is gone (removed while its
// editor was still open).
struct VLCustomerPartKind {
    // What a change tells the rest of the form (the heading, the other groups): nothing, a choice
    // or toggle only, or every change.
    enum class Notify { Never, OnChoice, Always };

    // Names the group ("vlCustomerGroup_<id>") and its chip ("vlCustomerChip_<id>").
    QString id;
    // The header title, a translation key; "@value" is filled with the empty text, so entries are
    // never numbered.
    QString titleKey;
    QString chipLabelKey;
    // Place of the chip among the chips (the groups stand in the order of all()).
    int chipOrder = 0;
    // A part of the record itself (conditions, tax, XBill), not a list: one entry, remove only.
    bool single = false;
    bool canAdd = true;
    bool canCopy = true;
    Notify notify = Notify::Always;
    QList<VLFieldDescriptor> fields;

    // Whether the group shows now, and whether its chip is offered.
    std::function<bool(const VLNewCustomerController &)> shown;
    std::function<bool(const VLNewCustomerController &)> offered;
    // The uuids of the shown entries, in order.
    std::function<QStringList(const VLNewCustomerController &)> entries;
    // The value under `key` of the entry with `uuid` (invalid when absent or the entry is gone).
    std::function<QVariant(const VLNewCustomerController &, const QString &uuid, const QString &key)> read;
    // Sets the field and stamps the entry's `synchronized_in`; false (nothing written) when the
    // entry with `uuid` is gone.
    std::function<bool(VLNewCustomerController &, const QString &uuid, const QString &key, const QVariant &value)> write;
    // A new entry with its defaults (the chip and the add button), appended at the end.
    std::function<void(VLNewCustomerController &)> add;
    // A copy of the entry with `uuid` under a new uuid, appended at the end.
    std::function<void(VLNewCustomerController &, const QString &uuid)> copy;
    // Removes the last entry of a list, or the single part.
    std::function<void(VLNewCustomerController &)> remove;
};

class VLCustomerPartKinds {
public:
    // The gaps of every editor of the customer form.
    static constexpr VLFieldsSpacing spacing{.lines = 15, .columns = 15, .label = 5};

    // In the order the form shows the groups.
    static const QList<VLCustomerPartKind> &all();
    static const VLCustomerPartKind *find(const QString &id);
};
