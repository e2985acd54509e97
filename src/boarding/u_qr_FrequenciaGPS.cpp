/*
 * Builds the whole page once, in the constructor, from bands whose cells are lambdas. Each lambda
 * reads registro(), the record at the engine's current row, so no record is touched while the
 * layout is being built. carrega comes later and sets the title and the list that those lambdas
 * read.
 */
#include "boarding/u_qr_FrequenciaGPS.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

const QString titulo_frequencia = u"Relatório de Frequência (GPS)"_s;
constexpr double altura_frequencia = 4.5;


QString instante_gps(const QDateTime& t)
{
    // A missing departure or arrival prints as a blank cell.
    return t.isValid() ? t.toString(u"dd/MM/yyyy hh:mm:ss"_s) : QString();
}

Colunas colunas_frequencia(std::function<const frequencia_gps::Registro&()> r)
{
    Colunas c;
    c.adiciona({.nome = u"carro"_s, .titulo = u"CARRO"_s, .largura = 14, .texto = [r] { return r().carro; }});
    c.adiciona({.nome = u"placa"_s, .titulo = u"PLACA"_s, .largura = 20, .texto = [r] { return r().placa; }});
    c.adiciona({.nome = u"motorista"_s, .titulo = u"MOTORISTA"_s, .largura = 66, .texto = [r] {
                    // trimmed() drops the joining space when either part is empty.
                    return (r().motorista + u" "_s + r().nome).trimmed();
                }});
    c.adiciona({.nome = u"inicial"_s, .titulo = u"INICIAL"_s, .largura = 32, .texto = [r] {
                    return instante_gps(r().saida);
                }});
    c.adiciona(
        {.nome = u"final"_s, .titulo = u"FINAL"_s, .largura = 32, .texto = [r] { return instante_gps(r().chegada); }});
    c.adiciona({.nome = u"carga"_s,
                .titulo = u"CARGA HOR."_s,
                .largura = 24,
                .alinhamento = Alinhamento::Direita,
                .texto = [r] { return frequencia_gps::carga_horaria(r().saida, r().chegada); }});
    return c;
}

}  // namespace

Tqr_FrequenciaGPS::Tqr_FrequenciaGPS() : TLayoutRelatorio(titulo_frequencia)
{
    titulo_ = cabecalho_padrao(Relat, titulo_frequencia).titulo;
    // The explicit return type is needed: without it the lambda would return a copy, and the
    // std::function would hand out a reference to a temporary.
    const Colunas c = colunas_frequencia([this]() -> const frequencia_gps::Registro& { return registro(); });

    // One group per line description; its header is not repeated on a new page. The column
    // headings follow it in the header of an inner group of the same key (a row of their own in
    // the exported table).
    const auto descricao = [this] { return registro().descricao; };
    Grupo& QRGroup1 = Relat.grupo(descricao, 6, 0);
    Rotulo& linha = QRGroup1.cabecalho.rotulo(u"linha"_s, {0, 1, c.fim(), 4}, {},
                                              estilo(8, Alinhamento::Esquerda, true), 0);
    // This runs long after the constructor has ended, so the label captured by reference must stay
    // alive in its band.
    QRGroup1.cabecalho.antes_de_imprimir = [this, &linha] {
        linha.define((u"Linha: "_s + registro().linha + u" "_s + registro().descricao).trimmed());
        return true;
    };
    Grupo& titulos = Relat.grupo(descricao, 6, 0);
    titulos.cabecalho.traco(0, 0.3, c.fim(), 0.3);
    // Index 5 counts the columns from 0 in the order they were added, which makes it CARGA HOR.; a
    // column inserted before it shifts the index.
    c.titulos(titulos.cabecalho, 1, 4, estilo(7, Alinhamento::Esquerda, true))[5].estilo.alinhamento =
        Alinhamento::Direita;
    titulos.cabecalho.traco(0, 5.7, c.fim(), 5.7);

    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_frequencia), 0.5, altura_frequencia - 1, estilo(7));
    // The size is asked through a lambda because the list is still empty here.
    Relat.percorre([this] { return registros_.size(); });
}

void Tqr_FrequenciaGPS::carrega(const QString& inicio, const QString& fim, QList<frequencia_gps::Registro> registros)
{
    titulo_->define(titulo_frequencia + u" ("_s + inicio + u" até "_s + fim + u")"_s);
    registros_ = std::move(registros);
}
