#pragma once
#include "support/test_database.h"

// The demo's rows with the given administrator password, as a model built once per test program.
TestDatabase::Modelo modelo_demo(const QString& senha);
