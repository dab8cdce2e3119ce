// The main of the platform's test programs. Those of the business areas
// have their own (program_main.cpp), which takes in the areas' states.
#include "support/run_tests.h"

int main(int argc, char** argv) { return testsupport::runTests(argc, argv); }
