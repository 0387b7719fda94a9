#pragma once

// The test classes of this program, each run by main() in turn.
int runPayrollCycleTests(int argc, char **argv);
int runPayrollItemsTests(int argc, char **argv);
int runSetSalaryTests(int argc, char **argv);
int runPayrollGalleryTests(int argc, char **argv);
