#pragma once

#include "controllers/roles/vl_new_role_controller.h"
#include "support/vl_test_classes.h"

#include <QMetaType>

// The test classes of this executable, each added by its own file:
//   static const bool registered = vlAddRolesEditorTests<TestSomething>();
template<class T>
bool vlAddRolesEditorTests()
{
    return vlAddTestClass<T>();
}

Q_DECLARE_METATYPE(VLRoleModule)
