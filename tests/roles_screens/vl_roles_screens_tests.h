#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The test classes of this executable, each added by its own file:
//   static const bool registered = vlAddRoleScreensTests<TestSomething>();
using VLRoleScreensTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<VLRoleScreensTestFactory> &vlRoleScreensTestClasses()
{
    static std::vector<VLRoleScreensTestFactory> classes;
    return classes;
}

template<class T>
bool vlAddRoleScreensTests()
{
    vlRoleScreensTestClasses().push_back([] { return std::make_unique<T>(); });
    return true;
}
