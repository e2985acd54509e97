/*
 * Puts typed passwords into the stored form and changes a user's password with one conditional
 * UPDATE inside a transaction.
 */
#include "shell/senha_usuario.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/generic.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int tamanho_da_senha = 10;
}

// Blanks are dropped wherever they are typed (completa_zeros).
QString senha_na_forma_gravada(const QString& digitada) { return completa_zeros(digitada, tamanho_da_senha); }

bool senha_nova_aceitavel(const QString& digitada)
{
    // Blanks go before the count, so "12 34" counts as 4 characters, and "0 0" is refused because
    // only zeros remain.
    const QString t = QString(digitada).remove(u' ');
    return t.size() <= tamanho_da_senha && std::any_of(t.begin(), t.end(), [](QChar c) { return c != u'0'; });
}

TrocaDeSenha troca_senha_do_usuario(const QString& codigo, const QString& atual, const QString& nova)
{
    if (!senha_nova_aceitavel(nova)) return TrocaDeSenha::NovaSenhaRecusada;
    db::Transaction t;
    db::Query q(u"UPDATE USUARIOS SET U_SEN=? WHERE U_COD=? AND U_SEN=? AND U_LIB=?"_s);
    q.add(senha_na_forma_gravada(nova)).add(completa_brancos(codigo, 10)).add(senha_na_forma_gravada(atual)).add(u"S"_s);
    q.exec();
    // No row matches when the code, the current password or U_LIB differs; this return leaves the
    // transaction uncommitted.
    if (q.rowsAffected() != 1) return TrocaDeSenha::SenhaAtualNaoConfere;
    t.commit();
    return TrocaDeSenha::Trocada;
}
