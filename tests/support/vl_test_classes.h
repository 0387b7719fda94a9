#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Several Qt Test classes in one test executable. Each file registers its class,
//   static const bool registered = vlAddTestClass<TestSomething>();
// and the area's main runs them one after the other:
//   int main(int argc, char **argv) { return vlRunTestClasses(argc, argv); }
// The exit code counts the failures of all classes.
using VLTestClassFactory = std::function<std::unique_ptr<QObject>()>;

std::vector<VLTestClassFactory> &vlTestClasses();

template<class T>
bool vlAddTestClass()
{
    vlTestClasses().push_back([] { return std::make_unique<T>(); });
    return true;
}

// Makes the QApplication and runs every registered class.
int vlRunTestClasses(int argc, char **argv);
