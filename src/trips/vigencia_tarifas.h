#pragma once
#include <QDate>
#include <functional>

// A new tariff validity: every section of the latest validity copied, prices and all, to a
// later date, whose fares are then changed in the sections registry.
namespace vigencia_tarifas {

enum class Resultado {
    Criada,            // every section copied and committed
    SemVigencia,       // no section stored: nothing to copy from
    JaExiste,          // the new date already has sections
    NaoSuperior,       // the new date is not later than the latest validity
};

struct Copia {
    Resultado resultado = Resultado::SemVigencia;
    QDate atual;       // the validity copied from
    int secoes = 0;    // sections copied
};

// After each section copied: (sections done, sections in all); first called with (0, all).
using Progresso = std::function<void(int feitas, int total)>;

// Sections read from the source validity at a time.
constexpr int tamanho_da_pagina = 1000;

// Copies every section of the latest validity to `nova` in one transaction. Creations on other
// workstations queue one behind the other, and the checks run inside the transaction against
// the validities stored at that moment. A statement the server refuses throws db::DbError and
// leaves nothing of the new validity behind.
// `vista` is the current validity the user saw: a date not later than it is refused first; the
// latest validity stored, read after the other workstations finished, judges the rest.
Copia cria_vigencia(const QDate& nova, const Progresso& progresso = {}, const QDate& vista = {});

}  // namespace vigencia_tarifas
