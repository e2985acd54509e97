#pragma once
#include "common/forms/modelo_consulta.h"
#include "registry/membros.h"
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QLabel;
class QModelIndex;
class QTableView;
class TTextEdit;

// Forms that edit the members of one key with two grids side by side: the rows still available
// and the rows already members. A double-click moves a row from one grid to the other and is
// written at once; there is nothing else to save.
class TFormMembros : public QDialog {
    Q_OBJECT
public:
    struct Definicao {
        QString nome_chave;          // object name of the key field
        QString rotulo_chave;        // its caption
        int largura_chave = 0;       // characters of the key, zero-padded
        bool so_digitos = true;      // the key takes digits only
        QString nome_descricao;      // object name of a panel showing the key's description; empty: none
        QString consulta;            // look-up opened by the button beside the key (letter "A")
        QString dica;                // hint of that button
        QString aviso_chave_invalida;  // a key with something else than digits
        QString aviso_sem_chave;       // a member chosen while no key is shown
        // Without a key shown (blank, refused or cleared) the candidates' grid is empty too,
        // instead of keeping its last listing.
        bool candidatos_so_com_chave = false;
        QString titulo_disponiveis;
        QString titulo_agrupadas;
        QList<ColunaConsulta> colunas;  // both grids; each title sorts by its own column
        QString coluna_codigo;       // the member's code in the grids' rows
        // Where the members are described: every one is a candidate, the current members left out.
        membros::Descricoes descricoes;
        // Membership table: (key, member).
        QString tabela;
        QString coluna_chave;
        QString coluna_membro;
    };

    TFormMembros(const QString& nome, const QString& titulo, const Definicao& definicao, QWidget* parent);

    // Exit handler of the key: reads the members and refreshes both grids.
    void chave_confirmada();
    void LimparClick();
    // Title clicks: re-run a grid's listing in that column's order.
    void ordena_disponiveis(int coluna);
    void ordena_agrupadas(int coluna);
    // Double-clicks: make the row a member, or take it out.
    void inclui_membro(const QModelIndex& linha);
    void retira_membro(const QModelIndex& linha);

    // The key whose members are shown (empty when none is).
    QString chave() const { return chave_; }
    QStringList membros() const { return membros_; }

protected:
    // The validity whose descriptions both grids list, when the members are described per validity.
    virtual QDate vigencia() const { return {}; }
    // First activation: read what the form keeps for its life.
    virtual void ativado() {}
    // A confirmed key before its members are read: false refuses it (after telling the user why);
    // `descricao` goes to the description panel. Default: the digits-only check.
    virtual bool aceita_chave(const QString& codigo, QString& descricao);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    struct Grade {
        QTableView* view = nullptr;
        ModeloConsulta* modelo = nullptr;
        bool aberta = false;
    };
    void lista(Grade& grade, db::Listagem listagem, int coluna);
    // The columns both grids read: the ones shown and the member's code.
    QStringList campos() const;
    void fecha(Grade& grade);
    void lista_disponiveis(int coluna);
    void lista_agrupadas(int coluna);
    void grava(const std::function<void()>& escrita);
    membros::Tabela tabela() const;
    QString codigo_da_linha(const Grade& grade, const QModelIndex& linha) const;

    Definicao def_;
    TTextEdit* agr_ = nullptr;
    QLabel* descricao_ = nullptr;
    Grade disponiveis_;
    Grade agrupadas_;
    QStringList membros_;  // codes of the current members
    QString chave_;
    bool ativado_ = false;
};
