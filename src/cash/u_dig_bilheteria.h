#pragma once
#include "cash/resumo_bilheteria.h"
#include <QDialog>
#include <QMap>
#include <optional>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCampo;
class TCurrencyEdit;
class TDataEdit;
class TIntEdit;
class TTextEdit;

// "Resumo Diário de Bilheteria": a ticket office's day, its figures typed or summed from the
// lines entered in the entry panel, saved, printed, and its lines printed per kind. Four states:
// no date or office, new (no row yet), open (row with status "A") and locked (any other status).
// For users subject to them, the company's field locks open or close each lockable row.
class Tdig_bilheteria : public QDialog {
    Q_OBJECT
public:
    explicit Tdig_bilheteria(QWidget* parent = nullptr);

    // Handlers (public for the tests and the look-up's hand-back).
    void carrega();
    void IncluirClick();
    void LimparClick();
    void imprimirClick();
    void DiferencaClick();
    void atualiza_saldo();
    void abre_detalhe(int tipo);
    void b_incClick();
    void b_limClick();
    void b_saiClick();
    void btnImprimirClick();
    void exclui_linha(int linha_da_grade);
    void imprime_resumo();
    void cancela_impressao();

    // Refused while the entry panel is shown (it is left through its own "Sair").
    void reject() override;

    int tipo_detalhe() const { return tipo_detalhe_; }
    Money saldo_transportado() const { return saldo_transportado_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void monta();
    void abertura();
    void troca_bilheteria();
    void limpa_resumo();
    resumo_bilheteria::Chave chave() const;
    bool tem_chave() const;
    resumo_bilheteria::Resumo do_formulario() const;
    void mostra(const resumo_bilheteria::Resumo& r);
    void totais(TCampo* deixado = nullptr);
    void aplica_estado();
    void mostra_botao_saldo();
    // Load again, keeping the figures typed and not saved yet (after a line, a panel closed).
    void recarrega_mantendo_digitados();
    void confere_conta();
    void lista_linhas(resumo_bilheteria::Ordem ordem = resumo_bilheteria::Ordem::ContaSeq);
    void areas(bool habilitadas);
    void depois_da_linha();
    bool cartao_com_linhas(int tipo) const;

    TDataEdit* dat = nullptr;
    QLabel* status = nullptr;
    QComboBox* bil = nullptr;
    QWidget* painel_principal = nullptr;
    QGroupBox* identificacao = nullptr;
    QGroupBox* receita = nullptr;
    QGroupBox* despesas = nullptr;
    QMap<QString, TCurrencyEdit*> valores_;
    QMap<QString, TIntEdit*> quantidades_;
    QMap<QString, TTextEdit*> contas_;  // rec1..rec4, des1..des9
    QMap<int, QAbstractButton*> botoes_;    // bt<kind>
    TCurrencyEdit* r_vlrt = nullptr;
    TCurrencyEdit* d_vlrt = nullptr;
    TCurrencyEdit* curTotal = nullptr;
    QPushButton* btnAtualizaSaldo = nullptr;
    QPushButton* Diferenca = nullptr;
    QPushButton* Incluir = nullptr;
    QPushButton* imprimir = nullptr;
    QPushButton* Limpar = nullptr;
    QPushButton* Sair = nullptr;

    QGroupBox* imp = nullptr;
    QGroupBox* entrada = nullptr;
    QLabel* titulo = nullptr;
    TTextEdit* cod = nullptr;
    QAbstractButton* bot_cod = nullptr;
    QLabel* des_cod = nullptr;
    QLineEdit* des = nullptr;
    TIntEdit* qtd = nullptr;
    TCurrencyEdit* vlr = nullptr;
    QLabel* rotulo_ban2 = nullptr;
    QComboBox* ban2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* b_inc = nullptr;
    QPushButton* b_lim = nullptr;

    bool ativado_ = false;
    int tipo_detalhe_ = 0;
    Money saldo_transportado_;
    std::optional<resumo_bilheteria::Resumo> lido_;  // the stored row as last read
    std::optional<QString> bloqueios_;
    bool sujeito_ = true;
    QMap<QString, QString> contas_da_bilheteria_;
    QList<int> tipos_com_linhas_;
    QList<resumo_bilheteria::Linha> linhas_;
};
