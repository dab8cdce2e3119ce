#pragma once
// What every test program's main does: runs Google Test offscreen in a real
// QApplication, with the station's own files in folders of this run.

namespace testsupport {

int runTests(int argc, char** argv);

}  // namespace testsupport
