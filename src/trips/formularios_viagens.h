#pragma once

// Registers the forms of trips, timetables and tariffs with the form factory.
void registra_formularios_viagens();
