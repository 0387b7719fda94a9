// The user screens against the local backend, driven through their real widgets: the users list
// with its table, grid and cards, the profile, the create and edit form (also as the own profile),
// the import and the export, and screenshots of each in both looks and both forms. The classes run
// one after the other in one process; the exit code counts the failures of all.
#include "users_screens_tests.h"

#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include "support/vl_shown.h"
#include <QApplication>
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
