/*
 * Turns a click in a test into a checked step: the overload taking a name finds the child and
 * hands it to the other, which tests existence, visibility, enabled state and presence on the
 * screen before it sends the mouse event. The first failed check ends the call.
 */
#include "support/vl_click.h"

#include "support/vl_shown.h"

#include <QTest>
#include <QWidget>

namespace {

QString describe(const QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className())
           + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

bool fail(const QString &why)
{
    // qFail records the failure but does not leave the test function, so the false passed up is
    // what lets QVERIFY stop it.
    QTest::qFail(qPrintable(QStringLiteral("vlClick: ") + why), __FILE__, __LINE__);
    return false;
}

} // namespace

bool vlClick(QWidget *root, const QString &objectName)
{
    if (!root)
        return fail(QStringLiteral("no widget to look for \"%1\" in").arg(objectName));
    auto *widget = root->findChild<QWidget *>(objectName);
    if (!widget)
        return fail(QStringLiteral("no widget named \"%1\" below %2").arg(objectName, describe(root)));
    return vlClick(widget);
}

bool vlClick(QWidget *widget)
{
    if (!widget)
        return fail(QStringLiteral("the widget to click does not exist"));
    if (!widget->isVisible())
        return fail(describe(widget) + QStringLiteral(" is not visible"));
    if (!widget->isEnabled())
        return fail(describe(widget) + QStringLiteral(" is disabled"));
    // Checked last because it may wait, which is pointless for a hidden or disabled widget.
    if (!vlWaitForShown(widget))
        return fail(describe(widget) + QStringLiteral(" is not on the screen: the old pixels stay over it"));
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}
