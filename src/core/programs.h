#pragma once
// The other programs of the system, started from the program folder.

#include <QString>

namespace core {

// The program's file in the program folder ("lumendo", "harbora", "pemvira").
QString programa(const QString& nome);

// Starts the company-registration program Lumendo when it is in the program
// folder; without it, says so. The caller ends the program right after.
void abreregistroempresa();

}  // namespace core
