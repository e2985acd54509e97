/*
 * Builds the about dialog once, in its constructor, from the state at that moment. The picture and
 * the centred captions come first, then a form of name and value rows read from the database
 * settings and the current session. Nothing is refreshed later, so a dialog kept open goes on
 * showing the values it started with.
 */
#include "shell/u_AboutBox.h"
#include "common/db/database.h"
#include "common/generic.h"
#include "common/session.h"
#include "shell/u_Apres.h"
#include "shell/versao.h"
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace {
// Only the height is fixed; the layout decides the width, and the road is drawn to fit the
// resulting rectangle.
class Figura : public QWidget {
public:
    explicit Figura(QWidget* pai) : QWidget(pai) { setFixedHeight(150); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        desenha_estrada(p, rect());
    }
};

// A blank host gives "local". The port is added only when positive: host "srv" with port 3050
// gives "srv:3050", with port 0 just "srv".
QString servidor(const db::ConnectionSettings& c)
{
    if (c.host.trimmed().isEmpty()) return u"local"_s;
    return c.port > 0 ? c.host + u':' + QString::number(c.port) : c.host;
}
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"Sobre o Sistema"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Figura(this));

    auto legenda = [&](const QString& nome, const QString& texto, double escala) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        // The scale multiplies the label's own font size, so a 10-point default gives a 16-point
        // title.
        f.setPointSizeF(f.pointSizeF() * escala);
        l->setFont(f);
        layout->addWidget(l);
    };
    legenda(u"titulo"_s, u"Arrecadação - Rodoviária"_s, 1.6);
    legenda(u"versao"_s, u"Versão "_s + versao_do_programa(), 1.1);
    legenda(u"fabricante"_s, u"Vorlani Software Ltda"_s, 1.0);

    auto* dados = new QFormLayout;
    auto linha = [&](const QString& nome, const QString& rotulo, const QString& valor) {
        auto* l = new QLabel(valor, this);
        l->setObjectName(nome);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        dados->addRow(rotulo, l);
    };
    // Server and database stay empty without an open connection, so settings that are not in use
    // are never shown as if they were.
    const bool conectado = db::Database::isOpen();
    const db::ConnectionSettings& c = db::Database::settings();
    const Session& s = Session::current();
    const QString nenhum = u"(nenhum)"_s;
    linha(u"qt"_s, u"Qt:"_s, QString::fromLatin1(qVersion()));
    linha(u"protocolo"_s, u"Banco de dados:"_s, conectado ? c.protocol : u"(sem conexão)"_s);
    linha(u"servidor"_s, u"Servidor:"_s, conectado ? servidor(c) : QString());
    linha(u"banco"_s, u"Banco:"_s, conectado ? c.database : QString());
    linha(u"configuracao"_s, u"Configuração:"_s, caminho_ini());
    linha(u"empresa"_s, u"Empresa:"_s,
          s.cod_empresa.trimmed().isEmpty() ? nenhum : s.cod_empresa + u' ' + s.nome_empresa.trimmed());
    linha(u"usuario"_s, u"Usuário:"_s, s.cod_usuario.trimmed().isEmpty() ? nenhum : s.cod_usuario);
    layout->addLayout(dados);

    // Ties the dialog to its layout's size hint: it grows to fit a long path and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
