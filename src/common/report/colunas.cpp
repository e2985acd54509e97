/*
 * Lays out a table from one ordered list of columns, which decides the position, width, alignment
 * and export place of titles, detail cells and totals alike. The three public builders share the
 * private celulas, which creates the labels. Detail and total cells are then filled by hooks
 * registered on the band, so their content is computed at printing and not while the layout is
 * built.
 */
#include "common/report/colunas.h"
#include "common/generic.h"

namespace relatorio {

FormatoDoValor formato_valor(int casas, bool so_acima_de_zero)
{
    // With so_acima_de_zero, 0 and -5 give an empty text, while 0.01 is printed.
    return [casas, so_acima_de_zero](Money v) {
        return so_acima_de_zero && v <= Money() ? QString() : mascara_numero(v, 0, casas);
    };
}

void define(Rotulo& celula, Money valor, const FormatoDoValor& formato)
{
    const QString texto = formato(valor);
    if (texto.isEmpty()) celula.limpa();
    else celula.define(texto, valor);
}

Colunas& Colunas::adiciona(Coluna coluna)
{
    colunas_.append(std::move(coluna));
    return *this;
}

double Colunas::x(qsizetype coluna) const
{
    // Sums the widths before the column: with x_ 0 and widths 20, 30 and 25, x(2) is 50 and x(3),
    // the right edge, 75.
    double x = x_;
    for (qsizetype i = 0; i < coluna; ++i) x += colunas_.at(i).largura;
    return x;
}

Celulas Colunas::celulas(Banda& banda, double y, double altura, const Estilo& estilo, bool titulos) const
{
    Celulas c;
    int exportadas = 0;
    for (qsizetype i = 0; i < colunas_.size(); ++i) {
        const Coluna& coluna = colunas_.at(i);
        Estilo e = estilo;
        e.alinhamento = coluna.alinhamento;
        const QString nome = titulos ? QStringLiteral("lb") + coluna.nome.left(1).toUpper() + coluna.nome.mid(1) : coluna.nome;
        // Only exported columns advance the counter: if the second of three is not exported, the
        // places are 0, -1 and 1.
        c.rotulos_ << &banda.rotulo(nome, {x(i), y, coluna.largura, altura}, titulos ? coluna.titulo : QString(), e,
                                    coluna.exportada ? exportadas++ : -1);
    }
    return c;
}

Rotulo& Colunas::titulo_sobre(Banda& banda, const QString& nome, qsizetype de, qsizetype ate, double y, double altura,
                              const QString& texto, Estilo estilo) const
{
    // The 1 mm taken off keeps neighbouring rules apart: a heading from x 20 whose last column
    // ends at 75 is 54 wide.
    const double inicio = x(de), largura = x(ate + 1) - inicio - 1;
    estilo.alinhamento = Alinhamento::Centro;
    Rotulo& r = banda.rotulo(nome, {inicio, y, largura, altura}, texto, estilo);
    banda.traco(inicio, y + altura + 0.3, inicio + largura, y + altura + 0.3);
    return r;
}

Celulas Colunas::titulos(Banda& banda, double y, double altura, const Estilo& estilo) const
{
    return celulas(banda, y, altura, estilo, true);
}

Celulas Colunas::detalhe(Banda& banda, double y, double altura, const Estilo& estilo) const
{
    const Celulas c = celulas(banda, y, altura, estilo, false);
    for (qsizetype i = 0; i < colunas_.size(); ++i) {
        const Coluna& coluna = colunas_.at(i);
        Rotulo& celula = c[i];
        // An amount wins over a text when a column has both. The hook copies the functions but
        // keeps a reference to the label, which must outlive it.
        if (coluna.valor)
            banda.prepara([&celula, valor = coluna.valor, formato = coluna.formato] { define(celula, valor(), formato); });
        else if (coluna.texto)
            banda.prepara([&celula, texto = coluna.texto] { celula.define(texto()); });
    }
    return c;
}

Celulas Colunas::totais(Relatorio& relatorio, Banda& banda, double y, double altura, const Estilo& estilo,
                        Grupo* grupo) const
{
    const Celulas c = celulas(banda, y, altura, estilo, false);
    for (qsizetype i = 0; i < colunas_.size(); ++i) {
        const Coluna& coluna = colunas_.at(i);
        if (!coluna.valor) continue;
        // The sum is requested once, here; the hook reads its value at each printing through the
        // reference.
        const Total& total = relatorio.soma(coluna.valor, grupo);
        Rotulo& celula = c[i];
        banda.prepara([&celula, &total, formato = coluna.formato] { define(celula, total.valor(), formato); });
    }
    return c;
}

}  // namespace relatorio
