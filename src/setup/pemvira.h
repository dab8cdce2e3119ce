#pragma once
// The program that puts a downloaded main program in place of the
// installed one: its start (settings file, then the wait window troca that
// makes the switch) and where the download lies.

#include <QString>

namespace setup {

// The data folder's downloaded program (downloads/tarvendo).
QString programabaixado();

// The program: settings file, wait window, switch. Returns its exit code.
int runPemvira();

}  // namespace setup
