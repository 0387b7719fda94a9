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
