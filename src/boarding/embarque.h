#pragma once
#include "common/registro_vinculado.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The boarding register (BILEMBARQUE): how many passengers boarded a vehicle at a ticket office,
// date and time. The register keeps only the last three digits of the office's code and no
// company, so two offices ending in the same digits (000035, 001035), or two companies with a
// vehicle of the same code, would share one row. BILEMBAGENT records which company and office
// (whole code) wrote each row: a boarding of another office or company under the same key is
// refused and never shown, changed nor listed as this office's.
namespace embarque {

inline const QString tabela = QStringLiteral("BILEMBARQUE");
inline const QString tabela_donos = QStringLiteral("BILEMBAGENT");
inline constexpr int largura_bilheteria = 6;
inline constexpr int digitos_no_registro = 3;
// The register's vehicle column holds three characters, the fleet's codes up to eight: a
// vehicle whose code is longer cannot be recorded here (it is refused, never cut).
inline constexpr int largura_carro = 3;
inline constexpr int largura_motorista = 6;
inline constexpr int largura_destino = 15;

// A ticket office (BILAGENT, type "B") as the forms list it.
struct Bilheteria {
    QString codigo;  // six digits
    QString descricao;
    // The item of the drop-down lists: the whole code, two blanks and the name (the whole code,
    // so that offices ending in the same digits can be told apart).
    QString item() const { return codigo + QStringLiteral("  ") + descricao; }
};
QList<Bilheteria> bilheterias();
// The code in an item of the list (its first six characters).
QString codigo_do_item(const QString& item);

// What the register keeps of an office code: its last three characters.
QString codigo_no_registro(const QString& bilheteria);

// A boarding's key as the forms know it: company and whole office code besides the register's key.
struct Chave {
    QString empresa;
    QString bilheteria;
    QString carro;
    QDate data;
    QString hora;  // "hh:mm"
};
// BILEMBARQUE's key columns with their values.
vinculo::Valores colunas_da_chave(const Chave& chave);

// Who holds the register's row of a key.
struct Dono {
    QString empresa;
    QString bilheteria;
};
enum class Ocupacao {
    Livre,    // no row under the key
    Propria,  // a row of this company and office
    DeOutra,  // a row of another company or office: refused
    // A row written without its owner (before owners were kept, or by another module) whose three
    // digits more than one office ends in: it cannot be told whose it is, and is refused. When
    // only this office ends in them, the row is this office's.
    Incerta,
};
struct Situacao {
    Ocupacao ocupacao = Ocupacao::Livre;
    Dono dono{};
};
Situacao situacao(const Chave& chave);
// The message that refuses a boarding whose key holds another office's or company's row.
QString mensagem_de_outra(const Dono& dono);
// The message that refuses a row whose office cannot be told (Ocupacao::Incerta).
QString mensagem_incerta(const QString& bilheteria);
// True when no other ticket office's code ends in the same three digits.
bool final_unico(const QString& bilheteria);
// Throws DbError (the message above, or that the record changed) unless the key's row is this
// office's; `livre_basta`: an empty key also passes (before an inclusion).
void confirma_propria(const Chave& chave, bool livre_basta);

// The owner row of a boarding being included, and its removal with the boarding.
void registra_dono(const Chave& chave);
void exclui_dono(const Chave& chave);

// ---- report ----
struct Filtro {
    QString empresa;
    QString bilheteria;                              // whole code
    QDate data1, data2;                              // null: no limit
    QString carro1, carro2, motorista1, motorista2;  // empty: no limit
};
struct Linha {
    QString carro, placa, motorista, nome;
    QDate data;
    QString hora, destino;
    int quantidade = 0;
};
// The office's boardings in the filter, by date and time, with the plate and the driver's name
// of the company's vehicle and employee.
QList<Linha> relatorio(const Filtro& filtro);

}  // namespace embarque
