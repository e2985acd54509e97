#include "registry/linha.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/generic.h"

using namespace Qt::StringLiterals;

namespace linhas {

namespace {

const QString empresa_parametros = u"001"_s;

QVariant dinheiro(const Money& m) { return db::Database::dialect().moneyParameter(m); }

// Texts are never bound as null: the drivers turn a null QString into SQL null, and these
// columns hold the empty text when there is nothing in them.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(u""_s) : QVariant(s); }

// Neutral value of a revenue-module column on insertion, by position (1-based).
QVariant reservado(int posicao)
{
    const auto entre = [posicao](int de, int ate) { return posicao >= de && posicao <= ate; };
    if (posicao == 195) return u"S"_s;
    if (entre(32, 41) || entre(163, 166) || entre(175, 177) || entre(191, 194)) return texto({});
    return 0;
}

void le_itinerario(Linha& linha)
{
    db::Query q(u"SELECT I_SEN, I_SEQ, I_DES FROM RECITINE WHERE I_EMP=? AND I_LIN=? "
                "ORDER BY I_EMP,I_LIN,I_SEN,I_SEQ"_s);
    q.add(linha.empresa).add(linha.codigo).exec();
    QList<Parada> ida, volta;
    while (q.next()) {
        // The text as typed, trailing blanks included.
        const Parada p{q.integer(u"I_SEQ"_s), q.value(u"I_DES"_s).toString()};
        (q.text(u"I_SEN"_s) == u"I" ? ida : volta) << p;
    }
    linha.ida = monta_itinerario(ida);
    linha.volta = monta_itinerario(volta);
}

void grava_itinerario(const Linha& linha)
{
    db::executa(u"DELETE FROM RECITINE WHERE I_EMP=? AND I_LIN=?"_s, {linha.empresa, linha.codigo});
    const QString insert = db::positionalInsert(u"RECITINE"_s);
    const std::pair<QString, const QStringList*> sentidos[] = {{u"I"_s, &linha.ida}, {u"V"_s, &linha.volta}};
    for (const auto& [sentido, textos] : sentidos)
        for (const Parada& p : numera_itinerario(*textos))
            db::executa(insert, {linha.empresa, linha.codigo, sentido, p.sequencia, p.texto});
}

}  // namespace

qint64 centesimos(Money km) { return km.rounded(2, true).units() / (Money::Scale / 100); }

Money de_centesimos(qint64 centesimos)
{
    if (centesimos < 1) return {};
    return Money::fromUnits(centesimos * (Money::Scale / 100));
}

QVariantList valores_inclusao(const Linha& l)
{
    QVariantList v;
    v.reserve(total_colunas);
    for (int p = 1; p <= total_colunas; ++p) v << reservado(p);
    const auto poe = [&v](int posicao, const QVariant& valor) { v[posicao - 1] = valor; };
    poe(1, texto(l.empresa));
    poe(2, texto(l.codigo));
    poe(3, completa_brancos(l.prefixo, 6));
    poe(4, completa_brancos(l.conta, 4));
    poe(5, completa_brancos(l.descricao, 40));
    poe(6, completa_brancos(l.tipo, 50));
    poe(7, db::Query::dateOrNull(l.inicio));
    poe(8, texto(l.orgao));
    poe(9, l.viagem_maxima);
    poe(10, flag_invertida(l.emitir_listagem));
    poe(11, dinheiro(l.km_oficial_ida));
    poe(12, dinheiro(l.km_real_ida));
    poe(13, dinheiro(l.km_improdutiva_ida));
    poe(14, dinheiro(l.indice_passageiro));
    poe(15, l.oferta);
    poe(16, l.uteis_turno1);
    poe(17, l.sabado_turno1);
    poe(18, l.domingo_turno1);
    poe(19, flag_invertida(l.especial));
    poe(20, l.uteis_turno2);
    poe(21, l.sabado_turno2);
    poe(22, l.domingo_turno2);
    poe(23, centesimos(l.km_improdutiva_volta));
    poe(27, flag_invertida(l.importar_folgas));
    poe(30, l.coordenador);
    poe(31, flag_invertida(l.pagar_dobra_folga));
    poe(42, texto(l.ponto_inicial));
    poe(43, dinheiro(l.coeficiente));
    poe(44, l.agrupamento);
    poe(45, dinheiro(l.km_oficial_volta));
    poe(46, dinheiro(l.km_real_volta));
    poe(161, texto(l.tempo_medio));
    poe(162, l.imprimir_guias ? u"S"_s : u"N"_s);
    // The typed external code is kept from the start, not only after a first change.
    poe(191, texto(l.codigo_externo));
    return v;
}

QList<Parada> numera_itinerario(const QStringList& linhas)
{
    QList<Parada> paradas;
    for (int i = 0; i < linhas.size(); ++i)
        if (!linhas.at(i).trimmed().isEmpty()) paradas << Parada{i + 1, linhas.at(i)};
    return paradas;
}

QStringList monta_itinerario(const QList<Parada>& paradas)
{
    QStringList linhas;
    for (const Parada& p : paradas) {
        while (linhas.size() < p.sequencia - 1) linhas << QString();
        linhas << p.texto;
    }
    return linhas;
}

int largura_itinerario()
{
    if (const db::TableDef* t = db::tabela(u"RECITINE"_s))
        for (const db::ColumnDef& c : t->columns)
            if (c.name == u"I_DES") return c.length;
    return 0;
}

std::optional<Linha> le(const QString& empresa, const QString& codigo)
{
    // Only the columns kept here: the revenue module's are none of this form's business.
    db::Query q(u"SELECT L_COD, L_PRE, L_OFI, L_DES, L_TIP, L_INI, L_ORG, L_VIA, L_LIS, L_KMO, L_KMR, L_KMI, L_PMA, "
                "L_OFE, L_CDU1, L_CSA1, L_CDO1, L_CFE1, L_CDU2, L_CSA2, L_CDO2, L_CFE2, L_VFE1, L_VDO2, L_VFE2, "
                "L_CPI, L_CFC, L_AGRUP, L_KMA, L_KMB, L_TEMPO, L_GUIA, LP_DUT FROM RECLINHA "
                "WHERE L_EMP=? AND L_COD=?"_s);
    q.add(empresa).add(codigo).exec();
    if (!q.next() || q.text(u"L_COD"_s).isEmpty()) return std::nullopt;
    Linha l;
    l.empresa = empresa;
    l.codigo = q.text(u"L_COD"_s);
    l.prefixo = q.text(u"L_PRE"_s);
    l.conta = q.text(u"L_OFI"_s);
    l.descricao = q.text(u"L_DES"_s);
    l.tipo = q.text(u"L_TIP"_s);
    l.inicio = q.date(u"L_INI"_s);
    l.orgao = q.text(u"L_ORG"_s);
    l.viagem_maxima = q.integer(u"L_VIA"_s);
    l.emitir_listagem = de_flag_invertida(q.integer64(u"L_LIS"_s));
    l.km_oficial_ida = q.money(u"L_KMO"_s);
    l.km_real_ida = q.money(u"L_KMR"_s);
    l.km_improdutiva_ida = q.money(u"L_KMI"_s);
    l.indice_passageiro = q.money(u"L_PMA"_s);
    l.oferta = q.integer(u"L_OFE"_s);
    l.uteis_turno1 = q.integer(u"L_CDU1"_s);
    l.sabado_turno1 = q.integer(u"L_CSA1"_s);
    l.domingo_turno1 = q.integer(u"L_CDO1"_s);
    l.especial = de_flag_invertida(q.integer64(u"L_CFE1"_s));
    l.uteis_turno2 = q.integer(u"L_CDU2"_s);
    l.sabado_turno2 = q.integer(u"L_CSA2"_s);
    l.domingo_turno2 = q.integer(u"L_CDO2"_s);
    l.km_improdutiva_volta = de_centesimos(q.integer64(u"L_CFE2"_s));
    l.importar_folgas = de_flag_invertida(q.integer64(u"L_VFE1"_s));
    l.coordenador = q.integer(u"L_VDO2"_s);
    l.pagar_dobra_folga = de_flag_invertida(q.integer64(u"L_VFE2"_s));
    l.ponto_inicial = q.text(u"L_CPI"_s);
    l.coeficiente = q.money(u"L_CFC"_s);
    l.agrupamento = q.integer(u"L_AGRUP"_s);
    l.km_oficial_volta = q.money(u"L_KMA"_s);
    l.km_real_volta = q.money(u"L_KMB"_s);
    l.tempo_medio = q.text(u"L_TEMPO"_s);
    l.imprimir_guias = q.text(u"L_GUIA"_s) == u"S";
    l.codigo_externo = q.text(u"LP_DUT"_s);
    q.close();
    le_itinerario(l);
    return l;
}

void inclui(const Linha& linha)
{
    db::executa(db::positionalInsert(u"RECLINHA"_s), valores_inclusao(linha));
    garante_parametros_receita();
    grava_itinerario(linha);
}

void altera(const Linha& l)
{
    db::Query q(u"UPDATE RECLINHA SET L_PRE=?, L_OFI=?, L_DES=?, L_TIP=?, L_INI=?, L_ORG=?, L_VIA=?, L_LIS=?, "
                "L_KMO=?, L_KMR=?, L_KMI=?, L_CFE2=?, L_PMA=?, L_OFE=?, L_CDU1=?, L_CSA1=?, L_CDO1=?, L_CFE1=?, "
                "L_CDU2=?, L_CSA2=?, L_CDO2=?, L_VFE1=?, L_VFE2=?, L_VDO2=?, L_CPI=?, L_CFC=?, L_AGRUP=?, "
                "L_KMA=?, L_KMB=?, L_TEMPO=?, L_GUIA=?, LP_DUT=? WHERE L_EMP=? AND L_COD=?"_s);
    q.add(completa_brancos(l.prefixo, 6))
        .add(completa_brancos(l.conta, 4))
        .add(completa_brancos(l.descricao, 40))
        .add(completa_brancos(l.tipo, 50))
        .add(db::Query::dateOrNull(l.inicio))
        .add(texto(l.orgao))
        .add(l.viagem_maxima)
        .add(flag_invertida(l.emitir_listagem))
        .add(l.km_oficial_ida)
        .add(l.km_real_ida)
        .add(l.km_improdutiva_ida)
        .add(centesimos(l.km_improdutiva_volta))
        .add(l.indice_passageiro)
        .add(l.oferta)
        .add(l.uteis_turno1)
        .add(l.sabado_turno1)
        .add(l.domingo_turno1)
        .add(flag_invertida(l.especial))
        .add(l.uteis_turno2)
        .add(l.sabado_turno2)
        .add(l.domingo_turno2)
        .add(flag_invertida(l.importar_folgas))
        .add(flag_invertida(l.pagar_dobra_folga))
        .add(l.coordenador)
        .add(texto(l.ponto_inicial))
        .add(l.coeficiente)
        .add(l.agrupamento)
        .add(l.km_oficial_volta)
        .add(l.km_real_volta)
        .add(texto(l.tempo_medio))
        .add(l.imprimir_guias ? u"S"_s : u"N"_s)
        .add(texto(l.codigo_externo))
        .add(l.empresa)
        .add(l.codigo)
        .exec();
    // Deleted by another workstation since it was read: its itinerary must not come back alone.
    if (q.rowsAffected() == 0) throw db::DbError(u"Linha não encontrada"_s, q.sql());
    q.close();
    grava_itinerario(l);
}

void exclui(const QString& empresa, const QString& codigo)
{
    db::executa(u"DELETE FROM RECITINE WHERE I_EMP=? AND I_LIN=?"_s, {empresa, codigo});
    db::executa(u"DELETE FROM RECLINHA WHERE L_EMP=? AND L_COD=?"_s, {empresa, codigo});
}

void garante_parametros_receita()
{
    if (db::valor_unico(u"SELECT P_EMP FROM RECPARAM WHERE P_EMP=?"_s, {empresa_parametros}).isValid()) return;
    const QVariant t = texto({});
    db::executa(db::positionalInsert(u"RECPARAM"_s),
                {empresa_parametros, 0, 0, t, 1, t, 1, 48, t, t, t, 0, 0, t, t, t, 0, t, t, t});
}

bool ponto_existe(const QString& ponto)
{
    return !db::valor_unico(u"SELECT P_COD FROM RECPONTO WHERE P_COD=?"_s, {ponto}).toString().trimmed().isEmpty();
}

bool conta_existe(const QString& empresa, const QString& conta)
{
    return !db::valor_unico(u"SELECT C_CO FROM CPGCONTA WHERE C_EM=? AND C_CO=?"_s, {empresa, conta})
                .toString()
                .trimmed()
                .isEmpty();
}

QStringList orgaos_concessores()
{
    QStringList itens{u"Estado (DETRO)"_s};
    db::Query q(u"SELECT M_COD, M_DES FROM RECMUNIC ORDER BY M_COD"_s);
    q.exec();
    while (q.next()) {
        const QString codigo = q.text(u"M_COD"_s);
        itens << codigo.left(2) + u'-' + codigo.mid(2, 5) + u" - "_s + q.text(u"M_DES"_s);
    }
    return itens;
}

QString orgao_do_item(const QString& item) { return item.left(8); }

int indice_do_orgao(const QStringList& itens, const QString& orgao)
{
    const QString procurado = orgao.left(8).trimmed();
    if (procurado.isEmpty()) return -1;
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).left(8).trimmed() == procurado) return i;
    return -1;
}

}  // namespace linhas
