/*
 * The parameters form of the monthly summary: it collects the period and the range of lines, loads
 * the insurance table and creates the layout. `prepara` reads the table file and keeps it in the
 * form; the layout later reads the filter, the dates and that table back through the form's
 * accessors. The table therefore has to be loaded before the layout's report starts.
 */
#include "reports/u_rel_resumo.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "reports/u_qr_resumo.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Where the insurance table is read from: [Relatorios] Seguros of the configuration file, a
// relative name beside that file (the session's dir_sistema); SEGUROS.TXT there when not set.
QString caminho_dos_seguros()
{
    QString nome = le_ini(u"Relatorios"_s, u"Seguros"_s).trimmed();
    if (nome.isEmpty()) nome = seguros::nome_do_arquivo;
    // An absolute name is used as it stands; the folder chosen below applies to relative names
    // only.
    if (QFileInfo(nome).isAbsolute()) return nome;
    const QString pasta = Session::current().dir_sistema.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                    : Session::current().dir_sistema;
    return QDir(pasta).filePath(nome);
}

TTextEdit* campo_de_linha(const QString& nome)
{
    auto* campo = new TTextEdit;
    campo->setObjectName(nome);
    campo->setMaxLength(3);
    campo->setTag(1);  // any character, zeros on the left
    return campo;
}

TDataEdit* campo_de_data(const QString& nome)
{
    auto* campo = new TDataEdit;
    campo->setObjectName(nome);
    campo->setTag(1);  // an empty date stays empty: the buttons wait for both
    return campo;
}

}  // namespace

Trel_resumo::Trel_resumo(QWidget* dono) : TRelParametros(u"rel_resumo"_s, u"Resumo Mensal da Receita"_s, dono)
{
    dat1 = campo_de_data(u"dat1"_s);
    dat2 = campo_de_data(u"dat2"_s);
    lin1 = campo_de_linha(u"lin1"_s);
    lin2 = campo_de_linha(u"lin2"_s);
    adiciona_campo(u"Data Inicial:"_s, dat1);
    adiciona_campo(u"Data Final:"_s, dat2);
    adiciona_campo(u"Linha Inicial:"_s, lin1);
    adiciona_campo(u"Linha Final:"_s, lin2);
    obrigatorio(dat1);
    obrigatorio(dat2);
}

resumo_mensal::Filtro Trel_resumo::filtro_do_resumo() const
{
    // Trimming makes a field holding only spaces count as blank, which the filter takes as no
    // limit.
    return {Session::current().cod_empresa, dat1->data(), dat2->data(), lin1->text().trimmed(), lin2->text().trimmed()};
}

QString Trel_resumo::periodo_inicial() const { return dat1->text(); }

QString Trel_resumo::periodo_final() const { return dat2->text(); }

bool Trel_resumo::prepara()
{
    // Loaded into a local first: when it fails, `lanca_` keeps the table of the previous run. A
    // missing file is no failure and gives an empty table.
    seguros::Carga carga = seguros::carrega(caminho_dos_seguros());
    if (!carga.ok()) {
        mostra_erro(carga.erro);
        return false;
    }
    lanca_ = std::move(carga.tabela);
    return true;
}

// The layout keeps a reference to this form, so the form must outlive it.
std::unique_ptr<TLayoutRelatorio> Trel_resumo::cria_layout() { return std::make_unique<Tqr_resumo>(*this); }
