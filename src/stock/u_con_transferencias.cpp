/*
 * Lists transfers of ticket books by series, period, document range and destination, and reprints
 * the receipt of the current row. No listing is described until a series and two valid dates are
 * present. Leaving a field or choosing from a box sorts by date again, which renews the list. For
 * a reprint, the receipt is looked up by company, series, number and date, taken partly from the
 * row and partly from the filter.
 */
#include "stock/u_con_transferencias.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/report/forms/impressao.h"
#include "common/session.h"
#include "stock/movimento_bilhetes.h"
#include "stock/taloes.h"
#include "stock/transferencias.h"
#include "stock/u_qr_recibo.h"
#include <QComboBox>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// Destination kinds of the filter: "<todos>" first, then the holder kinds in the ledger's order.
const QStringList destinos{u"<todos>"_s,  u"Bilheterias"_s, u"Agências  "_s, u"Funcionários"_s,
                           u"Estoque"_s,  u"Cancelados"_s,  u"Baixados"_s};
}  // namespace

Tcon_transferencias::Tcon_transferencias(QWidget* parent)
    : TFormConsulta(u"con_transferencias"_s, u"Consulta Transferência de Talões de Passagem"_s, parent)
{
    ser = new QComboBox(this);
    ser->setObjectName(u"ser"_s);
    // If the series can't be read the box stays empty with index -1, and listagem_descrita then
    // gives no listing.
    protegido([&] {
        for (const taloes::Serie& s : taloes::series()) ser->addItem(s.codigo);
    });
    adiciona_filtro(u"Série do Talão:"_s, {ser});
    dat1 = new TDataEdit(this);
    dat1->setObjectName(u"dat1"_s);
    dat1->setTag(1);
    dat2 = new TDataEdit(this);
    dat2->setObjectName(u"dat2"_s);
    dat2->setTag(1);
    adiciona_filtro(u"Data Inicial:"_s, {dat1});
    adiciona_filtro(u"Data Final:"_s, {dat2});
    sit_d = new QComboBox(this);
    sit_d->setObjectName(u"sit_d"_s);
    sit_d->addItems(destinos);
    adiciona_filtro(u"Destino:"_s, {sit_d});
    doc1 = new TIntEdit(this);
    doc1->setObjectName(u"doc1"_s);
    doc2 = new TIntEdit(this);
    doc2->setObjectName(u"doc2"_s);
    adiciona_filtro(u"Documento Inicial:"_s, {doc1});
    adiciona_filtro(u"Documento Final:"_s, {doc2});

    // The situation is stored as a code whose first character selects the caption. The empty test
    // comes first because at(0) needs at least one character; a blank code shows an empty cell.
    const auto situacao = [](const QSqlRecord& r) {
        const QString s = r.value(u"T_SIT"_s).toString().trimmed();
        return s.isEmpty() ? QString() : transferencias::legenda_da_situacao(s.at(0));
    };
    define_colunas({{u"T_DAT"_s, u"DATA"_s, 80},
                    {u"T_DOC"_s, u"DOCUMENTO"_s, 95, Qt::AlignRight | Qt::AlignVCenter},
                    {u"T_SIT"_s, u"SITUAÇÃO"_s, 90, Qt::AlignCenter, situacao},
                    {u"T_FUN"_s, u"CÓDIGO"_s, 70},
                    {u"T_INI"_s, u"INICIANTE"_s, 80, Qt::AlignRight | Qt::AlignVCenter},
                    {u"T_FIN"_s, u"ENCERRANTE"_s, 95, Qt::AlignRight | Qt::AlignVCenter},
                    {u"T_QTD"_s, u"QUANT"_s, 60, Qt::AlignRight | Qt::AlignVCenter}});
    define_campo_codigo(u"T_DOC"_s);
    adiciona_comando(u"reimpressao"_s, u"Reimpressão do Recibo de Entrega"_s, [this] { reimprime(); });
    // Leaving a filter lists again in the order of the dates.
    const auto por_data = [this] { ordena(0); };
    // por_data sorts by column 0, so T_DAT must stay the first of the columns defined above.
    for (TCampo* filtro : QList<TCampo*>{dat1, dat2, doc1, doc2}) connect(filtro, &TCampo::saida, this, por_data);
    // activated answers a choice made by the user, even of the same item, and not an index set by
    // code.
    for (QComboBox* filtro : {ser, sit_d}) connect(filtro, &QComboBox::activated, this, por_data);
    resize(720, 480);
}

void Tcon_transferencias::showEvent(QShowEvent* event)
{
    TFormConsulta::showEvent(event);
    // Done after the base has handled the event, so a focus set there gives way to the series.
    ser->setFocus();
}

std::optional<db::Listagem> Tcon_transferencias::listagem_descrita() const
{
    if (ser->currentIndex() < 0 || !dat1->data().isValid() || !dat2->data().isValid()) return std::nullopt;
    return transferencias::consulta({empresa_atual(), ser->currentText(), dat1->data(), dat2->data(), doc1->Value(),
                                     doc2->Value(), bilhetes::codigo_do_portador(sit_d->currentIndex() - 1)});
}

void Tcon_transferencias::reimprime()
{
    const QString situacao = texto_selecionado(u"T_SIT"_s);
    if (situacao.isEmpty()) return;
    // The cell text has to be in the session's date format; text in another format gives an
    // invalid date, and the receipt would be sought with it.
    const QDate dia = QDate::fromString(texto_selecionado(u"T_DAT"_s), qtDateFormat(Session::current().formato_data));
    const qint64 numero = texto_selecionado(u"T_DOC"_s).toLongLong();
    protegido([&] {
        // The grid has no series column, so the series comes from the box that filtered the list.
        const auto recibo = transferencias::le_recibo(empresa_atual(), ser->currentText(), numero, dia);
        if (!recibo) return;
        // The layout is owned here and destroyed when this block ends, after imprime_direto has
        // returned.
        const std::unique_ptr<Tqr_recibo> layout = recibo_gravado(*recibo);
        imprime_direto(*layout);
    });
}
