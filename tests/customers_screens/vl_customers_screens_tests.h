#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The test classes of this executable, each added by its own file:
//   static const bool registered = vlAddCustomersScreensTests<TestSomething>();
using VLTestClassFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<VLTestClassFactory> &vlCustomersScreensTestClasses()
{
    static std::vector<VLTestClassFactory> classes;
    return classes;
}

template<class T>
bool vlAddCustomersScreensTests()
{
    vlCustomersScreensTestClasses().push_back([] { return std::make_unique<T>(); });
    return true;
}
