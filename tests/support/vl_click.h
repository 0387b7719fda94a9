#pragma once

#include <QString>

class QWidget;

// Clicks a widget in its middle as a person would, after checking that a person could: it
// exists, is visible and is enabled. When a check fails nothing is clicked; the test fails
// naming the widget and the check, and the call gives false, so a test ends with QVERIFY:
//
//   QVERIFY(vlClick(page, "vlLoginButton"));  // the child of that objectName below `page`
//   QVERIFY(vlClick(dialog->closeButton()));  // a widget found otherwise
[[nodiscard]] bool vlClick(QWidget *root, const QString &objectName);
[[nodiscard]] bool vlClick(QWidget *widget);

// Waits, as a person waits, until the screen shows the widget: a page just opened keeps the old
// page's pixels until its lists are built, and a list scrolled far keeps its old rows until the
// new ones are, and neither takes input meanwhile. False when it is still not shown after
// `timeoutMs` (vlClick then fails naming the widget).
[[nodiscard]] bool vlWaitForShown(QWidget *widget, int timeoutMs = 5000);
