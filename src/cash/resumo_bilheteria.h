#pragma once
#include "common/money.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The ticket office's day: the summary row (BIL_RESUMO_BILHETERIA) with its derived figures, and
// the itemised lines (BILDETALHES) behind most of its columns. Every amount is exact fixed point.
// A kind that has lines has its summary columns equal to the sums of its lines, always: each
// write of a line, or of the summary, sets them from the lines in the same transaction.
namespace resumo_bilheteria {

// One office's day.
struct Chave {
    QString empresa;
    QDate data;
    QString bilheteria;
};

// The figures of a summary row (the columns after the key, status and user).
struct Resumo {
    QString situacao;  // "A" open; anything else locks the row
    int r_qtd1 = 0, r_qtd2 = 0, r_qtd3 = 0;
    Money r_vlr1, r_vlr2, r_vlr3, r_vlr4, r_vlr5;
    Money d_car1, d_car2;
    Money d_vlr1, d_vlr2, d_vlr3, d_vlr4, d_vlr5, d_vlr6, d_vlr7, d_vlr8, d_vlr9, d_vlr10, d_vlr11, d_vlr12, d_vlr13;
    int d_qtd5 = 0, d_qtd6 = 0, d_qtd7 = 0;
    Money fundo_troco;  // BP_FUNDOTROCO, the form's `curFundoTroco`

    bool aberto() const { return situacao.trimmed().isEmpty() || situacao.trimmed() == QStringLiteral("A"); }
};

// A figure of the row: its column, the form's field, and where it lives in Resumo (an amount or a
// count). In the table's column order.
struct Figura {
    QString coluna;
    QString campo;
    Money Resumo::* valor = nullptr;
    int Resumo::* quantidade = nullptr;
};
const QList<Figura>& figuras();

// ---- the figures derived from a row, shown or printed, never stored ----
Money total_receita(const Resumo& r);  // "TOTAL DA RECEITA"
Money valor_liquido(const Resumo& r);  // "VALOR LÍQUIDO"
Money total(const Resumo& r);          // "TOTAL"
Money deposito(const Resumo& r);       // "Valor do Depósito" (may be negative; printed only above zero)
Money deposito_impresso(const Resumo& r);
Money total_cartoes(const Resumo& r);  // credit plus debit
// The value sent to the company fits what the day leaves to deposit (net value plus occasional
// revenue, less the change fund and the balance carried): a day with nothing to deposit may send 0.
bool deposito_confere(const Resumo& r);
// The carried balance a day's row leaves for the next calendar day.
Money saldo_que_transporta(const Resumo& r);

// ---- the line kinds ----
struct Tipo {
    int codigo = 0;
    QString coluna_quantidade;  // empty: the kind has no count
    QString coluna_valor;
    QString coluna_cartao;      // kinds 6 and 7: BP_D_CAR1 / BP_D_CAR2 (the cards total is BP_D_VLR1)
    QString conta_da_bilheteria;  // BILAGENT column of the account; empty: typed
    QString titulo;             // the entry panel's title
    QString botao;              // `bt<n>`
    QString campo_valor;        // the summary's value field the kind feeds
    int bloqueio = 0;           // position in P_BLOQ (0: none)

    bool tem_quantidade() const { return !coluna_quantidade.isEmpty(); }
    bool conta_digitada() const { return conta_da_bilheteria.isEmpty(); }
    bool cartao() const { return !coluna_cartao.isEmpty(); }
};
const QList<Tipo>& tipos();
const Tipo* tipo(int codigo);  // null for a code that is no kind

// ---- card brands (D_OBS of kinds 6 and 7): the code is the position in the list ----
constexpr int estorno = 5;
const QStringList& bandeiras();
// The codes a card kind offers (credit 1, 3, 4, 5; debit 0, 2, 5); none for other kinds.
QList<int> bandeiras_oferecidas(int tipo);
// The brand's text ("" for another kind or an unknown code).
QString texto_da_bandeira(int tipo, const QString& d_obs);

// ---- the row ----
std::optional<Resumo> le(const Chave& c);
// The carried balance of the previous calendar day (0 without its row).
Money saldo_transportado(const Chave& c);
// Writes the summary as shown: a new row (status "A", `usuario`) or the figures of the stored
// one (status untouched); then the columns of every kind that has lines from those lines. One
// transaction. Refused (the text returned, nothing written) when the stored row is locked or
// the deposit does not fit. Given the row as it was read, a change writes only the figures that
// differ from it, and only where they still hold what was read (another workstation's change
// is refused, not overwritten).
std::optional<QString> grava(const Chave& c, const QString& usuario, const Resumo& r,
                             const std::optional<Resumo>& lido = std::nullopt);
// A summary the form showed as new: refused with the duplicate-key message (nothing written) when
// another workstation stored the day's row meanwhile, so its figures are never overwritten.
std::optional<QString> inclui(const Chave& c, const QString& usuario, const Resumo& r);

inline const QString mensagem_deposito =
    QStringLiteral("O valor a depositar não pode ser superior a soma do \"Valor Líquido\" e \"Receitas Eventuais\"!");
inline const QString mensagem_bloqueado = QStringLiteral("Resumo bloqueado: nada pode ser alterado neste dia.");
inline const QString mensagem_linha_ausente =
    QStringLiteral("Registro alterado ou excluído por outra estação de trabalho");

// ---- the lines ----
struct Linha {
    int tipo = 0;
    QString conta;
    int seq = 0;
    QString descricao;
    int quantidade = 0;
    Money valor;
    QString obs;  // the brand code of a card line
};

enum class Ordem { ContaSeq, Descricao, Nenhuma };
QList<Linha> linhas(const Chave& c, int tipo, Ordem ordem = Ordem::ContaSeq);
// The kinds of the day that have lines.
QList<int> tipos_com_linhas(const Chave& c);
// Sums of the day's card lines of a kind by brand code.
QMap<int, Money> somas_por_bandeira(const Chave& c, int tipo);

// Adds the line (its sequence the kind's highest + 1) and sets its kind's columns to the sums of
// the kind's lines, in one transaction. Without a summary row, `novo` is stored first as the new
// row (status "A"), so a line never stands without its summary. Refused on a locked row.
// Returns the sequence taken, or the refusal.
struct Inclusao {
    int seq = 0;
    std::optional<QString> recusa;
};
Inclusao inclui_linha(const Chave& c, const QString& usuario, Linha linha, const Resumo& novo);
// Deletes the line and sets its kind's columns to the sums of the remaining lines (the line's
// amounts come off), in one transaction. Refused when the line is no longer stored or the row is locked.
std::optional<QString> exclui_linha(const Chave& c, const Linha& linha);

// ---- the account check of the entry panel ----
enum class Conta { Aceita, NaoEncontrada, NaoPermiteLancamentos, NaoAtualizaSaldo };
struct ContaConferida {
    Conta resultado = Conta::NaoEncontrada;
    QString descricao;
};
ContaConferida confere_conta(int tipo, const QString& conta);
QString mensagem(Conta c);

// ---- the offices a user works with ----
struct Bilheteria {
    QString codigo, nome;
    QString item() const { return codigo + QStringLiteral("  ") + nome; }
};
// Every ticket office for the privileged users, otherwise those of the user; a restricted user's
// only among the company's restricted offices.
QList<Bilheteria> bilheterias(const QString& empresa, const QString& usuario);
// The office's name (A_DES); empty when there is no such office.
QString nome_da_bilheteria(const QString& bilheteria);
// The accounts of an office by their BILAGENT column (P_REC1..P_REC4, P_DES1..P_DES9).
QMap<QString, QString> contas_da_bilheteria(const QString& bilheteria);

// ---- the field locks ----
// The company's P_BLOQ; none when it has no parameters row.
std::optional<QString> bloqueios(const QString& empresa);
bool sujeito_a_bloqueios(const QString& empresa, const QString& usuario);
// The lock position `posicao` (1-based) holds "N": the row's fields are open.
bool liberado(const QString& bloqueios, int posicao);

}  // namespace resumo_bilheteria
