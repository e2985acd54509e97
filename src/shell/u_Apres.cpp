/*
 * Paints the road picture and lays the splash captions over it as child labels. The drawing is a
 * free function that depends only on the rectangle it gets, so another widget can share it at a
 * different size.
 */
#include "shell/u_Apres.h"
#include "shell/versao.h"
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TApres::TApres(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"Apres"_s);
    setFixedSize(480, 280);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto legenda = [&](const QString& nome, const QString& texto, int pontos) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(pontos);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(u"color: white"_s);
        layout->addWidget(l);
    };
    legenda(u"titulo"_s, u"Arrecadação - Rodoviária"_s, 20);
    legenda(u"versao"_s, u"Versão "_s + versao_do_programa(), 11);
    layout->addStretch();
}

void desenha_estrada(QPainter& p, const QRect& r)
{
    // A road at dusk in the company's blue.
    QLinearGradient ceu(r.topLeft(), r.bottomLeft());
    ceu.setColorAt(0, QColor(0x1f, 0x3c, 0x88));
    ceu.setColorAt(1, QColor(0x5b, 0x86, 0xe5));
    p.fillRect(r, ceu);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    const int meio = r.left() + r.width() / 2;
    // The road starts two thirds of the way down: a height of 280 from top 0 puts the horizon at
    // 186.
    const int horizonte = r.top() + r.height() * 2 / 3;
    p.drawPolygon(QPolygon({QPoint(meio - 20, horizonte), QPoint(meio + 20, horizonte), r.bottomRight(), r.bottomLeft()}));
    p.setBrush(QColor(0xff, 0xd7, 0x00));
    // The stripes widen and lengthen towards the viewer. At height 280 they start at 198, 220, 242
    // and 264, the last cut from 16 to 15 pixels; at height 150 only 112 and 134 fit before the
    // break.
    for (int i = 0; i < 4; ++i) {
        const int y = horizonte + 12 + i * 22;
        if (y >= r.bottom()) break;
        p.drawRect(meio - 2 - i, y, 4 + 2 * i, std::min(10 + i * 2, r.bottom() - y));
    }
}

void TApres::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    desenha_estrada(p, rect());
}
