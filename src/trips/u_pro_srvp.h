#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QTabWidget;
class TDataEdit;
namespace vendas { struct Contadores; }

// Checks the sales movement exported by the ticket-sales system for one sales date: counts the
// records, lists the accepted sales and logs the rejected ones. It writes nothing to the database:
// the import options of the company are shown and may be toggled, with no effect on the run.
class Tpro_srvp : public QDialog {
    Q_OBJECT
public:
    explicit Tpro_srvp(QWidget* parent = nullptr);

    void processarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The company's parameters must name an existing ticket-book series; otherwise the form closes.
    bool le_parametros();
    void escolhe_arquivo();
    void atualiza_botao();
    void mostra_contadores(const vendas::Contadores& c);

    TDataEdit* dat1;
    QLineEdit* arquivo;
    QPushButton* procura;
    QList<QLabel*> r;  // r1-r5
    QProgressBar* progresso;
    QLabel* ser_a;
    QCheckBox *op1, *op2, *op3;
    QTabWidget* paginas;
    QStringListModel* rejeitados;
    QStringListModel* movimento;
    QPushButton* processar;
    QPushButton* Cancelar;
    bool ativado_ = false;
};
