#include "registry/membros.h"
#include "common/db/insercao.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace membros {

QString candidatos(const Descricoes& d)
{
    return u"SELECT * FROM "_s + d.tabela + (d.vigencia.isEmpty() ? QString() : u" WHERE "_s + d.vigencia + u"=?"_s);
}

QString membros_da_chave(const Tabela& t, const Descricoes& d)
{
    const QString vigencia = d.vigencia.isEmpty() ? QString() : d.vigencia + u"=? AND "_s;
    return u"SELECT * FROM %1, %2 WHERE %3%4=%5 AND %6=?"_s.arg(d.tabela, t.nome, vigencia, t.coluna_membro,
                                                                d.coluna_codigo, t.coluna_chave);
}

db::Listagem consulta(const Tabela& t, const Descricoes& d, const QString& descricao)
{
    db::Listagem listagem;
    listagem.coluna(t.coluna_chave).coluna(t.coluna_membro).coluna(descricao)
        .de(u"%1 JOIN %2 ON %3=%4"_s.arg(t.nome, d.tabela, d.coluna_codigo, t.coluna_membro));
    if (d.vigencia.isEmpty()) return listagem.chave({t.coluna_chave, t.coluna_membro});
    return listagem.coluna(d.vigencia, db::Listagem::Tipo::Data).chave({t.coluna_chave, t.coluna_membro, d.vigencia});
}

QStringList le(const Tabela& t, const QString& chave)
{
    db::Query q(u"SELECT %1 FROM %2 WHERE %3=?"_s.arg(t.coluna_membro, t.nome, t.coluna_chave));
    q.add(chave).exec();
    QStringList codigos;
    while (q.next()) codigos << q.text(t.coluna_membro);
    return codigos;
}

void inclui(const Tabela& t, const QString& chave, const QString& membro)
{
    db::Insercao linha(t.nome);
    linha.set(t.coluna_chave, chave).set(t.coluna_membro, membro);
    linha.insere();
}

void retira(const Tabela& t, const QString& chave, const QString& membro)
{
    db::executa(u"DELETE FROM %1 WHERE %2=? AND %3=?"_s.arg(t.nome, t.coluna_chave, t.coluna_membro), {chave, membro});
}

}  // namespace membros
