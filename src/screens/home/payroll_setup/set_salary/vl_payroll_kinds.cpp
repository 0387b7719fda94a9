/*
 * Turns one fixed table of payroll kinds into routes, screen names, card rows and editor inputs.
 * build() starts each kind with kind(), which derives the regular names from one stem, then sets
 * what differs and appends a copy to the list. VLPayrollKinds::all() runs it once and keeps the
 * result; the member functions derive routes and widget options from it on demand. Card rows and
 * editor inputs meet through their keys: both address the same item, so a key renamed in one must
 * be renamed in the other.
 */
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"

namespace {

using F = VLFieldDescriptor;
using Kind = VLFieldDescriptor::Kind;
using Place = VLFieldDescriptor::Place;

// Ends with a slash because listRoute() appends the kind's route directly.
const QString kProfile = QStringLiteral("/payroll/setsalary_management/profile/");
// Every drop-down of the payroll editors offers these two, stored as their own texts.
const QStringList kOptions{QStringLiteral("1"), QStringLiteral("2")};

// The key comes first here, while row() takes the label first. Both are plain strings, so swapping
// them compiles and only shows up as a wrong label and a wrong JSON key.
F text(const char *key, const char *label, const char *hint, Place place = Place::Alone)
{
    return {.key = QString::fromLatin1(key), .label = QString::fromLatin1(label), .kind = Kind::Text,
            .hint = QString::fromLatin1(hint), .place = place};
}

// The hint is only a hint: texts such as "Fixed" or "Hourly Payslip" are not among kOptions, so
// they are not values that the drop-down offers.
F choice(const char *key, const char *label, const char *hint, Place place = Place::Alone)
{
    return {.key = QString::fromLatin1(key), .label = QString::fromLatin1(label), .kind = Kind::DropDown,
            .hint = QString::fromLatin1(hint), .options = kOptions, .place = place};
}

// The place has no default, unlike in text() and choice(), so a date input has to say where it
// stands.
F date(const char *key, const char *label, Place place)
{
    return {.key = QString::fromLatin1(key), .label = QString::fromLatin1(label), .kind = Kind::Date, .place = place};
}

// The date flag is set for the loan's start and end rows only; other rows leave it false.
VLItemCardRow row(const char *label, const char *key, bool isDate = false)
{
    return {QString::fromLatin1(label), QString::fromLatin1(key), isDate};
}

// The parts every kind names the same way: "<Name>Dialog", "<Name>EditDialog", "<Name>Screen",
// "<Name>EditScreen" (deductions differ, see below).
VLPayrollKind kind(const char *key, const char *route, const char *cardText, const char *listTitle,
                   const char *createTitle, const char *editTitle, const char *className)
{
    VLPayrollKind k;
    k.key = QString::fromLatin1(key);
    k.route = QString::fromLatin1(route);
    k.cardText = QString::fromLatin1(cardText);
    k.listTitle = QString::fromLatin1(listTitle);
    k.createTitle = QString::fromLatin1(createTitle);
    k.editTitle = QString::fromLatin1(editTitle);
    // One stem gives four names: "Loan" becomes "VLLoanDialog", "VLLoanEditDialog", "VLLoanScreen"
    // and "VLLoanEditScreen". The page constructors use the last two as object names, so changing
    // a stem renames the widgets too.
    const QString name = QStringLiteral("VL") + QString::fromLatin1(className);
    k.listDialogClass = name + QStringLiteral("Dialog");
    k.editDialogClass = name + QStringLiteral("EditDialog");
    k.listPageClass = name + QStringLiteral("Screen");
    k.editPageClass = name + QStringLiteral("EditScreen");
    return k;
}

// The order of the appends is the order of all(). Each append stores a copy, so a kind has to be
// complete before it is added; a later change to the local variable would not reach the list.
QList<VLPayrollKind> build()
{
    QList<VLPayrollKind> kinds;

    // Key and route are separate on purpose of use: the key "employee_salary" names the JSON list,
    // while the route "employeesalary" only ends the page's address.
    VLPayrollKind salary = kind("employee_salary", "employeesalary", "Employee Salary", "Employee Salary",
                                "Create Employee Salary", "Edit Employee Salary", "EmployeeSalary");
    salary.cardRows = {row("Payslip Type", "type"), row("Salary", "salary")};
    salary.fields = {choice("type", "Payslip Type", "Hourly Payslip"), text("salary", "Salary", "1.500,00")};
    kinds << salary;

    VLPayrollKind allowance = kind("allowance", "allowance", "Allowance", "Allowance", "Create Allowance",
                                   "Edit Allowance", "Allowance");
    allowance.cardRows = {row("Allowance Option", "option"), row("Title", "title"), row("Type", "type"),
                          row("Amount", "amount")};
    // Inputs that share a line are written next to each other, Left and then Right: here option
    // and type. Title and amount name no place and so stand alone. The other kinds keep the same
    // pairing, so moving one half of a pair means moving both.
    allowance.fields = {text("title", "Titel", "Title"),
                        choice("option", "Allowance Option", "Non Taxible", Place::Left),
                        choice("type", "Type", "Fixed", Place::Right), text("amount", "Amount", "1.500,00")};
    kinds << allowance;

    VLPayrollKind commission = kind("commission", "commission", "Commission", "Commission", "Create Commission",
                                    "Edit Commission", "Commission");
    commission.cardRows = {row("Title", "title"), row("Type", "type"), row("Amount", "amount")};
    commission.fields = {text("title", "Titel", "Title"), choice("type", "Type", "Fixed", Place::Left),
                         text("amount", "Amount", "1.500,00", Place::Right)};
    kinds << commission;

    VLPayrollKind loan = kind("loan", "loan", "Loan", "Loan", "Create Loan", "Edit Loan", "Loan");
    // The reason is kept and edited, but not shown on the card.
    loan.cardRows = {row("Loan Option", "option"), row("Title", "title"),           row("Type", "type"),
                     row("Loan Amount", "amount"), row("Start Date", "start", true), row("End Date", "end", true)};
    // The six card keys come back here, and "reason" is the one input without a card row.
    loan.fields = {text("title", "Titel", "Title"),
                   choice("option", "Loan Option", "Health Insurance", Place::Left),
                   choice("type", "Type", "Fixed", Place::Right),
                   text("amount", "Loan Amount", "1.500,00"),
                   date("start", "Start Date", Place::Left),
                   date("end", "End Date", Place::Right),
                   text("reason", "Reason", "Health")};
    kinds << loan;

    VLPayrollKind saturation = kind("saturation_deduction", "saturationdeduction", "Saturation Deduction",
                                    "Saturation Deduction", "Create Saturation Deduction",
                                    "Edit Saturation Deduction", "SaturationDeduction");
    saturation.cardRows = {row("Deduction Option", "option"), row("Title", "title"), row("Type", "type"),
                           row("Amount", "amount")};
    saturation.fields = {choice("option", "Deduction Option", "Mutual Fund"), text("title", "Titel", "Title"),
                         choice("type", "Type", "Fixed", Place::Left),
                         text("amount", "Amount", "1.500,000", Place::Right)};
    kinds << saturation;

    VLPayrollKind otherPayment = kind("other_payment", "otherpayment", "Other payment", "Other Payment",
                                      "Create Other Payment", "Edit Other Payment", "OtherPayment");
    // The card is the same as the commission's, taken as a copy. The local commission still holds
    // its rows after being appended, but this line has to stay below the one that fills them.
    otherPayment.cardRows = commission.cardRows;
    otherPayment.fields = {text("title", "Title", "Title"), choice("type", "Type", "Fixed", Place::Left),
                           text("amount", "Amount", "1.500,000", Place::Right)};
    kinds << otherPayment;

    VLPayrollKind overtime = kind("overtime", "overtime", "Overtime", "Overtime", "Create OverTime", "Edit OverTime",
                                  "Overtime");
    // kind() has already filled in the dialog names, so they are cleared together with the flag.
    // Otherwise the kind would still carry names for dialogs it does not have.
    overtime.hasDialogs = false;
    overtime.listDialogClass.clear();
    overtime.editDialogClass.clear();
    overtime.cardRows = {row("Overtime Title", "title"), row("Number of Days", "days"), row("Hours", "hours"),
                         row("Rate", "rate")};
    overtime.fields = {text("title", "Overtime Title*", "Title"), text("days", "Number of Days", "3", Place::Left),
                       text("hours", "Hours", "24", Place::Right), text("rate", "Rate", "6.00")};
    kinds << overtime;

    VLPayrollKind deduction = kind("deduction", "deductions", "deductions", "Deductions", "Create Deduction",
                                   "Edit Deduction", "Deduction");
    // Only the two list names take the plural. The stem "Deduction" still gives
    // "VLDeductionEditDialog" and "VLDeductionEditScreen", and the key stays singular although the
    // route is "deductions".
    deduction.listDialogClass = QStringLiteral("VLDeductionsDialog");
    deduction.listPageClass = QStringLiteral("VLDeductionsScreen");
    // The name becomes the card's title, which is why it has an input below but no card row.
    deduction.cardTitleKey = QStringLiteral("name");
    deduction.cardRows = {row("Number", "number"),       row("Unit", "unit"),   row("Overnight Stay", "stay"),
                          row("Breakfast", "breakfast"), row("Lunch", "lunch"), row("Dinner", "dinner"),
                          row("Private Share of Company Vehicle", "private")};
    // The editor's last label is spelled as it always was; the card's is not.
    deduction.fields = {text("name", "Name", "Gas"),
                        text("number", "Number", "3", Place::Left),
                        choice("unit", "Choose Unit", "CH", Place::Right),
                        text("stay", "Overnight Stay", "2", Place::Left),
                        text("breakfast", "Breakfast", "12.0", Place::Right),
                        text("lunch", "Lunch", "18.00", Place::Left),
                        text("dinner", "Dinner", "16.0", Place::Right),
                        text("private", "Private Share of Comapny Vehicle", "6.00")};
    kinds << deduction;

    VLPayrollKind services = kind("other_services", "otherservices", "other services", "Other Services",
                                  "Create Other Service", "Edit Other Service", "OtherServices");
    services.cardTitleKey = QStringLiteral("name");
    services.cardRows = {row("Private Vehicle Expenses", "private"), row("Unit", "unit"), row("Amount", "amount")};
    services.fields = {text("name", "Name", "Business Trip Costs"),
                       text("private", "Private Vehicle Expenses", "Gas"),
                       choice("unit", "Choose Unit", "CH", Place::Left), text("amount", "Amount", "3", Place::Right)};
    kinds << services;

    return kinds;
}

} // namespace

// For the loan kind this gives "/payroll/setsalary_management/profile/loan".
QString VLPayrollKind::listRoute() const
{
    return kProfile + route;
}

// Built on listRoute(), so a changed route moves both pages: the loan's editor is at
// "/payroll/setsalary_management/profile/loan/edit".
QString VLPayrollKind::editRoute() const
{
    return listRoute() + QStringLiteral("/edit");
}

// An unset cardTitleKey is passed on unset, which is how a kind asks for untitled cards.
VLItemListOptions VLPayrollKind::listOptions() const
{
    VLItemListOptions options;
    options.titleKey = listTitle;
    options.cardTitleKey = cardTitleKey;
    options.rows = cardRows;
    return options;
}

// The two flags are independent: `create` picks the title and the button text, `page` only the
// button's position. For the loan, create = false and page = true give "Edit Loan" with "Save" at
// the foot.
VLDescriptorEditorOptions VLPayrollKind::editorOptions(bool create, bool page) const
{
    VLDescriptorEditorOptions options;
    options.titleKey = create ? createTitle : editTitle;
    options.fields = fields;
    options.buttonKey = create ? QStringLiteral("Create") : QStringLiteral("Save");
    options.buttonAtBottom = page;
    // Inputs side by side stand 15 apart; in the dialog the button follows them after 20.
    options.spacing.columns = 15;
    options.buttonGap = 20;
    return options;
}

const QList<VLPayrollKind> &VLPayrollKinds::all()
{
    // Built on the first call and constant from then on. Since the list never changes, pointers to
    // its elements stay valid while the program runs, and find() relies on that. A list that was
    // rebuilt or appended to could leave such pointers dangling.
    static const QList<VLPayrollKind> kinds = build();
    return kinds;
}

// Compares the JSON key exactly, not the route: "deduction" finds a kind, "deductions" gives null.
// Callers have to check for null before using the result.
const VLPayrollKind *VLPayrollKinds::find(const QString &key)
{
    for (const VLPayrollKind &kind : all()) {
        // The address is that of the element in the shared list, not of a copy, so the result
        // outlives this loop and must not be deleted.
        if (kind.key == key)
            return &kind;
    }
    return nullptr;
}
