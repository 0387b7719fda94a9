// The user screens against the local backend, driven through their real widgets: the users list
// with its table, grid and cards, the profile, the create and edit form (also as the own profile),
// the import and the export, and screenshots of each in both looks and both forms. The classes run
// one after the other in one process; the exit code counts the failures of all.
#include "users_screens_tests.h"

#include "screens/shared/vl_form_dialog.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include "support/vl_shown.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QToolTip>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace users_screens {

void retype(VLTextFieldWidget *field, const QString &text)
{
    QLineEdit *edit = field->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QVERIFY(vlWaitForShown(edit));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

bool choose(VLDropDownWidget *dropDown, const QString &text)
{
    for (int i = 0; i < dropDown->count(); ++i) {
        if (dropDown->itemText(i) == text) {
            dropDown->setCurrentIndex(i);
            emit dropDown->activated(i);
            return true;
        }
    }
    return false;
}

QStringList openListFaults(VLDropDownWidget *dropDown)
{
    QWidget *menu = dropDown->view()->window();
    dropDown->showPopup();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return {QStringLiteral("the list did not open")};
    const auto closeList = qScopeGuard([dropDown] { dropDown->hidePopup(); });
    QStringList faults;
    const QWidget *dialog = dropDown->parentWidget();
    while (dialog && !qobject_cast<const VLFormDialog *>(dialog))
        dialog = dialog->parentWidget();
    const QWidget *bound = dialog ? static_cast<const VLFormDialog *>(dialog)->panel() : dropDown->window();
    const QRect area(bound->mapToGlobal(QPoint(0, 0)), bound->size());
    QAbstractItemView *view = dropDown->view();
    const QRect card(view->mapToGlobal(QPoint(0, 0)), view->size());
    // Below a field low in its dialog the list may reach past the dialog's foot, not its sides.
    if (card.left() < area.left() || card.right() > area.right())
        faults << QStringLiteral("the list spans %1 past the sides of its %2 %3")
                      .arg(QDebug::toString(card), dialog ? QStringLiteral("dialog") : QStringLiteral("window"),
                           QDebug::toString(area));
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const QString text = index.data().toString();
        const QRect entry = view->visualRect(index);
        if (entry.left() < 0 || entry.right() >= view->viewport()->width())
            faults << QStringLiteral("\"%1\" spans %2 in a list %3 wide")
                          .arg(text, QDebug::toString(entry))
                          .arg(view->viewport()->width());
        const bool fits = metrics.horizontalAdvance(text) <= std::min(entry.right() + 1, view->viewport()->width()) - 2 * 12;
        // A tooltip hides a moment after it is told to.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return faults << QStringLiteral("a tooltip stays");
        const QPoint at = entry.center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &help);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        if (!fits && tip != text)
            faults << QStringLiteral("\"%1\", cut, has the tooltip \"%2\"").arg(text, tip);
        if (fits && !tip.isEmpty())
            faults << QStringLiteral("\"%1\", whole, has the tooltip \"%2\"").arg(text, tip);
    }
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        faults << QStringLiteral("a tooltip stays");
    return faults;
}

} // namespace users_screens

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    users_screens::App::prepareRun(folder.path());
    int failures = 0;
    for (const VLTestClassFactory &factory : vlUsersScreensTestClasses()) {
        const std::unique_ptr<QObject> tests = factory();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
