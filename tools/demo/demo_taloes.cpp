#include "demo/demo_taloes.h"
#include "common/db/insercao.h"
#include "trips/parametros.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {
void serie(const QString& codigo, const QString& descricao, const QString& grupo_linhas, const QString& grupo_secoes,
           int por_talao)
{
    db::insere(u"BILTALAO"_s, {{u"T_COD"_s, codigo}, {u"T_DES"_s, descricao}, {u"T_AGL"_s, grupo_linhas},
                               {u"T_AGS"_s, grupo_secoes}, {u"T_QTD"_s, por_talao}});
}

void parametros_da_empresa(const QString& empresa, const QString& serie_bilheteria, const QString& responsavel,
                           const QString& dominio, const QList<bool>& bloqueios)
{
    db::Insercao p(parametros::tabela);
    p.set(u"P_EMP"_s, empresa);
    // Agency closing by passenger counts, road closing by ticket ranges, service numbers typed.
    const char* digitacao = "SNNNSSS";
    for (int i = 0; i < 7; ++i) p.set(u"P_D%1"_s.arg(i + 1, 2, 10, QChar(u'0')), QString(QChar::fromLatin1(digitacao[i])));
    p.set(u"P_OP1"_s, u"S"_s).set(u"P_OP2"_s, u"N"_s).set(u"P_OP3"_s, u"S"_s);
    p.set(u"P_SER_A"_s, serie_bilheteria);
    p.set(u"P_RES"_s, responsavel);
    // The receipt and expense accounts of the demo chart.
    for (int i = 1; i <= 4; ++i) p.set(u"P_REC%1"_s.arg(i), u"020%1"_s.arg(i));
    for (int i = 1; i <= 8; ++i) p.set(u"P_DES%1"_s.arg(i), u"500%1"_s.arg(i));
    p.set(u"E_SER1"_s, u"smtp."_s + dominio).set(u"E_PORTA1"_s, 587);
    p.set(u"E_SER6"_s, u"pop."_s + dominio).set(u"E_PORTA2"_s, 995);
    p.set(u"E_SER2"_s, u"bilheteria@"_s + dominio).set(u"E_SER3"_s, u"bilheteria"_s);
    // No password (E_SER4) in demo data: it is typed in the form and kept protected.
    p.set(u"E_SER5"_s, u"S"_s);
    p.set(u"C_MSG1"_s, u"Prezados,"_s);
    p.set(u"C_MSG2"_s, QString::fromUtf8("Segue em anexo o resumo diário da bilheteria."));
    p.set(u"C_MSG3"_s, u"Atenciosamente,"_s);
    p.set(u"E_MAIL"_s, u"contato@"_s + dominio);
    p.set(u"P_BLOQ"_s, parametros::bloqueios(bloqueios));
    p.insere();
}
}

QString serie_de_bordo(const QString& empresa) { return empresa == u"001" ? u"01"_s : u"02"_s; }

void preenche_taloes_e_parametros()
{
    // Books of 50 tickets for the first company's intercity lines; books of 100 for the second's.
    serie(u"01"_s, QString::fromUtf8("RODOVIÁRIO 50"), u"04"_s, u"01"_s, 50);
    serie(u"02"_s, u"SERRA AZUL 100"_s, u"05"_s, u"05"_s, 100);
    // The boarding fee and the tolls are fixed by the office; the second company also locks the cards.
    parametros_da_empresa(u"001"_s, u"01"_s, u"000105"_s, u"riodourado.com.br"_s,
                          {false, false, false, false, false, true, false, false, false, false, true, false});
    parametros_da_empresa(u"002"_s, u"02"_s, u"000204"_s, u"serraazul.com.br"_s,
                          {false, false, false, false, true, true, false, false, false, false, true, false});
}

}  // namespace demo
