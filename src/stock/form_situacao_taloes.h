#pragma once
#include "common/forms/form_consulta.h"
#include "stock/situacao_taloes.h"

class QComboBox;
class QLabel;
class QToolButton;
class TTextEdit;

// The look-ups over the books of one series and holder kind, optionally one holder: the
// " Identificação " filters they share and the listing they are rebuilt from.
// The alignments of the figures in both look-ups' grids.
inline constexpr Qt::Alignment alinhado_ao_centro = Qt::AlignCenter;
inline constexpr Qt::Alignment alinhado_a_direita = Qt::AlignRight | Qt::AlignVCenter;

class TFormSituacaoTaloes : public TFormConsulta {
    Q_OBJECT
public:
    // The letters the holder look-ups hand the code back by: ticket offices and agencies, employees.
    TFormSituacaoTaloes(const QString& nome, const QString& titulo, const QString& letra_agentes,
                        const QString& letra_funcionarios, QWidget* parent = nullptr);

    // A click on the holder kind: clears the holder, shows its fields for kinds with a code.
    void sitClick();
    // The holder code typed: its name, or a message and the code cleared.
    void c2Exit();
    // Opens the look-up of the holders of the kind.
    void c3Click();

protected:
    // The filter of the listing; empty until a holder kind is chosen.
    std::optional<situacao_taloes::Filtro> filtro() const;
    void showEvent(QShowEvent* event) override;

    QComboBox* sit;
    QLabel* c1;
    TTextEdit* c2;
    QToolButton* c3;
    QLabel* c4;
    QComboBox* ser;

private:
    QString letra_agentes_;
    QString letra_funcionarios_;
};
