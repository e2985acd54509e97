#pragma once

// Without XDG_RUNTIME_DIR (a service, a cron job, su) Qt warns on every run and falls back to a
// folder of its choosing. Before the application object exists, this points the variable at a
// private folder of the user's own in the temporary folder (mode 0700), created when missing; a
// folder of that name that is not the user's own or not private is left alone, and so is a set
// variable.
void garante_pasta_de_execucao();
