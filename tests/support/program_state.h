#pragma once
// One reset of everything the program keeps program-wide, so that a test
// starts as a freshly started program:
//   - the areas' states (logged user, issuing company, report request,
//     pickers' choices, the shared values...), in the business areas' test
//     programs;
//   - the platform's registries: forms (the loaded ones are deleted), shared
//     record sets, the connection set (closed), schema and procedures (empty);
//   - the seams: dialogs, shell and clock are the live FormHarness's, or the
//     production ones when none lives; the system's printers, no template
//     folders set, the plain message box, no printer chosen for this run.
// DbTest calls it on setting up and tearing down; every other fixture calls
// it first in its SetUp. A FormHarness does not call it: one is often made
// inside a test, after the test set up what the harness must find.

namespace testsupport {

void resetProgramState();

// The areas' part of the reset. The business areas' test main installs it;
// the platform's test programs have none.
void setAreaStateReset(void (*reset)());

}  // namespace testsupport
