// The signed-in session of the users tests (controllers over the local backend's demo data) is
// the payroll screens' session too: one fixture, built into both test programs.
#include "users_data/users_fixture.cpp"
