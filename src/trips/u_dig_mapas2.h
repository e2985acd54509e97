#pragma once
#include "common/forms/form_digitacao.h"
#include "trips/mapa_secoes.h"
#include "trips/mapa_viagem.h"
#include <QDate>
#include <QList>
#include <optional>

class CampoCodigo;
class GradeDigitacao;
class LinhasDeCampos;
template <typename Linha> class GradeDe;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;
class QuadroDeTotais;
class TCurrencyEdit;
class TDataEdit;
class THoraEdit;
class TIntEdit;
namespace parametros { struct CamposDoMapa; }

// The trip map of one departure, as the driver hands it in: the departure identified against the
// timetable (by service number, or by line, time and direction), then section by section the
// passengers on agency tickets and on tickets sold on board, the agency tickets one by one and the
// on-board ticket ranges checked against the books the driver holds, with the per-section and
// whole-map totals. Saved as one transaction that also marks the ranges' tickets sold; a stored
// map is shown read-only and can only be deleted.
class Tdig_mapas2 : public TFormDigitacao {
    Q_OBJECT
public:
    explicit Tdig_mapas2(QWidget* parent = nullptr);

    // Buttons "Ok" of the agency tickets and of the on-board ranges, "Confirmar" of the units
    // panel and the timetable look-up.
    void ok_aClick();
    void ok_eClick();
    void muda_conClick();
    void BitBtn3Click();

protected:
    void ativado() override;
    void empresa_trocada() override;
    void limpa() override;
    bool valida_inclusao() override;
    std::optional<QString> grava_inclusao() override;
    std::optional<QString> grava_exclusao() override;
    // A stored map is on the form: nothing of its counts may change.
    void somente_leitura(bool sim) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void monta_identificacao(LinhasDeCampos id);
    void monta_contagem(QWidget* pai);
    void monta_taloes(QWidget* pai);
    void aplica_parametros(const parametros::CamposDoMapa& campos);
    void monta_teclas();
    // Alt+A / Alt+T to a ticket grid, Del on it; true when the event was the form's.
    bool tecla_dos_taloes(QObject* watched, QEvent* event);
    void vai_as_unidades();

    // Exits of the identification, also run by the program for codes it puts in.
    void data_saida();
    void servico_saida(bool adiante);
    void veiculo_saida();
    void motorista_saida();
    void faixas_do_motorista();
    // The departure of date, line, direction and time: the timetable's data, the sections and
    // series of the line, the stored map.
    void conferencia_da_partida(bool adiante);
    void limpa_mapa();
    bool carrega_secoes(const QString& sentido);
    // False when the stored map could not be read.
    bool carrega_mapa_gravado(bool adiante);

    // The counts.
    void secao_confirmada(bool adiante);
    void passageiros_saida(mapa::Lado lado, bool adiante);
    void bilhete_devolvido(int linha);
    void faixa_devolvida(int linha);
    void conta_bilhetes_de_agencia();
    void conta_faixas();
    // Transit passengers not typed: each section's are its ranges' tickets.
    void transito_pelas_faixas();
    // The section a new on-board range belongs to; empty when none can be told.
    QString secao_da_faixa() const;
    void encerrante_saida(bool adiante);
    void mostra_quadros();
    void abre_mudanca(int linha, int coluna);
    void unidades_saida();

    void pinta_horario(bool extra);
    int indice_da_secao(const QString& codigo) const;
    QStringList codigos() const;
    QList<mapa::Faixa> faixas() const;
    QString hora() const;
    QString sentido() const;
    mapa::Chave chave() const;
    mapa::Documento documento() const;

    // Identification.
    TDataEdit* dat;
    QLabel* des_dat;
    TIntEdit* ser;
    CampoCodigo* lin;
    THoraEdit* hor;
    QLabel* des_hor;
    TIntEdit* sen;
    CampoCodigo* car;
    CampoCodigo* mot;
    QLabel* situacao;
    TIntEdit* intTotalVendido;
    QLabel* lblQtdPassageiros;
    QPushButton* BitBtn3;
    // Counts of the section.
    CampoCodigo* sec;
    TIntEdit* paa;
    TIntEdit* pat;
    QuadroDeTotais* Lanca;
    QTabBar* tabela;
    QTabWidget* comuta;
    GradeDigitacao* secoes;
    QuadroDeTotais* Lanca2;
    QFrame* mudanca;
    QLabel* muda1;
    QLabel* muda2;
    TIntEdit* muda_uni;
    TCurrencyEdit* muda_tar;
    TCurrencyEdit* muda_tot;
    QPushButton* muda_con;
    // Tickets.
    QTabWidget* taloes;
    GradeDe<mapa::BilheteDeAgencia>* taloes_a;
    TIntEdit* bil_a;
    QComboBox* ser_a;
    QComboBox* sec_a;
    QPushButton* ok_a;
    GradeDe<mapa::Faixa>* taloes_e;
    TIntEdit* ini_e;
    TIntEdit* enc_e;
    QComboBox* ser_e;
    QComboBox* sec_e;
    QPushButton* ok_e;
    GradeDigitacao* vt_vt;

    QList<QDate> datas_;                // every tariff validity date
    std::optional<QDate> vigencia_;     // the one in force on the map's date
    QString situacao_;                  // of the map on the form: "D" new, or the stored letter
    QString motorista_das_faixas_;      // the driver the ranges in the grid were checked for
    QString partida_identificada_;      // date, line, direction and time of the map on the form
    mapa::MapaSecoes figuras_;
    struct Mudanca {
        int secao = -1;
        mapa::Tipo tipo = mapa::Tipo::Seguro;
        mapa::Lado lado = mapa::Lado::Agencia;
    } mudanca_;
};
