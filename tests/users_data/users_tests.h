#pragma once

// One runner per test class; the executable's main runs them in turn.
int runUsersServerTests(int argc, char **argv);
int runUsersRulesTests(int argc, char **argv);
int runUsersCsvTests(int argc, char **argv);
