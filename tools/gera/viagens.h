#pragma once
#include "demo/sorteio.h"
#include "gera/gera.h"
#include "gera/gravador.h"
#include "gera/razao.h"
#include "gera/rede.h"
#include <QDate>

// The company's days: each line's departures in the timetable (fewer at weekends and on holidays,
// an extra one on Fridays on some lines), and for nearly every departure the trip map the driver
// handed in: passengers by section and sale channel, more in the rush hours and in the holiday
// months, with the prices of the section under the validity of the day, and the on-board tickets
// taken from the driver's books.
namespace gera {

class Viagens {
public:
    Viagens(const Rede& rede, Razao& razao, int linhas_por_insert);

    // Writes the timetable and the maps of one date (inside the caller's transaction).
    void dia(const QDate& data, const QString& tipo_do_dia);
    // Writes what is queued; call it before committing.
    void descarrega();
    // Rows written so far into BILHORAR, BILMAPAV, BILMAPAS and BILMAPAT.
    void conta(Contagem& feito) const;

private:
    struct Partida {
        QDate data;
        const Linha* linha = nullptr;
        QString sentido, hora, tipo, carro, motorista;
        int servico = 0;
        int fator = 100;  // per cent of the line's working-day load
    };
    // Unit values of a section as bound, by validity and direction.
    struct PrecosSql {
        QVariant tarifa, seguro, tut, pedagio;
    };

    void partida(const Partida& p);
    void mapa(const Partida& p);
    const PrecosSql& precos(int secao, int vigencia, bool de_ida) const;

    const Rede& rede_;
    Razao& razao_;
    demo::Sorteio sorteio_{20250101};
    QList<PrecosSql> precos_;  // by section, validity and direction
    QVariant zero_;
    int vigencia_ = 0;         // of the date being written
    Gravador horario_, cabecalho_, secao_, faixa_;
    qint64 horarios_ = 0, mapas_ = 0, secoes_ = 0, faixas_ = 0;
};

}  // namespace gera
