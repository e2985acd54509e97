#pragma once
#include "common/forms/form_processo.h"
#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QTabWidget;
namespace vendas { struct Contadores; }

// Checks the sales movement exported by the ticket-sales system for one sales date: counts the
// records, lists the accepted sales and logs the rejected ones. It writes nothing to the database:
// the import options of the company are shown and may be toggled, with no effect on the run.
class Tpro_srvp : public TFormProcesso {
    Q_OBJECT
public:
    explicit Tpro_srvp(QWidget* parent = nullptr);

protected:
    bool pronto() const override;
    void processa() override;
    // The company's parameters must name an existing ticket-book series; otherwise the form closes.
    bool ao_abrir() override;

private:
    void escolhe_arquivo();
    void mostra_contadores(const vendas::Contadores& c);

    TDataEdit* dat1;
    QLineEdit* arquivo;
    QPushButton* procura;
    QList<QLabel*> r;  // r1-r5
    QLabel* ser_a;
    QCheckBox *op1, *op2, *op3;
    QTabWidget* paginas;
    QStringListModel* rejeitados;
    QStringListModel* movimento;
};
