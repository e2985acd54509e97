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
#include "registry/linha_secao.h"
#include "registry/secoes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString km_mascara = u",0.0"_s;
const QString indice_mascara = u"0.00##"_s;

QLabel* rotulo(const QString& texto, QWidget* pai) { return new QLabel(texto, pai); }

template <typename Campo>
Campo* campo(const char* nome, QWidget* pai)
{
    auto* c = new Campo(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

TCurrencyEdit* decimal(const char* nome, const QString& mascara, QWidget* pai)
{
    auto* c = campo<TCurrencyEdit>(nome, pai);
    c->setDisplayFormat(mascara);
    c->setMaximumWidth(90);
    return c;
}

TIntEdit* inteiro(const char* nome, QWidget* pai)
{
    auto* c = campo<TIntEdit>(nome, pai);
    c->setMaximumWidth(60);
    return c;
}

QGroupBox* grupo(const QString& titulo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    return g;
}

std::optional<QString> ponto(const QString& codigo)
{
    return linhas::ponto_existe(codigo) ? std::optional<QString>(QString()) : std::nullopt;
}

std::optional<QString> conta(const QString& codigo)
{
    return linhas::conta_existe(Session::current().cod_empresa, codigo) ? std::optional<QString>(QString())
                                                                        : std::nullopt;
}

QStringList linhas_do_texto(const QPlainTextEdit* caixa)
{
    const QString texto = caixa->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(u'\n');
}

}  // namespace

Tcad_linhas::Tcad_linhas(QWidget* parent) : TFormCadastro(u"cad_linhas"_s, u"Cadastro de Linhas"_s, parent)
{
    // Created in this order so that Enter walks the fields the way the pages show them.
    monta_dados(adiciona_pagina(u"dados"_s, u"Dados Cadastrais"_s));
    monta_itinerarios(adiciona_pagina(u"itinerarios"_s, u"Itinerários"_s));
    monta_tarifas(adiciona_pagina(u"tarifas"_s, u"Tarifas"_s));

    connect(codi, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(codi);
    define_ultimo_campo(mas);
    vincula_campos();
}

void Tcad_linhas::vincula_campos()
{
    using T = vinculo::Tipo;
    const CampoVinculado invertida{.sim = 0, .nao = 1};  // ticked stores 0
    define_tabela(linhas::tabela);
    vincula(pref, u"L_PRE"_s, T::Texto, {.largura = linhas::largura_prefixo});
    vincula(ofic->campo(), u"L_OFI"_s, T::Codigo, {.largura = linhas::largura_conta});
    vincula(desc, u"L_DES"_s, T::Texto, {.largura = linhas::largura_descricao});
    // Preset with the first service type, on opening and after every clearing.
    vincula(tipo, u"L_TIP"_s, T::Texto, {.largura = linhas::largura_tipo, .inicial = tipo->itemText(0)});
    vincula(inic, u"L_INI"_s, T::Data);
    vincula(orga, u"L_ORG"_s, T::Lista, {.valor_do_item = linhas::orgao_do_item});
    vincula(viag, u"L_VIA"_s, T::Inteiro);
    vincula(list, u"L_LIS"_s, T::Marca, invertida);
    vincula(km1, u"L_KMO"_s, T::Dinheiro);
    vincula(km2, u"L_KMR"_s, T::Dinheiro);
    vincula(km3, u"L_KMI"_s, T::Dinheiro);
    // Stored in hundredths of a km.
    vincula(km4, u"L_CFE2"_s, T::Inteiro,
            {.para_banco = [](const QVariant& km) { return QVariant(linhas::centesimos(km.value<Money>())); },
             .do_banco = [](const QVariant& c) { return QVariant::fromValue(linhas::de_centesimos(c.toLongLong())); }});
    vincula(pma, u"L_PMA"_s, T::Dinheiro);
    vincula(ofe, u"L_OFE"_s, T::Inteiro);
    vincula(cdu1, u"L_CDU1"_s, T::Inteiro);
    vincula(csa1, u"L_CSA1"_s, T::Inteiro);
    vincula(cdo1, u"L_CDO1"_s, T::Inteiro);
    vincula(esp, u"L_CFE1"_s, T::Marca, invertida);
    vincula(cdu2, u"L_CDU2"_s, T::Inteiro);
    vincula(csa2, u"L_CSA2"_s, T::Inteiro);
    vincula(cdo2, u"L_CDO2"_s, T::Inteiro);
    vincula(impo, u"L_VFE1"_s, T::Marca, invertida);
    vincula(dobf, u"L_VFE2"_s, T::Marca, invertida);
    vincula(coord, u"L_VDO2"_s, T::Inteiro);
    vincula(cpi->campo(), u"L_CPI"_s, T::Codigo);
    vincula(cfc, u"L_CFC"_s, T::Dinheiro);
    vincula(agrup, u"L_AGRUP"_s, T::Inteiro);
    vincula(kma, u"L_KMA"_s, T::Dinheiro);
    vincula(kmb, u"L_KMB"_s, T::Dinheiro);
    vincula(tempo, u"L_TEMPO"_s, T::Hora);
    vincula(guia, u"L_GUIA"_s, T::Marca);
    vincula(mas, u"LP_DUT"_s, T::Texto);
}

void Tcad_linhas::monta_dados(QWidget* pagina)
{
    auto* grade = new QGridLayout(pagina);

    auto* identificacao = grupo(u" Identificação "_s, pagina);
    auto* gi = new QGridLayout(identificacao);
    // Any character, zeros on the left.
    auto* codigo = new CampoCodigo({.nome = u"codi"_s, .largura = 3, .tag = 1, .consulta = u"con_linhas"_s,
                                    .coisas = u"Linhas"_s},
                                   identificacao);
    codi = codigo->campo();
    desc = campo<QLineEdit>("desc", identificacao);
    desc->setMaxLength(40);
    pref = campo<QLineEdit>("pref", identificacao);
    pref->setMaxLength(6);
    pref->setMaximumWidth(70);
    gi->addWidget(rotulo(u"Código:"_s, identificacao), 0, 0);
    gi->addWidget(codi, 0, 1);
    gi->addWidget(codigo->botao(), 0, 2, Qt::AlignLeft);
    gi->addWidget(rotulo(u"Nº Oficial:"_s, identificacao), 0, 3, Qt::AlignRight);
    gi->addWidget(pref, 0, 4);
    gi->addWidget(rotulo(u"Descrição:"_s, identificacao), 1, 0);
    gi->addWidget(desc, 1, 1, 1, 4);
    gi->setColumnStretch(2, 1);

    auto* caracteristicas = grupo(u" Características "_s, pagina);
    auto* gc = new QGridLayout(caracteristicas);
    orga = campo<QComboBox>("orga", caracteristicas);
    inic = campo<TDataEdit>("inic", caracteristicas);
    inic->setTag(1);  // may stay empty: start of operation not known
    inic->setMaximumWidth(90);
    tipo = campo<QComboBox>("tipo", caracteristicas);
    tipo->setEditable(true);
    tipo->setInsertPolicy(QComboBox::NoInsert);
    tipo->addItems({u"Servico Ordinario SA"_s, u"Servico Complementar de Tomada de Passageiros SA"_s,
                    u"Servico Municipal"_s});
    tipo->lineEdit()->setMaxLength(50);
    viag = inteiro("viag", caracteristicas);
    pma = decimal("pma", indice_mascara, caracteristicas);
    ofe = inteiro("ofe", caracteristicas);
    cfc = decimal("cfc", indice_mascara, caracteristicas);
    agrup = inteiro("agrup", caracteristicas);
    tempo = campo<THoraEdit>("tempo", caracteristicas);
    tempo->setTag(1);  // a duration, may stay empty
    tempo->setMaximumWidth(60);
    coord = inteiro("coord", caracteristicas);
    gc->addWidget(rotulo(u"Órg Concessor:"_s, caracteristicas), 0, 0);
    gc->addWidget(orga, 0, 1, 1, 3);
    gc->addWidget(rotulo(u"Início Operação:"_s, caracteristicas), 1, 0);
    gc->addWidget(inic, 1, 1);
    gc->addWidget(rotulo(u"Tipo:"_s, caracteristicas), 2, 0);
    gc->addWidget(tipo, 2, 1, 1, 3);
    gc->addWidget(rotulo(u"Viagem Máxima:"_s, caracteristicas), 3, 0);
    gc->addWidget(viag, 3, 1);
    gc->addWidget(rotulo(u"p/guia"_s, caracteristicas), 3, 2);
    gc->addWidget(rotulo(u"Índice Pass Equi:"_s, caracteristicas), 4, 0);
    gc->addWidget(pma, 4, 1);
    gc->addWidget(rotulo(u"Oferta:"_s, caracteristicas), 5, 0);
    gc->addWidget(ofe, 5, 1);
    gc->addWidget(rotulo(u"Coeficiente:"_s, caracteristicas), 6, 0);
    gc->addWidget(cfc, 6, 1);
    gc->addWidget(rotulo(u"Agrupamento:"_s, caracteristicas), 7, 0);
    gc->addWidget(agrup, 7, 1);
    gc->addWidget(rotulo(u"Tempo Médio:"_s, caracteristicas), 8, 0);
    gc->addWidget(tempo, 8, 1);
    gc->addWidget(rotulo(u"p/viagem"_s, caracteristicas), 8, 2);
    gc->addWidget(rotulo(u"Coordenador:"_s, caracteristicas), 9, 0);
    gc->addWidget(coord, 9, 1);
    gc->setColumnStretch(3, 1);

    auto* parametros = grupo(u" Parâmetros"_s, pagina);
    auto* gp = new QVBoxLayout(parametros);
    const auto marca = [parametros, gp](const char* nome, const QString& texto) {
        auto* c = campo<QCheckBox>(nome, parametros);
        c->setText(texto);
        gp->addWidget(c);
        return c;
    };
    list = marca("list", u"Emitir Listagem"_s);
    esp = marca("esp", u"Especial"_s);
    impo = marca("impo", u"Importar Folgas"_s);
    dobf = marca("dobf", u"Pagar Dobra/Folga"_s);
    guia = marca("guia", u"Imprimir Guias"_s);

    auto* associacoes = grupo(u" Associações"_s, pagina);
    auto* ga = new QGridLayout(associacoes);
    // The account is taken as typed.
    ofic = new CampoCodigo({.nome = u"ofic"_s, .largura = 4, .tag = 1, .preenche = false, .procura = conta,
                            .mensagem = u"Conta não encontrada !"_s},
                           associacoes);
    cpi = new CampoCodigo(
        {.nome = u"cpi"_s, .largura = 2, .procura = ponto, .mensagem = u"Ponto Inicial não encontrado"_s, .aviso = true},
        associacoes);
    ga->addWidget(rotulo(u"Contas a Pagar:"_s, associacoes), 0, 0);
    ga->addWidget(ofic->campo(), 0, 1);
    ga->addWidget(rotulo(u"Ponto Inicial:"_s, associacoes), 1, 0);
    ga->addWidget(cpi->campo(), 1, 1);
    ga->setColumnStretch(2, 1);

    auto* quilometragens = grupo(u" Quilometragens "_s, pagina);
    auto* gk = new QGridLayout(quilometragens);
    km1 = decimal("km1", km_mascara, quilometragens);
    km2 = decimal("km2", km_mascara, quilometragens);
    km3 = decimal("km3", km_mascara, quilometragens);
    kma = decimal("kma", km_mascara, quilometragens);
    kmb = decimal("kmb", km_mascara, quilometragens);
    km4 = decimal("km4", km_mascara, quilometragens);
    gk->addWidget(rotulo(u"Ida"_s, quilometragens), 0, 1, Qt::AlignCenter);
    gk->addWidget(rotulo(u"Volta"_s, quilometragens), 0, 2, Qt::AlignCenter);
    gk->addWidget(rotulo(u"Km Oficial:"_s, quilometragens), 1, 0);
    gk->addWidget(km1, 1, 1);
    gk->addWidget(kma, 1, 2);
    gk->addWidget(rotulo(u"Km Real:"_s, quilometragens), 2, 0);
    gk->addWidget(km2, 2, 1);
    gk->addWidget(kmb, 2, 2);
    gk->addWidget(rotulo(u"Improdutiva:"_s, quilometragens), 3, 0);
    gk->addWidget(km3, 3, 1);
    gk->addWidget(km4, 3, 2);

    auto* veiculos = grupo(u" Veículos Alocados (padrão) "_s, pagina);
    auto* gv = new QGridLayout(veiculos);
    cdu1 = inteiro("cdu1", veiculos);
    csa1 = inteiro("csa1", veiculos);
    cdo1 = inteiro("cdo1", veiculos);
    cdu2 = inteiro("cdu2", veiculos);
    csa2 = inteiro("csa2", veiculos);
    cdo2 = inteiro("cdo2", veiculos);
    gv->addWidget(rotulo(u"1º Turno"_s, veiculos), 0, 1, Qt::AlignCenter);
    gv->addWidget(rotulo(u"2º Turno"_s, veiculos), 0, 2, Qt::AlignCenter);
    gv->addWidget(rotulo(u"Dias Úteis:"_s, veiculos), 1, 0);
    gv->addWidget(cdu1, 1, 1);
    gv->addWidget(cdu2, 1, 2);
    gv->addWidget(rotulo(u"Sábado:"_s, veiculos), 2, 0);
    gv->addWidget(csa1, 2, 1);
    gv->addWidget(csa2, 2, 2);
    gv->addWidget(rotulo(u"Domingo:"_s, veiculos), 3, 0);
    gv->addWidget(cdo1, 3, 1);
    gv->addWidget(cdo2, 3, 2);

    mas = campo<QLineEdit>("mas", pagina);
    mas->setMaxLength(7);
    mas->setMaximumWidth(80);
    auto* linha_mas = new QHBoxLayout;
    linha_mas->addWidget(rotulo(u"Associação MAS:"_s, pagina));
    linha_mas->addWidget(mas);
    linha_mas->addStretch();

    grade->addWidget(identificacao, 0, 0, 1, 2);
    grade->addWidget(caracteristicas, 1, 0, 3, 1);
    grade->addWidget(parametros, 1, 1);
    grade->addWidget(associacoes, 2, 1);
    grade->addWidget(quilometragens, 3, 1);
    grade->addWidget(veiculos, 4, 1);
    grade->addLayout(linha_mas, 4, 0);
}

void Tcad_linhas::monta_itinerarios(QWidget* pagina)
{
    auto* caixas = new QHBoxLayout(pagina);
    const auto caixa = [pagina, caixas](const char* nome, const QString& titulo) {
        auto* g = grupo(titulo, pagina);
        auto* l = new QVBoxLayout(g);
        auto* texto = campo<QPlainTextEdit>(nome, g);
        // One text line per stop: what the user sees as a line is one row of the itinerary.
        texto->setLineWrapMode(QPlainTextEdit::NoWrap);
        texto->setTabChangesFocus(true);
        l->addWidget(texto);
        caixas->addWidget(g);
        return texto;
    };
    ida = caixa("ida", u"I D A"_s);
    volta = caixa("volta", u"V O L T A"_s);
}

void Tcad_linhas::monta_tarifas(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    auto* g = grupo(u" Seções "_s, pagina);
    auto* lg = new QVBoxLayout(g);
    agrupadas = campo<QTableView>("agrupadas", g);
    ModeloConsulta::prepara(agrupadas);
    secoes_ = new ModeloConsulta({{u"S_COD"_s, u"COD"_s, {}, 50}, {u"S_DES"_s, u"DESCRIÇÃO"_s, {}, 300}}, this);
    secoes_->mostra_em(agrupadas);
    lg->addWidget(agrupadas);
    l->addWidget(g);
}

void Tcad_linhas::ativado()
{
    // The list is rebuilt on every activation; whatever was chosen stays chosen.
    const QVariant escolhido = campos().valor(orga);
    const QStringList itens = linhas::orgaos_concessores();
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
    ida->clear();
    volta->clear();
    secoes_->clear();
    const bool achada = le_vinculados();
    if (achada) {
        ida->setPlainText(linhas::le_itinerario(Session::current().cod_empresa, codi->text(), u"I"_s).join(u'\n'));
        volta->setPlainText(linhas::le_itinerario(Session::current().cod_empresa, codi->text(), u"V"_s).join(u'\n'));
        cpi->confirma();
    }
    mostra_secoes();
    return achada;
}

void Tcad_linhas::mostra_secoes()
{
    const QDate vigencia = secoes::ultima_vigencia();
    if (vigencia.isValid()) secoes_->abre(linha_secao::secoes_associadas_por_codigo(), {vigencia, codi->text()});
}

bool Tcad_linhas::valida()
{
    if (cpi->campo()->vazio()) {
        mostra_mensagem(u"Informe o Ponto Inicial desta Linha"_s);
        paginas()->setCurrentIndex(0);
        cpi->campo()->setFocus();
        return false;
    }
    // A longer text line would be cut or refused by the server, after the line itself was written.
    const int largura = linhas::largura_itinerario();
    const std::pair<QPlainTextEdit*, QString> caixas[] = {{ida, u"ida"_s}, {volta, u"volta"_s}};
    for (const auto& [caixa, sentido] : caixas) {
        const QStringList textos = linhas_do_texto(caixa);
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
    inclui_vinculados();
    linhas::completa_inclusao(Session::current().cod_empresa, codi->text(), linhas_do_texto(ida), linhas_do_texto(volta));
}

void Tcad_linhas::grava_alteracao()
{
    linhas::completa_alteracao(altera_vinculados(), Session::current().cod_empresa, codi->text(), linhas_do_texto(ida),
                               linhas_do_texto(volta));
}

void Tcad_linhas::grava_exclusao() { linhas::exclui(Session::current().cod_empresa, codi->text()); }

void Tcad_linhas::limpa_extra() { secoes_->clear(); }
