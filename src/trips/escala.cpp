/*
 * Decodes raw bytes into text, then cleans, pads or checks single fields. The functions share no
 * state and throw nothing themselves: bad input shows as false or as an invalid QDate.
 */
#include "trips/escala.h"
#include <QStringDecoder>
#include <QTime>

namespace escala {

QString decodifica(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error, so such bytes also take the
    // Latin-1 path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    return QString::fromLatin1(bytes);
}

QString sem_estranhos(const QString& texto)
{
    QString limpo = texto;
    for (QChar& c : limpo)
        if (!c.isPrint() || c == u'"') c = u' ';
    return limpo;
}

QString zeros_a_esquerda(const QString& texto, int n)
{
    QString sem_brancos = texto;
    sem_brancos.remove(u' ');
    // With n = 3, "4" gives "004" and "1234" stays "1234".
    return sem_brancos.size() >= n ? sem_brancos : QString(n - sem_brancos.size(), u'0') + sem_brancos;
}

namespace {
// `texto` has `molde`'s shape: a digit where it has "9", the same character elsewhere.
bool tem_formato(const QString& texto, QStringView molde)
{
    if (texto.size() != molde.size()) return false;
    for (qsizetype i = 0; i < molde.size(); ++i) {
        const QChar c = texto.at(i);
        if (molde.at(i) == u'9' ? (c < u'0' || c > u'9') : c != molde.at(i)) return false;
    }
    return true;
}
}

bool eh_hora(const QString& texto)
{
    // "9:05" fails on its shape; "24:00" has the shape but is no QTime.
    return tem_formato(texto, u"99:99") && QTime::fromString(texto, QStringLiteral("hh:mm")).isValid();
}

QDate le_data(const QString& texto)
{
    if (!tem_formato(texto, u"99/99/9999")) return {};
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

}  // namespace escala
