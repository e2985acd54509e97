#pragma once
#include "common/forms/form_consulta.h"
#include "registry/form_membros.h"

// A group (agrupador) is a two-digit code gathering lines or sections, so that a ticket-book type
// can be valid for a set of them. Line groups and section groups differ only in these names.
struct Agrupador {
    QString cadastro;          // registry form
    QString consulta;          // its look-up
    QString coisas;            // "Linhas" / "Seções": grid captions and titles
    QString tabela;            // membership table (group, member)
    QString coluna_grupo;
    QString coluna_membro;
    QString titulo_membro;     // the member column in the look-up
    QString campo_taloes;      // the group field of the ticket-book types registry
    QString tabela_membros;    // where the members are described
    QString coluna_codigo;
    QString coluna_descricao;
    QString titulo_codigo;     // the code column in the registry's grids
    QString vigencia;          // date column the candidates are restricted to; empty: none
};

// The registry of one kind of group.
TFormMembros::Definicao definicao_agrupador(const Agrupador& agrupador);

// The look-up of one kind of group: every membership with the member's description.
class TConsultaAgrupador : public TFormConsulta {
    Q_OBJECT
public:
    TConsultaAgrupador(const Agrupador& agrupador, QWidget* parent);

protected:
    std::optional<db::Listagem> listagem_descrita() const override { return listagem_; }

private:
    db::Listagem listagem_;
};
