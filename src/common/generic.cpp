/*
 * Pads text, formats numbers to a mask, asks for confirmations, reads an INI file, checks and
 * converts printer codes and dates files. The number masks share one formatter that works on
 * decimal text: Money arrives with four decimals, a double as its shortest exact text, and the
 * rounding is done on the digits. The path set by define_caminho_ini is shared state, which le_ini
 * picks up through caminho_ini on its next call.
 */
#include "common/generic.h"
#include "common/message_service.h"
#include "common/money.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cmath>

// Drops all spaces, inner ones too, then fills with zeros: on the left for a positive n, on the
// right up to -n otherwise. "1 2" gives "0012" for 4 and "1200" for -4. Longer text is not cut.
QString completa_zeros(const QString& texto, int n)
{
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        if (c != u' ') s += c;
    if (n > 0) return s.rightJustified(n, u'0');
    return s.leftJustified(-n, u'0');
}

// The result has exactly n characters, since the last argument also cuts longer text.
QString completa_brancos(const QString& texto, int n)
{
    if (n <= 0) return {};
    return texto.leftJustified(n, u' ', true);
}

bool confirma(const QString& operacao)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("I"), QStringLiteral("Você Confirma a Inclusão ?")},
        {QStringLiteral("A"), QStringLiteral("Você Confirma a Alteração ?")},
        {QStringLiteral("E"), QStringLiteral("Você Confirma a Exclusão ?")},
        {QStringLiteral("M"), QStringLiteral("Você Confirma a Movimentação ?")},
        {QStringLiteral("G"), QStringLiteral("Você Confirma a Gravação ?")},
    };
    return MessageService::instance().ask(MessageService::Kind::Information, textos.value(operacao));
}

QString nome_do_mes(const QString& mes)
{
    // Each name takes nine characters, so the padding blanks matter: month 3 starts at 9 * 3 - 9 =
    // 18, where MARÇO begins.
    static const QString meses = QStringLiteral(
        "JANEIRO  FEVEREIROMARÇO    ABRIL    MAIO     JUNHO    JULHO    AGOSTO   SETEMBRO OUTUBRO  NOVEMBRO DEZEMBRO ");
    bool ok = false;
    const int m = mes.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12) return {};
    QString nome = meses.mid(9 * m - 9, 9);
    while (nome.endsWith(u' ')) nome.chop(1);
    return nome;
}

namespace {
QString withThousands(const QString& plain)
{
    const bool negative = plain.startsWith(u'-');
    QString digits = negative ? plain.mid(1) : plain;
    const int dot = digits.indexOf(u'.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    const QString rest = dot < 0 ? QString() : digits.mid(dot);
    // Going from right to left keeps the positions still to come valid: 1234567 takes a comma at
    // 4, then at 1, giving 1,234,567. The sign is set aside first so that -123 does not become
    // -,123.
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

// Rounds a plain decimal text ("-1234.56789", no exponent) half away from zero to `decimais`
// places in one step, on the digits themselves, so no magnitude overflows and nothing is
// rounded twice.
QString arredonda(const QString& texto, int decimais)
{
    const bool negative = texto.startsWith(u'-');
    const QString digits = negative ? texto.mid(1) : texto;
    const int dot = int(digits.indexOf(u'.'));
    const QString whole = dot < 0 ? digits : digits.left(dot);
    // Filled to one digit more than the places kept, because that extra digit decides the
    // rounding: with 2 places, "5" becomes "500".
    const QString frac = (dot < 0 ? QString() : digits.mid(dot + 1)).leftJustified(decimais + 1, u'0');
    QString kept = whole + frac.left(decimais);
    // The carry runs left through the nines. For 9.995 at 2 places kept is "999" and the next
    // digit 5, so it turns to "000" and gains a leading 1: "1000", shown as 10.00.
    if (frac.at(decimais) >= u'5') {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept.at(i) == u'9'; --i) kept[i] = u'0';
        if (i < 0) kept.prepend(u'1');
        else kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    QString inteiro = kept.left(kept.size() - decimais);
    while (inteiro.size() > 1 && inteiro.startsWith(u'0')) inteiro.remove(0, 1);
    if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
    const QString casas = kept.right(decimais);
    // A plain scan: masks format every figure of long lists, and a pattern would be compiled each time.
    const bool zero = std::all_of(kept.cbegin(), kept.cend(), [](QChar c) { return c == u'0'; });
    // A result of zeros alone loses its sign: -0.004 at 2 places gives 0.00.
    return (negative && !zero ? QStringLiteral("-") : QString()) + inteiro
           + (decimais > 0 ? u'.' + casas : QString());
}

// The masks: thousands separators only with decimals ("#,##0.00"); 0 decimals is "#0".
QString formata(const QString& plain, int largura, int decimais, bool thousands)
{
    if (decimais < 0 || decimais > 4) return QString(std::max(largura, 0), u' ');
    QString text = arredonda(plain, decimais);
    if (thousands && decimais > 0) text = withThousands(text);
    // Nothing is cut here: a figure longer than largura comes out whole and wider than its column.
    return text.rightJustified(largura, u' ');
}

QString texto_do_double(double valor)
{
    // The shortest text that reads back as the same double: what the user typed or the server sent.
    return QString::number(valor, 'f', QLocale::FloatingPointShortest);
}

QString formata(double valor, int largura, int decimais, bool thousands)
{
    // Infinity and NaN have no digits for arredonda to work on, so they show as blanks.
    if (!std::isfinite(valor)) return QString(std::max(largura, 0), u' ');
    return formata(texto_do_double(valor), largura, decimais, thousands);
}
}

QString mascara_numero(const Money& valor, int largura, int decimais) { return formata(valor.toString(4), largura, decimais, true); }
QString mascara_numero(double valor, int largura, int decimais) { return formata(valor, largura, decimais, true); }
QString mascara_numero_simples(const Money& valor, int largura, int decimais) { return formata(valor.toString(4), largura, decimais, false); }
QString mascara_numero_simples(double valor, int largura, int decimais) { return formata(valor, largura, decimais, false); }

namespace {
QString& iniOverride()
{
    static QString path;
    return path;
}
}

// Without an override the file sits beside the executable and takes its name up to the last dot:
// app.exe gives app.INI.
QString caminho_ini()
{
    if (!iniOverride().isEmpty()) return iniOverride();
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + u'/' + exe.completeBaseName() + QStringLiteral(".INI");
}

void define_caminho_ini(const QString& caminho) { iniOverride() = caminho; }

// The first matching key in file order wins, even if its section appears more than once. An
// unreadable file, an absent key and an empty value all give empty text.
QString le_ini(const QString& secao, const QString& chave)
{
    // Read anew on every call, like the platform's profile reader; keys and sections ignore case.
    QFile file(caminho_ini());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(u';')) continue;
        const int eq = line.indexOf(u'=');
        // Only the first equals sign splits the line, so a value may contain others; a line that
        // starts with one has no key and is skipped.
        if (eq > 0 && line.left(eq).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// Accepts up to ten pieces joined by plus signs, each a # with decimal digits or a text in double
// quotes; blank pieces pass. #27+"E" is valid, 27 alone is not.
bool valida_codigos_impressora(const QString& texto)
{
    if (texto.trimmed().isEmpty()) return true;
    const QStringList pieces = texto.split(u'+');
    if (pieces.size() > 10) return false;
    for (const QString& raw : pieces) {
        const QString piece = raw.left(10).trimmed();
        if (piece.isEmpty()) continue;
        if (piece.startsWith(u'#')) {
            for (int i = 1; i < piece.size(); ++i)
                if (piece.at(i) < u'0' || piece.at(i) > u'9') return false;
        } else if (piece.startsWith(u'"')) {
            if (!piece.endsWith(u'"')) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Joins the pieces into plain characters: #27+"E" becomes character 27 followed by E. Codes above
// 255 add nothing, and the result stops at 30 characters.
QString converte_codigos_impressora(const QString& texto)
{
    if (texto.trimmed().isEmpty()) return {};
    QString result, piece;
    auto flush = [&] {
        const QString p = piece.trimmed();
        if (p.startsWith(u'#')) {
            bool ok = false;
            const int code = p.mid(1).toInt(&ok);
            if (ok && code >= 0 && code <= 255) result += QChar(code);
        } else if (p.size() >= 2) {
            // Takes off the first and last characters, which are the quotes in a piece that
            // valida_codigos_impressora accepts.
            result += p.mid(1, p.size() - 2);
        }
        piece.clear();
    };
    for (QChar c : texto) {
        if (c == u'+') flush();
        else if (piece.size() < 30) piece += c;
    }
    // No plus sign follows the last piece, so it is added here.
    flush();
    return result.left(30);
}

// Day zero of OLE Automation dates, which data_do_arquivo returns for a file that does not exist.
QDateTime data_zero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

QDateTime data_do_arquivo(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (!info.exists()) return data_zero();
    QDateTime t = info.lastModified().toLocalTime();
    // Rebuilding the time from hour, minute and second also drops the milliseconds: 10:15:07.480
    // becomes 10:15:06.
    const QTime time = t.time();
    // File-system date stamps keep even seconds only.
    t.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    return t;
}
