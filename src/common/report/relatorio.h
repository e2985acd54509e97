#pragma once
#include "common/report/documento.h"
#include <QDate>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The banded report engine. A layout declares its bands and their elements once, sets the hooks
// that compute the labels, and gera() runs one complete generation into a Documento. Every
// generation starts at the report's antes_de_imprimir, where the layout resets its running totals
// and reads its data, so a preview and a printing made from it give the same figures.
namespace relatorio {

enum class TipoBanda {
    Titulo,            // once, at the top of the first page (below its page header)
    CabecalhoPagina,   // at the top of every page (of the first one only with cabecalho_na_primeira_pagina)
    CabecalhoColunas,  // below the page header of every page; exported once as the table's heading
    CabecalhoGrupo,    // when a group's key starts (see Grupo)
    Detalhe,           // once per data row
    RodapeGrupo,       // when a group's key ends
    Sumario,           // once, after the last row
    RodapePagina,      // at the bottom of every page (of the last one only with rodape_na_ultima_pagina)
};

// A label: fixed text or text set by the layout's code. With `coluna` >= 0 it is a cell of the
// exported table (columns numbered from 0); `valor` makes that cell a number in a spreadsheet.
// A label of no width is not drawn: a column of the exported table only (the page shows the
// same content its own way).
// With `no_cabecalho_exportado` its text, as it stands when the generation ends, is a line of the
// heading that CSV and XLSX put before the table (the standard heading marks the company and the
// title; group bands' labels are not read).
struct Rotulo {
    QString nome;
    Caixa caixa;
    Estilo estilo;
    QString texto;
    int coluna = -1;
    std::optional<Money> valor;
    bool no_cabecalho_exportado = false;

    // A text that is not an amount (clears the value).
    void define(const QString& t) { texto = t; valor.reset(); }
    // An amount and the text it is printed as (e.g. mascara_numero(v, ...)).
    void define(const QString& t, Money v) { texto = t; valor = v; }
    void limpa() { texto.clear(); valor.reset(); }
};

// Several lines of text set by the code, drawn from the top of the box. A memo that `cresce`
// wraps its lines at the box's width and grows, with its band, to hold them all (never below the
// declared heights); the band then moves to a new page whole when it does not fit.
struct Memo {
    QString nome;
    Caixa caixa;
    Estilo estilo;
    QStringList linhas;
    bool cresce = false;
};

// The engine does not measure text with fonts (it runs without a display): a memo that grows wraps
// by an estimate of the printed width of DejaVu Sans that errs wide, so the lines it makes fit.
double largura_estimada(const QString& texto, const Estilo& estilo);
// Height of one printed line of that style, mm.
double altura_da_linha(const Estilo& estilo);
// `texto`'s lines ("\n" kept) broken between words to fit `largura` mm; a word wider than that is
// cut where it must.
QStringList quebra_linhas(const QString& texto, double largura, const Estilo& estilo);

// Values the engine fills while it prints.
enum class DadoDoSistema {
    Data,           // date of the generation, dd/MM/yyyy
    Pagina,         // number of the page being printed
    PaginaDeTotal,  // "3 de 7": the page and the document's page count (filled when it ends)
};
struct CampoDoSistema {
    DadoDoSistema dado;
    Caixa caixa;
    Estilo estilo;
    QString prefixo;  // printed before the value ("Emissão: ")
};

class Banda {
public:
    explicit Banda(TipoBanda tipo, double altura) : altura(altura), tipo_(tipo) {}
    Banda(const Banda&) = delete;
    Banda& operator=(const Banda&) = delete;

    TipoBanda tipo() const { return tipo_; }

    // Height in mm; a hook may change it before the band is placed.
    double altura;
    // Runs before each printing of the band: computes its labels; false suppresses this
    // printing (nothing drawn, nothing exported, no space taken).
    std::function<bool()> antes_de_imprimir;

    // Runs before antes_de_imprimir at each printing (cells bound to totals or columns fill
    // themselves here, so the hook may still change them).
    void prepara(std::function<void()> acao) { preparos_.push_back(std::move(acao)); }

    // Boxes are relative to the band's top-left corner (x from the left margin).
    Rotulo& rotulo(const QString& nome, Caixa caixa, const QString& texto = {}, Estilo estilo = {},
                   int coluna = -1);
    Memo& memo(const QString& nome, Caixa caixa, Estilo estilo = {});
    void campo_do_sistema(DadoDoSistema dado, Caixa caixa, const QString& prefixo = {}, Estilo estilo = {});
    void traco(double x1, double y1, double x2, double y2, double espessura = 0.2);
    void moldura(Caixa caixa, double espessura = 0.2);

    // The label or memo named `nome`; null when the band has none.
    Rotulo* procura(const QString& nome);
    Memo* procura_memo(const QString& nome);

    const std::deque<Rotulo>& rotulos() const { return rotulos_; }
    const std::deque<Memo>& memos() const { return memos_; }
    const std::vector<CampoDoSistema>& campos_do_sistema() const { return sistema_; }
    const std::vector<Traco>& tracos() const { return tracos_; }
    const std::vector<Moldura>& molduras() const { return molduras_; }

private:
    friend class Relatorio;
    TipoBanda tipo_;
    std::vector<std::function<void()>> preparos_;
    std::deque<Rotulo> rotulos_;  // deque: references handed out stay valid
    std::deque<Memo> memos_;
    std::vector<CampoDoSistema> sistema_;
    std::vector<Traco> tracos_;
    std::vector<Moldura> molduras_;
};

// Rows grouped by a key of the current row (line, driver...). When the key changes, the footer
// prints (still seeing the old key in chave()) before the header of the new key; after the last
// row every open group's footer prints. Groups nest in the order they were declared (the first is
// the outermost); a change in an outer group also closes and reopens the inner ones.
class Grupo {
public:
    Grupo(std::function<QString()> chave, double altura_cabecalho, double altura_rodape);
    Grupo(const Grupo&) = delete;
    Grupo& operator=(const Grupo&) = delete;

    Banda cabecalho;
    Banda rodape;
    // The header printed again (as it last printed, not exported again) at the top of a page the
    // group goes on to, below the column headers.
    bool repete_cabecalho = false;
    // Each key starts on a new page (none is added while the page's body is still empty).
    bool nova_pagina = false;
    // The key of the group being printed: in the header the new one, in the footer the one that ends.
    const QString& chave() const { return chave_atual_; }

private:
    friend class Relatorio;
    std::function<QString()> calcula_;
    QString chave_atual_;
    bool aberto_ = false;            // header reached, footer not yet printed
    bool cabecalho_impresso_ = false;
};

// A figure of the detail rows, declared once: an amount or a whole number summed, or the rows
// counted. Only rows that printed count (a row whose detail bands were all suppressed does not);
// a sum reads its part after the detail bands' hooks ran. It starts at zero at each generation and,
// when it belongs to a group, each time that group's header opens a new key, so its footer shows
// the key's figure.
class Total {
public:
    Money valor() const { return valor_; }
    // The whole-number figure (a count or an integer sum).
    qint64 quantidade() const { return valor_.units() / Money::Scale; }

private:
    friend class Relatorio;
    std::function<Money()> parcela_;
    Grupo* grupo_ = nullptr;
    Money valor_;
};

class Relatorio {
public:
    explicit Relatorio(const QString& titulo = {}, Orientacao orientacao = Orientacao::Retrato);
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;
    ~Relatorio();

    QString titulo;  // the document's title (PDF title, spreadsheet sheet name)
    Orientacao orientacao;
    // Margins of the printable area, mm.
    double margem_esquerda = 10, margem_direita = 10, margem_superior = 10, margem_inferior = 10;
    bool cabecalho_na_primeira_pagina = true;
    bool rodape_na_ultima_pagina = true;

    // Start of every generation, before anything prints: reset totals, read the data.
    std::function<void()> antes_de_imprimir;
    // Advances to the next data row; false when there are no more. Called before each detail.
    // Without it the report prints no detail (a title or summary report).
    std::function<bool()> proximo;
    // Shortcut for a layout that keeps its rows in a list filled by antes_de_imprimir: the detail
    // prints for rows 0 .. quantidade()-1 and linha() gives the current one.
    void percorre(std::function<qsizetype()> quantidade);
    qsizetype linha() const { return linha_; }

    // The issue date printed by DadoDoSistema::Data; today when not set (tests fix it).
    std::optional<QDate> data_de_emissao;

    // A band of any kind but the group ones; bands of the same kind print in declaration order.
    Banda& banda(TipoBanda tipo, double altura);
    Grupo& grupo(std::function<QString()> chave, double altura_cabecalho, double altura_rodape);

    // Totals of the printed detail rows (see Total), reset per `grupo` or, without one, per report.
    Total& soma(std::function<Money()> parcela, Grupo* grupo = nullptr);
    Total& soma_inteira(std::function<qint64()> parcela, Grupo* grupo = nullptr);
    // The amount a detail label printed with (Rotulo::valor; a blank cell adds nothing). The label
    // belongs to a detail band that prints with every counted row.
    Total& soma(const Rotulo& campo, Grupo* grupo = nullptr);
    Total& conta(Grupo* grupo = nullptr);
    // The first band of that kind (the standard heading's page header); null when none.
    Banda* primeira(TipoBanda tipo);

    double largura_papel() const;
    double altura_papel() const;
    // Width and height between the margins.
    double largura_util() const;
    double altura_util() const;

    // Runs in order before the report's own antes_de_imprimir at each generation (helpers such as
    // the standard heading use it to fill their labels).
    void ao_iniciar(std::function<void()> acao);

    // One complete generation. Exceptions of the hooks (a DbError) pass through.
    Documento gera();
    // The page being printed (1-based), valid during a generation.
    int pagina() const { return pagina_; }

private:
    struct Geracao;
    std::vector<std::unique_ptr<Banda>> bandas_;
    std::vector<std::unique_ptr<Grupo>> grupos_;
    std::deque<Total> totais_;
    std::vector<std::function<void()>> ao_iniciar_;
    qsizetype linha_ = -1;
    int pagina_ = 0;
};

}  // namespace relatorio
