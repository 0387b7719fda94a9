// The role screens driven through their widgets: against the local backend (list, search,
// details, editor, their failures) and against a large local box (a whole company's roles). The
// classes run one after the other in one process; the exit code counts the failures of all.
#include "support/vl_test_classes.h"

int main(int argc, char **argv)
{
    return vlRunTestClasses(argc, argv);
}
