#pragma once
#include "common/db/upgrade_script.h"
#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

// "Verificação de Tabelas e Índices": runs the built-in upgrade script on the open connection and
// shows, per kind of statement, how many were applied now and how many were already in place.
// Needs only the connection, so it can be opened before login.
class Tcheck_tables : public QDialog {
    Q_OBJECT
public:
    explicit Tcheck_tables(QWidget* parent = nullptr);

    const db::ResultadoVerificacao& resultado() const { return resultado_; }

public slots:
    // "Verificar agora".
    void verificar();

private:
    void mostra_resultado();

    QLabel* cabeca_ = nullptr;
    QTableWidget* tabela_ = nullptr;
    QPushButton* verificar_ = nullptr;
    QStatusBar* status_ = nullptr;
    db::ResultadoVerificacao resultado_;
};
