/*
 * Generates a paged document, and a table for export, from bands, groups and totals declared
 * beforehand. Each call of gera() resets the running state, runs the start actions, then reads the
 * rows one by one: groups whose key changed are closed and opened, the detail bands are placed and
 * the totals add the row. The Geracao object carries what lasts for one run, chiefly the vertical
 * position, the page limit and the document. Bands, groups and totals belong to the report and
 * keep their declarations between runs, so the same report can be generated again.
 */
#include "common/report/relatorio.h"
#include <algorithm>

namespace relatorio {

namespace {
constexpr double mm_por_ponto = 25.4 / 72;

// Advance of a character in ems, at or above DejaVu Sans's own (regular and, with the bold
// factor below, bold) so that a line made by the estimate fits once drawn.
double largura_do_caractere(QChar c)
{
    static const QString estreitos = QStringLiteral(" .,:;'!|/\\ijlfIJ()[]-");
    static const QString largos = QStringLiteral("mwMW%&#+=<>~^@—…");
    if (estreitos.contains(c)) return 0.45;
    if (largos.contains(c)) return 1.08;
    if (c.isUpper()) return 0.82;
    return 0.7;
}
}

// Estimated width in millimetres. "Total" in 10 points is 0.82 + 3 x 0.7 + 0.45 = 3.37 ems, about
// 11.9 mm, or 13.1 mm in bold.
double largura_estimada(const QString& texto, const Estilo& estilo)
{
    double ems = 0;
    for (QChar c : texto) ems += largura_do_caractere(c);
    return ems * estilo.pontos * mm_por_ponto * (estilo.negrito ? 1.1 : 1.0);
}

// Line height in millimetres, a quarter more than the font size: 10 points give about 4.4 mm.
double altura_da_linha(const Estilo& estilo) { return estilo.pontos * mm_por_ponto * 1.25; }

// Fills lines word by word. A line break in the text starts a new line, an empty paragraph gives
// an empty line, and runs of spaces shrink to one because empty parts are skipped.
QStringList quebra_linhas(const QString& texto, double largura, const Estilo& estilo)
{
    QStringList resultado;
    for (const QString& paragrafo : texto.split(u'\n')) {
        QString linha;
        for (QString palavra : paragrafo.split(u' ', Qt::SkipEmptyParts)) {
            const QString junta = linha.isEmpty() ? palavra : linha + u' ' + palavra;
            if (largura_estimada(junta, estilo) <= largura) {
                linha = junta;
                continue;
            }
            if (!linha.isEmpty()) resultado << linha;
            // A word wider than the box is cut into pieces that fit (at least one character each).
            while (palavra.size() > 1 && largura_estimada(palavra, estilo) > largura) {
                // Starting at one character guarantees progress even when the box is narrower than
                // a single character.
                qsizetype n = 1;
                while (n < palavra.size() && largura_estimada(palavra.left(n + 1), estilo) <= largura) ++n;
                resultado << palavra.left(n);
                palavra.remove(0, n);
            }
            // The word, or what is left of it after cutting, stays open so that the next words can
            // still join it.
            linha = palavra;
        }
        resultado << linha;
    }
    return resultado;
}

// coluna is the label's column in the exported table, counted from 0; a negative one keeps the
// label out of it.
Rotulo& Banda::rotulo(const QString& nome, Caixa caixa, const QString& texto, Estilo estilo, int coluna)
{
    rotulos_.push_back(Rotulo{nome, caixa, estilo, texto, coluna, std::nullopt});
    return rotulos_.back();
}

Memo& Banda::memo(const QString& nome, Caixa caixa, Estilo estilo)
{
    memos_.push_back(Memo{nome, caixa, estilo, {}});
    return memos_.back();
}

void Banda::campo_do_sistema(DadoDoSistema dado, Caixa caixa, const QString& prefixo, Estilo estilo)
{
    sistema_.push_back(CampoDoSistema{dado, caixa, estilo, prefixo});
}

void Banda::traco(double x1, double y1, double x2, double y2, double espessura)
{
    tracos_.push_back(Traco{x1, y1, x2, y2, espessura});
}

void Banda::moldura(Caixa caixa, double espessura)
{
    molduras_.push_back(Moldura{caixa, espessura});
}

// The first label with that name wins; the result is null when there is none, so the caller must
// check it.
Rotulo* Banda::procura(const QString& nome)
{
    for (Rotulo& r : rotulos_)
        if (r.nome == nome) return &r;
    return nullptr;
}

Memo* Banda::procura_memo(const QString& nome)
{
    for (Memo& m : memos_)
        if (m.nome == nome) return &m;
    return nullptr;
}

// parcela is called once for each row that printed a detail band. With a group the total returns
// to zero whenever that group opens; with a null group it runs through the whole report.
Total& Relatorio::soma(std::function<Money()> parcela, Grupo* grupo)
{
    totais_.push_back(Total{});
    totais_.back().parcela_ = std::move(parcela);
    totais_.back().grupo_ = grupo;
    return totais_.back();
}

Total& Relatorio::soma_inteira(std::function<qint64()> parcela, Grupo* grupo)
{
    return soma([parcela = std::move(parcela)] { return Money::fromInt(parcela()); }, grupo);
}

// Captures the label by reference, so the label must outlive the total and stay where it is. Its
// value is read after the detail bands' hooks ran for the row, and a label without a value adds
// zero.
Total& Relatorio::soma(const Rotulo& campo, Grupo* grupo)
{
    return soma([&campo] { return campo.valor.value_or(Money()); }, grupo);
}

// Counts the rows that printed by adding 1 for each.
Total& Relatorio::conta(Grupo* grupo)
{
    return soma([] { return Money::fromInt(1); }, grupo);
}

Grupo::Grupo(std::function<QString()> chave, double altura_cabecalho, double altura_rodape)
    : cabecalho(TipoBanda::CabecalhoGrupo, altura_cabecalho), rodape(TipoBanda::RodapeGrupo, altura_rodape),
      calcula_(std::move(chave))
{
}

Relatorio::Relatorio(const QString& titulo, Orientacao orientacao) : titulo(titulo), orientacao(orientacao) {}

Relatorio::~Relatorio() = default;

void Relatorio::percorre(std::function<qsizetype()> quantidade)
{
    // gera() sets linha_ to -1, so the first step lands on row 0; with 3 rows it gives 0, 1 and 2,
    // then stops. The count is asked again at each step, so the rows may be loaded after this
    // call, in a start action.
    proximo = [this, quantidade = std::move(quantidade)] { return ++linha_ < quantidade(); };
}

Banda& Relatorio::banda(TipoBanda tipo, double altura)
{
    // Group bands are created with their group, through grupo(), and are placed by the group
    // logic, not found by type.
    Q_ASSERT(tipo != TipoBanda::CabecalhoGrupo && tipo != TipoBanda::RodapeGrupo);
    // Each band is held by pointer, so the reference handed out stays valid when later bands are
    // added.
    bandas_.push_back(std::make_unique<Banda>(tipo, altura));
    return *bandas_.back();
}

// Declaration order is nesting order, outermost group first: a change in one group's key also
// closes and reopens the groups declared after it.
Grupo& Relatorio::grupo(std::function<QString()> chave, double altura_cabecalho, double altura_rodape)
{
    grupos_.push_back(std::make_unique<Grupo>(std::move(chave), altura_cabecalho, altura_rodape));
    return *grupos_.back();
}

Banda* Relatorio::primeira(TipoBanda tipo)
{
    for (auto& b : bandas_)
        if (b->tipo() == tipo) return b.get();
    return nullptr;
}

// The A4 constants are for portrait; landscape swaps them here and in altura_papel().
double Relatorio::largura_papel() const { return orientacao == Orientacao::Paisagem ? altura_a4 : largura_a4; }
double Relatorio::altura_papel() const { return orientacao == Orientacao::Paisagem ? largura_a4 : altura_a4; }
double Relatorio::largura_util() const { return largura_papel() - margem_esquerda - margem_direita; }
double Relatorio::altura_util() const { return altura_papel() - margem_superior - margem_inferior; }

// Actions add up and run in the order registered, before antes_de_imprimir.
void Relatorio::ao_iniciar(std::function<void()> acao) { ao_iniciar_.push_back(std::move(acao)); }

// The state of one generation: the document being built and the position on the current page.
struct Relatorio::Geracao {
    Relatorio& r;
    Documento doc;
    QString data;
    double y = 0;               // top of the next band, mm from the paper's top
    double inicio_corpo = 0;    // y below the page's headers: a band there is never moved on
    double limite = 0;          // bands must end above the page footers
    bool colunas_exportadas = false;
    // "N de M" texts waiting for the page count: page, text, prefix and N.
    struct PaginaDeTotal {
        qsizetype pagina, texto;
        QString prefixo;
        int numero;
    };
    QList<PaginaDeTotal> paginas_de_total;

    explicit Geracao(Relatorio& rel) : r(rel) {}

    QList<Banda*> bandas(TipoBanda tipo) const
    {
        QList<Banda*> lista;
        for (auto& b : r.bandas_)
            if (b->tipo() == tipo) lista << b.get();
        return lista;
    }

    // Uses the declared heights, before the footers' hooks run, so a memo that grows in a page
    // footer gets no extra room.
    double altura_dos_rodapes() const
    {
        double h = 0;
        for (Banda* b : bandas(TipoBanda::RodapePagina)) h += b->altura;
        return h;
    }

    // Bands that carry data go to the exported table; those of the page's frame do not.
    static bool exporta(TipoBanda tipo)
    {
        switch (tipo) {
        case TipoBanda::CabecalhoColunas: case TipoBanda::CabecalhoGrupo: case TipoBanda::Detalhe:
        case TipoBanda::RodapeGrupo: case TipoBanda::Sumario:
            return true;
        default:
            return false;
        }
    }

    QString valor(DadoDoSistema dado) const
    {
        switch (dado) {
        case DadoDoSistema::Data: return data;
        case DadoDoSistema::Pagina: return QString::number(r.pagina_);
        // The total is unknown while pages are still being made; completa_paginas_de_total()
        // replaces the whole text at the end.
        case DadoDoSistema::PaginaDeTotal: return QString::number(r.pagina_) + QStringLiteral(" de ?");
        }
        return {};
    }

    // The lines a memo prints: wrapped at its width when it grows.
    static QStringList linhas_do_memo(const Memo& m)
    {
        return m.cresce ? quebra_linhas(m.linhas.join(u'\n'), m.caixa.largura, m.estilo) : m.linhas;
    }

    static double altura_do_memo(const Memo& m, const QStringList& linhas)
    {
        // A growing memo does not shrink below its declared box.
        return m.cresce ? std::max(m.caixa.altura, double(linhas.size()) * altura_da_linha(m.estilo)) : m.caixa.altura;
    }

    // The band's height as it prints: grown by what its growing memos need below their boxes.
    static double altura_impressa(const Banda& b)
    {
        // The memo that grows most decides: a 5 mm band whose memo has a 4 mm box and needs 12 mm
        // prints 5 + 12 - 4 = 13 mm high.
        double h = b.altura;
        for (const Memo& m : b.memos())
            if (m.cresce && !m.linhas.isEmpty())
                h = std::max(h, b.altura + altura_do_memo(m, linhas_do_memo(m)) - m.caixa.altura);
        return h;
    }

    // Draws the band at y (its hook already ran) and adds its table row unless it only repeats.
    void coloca(const Banda& b, bool exportada = true)
    {
        Pagina& p = doc.paginas.last();
        const double x0 = r.margem_esquerda, y0 = y;
        // Positions in a band are relative to its corner; this moves them to the paper, past the
        // left margin and down to the band's top.
        auto desloca = [&](Caixa c) { return Caixa{c.x + x0, c.y + y0, c.largura, c.altura}; };
        for (const Rotulo& rot : b.rotulos())
            if (!rot.texto.isEmpty() && rot.caixa.largura > 0) p.textos << Texto{desloca(rot.caixa), rot.texto, rot.estilo};
        for (const Memo& m : b.memos()) {
            if (m.linhas.isEmpty()) continue;
            const QStringList linhas = linhas_do_memo(m);
            Caixa caixa = desloca(m.caixa);
            caixa.altura = altura_do_memo(m, linhas);
            p.textos << Texto{caixa, linhas.join(u'\n'), m.estilo};
        }
        for (const CampoDoSistema& c : b.campos_do_sistema()) {
            // The size of the list before the append is the index the text is about to get, so
            // this must come before the text is added.
            if (c.dado == DadoDoSistema::PaginaDeTotal)
                paginas_de_total << PaginaDeTotal{doc.paginas.size() - 1, p.textos.size(), c.prefixo, r.pagina_};
            p.textos << Texto{desloca(c.caixa), c.prefixo + valor(c.dado), c.estilo};
        }
        for (const Traco& t : b.tracos())
            p.tracos << Traco{t.x1 + x0, t.y1 + y0, t.x2 + x0, t.y2 + y0, t.espessura};
        for (const Moldura& m : b.molduras()) p.molduras << Moldura{desloca(m.caixa), m.espessura};
        y += altura_impressa(b);
        if (exportada) exporta_linha(b);
    }

    void exporta_linha(const Banda& b)
    {
        if (!exporta(b.tipo())) return;
        if (b.tipo() == TipoBanda::CabecalhoColunas) {
            // Column headings print on each page but go to the table once.
            if (colunas_exportadas) return;
            colunas_exportadas = true;
        }
        // The row is as wide as the highest column used: labels in columns 0 and 3 give four
        // cells, the two between left blank. A band with no numbered label adds no row.
        int colunas = 0;
        for (const Rotulo& rot : b.rotulos()) colunas = std::max(colunas, rot.coluna + 1);
        if (colunas == 0) return;
        LinhaDaTabela linha(colunas);
        for (const Rotulo& rot : b.rotulos())
            if (rot.coluna >= 0) linha[rot.coluna] = Celula{rot.texto, rot.valor};
        doc.tabela << linha;
    }

    static bool executa_gancho(Banda& b)
    {
        // The preparations run before the hook, so the hook can override what they filled in. A
        // hook that returns false suppresses the band; without a hook the band prints.
        for (auto& prepara : b.preparos_) prepara();
        return !b.antes_de_imprimir || b.antes_de_imprimir();
    }

    // A band of the page's frame (headers, title, footers): placed where it falls.
    void coloca_fixa(Banda& b)
    {
        if (executa_gancho(b)) coloca(b);
    }

    // A band of the body: moved to a new page when it does not fit on this one (unless the page
    // has nothing else, so that a band taller than the page still prints, cut at the paper).
    // False when its hook suppressed it.
    bool imprime(Banda& b)
    {
        // The hook comes before the height is measured because it may fill the memos that make the
        // band grow.
        if (!executa_gancho(b)) return false;
        // The tiny tolerance keeps rounding in the summed heights from pushing out a band that
        // fits exactly.
        if (y + altura_impressa(b) > limite + 1e-9 && y > inicio_corpo + 1e-9) nova_pagina();
        coloca(b);
        return true;
    }

    void nova_pagina()
    {
        fecha_pagina(false);
        abre_pagina();
    }

    void abre_pagina()
    {
        doc.paginas.append(Pagina{});
        // Advanced before the headers are placed, since they may print the page number.
        ++r.pagina_;
        y = r.margem_superior;
        // The footers' room is taken off at once, so the body stops above them.
        limite = r.altura_papel() - r.margem_inferior - altura_dos_rodapes();
        if (r.pagina_ > 1 || r.cabecalho_na_primeira_pagina)
            for (Banda* b : bandas(TipoBanda::CabecalhoPagina)) coloca_fixa(*b);
        if (r.pagina_ == 1)
            for (Banda* b : bandas(TipoBanda::Titulo)) coloca_fixa(*b);
        for (Banda* b : bandas(TipoBanda::CabecalhoColunas)) coloca_fixa(*b);
        // Open groups print their header again below the column headings, outermost first. The
        // hook does not run again, so the texts are those of the first printing, and no second row
        // goes to the table.
        for (auto& g : r.grupos_)
            if (g->aberto_ && g->cabecalho_impresso_ && g->repete_cabecalho) coloca(g->cabecalho, false);
        inicio_corpo = y;
    }

    void fecha_pagina(bool ultima)
    {
        if (ultima && !r.rodape_na_ultima_pagina) return;
        // Footers start at the reserved limit wherever the body ended, so they sit at the same
        // height on each page.
        y = limite;
        for (Banda* b : bandas(TipoBanda::RodapePagina)) coloca_fixa(*b);
    }

    void abre_grupo(Grupo& g, const QString& chave)
    {
        // No new page is taken when the body is still empty, which would leave a blank page before
        // the first group.
        if (g.nova_pagina && y > inicio_corpo + 1e-9) nova_pagina();
        // The group's totals are cleared before its header's hook runs, so the header does not see
        // the previous group's sums.
        for (Total& t : r.totais_)
            if (t.grupo_ == &g) t.valor_ = Money();
        g.chave_atual_ = chave;
        g.aberto_ = true;
        g.cabecalho_impresso_ = imprime(g.cabecalho);
    }

    void fecha_grupo(Grupo& g)
    {
        // The footer prints while the group still counts as open, so if it moves to a new page the
        // group's header can be repeated above it.
        imprime(g.rodape);
        g.aberto_ = false;
    }

    void soma_linha()
    {
        for (Total& t : r.totais_) t.valor_ += t.parcela_();
    }

    // The marked labels of the report's bands, in declaration order, as they stand at the end.
    void cabecalho_exportado()
    {
        for (auto& b : r.bandas_)
            for (const Rotulo& rot : b->rotulos())
                if (rot.no_cabecalho_exportado) doc.cabecalho << rot.texto;
    }

    void completa_paginas_de_total()
    {
        // Only now is the page count final: "2 de ?" becomes "2 de 5" in a report of five pages.
        const QString total = QString::number(doc.paginas.size());
        for (const PaginaDeTotal& p : paginas_de_total)
            doc.paginas[p.pagina].textos[p.texto].texto = p.prefixo + QString::number(p.numero) + QStringLiteral(" de ") + total;
    }
};

Documento Relatorio::gera()
{
    Geracao g(*this);
    g.doc.titulo = titulo;
    g.doc.orientacao = orientacao;
    g.doc.largura_papel = largura_papel();
    g.doc.altura_papel = altura_papel();
    g.doc.emissao = data_de_emissao.value_or(QDate::currentDate());
    g.data = g.doc.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    // This and the resets below clear what an earlier generation left, so a second run starts with
    // the same numbering, groups and totals as the first.
    linha_ = -1;
    pagina_ = 0;
    for (auto& gr : grupos_) {
        gr->chave_atual_.clear();
        gr->aberto_ = gr->cabecalho_impresso_ = false;
    }
    for (Total& t : totais_) t.valor_ = Money();

    // The start actions and antes_de_imprimir run before the first page opens, so what they load
    // is there for the title and the headers.
    for (auto& acao : ao_iniciar_) acao();
    if (antes_de_imprimir) antes_de_imprimir();

    g.abre_pagina();
    const QList<Banda*> detalhes = g.bandas(TipoBanda::Detalhe);
    const qsizetype n = qsizetype(grupos_.size());
    bool primeira_linha = true;
    while (proximo && proximo()) {
        QStringList chaves;
        // The keys are worked out for the new row before any group closes. The report has already
        // moved on, so a group footer's hook that reads row data sees the new row; the totals
        // still hold the old group.
        for (auto& gr : grupos_) chaves << gr->calcula_();
        qsizetype mudou = 0;
        // Finds the outermost group whose key changed. From keys A, 1 to A, 2 the result is 1 and
        // only the inner group turns; from A, 1 to B, 1 it is 0 and both do. On the first row it
        // stays 0, so all groups open.
        if (!primeira_linha)
            while (mudou < n && chaves.at(mudou) == grupos_[mudou]->chave_atual_) ++mudou;
        // Groups close from the innermost outwards and open in the opposite order, which keeps
        // their bands nested.
        if (!primeira_linha)
            for (qsizetype k = n - 1; k >= mudou; --k) g.fecha_grupo(*grupos_[k]);
        for (qsizetype k = mudou; k < n; ++k) g.abre_grupo(*grupos_[k], chaves.at(k));
        bool impressa = false;
        // The call stands before the "or" so that each detail band is tried even after one has
        // printed.
        for (Banda* b : detalhes) impressa = g.imprime(*b) || impressa;
        // A row whose detail bands were all suppressed is not summed. The sum comes after the
        // bands, so a detail hook sees totals without its own row.
        if (impressa) g.soma_linha();
        primeira_linha = false;
    }
    // With no rows no group was opened, so there is none to close; the title, headers and summary
    // still print.
    if (!primeira_linha)
        for (qsizetype k = n - 1; k >= 0; --k) g.fecha_grupo(*grupos_[k]);
    for (Banda* b : g.bandas(TipoBanda::Sumario)) g.imprime(*b);
    g.fecha_pagina(true);
    // Must wait until the last page is closed, since its footers may hold page-total texts too.
    g.completa_paginas_de_total();
    g.cabecalho_exportado();
    // A member of a local object is not moved by itself on return, so without std::move the
    // document would be copied.
    return std::move(g.doc);
}

}  // namespace relatorio
