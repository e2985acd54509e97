#pragma once
#include <QDateTime>
#include <QString>

class Money;

// Small routines and constants shared by every form.

inline const QString inclusao = QStringLiteral("I");
inline const QString exclusao = QStringLiteral("E");
inline const QString aspas = QStringLiteral("'");

// Removes every blank, then pads with "0": on the left to n when n > 0, on the right to -n when n <= 0.
// Never cuts a longer text.
QString completa_zeros(const QString& texto, int n);
// Exactly n characters: blank-padded on the right or cut.
QString completa_brancos(const QString& texto, int n);
// The common OK/Cancel question before a write ("I", "A", "E", "M", "G"); true only on OK.
bool confirma(const QString& operacao);
// Month name for "1".."12" (leading zeros allowed); empty for anything else.
QString nome_do_mes(const QString& mes);
// Number with thousands separators and `decimais` places (0..4), right-aligned to `largura`.
QString mascara_numero(double valor, int largura, int decimais);
QString mascara_numero(const Money& valor, int largura, int decimais);
// The same without thousands separators.
QString mascara_numero_simples(double valor, int largura, int decimais);
QString mascara_numero_simples(const Money& valor, int largura, int decimais);
// Value of `chave` in `secao` of the configuration file, trimmed; empty when anything is missing.
QString le_ini(const QString& secao, const QString& chave);
// Printer control-code texts such as #27+"E".
bool valida_codigos_impressora(const QString& texto);
QString converte_codigos_impressora(const QString& texto);
// Last-write time of a file (local time, two-second precision), or the zero date-time.
QDateTime data_do_arquivo(const QString& caminho);
// The zero date-time value: 30/12/1899 00:00.
QDateTime data_zero();

// The configuration file read by le_ini: the executable's path with the extension ".INI".
QString caminho_ini();
// Points le_ini at another file (tests, tools); an empty path restores the default.
void define_caminho_ini(const QString& caminho);
