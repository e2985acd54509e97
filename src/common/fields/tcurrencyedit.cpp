/*
 * Converts between a money value and its text under a number mask. Each mask section is parsed
 * into its parts, one routine writes an unsigned amount with them, and formata chooses the section
 * and the sign. In the field value_ is the source: each change to it or to the mask rewrites the
 * text, and the exit reads the text back into it.
 */
#include "common/fields/tcurrencyedit.h"
#include "common/message_service.h"

namespace {
struct Secao {
    QString prefixo, sufixo;
    bool milhar = false;
    int decimais = 0;      // places shown at most
    int minDecimais = 0;   // places always shown ("0" after the point; "#" ones are optional)
    int minInteiros = 0;   // integer digits always shown
};

bool simboloNumero(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

QString semAspas(QString s)
{
    s.remove(u'\'');
    s.remove(u'"');
    return s;
}

// Everything outside the first and last number symbol is kept as text: "(,0.00)" gives prefix "(",
// suffix ")", grouping, one integer digit and two decimals. A section with no number symbol
// becomes all prefix.
Secao leSecao(const QString& s)
{
    Secao r;
    int ini = 0;
    while (ini < s.size() && !simboloNumero(s.at(ini))) ++ini;
    int fim = int(s.size()) - 1;
    while (fim >= ini && !simboloNumero(s.at(fim))) --fim;
    r.prefixo = semAspas(s.left(ini));
    r.sufixo = semAspas(s.mid(fim + 1));
    const QString nucleo = s.mid(ini, fim - ini + 1);
    r.milhar = nucleo.contains(u',');
    const int ponto = int(nucleo.indexOf(u'.'));
    const QString inteiro = ponto < 0 ? nucleo : nucleo.left(ponto);
    r.minInteiros = int(inteiro.count(u'0'));
    if (ponto >= 0) {
        const QString fracao = nucleo.mid(ponto + 1);
        r.minDecimais = int(fracao.count(u'0'));
        r.decimais = r.minDecimais + int(fracao.count(u'#'));
    }
    return r;
}

QString escreve(Money absoluto, const Secao& s)
{
    const int casas = std::min(s.decimais, 4);
    QString texto = absoluto.toString(casas);
    const int ponto = int(texto.indexOf(u'.'));
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    // Pads to the full places, then drops the optional zeros: under "0.0#", 2.50 becomes 2.5 and
    // 2.00 becomes 2.0.
    fracao = fracao.leftJustified(s.decimais, u'0');
    while (fracao.size() > s.minDecimais && fracao.endsWith(u'0')) fracao.chop(1);
    if (inteiro == u"0" && s.minInteiros == 0) inteiro.clear();
    inteiro = inteiro.rightJustified(s.minInteiros, u'0');
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1.
    if (s.milhar)
        for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, u',');
    return s.prefixo + inteiro + (fracao.isEmpty() ? QString() : u'.' + fracao) + s.sufixo;
}
}

QString TCurrencyEdit::formata(Money v, const QString& mascara)
{
    const QStringList secoes = mascara.split(u';');
    const Secao positiva = leSecao(secoes.value(0));
    const bool temNegativa = secoes.size() > 1 && !secoes.at(1).isEmpty();
    const bool temZero = secoes.size() > 2 && !secoes.at(2).isEmpty();
    const Money absoluto = v < Money() ? -v : v;

    const Secao& s = v < Money() && temNegativa ? leSecao(secoes.at(1)) : positiva;
    // Zero is judged after rounding, so -0.004 under ",0.00;(,0.00)" shows 0.00 without brackets.
    const Money mostrado = absoluto.rounded(std::min(s.decimais, 4));
    if (mostrado.isZero()) return escreve(Money(), temZero ? leSecao(secoes.at(2)) : positiva);
    // Without a negative section the minus goes ahead of the prefix.
    if (v < Money()) return temNegativa ? escreve(absoluto, s) : u'-' + escreve(absoluto, positiva);
    return escreve(absoluto, positiva);
}

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : TCampo(parent)
{
    resize(100, 23);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(formata(value_, displayFormat_));
}

void TCurrencyEdit::setValue(Money v)
{
    value_ = v;
    setText(formata(value_, displayFormat_));
}

void TCurrencyEdit::setDisplayFormat(const QString& f)
{
    displayFormat_ = f;
    setText(formata(value_, displayFormat_));
}

bool TCurrencyEdit::aceitaTecla(QChar c)
{
    // Brackets can't be typed, but the formatted text may contain them, so the exit still reads
    // them as a sign.
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u',';
}

bool TCurrencyEdit::normaliza()
{
    const QString t = text();
    const bool negativo = t.contains(u'-') || t.contains(u'(');
    QString numero;
    // Grouping commas are dropped here: "(1,234.50)" yields 1234.50, then -1234.50. A typed comma
    // has already become a point.
    for (QChar c : t)
        if ((c >= u'0' && c <= u'9') || c == u'.') numero += c;
    if (const auto v = Money::parse(numero)) value_ = negativo ? -*v : *v;
    else MessageService::instance().beep();
    setText(formata(value_, displayFormat_));
    // Refused text also returns true, so saida() still follows, with the earlier value in place.
    return true;
}
