#include "shell/u_Apres.h"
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
    legenda(u"versao"_s, u"Versão 1.04.004"_s, 11);
    layout->addStretch();
}

void TApres::paintEvent(QPaintEvent*)
{
    // The picture: a road at dusk in the company's blue.
    QPainter p(this);
    QLinearGradient ceu(0, 0, 0, height());
    ceu.setColorAt(0, QColor(0x1f, 0x3c, 0x88));
    ceu.setColorAt(1, QColor(0x5b, 0x86, 0xe5));
    p.fillRect(rect(), ceu);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawPolygon(QPolygon({QPoint(width() / 2 - 20, height() * 2 / 3), QPoint(width() / 2 + 20, height() * 2 / 3),
                            QPoint(width(), height()), QPoint(0, height())}));
    p.setBrush(QColor(0xff, 0xd7, 0x00));
    for (int i = 0; i < 4; ++i) {
        const int y = height() * 2 / 3 + 12 + i * 22;
        p.drawRect(width() / 2 - 2 - i, y, 4 + 2 * i, 10 + i * 2);
    }
}
