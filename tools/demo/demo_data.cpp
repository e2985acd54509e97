/*
 * Fills an empty database with a complete demonstration company set. The master records written
 * here (companies, users, fleet, accounts, banks, payroll, towns) come first, and the other demo
 * modules then add lines, stock, timetables and movements that refer to them. Everything up to the
 * commit is one transaction, so the order of the calls follows which rows need which. The GPS
 * frequency data is written after the commit. The user and password helpers at the end are also
 * open to callers outside.
 */
#include "demo/demo_data.h"
#include "demo/demo_agentes.h"
#include "demo/demo_bilheteria.h"
#include "demo/demo_baixas.h"
#include "demo/demo_sequencia.h"
#include "demo/demo_calendario.h"
#include "demo/demo_embarque.h"
#include "demo/demo_entradas.h"
#include "demo/demo_funcionarios.h"
#include "demo/demo_grupos.h"
#include "demo/demo_horarios.h"
#include "demo/demo_linhas.h"
#include "demo/demo_requerimentos.h"
#include "demo/demo_secoes.h"
#include "demo/demo_taloes.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/generic.h"
#include "registry/ajustes_empresa.h"
#include <QDate>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

using db::insere;

QString texto(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const empresa_1 = "001";
const char* const empresa_2 = "002";

void empresas()
{
    insere(u"CTBEMPR2"_s, {{u"E_CO"_s, empresa_1}, {u"E_NO"_s, texto("VIAÇÃO RIO DOURADO LTDA")}});
    insere(u"CTBEMPR2"_s, {{u"E_CO"_s, empresa_2}, {u"E_NO"_s, texto("EXPRESSO SERRA AZUL S/A")}});
}

// One character per menu command: "1" enables it, "0" disables it.
QString acessos(char padrao) { return QString(160, QChar::fromLatin1(padrao)); }

// Starts with every command disabled and enables only the listed ones, so a command not named here
// stays closed to the ticket clerk.
QString acessos_bilheteiro()
{
    QString a = acessos('0');
    // Positions count from 1, as the menu commands do, while the string is indexed from 0:
    // libera(10) sets a[9]. They must stay within the 160 characters that acessos() creates.
    auto libera = [&a](int posicao) { a[posicao - 1] = u'1'; };
    // Holidays, localities and payment types among the registries.
    for (int p : {10, 11, 12}) libera(p);
    // Trip maps and the ticket-office and cash forms.
    for (int p : {21, 29, 30, 32, 34}) libera(p);
    // Every look-up; no report.
    for (int p = 61; p <= 77; ++p) libera(p);
    return a;
}

// Three accounts with the same password cover three login cases: full access, a clerk's limited
// menu, and a user who has full access but is not released (U_LIB "N"). The ticket offices refer
// to ADMIN and BILHETEIRO by code, so renaming either means changing preenche_agentes and
// preenche_bilheteria too.
void usuarios(const QString& senha)
{
    inclui_usuario({u"ADMIN"_s, texto("ADMINISTRADOR DO SISTEMA"), senha, true, acesso_total(), 1});
    inclui_usuario({u"BILHETEIRO"_s, texto("MARIA APARECIDA DOS SANTOS"), senha, true, acessos_bilheteiro(), 2});
    inclui_usuario({u"BLOQUEADO"_s, texto("JOSÉ CARLOS PEREIRA"), senha, false, acesso_total(), 3});
}

// Who sees every office and bypasses the field locks, and the offices a restricted user sees: the
// values the forms had written into them before, now kept where a manager can change them.
void ajustes_das_empresas()
{
    // Settings are kept per company, so each one gets its own copy.
    for (const char* empresa : {empresa_1, empresa_2}) {
        const QString e = QString::fromLatin1(empresa);
        ajustes::grava(e, ajustes::usuarios_privilegiados, u"ADMIN"_s);
        ajustes::grava(e, ajustes::usuarios_sem_bloqueio, u"ADMIN"_s);
        ajustes::grava(e, ajustes::usuarios_restritos, QString());
        ajustes::grava(e, ajustes::bilheterias_restritas, u"000001,000002,000003,000005,000035"_s);
    }
}

void frota()
{
    // Fleet numbers of three digits, the form the boarding register and the GPS records use.
    const char* const letras[] = {"HBR", "GXK", "PUM", "OWD", "HLT", "GTZ", "QNA", "PVB", "HMC", "GSE", "OXF", "QRJ"};
    const char* const chassis = "9BM3840737B";
    for (int e = 1; e <= 2; ++e) {
        const QString empresa = QStringLiteral("00%1").arg(e);
        for (int i = 1; i <= 12; ++i) {
            // Company 1 gets 101 to 112 and company 2 gets 201 to 212, so a fleet number is not
            // repeated between them. More than 99 buses in a company would break that.
            const QString numero = QString::number(e * 100 + i);
            // Three letters, a digit, a letter and two digits: bus 1 of company 1 is HBR1B07. The
            // company digit keeps the plates of the two fleets apart, and `letras` needs one entry
            // for each bus.
            const QString placa = QString::fromLatin1(letras[i - 1]) + QString::number(e)
                                  + QChar(u'A' + i % 10) + QStringLiteral("%1").arg(i * 7 % 100, 2, 10, QChar(u'0'));
            // Runs from 2012 to 2021 and wraps at the tenth bus, which gets 2012; the model year
            // is stored as one year later.
            const int fabricacao = 2012 + i % 10;
            // The oldest bus of the first company has been sold.
            const QString condicao = (e == 1 && i == 12) ? QStringLiteral("V") : QStringLiteral("A");
            // Eleven fixed characters and six digits make the 17 of a chassis number; bus 1 of
            // company 1 ends in 100137.
            const QString chassi = QString::fromLatin1(chassis) + u"%1"_s.arg(e * 100000 + i * 137, 6, 10, QChar(u'0'));
            insere(u"MANCARRO"_s, {{u"C_EMP"_s, empresa}, {u"C_COD"_s, numero}, {u"C_PLA"_s, placa}, {u"C_CNU"_s, chassi},
                                   {u"C_CFA"_s, fabricacao}, {u"C_CMO"_s, fabricacao + 1}, {u"C_CON"_s, condicao}});
        }
    }
}

// The codes are used elsewhere: the points of sale book under 0201 to 0204 and 5001 to 5009, and
// the staff advances of the demo summaries under 5010. Accounts 0205, 0206 and 5011 to 5013 are
// added later by preenche_bilheteria and must not be repeated here.
void plano_de_contas()
{
    struct Conta {
        const char* codigo;
        const char* descricao;
        const char* movimentaBanco;
    };
    // Headings end in "00"; "0" marks the accounts that move the cash and bank balance. Revenue
    // accounts lie below 5000 and the ticket offices' expense accounts from 5000 up.
    const Conta contas[] = {
        {"0100", "DISPONIBILIDADES", "1"},
        {"0101", "CAIXA GERAL", "0"},
        {"0102", "BANCO DO BRASIL - C/C", "0"},
        {"0103", "CAIXA ECONÔMICA FEDERAL - C/C", "0"},
        {"0104", "BRADESCO - C/C", "0"},
        {"0200", "RECEITAS OPERACIONAIS", "1"},
        {"0201", "PASSAGENS VENDIDAS EM BILHETERIA", "1"},
        {"0202", "PASSAGENS VENDIDAS EM TRÂNSITO", "1"},
        {"0203", "PASSAGENS VENDIDAS NO TALÃO", "1"},
        {"0204", "OUTRAS ENTRADAS", "1"},
        {"5000", "DEDUÇÕES E DESPESAS DE BILHETERIA", "1"},
        {"5001", "CARTÕES DE CRÉDITO", "0"},
        {"5002", "TAXA DE EMBARQUE CDT", "0"},
        {"5003", "VALE TRANSPORTE", "0"},
        {"5004", "CANCELAMENTOS E ANULAÇÕES", "0"},
        {"5005", "CANCELAMENTOS (PASSAGEM RECOLHIDA)", "0"},
        {"5006", "REQUISIÇÃO", "0"},
        {"5007", "PEDÁGIO", "0"},
        {"5008", "COMISSÃO DE MOTORISTA", "0"},
        {"5009", "CARTÕES DE DÉBITO", "0"},
        {"5010", "PAGAMENTO DE FUNCIONÁRIOS", "0"},
    };
    for (const char* empresa : {empresa_1, empresa_2})
        for (const Conta& c : contas)
            insere(u"CPGCONTA"_s, {{u"C_EM"_s, empresa}, {u"C_CO"_s, c.codigo}, {u"C_DE"_s, texto(c.descricao)},
                                   {u"C_SN"_s, c.movimentaBanco}});
}

void bancos()
{
    // Banks belong to company "001"; a blank B_CTB2 lets every company use the bank.
    const auto banco = [](const char* codigo, const char* nome, const char* outra_empresa) {
        insere(u"CPGBANCO"_s, {{u"B_EM"_s, empresa_1}, {u"B_CO"_s, codigo}, {u"B_DE"_s, texto(nome)},
                               {u"B_CTB2"_s, outra_empresa}});
    };
    banco("001", "BANCO DO BRASIL S.A.", "");
    banco("104", "CAIXA ECONÔMICA FEDERAL", "");
    // The only bank with B_CTB2 filled in. The points of sale use 001, 104 and 341, which are left
    // blank and so are open to both companies.
    banco("237", "BANCO BRADESCO S.A.", empresa_2);
    banco("341", "ITAÚ UNIBANCO S.A.", "");
}

// Job functions are stored once per company, while conditions and employees carry no company code.
void folha_de_pagamento()
{
    struct Funcao {
        const char* codigo;
        const char* descricao;
        int grupo;
    };
    // Group 2 marks the drivers, the only ones offered as the driver of a timetable.
    const Funcao funcoes[] = {
        {"001", "MOTORISTA RODOVIÁRIO", 2},
        {"002", "COBRADOR", 1},
        {"003", "BILHETEIRO", 1},
        {"004", "FISCAL DE TRÁFEGO", 1},
        {"005", "DESPACHANTE", 1},
    };
    for (const char* empresa : {empresa_1, empresa_2})
        for (const Funcao& f : funcoes)
            insere(u"FOLFUNCA"_s, {{u"F_EM"_s, empresa}, {u"F_CO"_s, f.codigo}, {u"F_DE"_s, texto(f.descricao)},
                                   {u"F_GR"_s, f.grupo}});

    const std::pair<const char*, const char*> condicoes[] = {
        {"01", "ATIVO"}, {"02", "FÉRIAS"}, {"03", "AFASTADO"}, {"04", "DEMITIDO"}};
    for (const auto& [codigo, condicao] : condicoes)
        insere(u"FOLCONDI"_s, {{u"C_CO"_s, codigo}, {u"C_DE"_s, texto(condicao)}});

    const char* const nomes[] = {
        "ANTÔNIO MARCOS DA SILVA", "JOÃO BATISTA FERREIRA", "SEBASTIÃO RODRIGUES LIMA", "FRANCISCO DAS CHAGAS SOUZA",
        "ANA PAULA OLIVEIRA",      "CLÁUDIA REGINA MENDES", "PAULO ROBERTO D'ÁVILA",    "LUIZ HENRIQUE CARVALHO",
    };
    // Registrations follow the order of the names, 000101 to 000108, and the demo offices refer to
    // their clerks by these numbers. Add new names at the end: one inserted in the middle would
    // give the following registrations to other people. A ninth to eleventh name is harmless, but
    // a twelfth would take 000112, which the ticket-office data needs to be absent from the
    // payroll.
    int numero = 101;
    for (const char* nome : nomes)
        insere(u"FOLFUNCI"_s, {{u"FP_COD"_s, u"000%1"_s.arg(numero++)}, {u"FP_NOM"_s, texto(nome)}});
}

void municipios_e_pontos()
{
    const std::pair<const char*, const char*> municipios[] = {
        {"MG06200", "BELO HORIZONTE"}, {"MG06705", "BETIM"},       {"MG18601", "CONTAGEM"},
        {"MG44805", "NOVA LIMA"},      {"MG46107", "OURO PRETO"},  {"MG33808", "ITABIRITO"},
        {"MG56700", "SABARÁ"},         {"MG67202", "SETE LAGOAS"}, {"MG22306", "CONSELHEIRO LAFAIETE"},
    };
    for (const auto& [codigo, nome] : municipios) insere(u"RECMUNIC"_s, {{u"M_COD"_s, codigo}, {u"M_DES"_s, texto(nome)}});

    // Stops are bare codes, "01" to "12", zero-padded to two digits.
    for (int p = 1; p <= 12; ++p) insere(u"RECPONTO"_s, {{u"P_COD"_s, u"%1"_s.arg(p, 2, 10, QChar(u'0'))}});
}

}  // namespace

// Stores the password as given, without checking it, so callers should pass it through
// senha_valida first. The code is padded to ten characters; a comparison with U_COD has to allow
// for that.
void inclui_usuario(const Usuario& u)
{
    // The login field types the password in upper case and stores it zero-padded.
    insere(u"USUARIOS"_s, {{u"U_COD"_s, completa_brancos(u.codigo, 10)}, {u"U_NOM"_s, u.nome},
                           {u"U_SEN"_s, completa_zeros(u.senha.toUpper(), tamanho_maximo_senha)},
                           {u"U_LIB"_s, u.liberado ? u"S"_s : u"N"_s}, {u"U_SI13"_s, u.acessos}, {u"U_NUM"_s, u.numero}});
}

// Accepts a password of 1 to tamanho_maximo_senha characters with no space in it. The limit
// matches the width to which inclui_usuario pads the stored value, and letter case is ignored
// because it is stored in upper case.
bool senha_valida(const QString& senha)
{
    return !senha.isEmpty() && senha.size() <= tamanho_maximo_senha && !senha.contains(u' ');
}

// Expects a database whose tables exist and hold no demo rows. An exception from any step before
// the commit leaves the function without committing.
void preenche_dados_demo(const QString& senhaUsuarios)
{
    db::Transaction tx;
    empresas();
    usuarios(senhaUsuarios);
    ajustes_das_empresas();
    frota();
    plano_de_contas();
    bancos();
    folha_de_pagamento();
    preenche_funcionarios();
    municipios_e_pontos();
    preenche_linhas();
    preenche_secoes();
    preenche_grupos();
    preenche_taloes_e_parametros();
    // Read once and passed on, so a run that crosses midnight still dates all the modules from the
    // same day.
    const QDate hoje = QDate::currentDate();
    preenche_entradas(hoje);
    preenche_feriados_e_tipos(hoje);
    // Needs the accounts, banks and users above, and must come before preenche_bilheteria, which
    // reads each office's accounts back from its row.
    preenche_agentes();
    preenche_horarios(hoje);
    preenche_requerimentos(hoje);
    preenche_embarques(hoje);
    preenche_bilheteria(hoje);
    // Needs the series written by preenche_taloes_e_parametros, from which it takes the size of a
    // book.
    preenche_baixas(hoje);
    preenche_sequencia(hoje);
    tx.commit();
    // Runs outside the transaction: if it fails, the data committed above stays in the database.
    preenche_frequencia_gps(hoje);
}

// Looks only at the company table, so rows in other tables do not count. Unlike db::banco_vazio,
// which asks whether there are tables at all, this needs CTBEMPR2 to exist.
bool banco_vazio()
{
    return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM CTBEMPR2")).toInt() == 0;
}

}  // namespace demo
