#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Ranges of ticket numbers that a ticket office closed out on a date (BILTALAO_AGENCIA), numbered
// per company. Kept apart from the ticket ledger.
namespace talao_agencia {

inline const QString tabela = QStringLiteral("BILTALAO_AGENCIA");
inline constexpr int digitos = 7;

struct Baixa {
    qint64 codigo = 0;
    QString bilheteria;
    QDate data;
    int iniciante = 0;
    int encerrante = 0;
};

inline const QString mensagem_data = QStringLiteral("Informe a Data.");
inline const QString mensagem_bilheteria = QStringLiteral("Informe a Bilheteria.");
inline const QString mensagem_faixa = QStringLiteral("Encerrante menor que o iniciante.");
// Why a record may not be stored, in the form's words, and the field to correct.
struct Recusa {
    QString mensagem;
    QString campo;
};
std::optional<Recusa> recusa(const Baixa& b);

struct Bilheteria {
    QString codigo;
    QString descricao;
};
// The ticket offices a user works for: every one for the company's privileged users, otherwise
// those whose registry names the user; ordered by code.
QList<Bilheteria> bilheterias(const QString& empresa, const QString& usuario);
// The privileged users of the company (who see every office).
bool privilegiado(const QString& empresa, const QString& usuario);

std::optional<Baixa> le(const QString& empresa, qint64 codigo);
// Numbers the record (one more than every code of the company, unique under concurrency) and
// stores it, inside the caller's transaction; returns the code given.
qint64 inclui(const QString& empresa, const Baixa& b);
void exclui(const QString& empresa, qint64 codigo);

}  // namespace talao_agencia
