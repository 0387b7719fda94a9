#pragma once

// One runner per test class; the executable's main runs them in turn.
int runEmployeeSectionTests(int argc, char **argv);
int runEmployeeScreenTests(int argc, char **argv);
