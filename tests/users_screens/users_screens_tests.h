#pragma once

#include "users_screens_app.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class VLDropDownWidget;
class VLTextFieldWidget;

// The test classes of this executable, each added by its own file:
//   static const bool registered = vlAddUsersScreensTests<TestSomething>();
using VLTestClassFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<VLTestClassFactory> &vlUsersScreensTestClasses()
{
    static std::vector<VLTestClassFactory> classes;
    return classes;
}

template<class T>
bool vlAddUsersScreensTests()
{
    vlUsersScreensTestClasses().push_back([] { return std::make_unique<T>(); });
    return true;
}

namespace users_screens {

// A role's name far wider than any dialog of a 1280 px window.
inline const QString kLongRoleName = QStringLiteral(
    "Leiterin der Abteilung Lagerverwaltung, Logistikkoordination und ueberregionale Vertriebsplanung fuer Nordeuropa");

// Empties a text field and types `text` into it, as a person would.
void retype(VLTextFieldWidget *field, const QString &text);
// Chooses the entry shown as `text`, as a person would; false when there is none.
[[nodiscard]] bool choose(VLDropDownWidget *dropDown, const QString &text);
// Opens the list of `dropDown` and tells what is wrong with it, one line each: the list reaching
// past the sides of the dialog the field stands in (the window, for a field on a page), an entry wider than
// the list, an entry longer than its room whose tooltip does not tell it whole, or one that fits
// with a tooltip. Closes the list again.
QStringList openListFaults(VLDropDownWidget *dropDown);
// The first widget of type T below `root` (the whole window when null) that `match` accepts.
template<typename T>
T *findWidget(QWidget *root, const std::function<bool(T *)> &match)
{
    for (T *widget : root->findChildren<T *>()) {
        if (match(widget))
            return widget;
    }
    return nullptr;
}

} // namespace users_screens
