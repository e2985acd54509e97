#pragma once
class QApplication;

// Start-up: splash, main form, configuration, connection; then the event loop.
// Returns the process exit status (non-zero when the program could not start).
int executa_aplicacao(QApplication& app);
