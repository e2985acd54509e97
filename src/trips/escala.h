#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

// A departure of a timetable as the imports read it, before it reaches BILHORAR. The readers of
// the timetable file and of the fleet-tracking reply build it on Qt Core alone (no database, no
// session), so that they can be fed arbitrary bytes on their own.
namespace escala {

struct Partida {
    QString tipo;        // "1" normal, "2" extra
    QString linha;       // line code, 3 digits
    QString sentido;     // "I" outward, "V" return
    QString hora;        // "hh:mm"
    QString carro;       // vehicle code
    QString motorista;   // driver's employee code, 6 characters
    QDate data;
    QString observacao;  // remark
};

// Widths of the BILHORAR columns a departure fills: nothing read may be stored beyond them.
namespace largura {
constexpr int linha = 3;
constexpr int hora = 5;
constexpr int carro = 8;
constexpr int motorista = 6;
constexpr int observacao = 40;
}

// The bytes of a file or of a reply as text: UTF-8 when they are valid UTF-8, else Latin-1
// (the older exports), so that no byte is lost or turned into a replacement character.
QString decodifica(const QByteArray& bytes);

// The text with every character that is not printable (CR, LF, tab, NUL, surrogate halves) and
// every double quote turned into a blank: positions stay where they were and nothing stray
// reaches a column.
QString sem_estranhos(const QString& texto);

// Every blank removed, then "0" on the left up to n characters; a longer text is left whole
// (the rule codes are typed with, kept here so the readers need nothing beyond Qt Core).
QString zeros_a_esquerda(const QString& texto, int n);

// "hh:mm" with two ASCII digits each side and a real time of day.
bool eh_hora(const QString& texto);
// The date of a "dd/mm/yyyy" text (ASCII digits, a real day); an invalid date for anything else.
QDate le_data(const QString& texto);

}  // namespace escala
