#pragma once
#include "common/forms/form_consulta.h"
#include <QColor>

class QLabel;

// The chart of accounts, to pick the account a ticket-office line is booked under. Headings
// (codes ending in "00") stand out; the accounts under them are indented.
class Tcon_contas : public TFormConsulta {
    Q_OBJECT
public:
    static inline const QColor cor_grupo{255, 255, 102};
    static inline const QColor cor_conta{255, 255, 210};

    // `quem`: the opener's target field; "rec..." offers the receipt accounts (below "5000"),
    // "des..." the expense accounts (from "5000" up), anything else the whole chart.
    explicit Tcon_contas(QWidget* parent = nullptr, const QString& quem = {});

    QLabel* quem() const { return quem_; }

    // A heading takes no entries.
    static bool conta_de_grupo(const QString& codigo);
    // "0101" as the mask "99-99" shows it.
    static QString codigo_mascarado(const QString& codigo);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
    QString campo_de_retorno(const Retorno& retorno) const override;
    void listagem_aberta() override;

private:
    QLabel* quem_ = nullptr;
};
