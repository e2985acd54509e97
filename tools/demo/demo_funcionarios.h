#pragma once

// Demonstration employees of both companies: drivers, conductors, ticket clerks and staff, with
// the functions and conditions of the demo payroll tables.
namespace demo {

// Inserts inside the caller's transaction. Needs the functions ("001".."005" of both companies)
// and conditions ("01".."04") written with the demo payroll tables; adds one function that only
// the second company registers.
void preenche_funcionarios();

}  // namespace demo
