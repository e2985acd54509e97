/*
 * Registers the employees of both companies from two fixed tables, after adding the one function
 * that the demo payroll tables do not supply. Each row goes through the employee registry's own
 * insertion helpers instead of a plain insert. Other demo data depends on these codes: the
 * boardings and tracked trips name drivers 000101, 000102, 000104, 000110 and 000111.
 */
#include "demo/demo_funcionarios.h"
#include "common/db/insercao.h"
#include "common/registro_vinculado.h"
#include "registry/funcionarios.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

struct Funcionario {
    const char* codigo;
    const char* nome;
    const char* apelido;
    // The demo timetables pick drivers with condition 01 only, so changing this value can take an
    // employee off the departures.
    const char* condicao;  // 01 active, 02 on holiday, 03 on leave, 04 dismissed
    const char* funcao;    // 001 driver, 002 conductor, 003 clerk, 004 inspector, 005 dispatcher, 006 mechanic
    // The first digit follows the company and the second the kind of work: "1100000" is the first
    // company's drivers, "2200000" the second's conductors.
    const char* centro;    // cost centre as stored (zeros on the right)
};

// The first eight are also the payroll module's people (FOLFUNCI) with the same codes.
const Funcionario funcionarios_empresa_1[] = {
    {"000101", "ANTÔNIO MARCOS DA SILVA", "TONINHO", "01", "001", "1100000"},
    {"000102", "JOÃO BATISTA FERREIRA", "JOÃO BATISTA", "01", "001", "1100000"},
    {"000103", "SEBASTIÃO RODRIGUES LIMA", "TIÃO", "02", "001", "1100000"},
    {"000104", "FRANCISCO DAS CHAGAS SOUZA", "CHICO", "01", "002", "1200000"},
    {"000105", "ANA PAULA OLIVEIRA", "ANA PAULA", "01", "003", "1300000"},
    {"000106", "CLÁUDIA REGINA MENDES", "CLÁUDIA", "01", "003", "1300000"},
    {"000107", "PAULO ROBERTO D'ÁVILA", "PAULÃO", "01", "004", "1400000"},
    {"000108", "LUIZ HENRIQUE CARVALHO", "LUIZÃO", "01", "005", "1400000"},
    {"000109", "RAIMUNDO NONATO PEREIRA", "RAIMUNDO", "03", "001", "1100000"},
    {"000110", "GERALDO MAGELA COSTA", "GERALDINHO", "01", "001", "1100000"},
    {"000111", "ADEMIR JOSÉ DOS REIS", "ADEMIR", "01", "002", "1200000"},
    {"000112", "MÁRCIA HELENA GOMES", "MÁRCIA", "04", "003", "1300000"},
};

const Funcionario funcionarios_empresa_2[] = {
    {"000201", "MARCOS VINÍCIUS ALMEIDA", "MARCÃO", "01", "001", "2100000"},
    {"000202", "JOSÉ APARECIDO TEIXEIRA", "ZÉ CIDO", "01", "001", "2100000"},
    {"000203", "EDILSON SANTOS BARBOSA", "EDILSON", "01", "002", "2200000"},
    {"000204", "FERNANDA CRISTINA LOPES", "FERNANDA", "01", "003", "2300000"},
    {"000205", "ROSÂNGELA MARIA DIAS", "ROSE", "02", "003", "2300000"},
    {"000206", "WELLINGTON RIBEIRO NUNES", "TOM", "01", "006", "2400000"},
};

// The company is not in the column list: it reaches the row only through extras_inclusao(). Names
// and nicknames carry accents and are read as UTF-8, while the codes are plain ASCII.
void inclui(const char* empresa, const Funcionario& f)
{
    vinculo::inclui(funcionarios::tabela,
                    vinculo::Valores{{u"F_COD"_s, QString::fromLatin1(f.codigo)},
                                     {u"F_CON"_s, QString::fromLatin1(f.condicao)},
                                     {u"F_NOM"_s, QString::fromUtf8(f.nome)},
                                     {u"F_FUN"_s, QString::fromLatin1(f.funcao)},
                                     {u"F_APE"_s, QString::fromUtf8(f.apelido)},
                                     {u"F_CCU"_s, QString::fromLatin1(f.centro)}}
                        + funcionarios::extras_inclusao(QString::fromLatin1(empresa)));
}

}  // namespace

// The function row comes first because employee 000206 refers to it. Its F_GR of 1 keeps the
// mechanic out of the timetables' drivers, who are chosen by F_GR=2.
void preenche_funcionarios()
{
    // The workshop belongs to the second company only: its mechanic's function is not
    // registered under the first.
    db::insere(u"FOLFUNCA"_s, {{u"F_EM"_s, u"002"_s}, {u"F_CO"_s, u"006"_s}, {u"F_DE"_s, u"MECÂNICO DE MANUTENÇÃO"_s},
                               {u"F_GR"_s, 1}});
    for (const Funcionario& f : funcionarios_empresa_1) inclui("001", f);
    for (const Funcionario& f : funcionarios_empresa_2) inclui("002", f);
}

}  // namespace demo
