#pragma once

class QWidget;

// Waits, as a person waits, until the screen shows the widget: a page just opened keeps the old
// page's pixels until its lists are built, and a list scrolled far keeps its old rows until the
// new ones are, and neither takes input meanwhile. False when it is still not shown after
// `timeoutMs` (or is gone):
//
//   QVERIFY(vlWaitForShown(field));
[[nodiscard]] bool vlWaitForShown(QWidget *widget, int timeoutMs = 5000);
