#include "cash/u_con_contas.h"
#include "registry/plano_de_contas.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// Rows painted by kind of account, black text drawn `recuo` pixels into the cell; the current
// row keeps its colour and gets a frame.
class DesenhoConta : public QStyledItemDelegate {
public:
    DesenhoConta(int recuo, QObject* parent) : QStyledItemDelegate(parent), recuo_(recuo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(recuo_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    int recuo_;
};

QString codigo(const QSqlRecord& r) { return r.value(u"C_CO"_s).toString().trimmed(); }
}

bool Tcon_contas::conta_de_grupo(const QString& codigo) { return codigo.trimmed().endsWith(u"00"_s); }

QString Tcon_contas::codigo_mascarado(const QString& codigo)
{
    const QString c = codigo.trimmed();
    return c.size() == 4 ? c.left(2) + u'-' + c.mid(2) : c;
}

Tcon_contas::Tcon_contas(QWidget* parent, const QString& quem) : TFormConsulta(u"con_contas"_s, u"Consulta de Contas"_s, parent)
{
    quem_ = new QLabel(quem, this);
    quem_->setObjectName(u"quem"_s);
    quem_->hide();

    const auto fundo = [](const QSqlRecord& r) { return conta_de_grupo(codigo(r)) ? cor_grupo : cor_conta; };
    define_colunas({
        {u"C_CO"_s, u"CÓDIGO"_s, 80, Qt::AlignLeft | Qt::AlignVCenter,
         [](const QSqlRecord& r) { return codigo_mascarado(codigo(r)); }, fundo},
        {u"C_DE"_s, u"DESCRIÇÃO"_s, 380, Qt::AlignLeft | Qt::AlignVCenter,
         [](const QSqlRecord& r) {
             QString descricao = r.value(u"C_DE"_s).toString();
             while (descricao.endsWith(u' ')) descricao.chop(1);
             // The accounts appear indented under their heading.
             return conta_de_grupo(codigo(r)) ? descricao : QString(10, u' ') + descricao;
         },
         fundo},
    });
    define_campo_codigo(u"C_CO"_s);
    // "A": the account fields of the ticket-office registry, the one named in `quem`;
    // "B": the account of the daily summary's entry panel, then its description;
    // "C", "D": the initial and the final account of the outflow report's filter.
    define_retornos({{u"A"_s, u"cad_agentes"_s, {}},
                     {u"B"_s, u"dig_bilheteria"_s, u"cod"_s, u"des"_s},
                     {u"C"_s, u"rec_SaidaCaixaBilheteria"_s, u"txtConta1"_s},
                     {u"D"_s, u"rec_SaidaCaixaBilheteria"_s, u"txtConta2"_s}});
    consulta()->setItemDelegateForColumn(0, new DesenhoConta(10, this));
    consulta()->setItemDelegateForColumn(1, new DesenhoConta(2, this));
}

// The chart of accounts is kept under company "001" for every company of the database.
std::optional<db::Listagem> Tcon_contas::listagem_descrita() const
{
    using plano_de_contas::Contas;
    if (quem_->text().startsWith(u"rec"_s)) return plano_de_contas::consulta(Contas::Receitas);
    if (quem_->text().startsWith(u"des"_s)) return plano_de_contas::consulta(Contas::Despesas);
    return plano_de_contas::consulta(Contas::Todas);
}

QString Tcon_contas::campo_de_retorno(const Retorno& retorno) const
{
    return retorno.campo.isEmpty() ? quem_->text() : retorno.campo;
}

void Tcon_contas::listagem_aberta()
{
    findChild<QPushButton*>(u"BitBtn1"_s)->setEnabled(consulta()->model()->rowCount() > 0);
}
