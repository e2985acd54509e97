#pragma once
#include "common/forms/linhas_de_campos.h"
#include "common/report/documento.h"
#include "common/report/layout_relatorio.h"
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class TCampo;

// Base of the report parameter forms. The subclass puts its filter fields in filtro() (named as
// the report names them), declares the mandatory ones and creates its layout; the base carries
// the buttons, the enabling rule, the shared preview/print handler and the headless use.
//
// Preview and print run the same steps: prepara() (may refuse), cria_layout(), preenche(layout),
// then the preview window (modal, the layout's generator) or one generation sent to the printing
// service; the layout is freed afterwards, also when the report fails (a DbError is shown through
// the message service).
class ParametrosDeRelatorio : public QDialog {
    Q_OBJECT
public:
    enum class Destino { Visualizar, Imprimir };

    // Sets the filter control named `nome` as typing would and runs its exit: typed fields get the
    // text key by key and run their exit check (a key the field refuses refuses the value); line
    // edits take the text; drop-down lists choose the item whose text is `valor` or starts with
    // it; check boxes take "S" or "N", an option of a group "S". False with `erro` ("Campo desconhecido: <nome>", a refused
    // value) otherwise.
    bool define_campo(const QString& nome, const QString& valor, QString* erro = nullptr);
    // The filter's two dates (start and end of the period) are both filled and the first is later:
    // no row can fall in the period.
    bool periodo_invertido() const;
    // The preview and print commands are enabled (every mandatory field filled).
    bool pronto() const;
    // The document the buttons would show or print, without preview; none when the report failed
    // or refused (the user was told) or the form is not ready.
    std::optional<relatorio::Documento> gera_documento();
    // The buttons' shared handler.
    void executa(Destino destino);

    QGroupBox* filtro() const { return filtro_; }
    // A row of the filter: caption and control (the control keeps its object name).
    void adiciona_campo(const QString& legenda, QWidget* campo);
    // The filter's rows, for fields made, named and captioned in one call.
    LinhasDeCampos& linhas_do_filtro() { return *linhas_; }
    // A field that must be filled before preview and print: its exit re-checks all of them. A date
    // field counts as filled when it holds a date, another typed field when it is not blank.
    void obrigatorio(TCampo* campo);
    // A drop-down list that must have an item chosen before preview and print.
    void obrigatorio(QComboBox* lista);

    // The layout while its report runs (the layout reads the form; the form reaches the layout).
    TLayoutRelatorio* layout_em_uso() const { return layout_; }

protected:
    // What tells the two styles apart: the filter group's caption and the buttons' names.
    struct Estilo {
        QString filtro;
        QString visualizar, imprimir, cancelar;
    };
    ParametrosDeRelatorio(const QString& nome, const QString& titulo, const Estilo& estilo, QWidget* dono);

    // Runs first at each preview or print; false stops the report (the subclass told the user).
    virtual bool prepara() { return true; }
    virtual std::unique_ptr<TLayoutRelatorio> cria_layout() = 0;
    // Hands the filter's data to a new layout (rec_ style); runs once per preview or print.
    virtual void preenche(TLayoutRelatorio& layout) { Q_UNUSED(layout); }

    // The buttons' bar, for a subclass's own buttons (created with botao()).
    QHBoxLayout* barra() const { return barra_; }
    QPushButton* botao(const QString& nome, const QString& texto);
    void atualiza_botoes();

    void showEvent(QShowEvent* event) override;

private:
    bool preenchido(const TCampo* campo) const;
    // prepara, layout, preenche and `uso` of the layout, freeing it afterwards; false on failure.
    bool com_layout(const std::function<void(TLayoutRelatorio&)>& uso);
    void coloca_botoes_no_fim_da_tabulacao();

    QGroupBox* filtro_ = nullptr;
    std::optional<LinhasDeCampos> linhas_;
    QHBoxLayout* barra_ = nullptr;
    QPushButton* visualizar_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    bool ordem_definida_ = false;
    QList<TCampo*> obrigatorios_;
    QList<QComboBox*> listas_obrigatorias_;
    TLayoutRelatorio* layout_ = nullptr;
};

// `rel_...` parameter form: group " Filtro ", buttons `BitBtn2` "&Cancelar" (also Esc),
// `visualizar` "&Visualizar" and `imprimir` "&Imprimir", these two disabled until the mandatory
// fields are filled.
class TRelParametros : public ParametrosDeRelatorio {
    Q_OBJECT
protected:
    TRelParametros(const QString& nome, const QString& titulo, QWidget* dono = nullptr);
};

// `rec_...` parameter form: group "Filtro", buttons `btnCancelar` "&Cancelar", `btnVisualizar`
// "&Visualizar" and `btnImprimir` "&Imprimir", enabled from the start (unless the subclass
// declares mandatory fields).
class TRecParametros : public ParametrosDeRelatorio {
    Q_OBJECT
protected:
    TRecParametros(const QString& nome, const QString& titulo, QWidget* dono = nullptr);
};
