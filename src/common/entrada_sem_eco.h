#pragma once
#include <QString>

// Passwords typed for the command-line tools: one line of the standard input. On a terminal the
// question goes to the error output and the typing is not echoed (the terminal is put back also
// when the program is interrupted); from a pipe the line is read as it comes.
namespace entrada {

bool terminal();
QString le_linha_sem_eco(const char* pergunta);

}  // namespace entrada
