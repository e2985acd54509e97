#include "common/report/relatorio.h"
#include <algorithm>

namespace relatorio {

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

Grupo::Grupo(std::function<QString()> chave, double altura_cabecalho, double altura_rodape)
    : cabecalho(TipoBanda::CabecalhoGrupo, altura_cabecalho), rodape(TipoBanda::RodapeGrupo, altura_rodape),
      calcula_(std::move(chave))
{
}

Relatorio::Relatorio(const QString& titulo, Orientacao orientacao) : titulo(titulo), orientacao(orientacao) {}

Relatorio::~Relatorio() = default;

void Relatorio::percorre(std::function<qsizetype()> quantidade)
{
    proximo = [this, quantidade = std::move(quantidade)] { return ++linha_ < quantidade(); };
}

Banda& Relatorio::banda(TipoBanda tipo, double altura)
{
    Q_ASSERT(tipo != TipoBanda::CabecalhoGrupo && tipo != TipoBanda::RodapeGrupo);
    bandas_.push_back(std::make_unique<Banda>(tipo, altura));
    return *bandas_.back();
}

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

double Relatorio::largura_papel() const { return orientacao == Orientacao::Paisagem ? altura_a4 : largura_a4; }
double Relatorio::altura_papel() const { return orientacao == Orientacao::Paisagem ? largura_a4 : altura_a4; }
double Relatorio::largura_util() const { return largura_papel() - margem_esquerda - margem_direita; }
double Relatorio::altura_util() const { return altura_papel() - margem_superior - margem_inferior; }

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

    explicit Geracao(Relatorio& rel) : r(rel) {}

    QList<Banda*> bandas(TipoBanda tipo) const
    {
        QList<Banda*> lista;
        for (auto& b : r.bandas_)
            if (b->tipo() == tipo) lista << b.get();
        return lista;
    }

    double altura_dos_rodapes() const
    {
        double h = 0;
        for (Banda* b : bandas(TipoBanda::RodapePagina)) h += b->altura;
        return h;
    }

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
        }
        return {};
    }

    // Draws the band at y (its hook already ran) and adds its table row.
    void coloca(const Banda& b)
    {
        Pagina& p = doc.paginas.last();
        const double x0 = r.margem_esquerda, y0 = y;
        auto desloca = [&](Caixa c) { return Caixa{c.x + x0, c.y + y0, c.largura, c.altura}; };
        for (const Rotulo& rot : b.rotulos())
            if (!rot.texto.isEmpty()) p.textos << Texto{desloca(rot.caixa), rot.texto, rot.estilo};
        for (const Memo& m : b.memos())
            if (!m.linhas.isEmpty()) p.textos << Texto{desloca(m.caixa), m.linhas.join(u'\n'), m.estilo};
        for (const CampoDoSistema& c : b.campos_do_sistema())
            p.textos << Texto{desloca(c.caixa), c.prefixo + valor(c.dado), c.estilo};
        for (const Traco& t : b.tracos())
            p.tracos << Traco{t.x1 + x0, t.y1 + y0, t.x2 + x0, t.y2 + y0, t.espessura};
        for (const Moldura& m : b.molduras()) p.molduras << Moldura{desloca(m.caixa), m.espessura};
        y += b.altura;
        exporta_linha(b);
    }

    void exporta_linha(const Banda& b)
    {
        if (!exporta(b.tipo())) return;
        if (b.tipo() == TipoBanda::CabecalhoColunas) {
            if (colunas_exportadas) return;
            colunas_exportadas = true;
        }
        int colunas = 0;
        for (const Rotulo& rot : b.rotulos()) colunas = std::max(colunas, rot.coluna + 1);
        if (colunas == 0) return;
        LinhaDaTabela linha(colunas);
        for (const Rotulo& rot : b.rotulos())
            if (rot.coluna >= 0) linha[rot.coluna] = Celula{rot.texto, rot.valor};
        doc.tabela << linha;
    }

    static bool executa_gancho(Banda& b) { return !b.antes_de_imprimir || b.antes_de_imprimir(); }

    // A band of the page's frame (headers, title, footers): placed where it falls.
    void coloca_fixa(Banda& b)
    {
        if (executa_gancho(b)) coloca(b);
    }

    // A band of the body: moved to a new page when it does not fit on this one (unless the page
    // has nothing else, so that a band taller than the page still prints, cut at the paper).
    void imprime(Banda& b)
    {
        if (!executa_gancho(b)) return;
        if (y + b.altura > limite + 1e-9 && y > inicio_corpo + 1e-9) {
            fecha_pagina(false);
            abre_pagina();
        }
        coloca(b);
    }

    void abre_pagina()
    {
        doc.paginas.append(Pagina{});
        ++r.pagina_;
        y = r.margem_superior;
        limite = r.altura_papel() - r.margem_inferior - altura_dos_rodapes();
        if (r.pagina_ > 1 || r.cabecalho_na_primeira_pagina)
            for (Banda* b : bandas(TipoBanda::CabecalhoPagina)) coloca_fixa(*b);
        if (r.pagina_ == 1)
            for (Banda* b : bandas(TipoBanda::Titulo)) coloca_fixa(*b);
        for (Banda* b : bandas(TipoBanda::CabecalhoColunas)) coloca_fixa(*b);
        inicio_corpo = y;
    }

    void fecha_pagina(bool ultima)
    {
        if (ultima && !r.rodape_na_ultima_pagina) return;
        y = limite;
        for (Banda* b : bandas(TipoBanda::RodapePagina)) coloca_fixa(*b);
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
    linha_ = -1;
    pagina_ = 0;
    for (auto& gr : grupos_) gr->chave_atual_.clear();

    for (auto& acao : ao_iniciar_) acao();
    if (antes_de_imprimir) antes_de_imprimir();

    g.abre_pagina();
    const QList<Banda*> detalhes = g.bandas(TipoBanda::Detalhe);
    const qsizetype n = qsizetype(grupos_.size());
    bool primeira_linha = true;
    while (proximo && proximo()) {
        QStringList chaves;
        for (auto& gr : grupos_) chaves << gr->calcula_();
        qsizetype mudou = 0;
        if (!primeira_linha)
            while (mudou < n && chaves.at(mudou) == grupos_[mudou]->chave_atual_) ++mudou;
        if (!primeira_linha)
            for (qsizetype k = n - 1; k >= mudou; --k) g.imprime(grupos_[k]->rodape);
        for (qsizetype k = mudou; k < n; ++k) {
            grupos_[k]->chave_atual_ = chaves.at(k);
            g.imprime(grupos_[k]->cabecalho);
        }
        for (Banda* b : detalhes) g.imprime(*b);
        primeira_linha = false;
    }
    if (!primeira_linha)
        for (qsizetype k = n - 1; k >= 0; --k) g.imprime(grupos_[k]->rodape);
    for (Banda* b : g.bandas(TipoBanda::Sumario)) g.imprime(*b);
    g.fecha_pagina(true);
    if (cabecalho_exportado) g.doc.cabecalho = cabecalho_exportado();
    return std::move(g.doc);
}

}  // namespace relatorio
