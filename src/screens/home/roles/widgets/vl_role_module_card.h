#pragma once

class QWidget;
class VLNewRoleController;

// The role editor's module area: shows the module card of the controller's `moduleIndex`
// (1 staff, 2 CRM, 3 project, 4 HRM, any other value account) and puts the matching card in its
// place whenever the index changes. The area and its cards act on `controller` only; the caller
// keeps the controller alive at least as long as the area.
QWidget *vlRoleModuleCard(VLNewRoleController &controller, QWidget *parent = nullptr);
