#include "payroll_tests.h"

int runPayrollGalleryTests(int, char **)
{
    return 0;
}
