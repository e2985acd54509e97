#pragma once
#include "common/forms/form_digitacao.h"
#include "stock/transferencias.h"
#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
class TDataEdit;
class TIntEdit;
class TTextEdit;

// One side of a transfer (origin or destination): the holder kind, the optional code filter,
// the page of holders of that kind and the books the chosen holder has.
class LadoTransferencia : public QGroupBox {
    Q_OBJECT
public:
    // `prefixo` names the controls: "o" gives sit_o, cod_o, origem, o_agencia, ..., o_taloes.
    LadoTransferencia(const QString& titulo, const QString& prefixo, const QString& paginas, QWidget* pai);

    QComboBox* sit;
    TTextEdit* cod;
    QStackedWidget* paginas;
    QTableWidget* agencia;
    QTableWidget* revendedor;
    QTableWidget* funcionario;
    QTableWidget* taloes;

    // The kind chosen (B, A, F, E, C, X), and its caption.
    QChar tipo() const;
    QString legenda() const;
    // The holder grid of the kind chosen; null for stock, cancelled and written off.
    QTableWidget* grade_de_detentores() const;
    // The holder chosen: for kinds with a code, none until a holder row is current.
    std::optional<transferencias::Portador> portador() const;
    // The chosen holder's row (code, description or name) when there is one.
    std::optional<transferencias::Detentor> detentor() const;

    // Lists again what the kind shows: its holders (no books until one is chosen) or its books.
    void atualiza(const QString& serie);
    // The holders of the kind, ordered by the column of `titulo` ("CÓDIGO" first).
    void lista_detentores(int coluna);
    // The books of the chosen holder in the series (cleared when there is none).
    void lista_taloes(const QString& serie);
    // The books selected in the book grid, in the order of selection.
    QList<transferencias::Livro> selecionados() const;
    // Employee grids show the name or the nickname.
    void mostra_apelido(bool apelido);

private:
    QList<transferencias::Detentor> detentores_;
};

// Transfer of ticket books between holders, with its numbered delivery receipt.
class Tdig_transferencias : public TFormDigitacao {
    Q_OBJECT
public:
    explicit Tdig_transferencias(QWidget* parent = nullptr);

    // The clock's tick: `hor1` takes the time of day.
    void atualiza_hora();

protected:
    void ativado() override;
    void empresa_trocada() override;
    void limpa() override;
    bool prepara_painel() override;
    std::optional<QString> grava_inclusao() override;
    void apos_gravacao() override;
    void depois_da_escrita() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void serie_escolhida();
    void confere_retidos();
    QString serie() const;
    QDateTime momento() const;
    void mostra_painel_de_destino();

    QComboBox* todas_as_empresas;
    QGroupBox* identificacao;
    TDataEdit* dat;
    QLineEdit* hor1;
    QComboBox* ser;
    LadoTransferencia* origem;
    LadoTransferencia* destino;
    QPushButton* processar;
    QGroupBox* t0;
    QTableWidget* lanca;
    QGroupBox* t1;
    QLabel* t1a;
    QLabel* t1b;
    QLabel* t1c;
    TIntEdit* int1;
    TIntEdit* int2;
    QCheckBox* imprime;
    QTimer* relogio;
    QString responsavel_estoque_;
    transferencias::Transferencia em_curso_;
    qint64 recibo_ = 0;
};
