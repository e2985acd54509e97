#pragma once

// SIGTERM and SIGINT end the program on every server. Firebird's client library puts its own
// handlers on both signals when the first connection opens, and they only close its connections:
// the process would go on. These calls take the two signals back after the connection opened.
namespace termino {

// The signals' default action again: the process ends at once (the report command; any start-up
// before the main window). Files are written through QSaveFile, so none is left half-written.
void por_padrao();

// While the event loop runs: a signal ends every loop, so the windows close and the program ends as
// after "Sair", with status 128 + the signal's number.
void pelo_laco_de_eventos();

}  // namespace termino
