#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Requests for pre-printed forms (BILREQUERIMENTO): one per company, date and requesting
// employee; when the forms are sent, their number range, the date and who sent them.
namespace requerimentos {

inline const QString tabela = QStringLiteral("BILREQUERIMENTO");
inline constexpr int largura_funcionario = 6;
inline constexpr int digitos = 6;

struct Requerimento {
    QDate data;
    QString solicitante;
    int quantidade = 0;
    QDate envio;  // invalid: not sent yet (stored as null)
    QString responsavel;
    int iniciante = 0;
    int encerrante = 0;
    int total = 0;
};

// Forms in the range sent, both ends included; 0 while no range is given.
int total_enviado(int iniciante, int encerrante);

// Why a request may not be stored, in the form's words, and the field to correct.
struct Recusa {
    QString mensagem;
    QString campo;
};
inline const QString mensagem_quantidade =
    QStringLiteral("Quantidade solicitada não confere com a quantidade para envio.");
inline const QString mensagem_faixa = QStringLiteral("Encerrante menor que o iniciante.");
std::optional<Recusa> recusa(const Requerimento& r);

// The name of an employee of the company; nothing when the company has no such code.
std::optional<QString> nome_do_funcionario(const QString& empresa, const QString& codigo);

std::optional<Requerimento> le(const QString& empresa, const QDate& data, const QString& solicitante);
// Inside the caller's transaction.
void inclui(const QString& empresa, const Requerimento& r);
void exclui(const QString& empresa, const QDate& data, const QString& solicitante);

}  // namespace requerimentos
