/*
 * Builds the three pages of the line form: fields bound to table columns, two itinerary texts and
 * a list of sections. The key is the session's company plus the code, and leaving the code leads
 * to the read in le_registro(). The itineraries are not bound, so le_registro() loads them and the
 * insert and update methods hand them to the linhas unit as lists of text lines, after valida()
 * has checked their length. The section list is only displayed; it depends on the latest tariff
 * validity.
 */
#include "registry/u_cad_linhas.h"
#include "common/db/db_error.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/modelo_consulta.h"
#include "common/message_service.h"
#include "common/session.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/linhas_de_campos.h"
#include "registry/linha_secao.h"
#include "registry/secoes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

const QString km_mascara = u",0.0"_s;
const QString indice_mascara = u"0.00##"_s;

// A control bound to a column of the line, stored as the line unit maps it.
CampoVinculado coluna(const QString& nome, CampoVinculado extra = {})
{
    // The column's mapping comes from linhas::campo(); extra adds what this form decides, such as
    // an initial value or how a combo item becomes the stored value.
    return vinculado(linhas::campo(nome), std::move(extra));
}

std::optional<QString> ponto(const QString& codigo)
{
    return linhas::ponto_existe(codigo) ? std::optional<QString>(QString()) : std::nullopt;
}

std::optional<QString> conta(const QString& codigo)
{
    // Accounts are looked up within the session's company, unlike the starting points above, which
    // are found by code alone.
    return linhas::conta_existe(Session::current().cod_empresa, codigo) ? std::optional<QString>(QString())
                                                                        : std::nullopt;
}

QStringList linhas_do_texto(const QPlainTextEdit* caixa)
{
    // An empty box must give no rows: split() on an empty text would return one empty string,
    // which would count as a row. Two lines give two entries, and a newline at the end adds an
    // empty one.
    const QString texto = caixa->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(u'\n');
}

}  // namespace

Tcad_linhas::Tcad_linhas(QWidget* parent) : TFormCadastro(u"cad_linhas"_s, u"Cadastro de Linhas"_s, parent)
{
    define_tabela(linhas::tabela);
    // Created in this order so that Enter walks the fields the way the pages show them.
    monta_dados(adiciona_pagina(u"dados"_s, u"Dados Cadastrais"_s));
    monta_itinerarios(adiciona_pagina(u"itinerarios"_s, u"Itinerários"_s));
    monta_tarifas(adiciona_pagina(u"tarifas"_s, u"Tarifas"_s));

    connect(codi, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(codi);
    // mas is set in monta_dados(), so this must come after the pages are built. It is the last
    // field created on the first page, so the Enter walk ends there and not on the pages that
    // follow.
    define_ultimo_campo(mas);
}

void Tcad_linhas::monta_dados(QWidget* pagina)
{
    LinhasDeCampos dados(pagina, &campos());

    LinhasDeCampos id = dados.grupo(u" Identificação "_s, {.na_coluna = 0, .colunas = 2});
    // Any character, zeros on the left.
    codi = id.codigo({.nome = u"codi"_s, .largura = 3, .tag = 1, .consulta = u"con_linhas"_s, .coisas = u"Linhas"_s},
                     {.rotulo = u"Código:"_s})->campo();
    id.campo<QLineEdit>({.nome = u"desc"_s, .rotulo = u"Descrição:"_s, .caracteres = 40, .colunas = 4},
                        coluna(u"L_DES"_s));
    // Placed on the first row beside the code, but created after desc, so Enter reaches it third.
    id.campo<QLineEdit>({.nome = u"pref"_s, .rotulo = u"Nº Oficial:"_s, .caracteres = 6, .largura_maxima = 70,
                         .na_linha = 0, .na_coluna = 4, .alinhamento_rotulo = Qt::AlignRight},
                        coluna(u"L_PRE"_s));
    id.grade()->setColumnStretch(2, 1);

    LinhasDeCampos car = dados.grupo(u" Características "_s, {.na_coluna = 0, .linhas = 3});
    // Starts without items; ativado() fills it. orgao_do_item turns the chosen item into the value
    // stored in L_ORG.
    orga = car.campo<QComboBox>({.nome = u"orga"_s, .rotulo = u"Órg Concessor:"_s, .colunas = 3},
                                coluna(u"L_ORG"_s, {.valor_do_item = linhas::orgao_do_item}));
    // May stay empty: start of operation not known.
    car.campo<TDataEdit>({.nome = u"inic"_s, .rotulo = u"Início Operação:"_s, .tag = 1, .largura_maxima = 90},
                         coluna(u"L_INI"_s));
    const QStringList tipos = {u"Servico Ordinario SA"_s, u"Servico Complementar de Tomada de Passageiros SA"_s,
                               u"Servico Municipal"_s};
    // Preset with the first service type, on opening and after every clearing.
    car.campo<QComboBox>(
        {.nome = u"tipo"_s, .rotulo = u"Tipo:"_s, .caracteres = 50, .itens = tipos, .editavel = true, .colunas = 3},
        coluna(u"L_TIP"_s, {.inicial = tipos.first()}));
    car.campo<TIntEdit>({.nome = u"viag"_s, .rotulo = u"Viagem Máxima:"_s, .largura_maxima = 60},
                        coluna(u"L_VIA"_s));
    car.rotulo(u"p/guia"_s, {.na_linha = LinhasDeCampos::mesma, .na_coluna = 2});
    car.campo<TCurrencyEdit>(
        {.nome = u"pma"_s, .rotulo = u"Índice Pass Equi:"_s, .mascara = indice_mascara, .largura_maxima = 90},
        coluna(u"L_PMA"_s));
    car.campo<TIntEdit>({.nome = u"ofe"_s, .rotulo = u"Oferta:"_s, .largura_maxima = 60}, coluna(u"L_OFE"_s));
    car.campo<TCurrencyEdit>(
        {.nome = u"cfc"_s, .rotulo = u"Coeficiente:"_s, .mascara = indice_mascara, .largura_maxima = 90},
        coluna(u"L_CFC"_s));
    car.campo<TIntEdit>({.nome = u"agrup"_s, .rotulo = u"Agrupamento:"_s, .largura_maxima = 60},
                        coluna(u"L_AGRUP"_s));
    // A duration, may stay empty.
    car.campo<THoraEdit>({.nome = u"tempo"_s, .rotulo = u"Tempo Médio:"_s, .tag = 1, .largura_maxima = 60},
                         coluna(u"L_TEMPO"_s));
    car.rotulo(u"p/viagem"_s, {.na_linha = LinhasDeCampos::mesma, .na_coluna = 2});
    car.campo<TIntEdit>({.nome = u"coord"_s, .rotulo = u"Coordenador:"_s, .largura_maxima = 60},
                        coluna(u"L_VDO2"_s));
    car.grade()->setColumnStretch(3, 1);

    LinhasDeCampos par = dados.grupo(u" Parâmetros"_s, {.na_linha = 1});
    par.campo<QCheckBox>({.nome = u"list"_s, .texto = u"Emitir Listagem"_s},
                         coluna(u"L_LIS"_s));
    par.campo<QCheckBox>({.nome = u"esp"_s, .texto = u"Especial"_s}, coluna(u"L_CFE1"_s));
    par.campo<QCheckBox>({.nome = u"impo"_s, .texto = u"Importar Folgas"_s},
                         coluna(u"L_VFE1"_s));
    par.campo<QCheckBox>({.nome = u"dobf"_s, .texto = u"Pagar Dobra/Folga"_s},
                         coluna(u"L_VFE2"_s));
    par.campo<QCheckBox>({.nome = u"guia"_s, .texto = u"Imprimir Guias"_s}, coluna(u"L_GUIA"_s));

    LinhasDeCampos ass = dados.grupo(u" Associações"_s, {.na_linha = 2});
    // The account is taken as typed.
    ass.codigo({.nome = u"ofic"_s, .largura = 4, .tag = 1, .preenche = false, .procura = conta,
                .mensagem = u"Conta não encontrada !"_s},
               {.rotulo = u"Contas a Pagar:"_s}, coluna(u"L_OFI"_s));
    // Kept in a member because valida() insists on it and le_registro() confirms it after a read.
    cpi = ass.codigo({.nome = u"cpi"_s, .largura = 2, .procura = ponto, .mensagem = u"Ponto Inicial não encontrado"_s,
                      .aviso = true},
                     {.rotulo = u"Ponto Inicial:"_s}, coluna(u"L_CPI"_s));
    ass.grade()->setColumnStretch(2, 1);

    // The outward column, then the return column.
    LinhasDeCampos km = dados.grupo(u" Quilometragens "_s, {.na_linha = 3});
    km.rotulo(u"Ida"_s, {.na_linha = 0, .alinhamento = Qt::AlignCenter});
    km.rotulo(u"Volta"_s, {.na_linha = 0, .na_coluna = 2, .alinhamento = Qt::AlignCenter});
    const auto quilometros = [&km](const QString& nome, const QString& rotulo, int linha, int na_coluna,
                                   CampoVinculado vinculo) {
        return km.campo<TCurrencyEdit>({.nome = nome, .rotulo = rotulo, .mascara = km_mascara, .largura_maxima = 90,
                                        .na_linha = linha, .na_coluna = na_coluna},
                                       std::move(vinculo));
    };
    quilometros(u"km1"_s, u"Km Oficial:"_s, 1, 1, coluna(u"L_KMO"_s));
    quilometros(u"km2"_s, u"Km Real:"_s, 2, 1, coluna(u"L_KMR"_s));
    quilometros(u"km3"_s, u"Improdutiva:"_s, 3, 1, coluna(u"L_KMI"_s));
    // The return column passes no label, since the one given with the outward field already serves
    // the whole row.
    quilometros(u"kma"_s, {}, 1, 2, coluna(u"L_KMA"_s));
    quilometros(u"kmb"_s, {}, 2, 2, coluna(u"L_KMB"_s));
    quilometros(u"km4"_s, {}, 3, 2, coluna(u"L_CFE2"_s));  // stored in hundredths of a km

    // The first shift's column, then the second's.
    LinhasDeCampos vei = dados.grupo(u" Veículos Alocados (padrão) "_s, {.na_linha = 4});
    vei.rotulo(u"1º Turno"_s, {.na_linha = 0, .alinhamento = Qt::AlignCenter});
    vei.rotulo(u"2º Turno"_s, {.na_linha = 0, .na_coluna = 2, .alinhamento = Qt::AlignCenter});
    const auto veiculos = [&vei](const QString& nome, const QString& rotulo, int linha, int na_coluna,
                                 const QString& coluna_banco) {
        return vei.campo<TIntEdit>(
            {.nome = nome, .rotulo = rotulo, .largura_maxima = 60, .na_linha = linha, .na_coluna = na_coluna},
            coluna(coluna_banco));
    };
    veiculos(u"cdu1"_s, u"Dias Úteis:"_s, 1, 1, u"L_CDU1"_s);
    veiculos(u"csa1"_s, u"Sábado:"_s, 2, 1, u"L_CSA1"_s);
    veiculos(u"cdo1"_s, u"Domingo:"_s, 3, 1, u"L_CDO1"_s);
    veiculos(u"cdu2"_s, {}, 1, 2, u"L_CDU2"_s);
    veiculos(u"csa2"_s, {}, 2, 2, u"L_CSA2"_s);
    veiculos(u"cdo2"_s, {}, 3, 2, u"L_CDO2"_s);

    dados.rotulo(u"Associação MAS:"_s, {.na_linha = 4, .na_coluna = 0});
    mas = dados.campo<QLineEdit>({.nome = u"mas"_s, .caracteres = 7, .largura_maxima = 80, .ao_lado = true},
                                 coluna(u"LP_DUT"_s));
}

void Tcad_linhas::monta_itinerarios(QWidget* pagina)
{
    // campos() is not passed, so these boxes belong to no column: reading or writing the bound
    // fields leaves them alone, and le_registro() and the insert and update methods handle them.
    LinhasDeCampos caixas(pagina);
    const auto caixa = [&caixas](const QString& nome, const QString& titulo, int coluna) {
        auto* texto = caixas.grupo(titulo, {.na_linha = 0, .na_coluna = coluna}).campo<QPlainTextEdit>({.nome = nome});
        // One text line per stop: what the user sees as a line is one row of the itinerary.
        texto->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab leaves the box instead of putting a tab character into a row of the itinerary.
        texto->setTabChangesFocus(true);
        return texto;
    };
    ida = caixa(u"ida"_s, u"I D A"_s, 0);
    volta = caixa(u"volta"_s, u"V O L T A"_s, 1);
}

void Tcad_linhas::monta_tarifas(QWidget* pagina)
{
    LinhasDeCampos secoes = LinhasDeCampos(pagina).grupo(u" Seções "_s, {.na_coluna = 0});
    agrupadas = secoes.campo<QTableView>({.nome = u"agrupadas"_s});
    ModeloConsulta::prepara(agrupadas);
    secoes_ = new ModeloConsulta({{u"S_COD"_s, u"COD"_s, 50}, {u"S_DES"_s, u"DESCRIÇÃO"_s, 300}}, this);
    secoes_->mostra_em(agrupadas);
}

void Tcad_linhas::ativado()
{
    // The list is rebuilt on every activation; whatever was chosen stays chosen.
    const QVariant escolhido = campos().valor(orga);
    // Read before clear() empties the combo, and kept as a value, not as an index, so that it can
    // be found again in a list with another order.
    const QStringList itens = linhas::orgaos_concessores();
    // Keeps clear() and addItems() from announcing passing changes of selection as if the user had
    // made them; it lasts to the end of the method.
    const QSignalBlocker bloqueio(orga);
    orga->clear();
    orga->addItems(itens);
    campos().mostra(orga, escolhido);
}

vinculo::Valores Tcad_linhas::chave() const
{
    return {{u"L_EMP"_s, Session::current().cod_empresa}, {u"L_COD"_s, codi->text()}};
}

bool Tcad_linhas::le_registro()
{
    // Cleared before the read, so a code that is not found does not keep the itineraries and
    // sections of the line shown before.
    ida->clear();
    volta->clear();
    secoes_->clear();
    const bool achada = le_vinculados();
    if (achada) {
        // Joining with newlines is the reverse of linhas_do_texto(): rows A and B show as two
        // lines and are split into the same two on saving.
        ida->setPlainText(linhas::le_itinerario(Session::current().cod_empresa, codi->text(), u"I"_s).join(u'\n'));
        volta->setPlainText(linhas::le_itinerario(Session::current().cod_empresa, codi->text(), u"V"_s).join(u'\n'));
        cpi->confirma();
    }
    // Runs even when the line was not found, as the sections are looked up by the line code and
    // the validity date, not through the record just read.
    mostra_secoes();
    return achada;
}

void Tcad_linhas::mostra_secoes()
{
    const QDate vigencia = secoes::ultima_vigencia();
    // An invalid date means there is no validity; nothing is opened then and the list stays as the
    // caller left it, which is empty after the clearing in le_registro().
    if (vigencia.isValid()) secoes_->abre(linha_secao::secoes_associadas(codi->text(), vigencia), {});
}

bool Tcad_linhas::valida()
{
    if (cpi->campo()->vazio()) {
        mostra_mensagem(u"Informe o Ponto Inicial desta Linha"_s);
        // Page first, then focus: the field may be on a page that is hidden at the moment.
        paginas()->setCurrentIndex(0);
        cpi->campo()->setFocus();
        return false;
    }
    // A longer text line would be cut or refused by the server, after the line itself was written.
    const int largura = linhas::largura_itinerario();
    const std::pair<QPlainTextEdit*, QString> caixas[] = {{ida, u"ida"_s}, {volta, u"volta"_s}};
    for (const auto& [caixa, sentido] : caixas) {
        const QStringList textos = linhas_do_texto(caixa);
        // A width of zero or less switches the check off. With a width of 40, a line of 40
        // characters passes and one of 41 stops the save.
        for (int i = 0; largura > 0 && i < textos.size(); ++i) {
            if (textos.at(i).size() <= largura) continue;
            mostra_mensagem(u"Atenção !  A linha %1 do itinerário de %2 tem mais de %3 caracteres"_s.arg(i + 1).arg(
                sentido).arg(largura));
            paginas()->setCurrentIndex(1);
            caixa->setFocus();
            QTextCursor cursor(caixa->document()->findBlockByNumber(i));
            caixa->setTextCursor(cursor);
            return false;
        }
    }
    return true;
}

void Tcad_linhas::grava_inclusao()
{
    // The bound columns are inserted first; completa_inclusao() then receives both itineraries for
    // the same company and code.
    inclui_vinculados();
    linhas::completa_inclusao(Session::current().cod_empresa, codi->text(), linhas_do_texto(ida), linhas_do_texto(volta));
}

void Tcad_linhas::grava_alteracao()
{
    // altera_vinculados() is an argument, so it has finished before completa_alteracao() starts,
    // and its result is handed over along with both itineraries, changed or not.
    linhas::completa_alteracao(altera_vinculados(), Session::current().cod_empresa, codi->text(), linhas_do_texto(ida),
                               linhas_do_texto(volta));
}

// Goes through the linhas unit with the same company and code that chave() gives.
void Tcad_linhas::grava_exclusao() { linhas::exclui(Session::current().cod_empresa, codi->text()); }

// The list is not a bound field, so it is emptied here when the form is cleared.
void Tcad_linhas::limpa_extra() { secoes_->clear(); }
