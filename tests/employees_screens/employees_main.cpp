// The employee screens against the local backend: the section editors and the hub's cycle, then
// the list, search and profile with their screenshots, one class after the other.
#include "support/vl_test_classes.h"

int main(int argc, char **argv)
{
    return vlRunTestClasses(argc, argv);
}
