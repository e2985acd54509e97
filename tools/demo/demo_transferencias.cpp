#include "demo/demo_transferencias.h"
#include "stock/transferencias.h"
#include <QList>

using namespace Qt::StringLiterals;

namespace demo {

namespace {
struct Destino {
    QChar tipo;
    QString codigo;
    int talaos;
};

// Where each company's spare books go (the ticket offices and agencies of demo_agentes).
QList<Destino> destinos(const QString& empresa)
{
    if (empresa == u"001")
        return {{u'B', u"000001"_s, 4}, {u'A', u"000101"_s, 3}, {u'A', u"000103"_s, 2}, {u'C', {}, 1}};
    return {{u'B', u"000003"_s, 2}, {u'A', u"000104"_s, 2}};
}
}  // namespace

void transfere_aos_pontos_de_venda(const QString& empresa, const QString& serie, const QDateTime& quando)
{
    QList<transferencias::TalaoDoPortador> estoque = transferencias::taloes(empresa, serie, {u'E', {}});
    QDateTime momento = quando;
    for (const Destino& d : destinos(empresa)) {
        transferencias::Transferencia t{empresa, serie, momento, {u'E', {}}, {d.tipo, d.codigo}, {}, 0, 0};
        // The last books of the stock, in their order.
        for (int i = 0; i < d.talaos && !estoque.isEmpty(); ++i) t.livros.prepend(estoque.takeLast().livro);
        if (t.livros.isEmpty()) return;
        transferencias::transfere(t);
        momento = momento.addSecs(7 * 60);
    }
}

}  // namespace demo
