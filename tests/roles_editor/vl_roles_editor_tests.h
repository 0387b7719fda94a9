#pragma once

#include "controllers/roles/vl_new_role_controller.h"

#include <QMetaType>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The test classes of this executable, each added by its own file:
//   static const bool registered = vlAddRolesEditorTests<TestSomething>();
using VLTestClassFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<VLTestClassFactory> &vlRolesEditorTestClasses()
{
    static std::vector<VLTestClassFactory> classes;
    return classes;
}

template<class T>
bool vlAddRolesEditorTests()
{
    vlRolesEditorTestClasses().push_back([] { return std::make_unique<T>(); });
    return true;
}

Q_DECLARE_METATYPE(VLRoleModule)
