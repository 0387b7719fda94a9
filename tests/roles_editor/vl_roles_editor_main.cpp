// The role editor's tests: its state (controller) and, on top of it, the permission cards. The
// classes run one after the other in one process; the exit code counts the failures of all.
#include "support/vl_test_classes.h"

int main(int argc, char **argv)
{
    return vlRunTestClasses(argc, argv);
}
