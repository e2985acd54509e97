/*
 * Paints a document's pages, whose measures are in millimetres, through QPainter. One routine
 * turns millimetres into dots and draws a page's frames, lines and texts; the picture routine runs
 * it on a white image for a single page, and the document routine runs it page after page on a
 * printer or PDF writer. Both pass down the resolution they were given, so it must be the one the
 * device really paints at, or the page comes out at the wrong scale.
 */
#include "common/report/forms/desenho.h"
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace relatorio {

namespace {
constexpr double mm_por_polegada = 25.4;

QFont fonte(const Estilo& estilo, double escala_de_pontos)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(estilo.pontos * escala_de_pontos);
    f.setBold(estilo.negrito);
    f.setItalic(estilo.italico);
    return f;
}

Qt::Alignment horizontal(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Centro: return Qt::AlignHCenter;
    case Alinhamento::Direita: return Qt::AlignRight;
    case Alinhamento::Esquerda: break;
    }
    return Qt::AlignLeft;
}
}

void desenha_pagina(QPainter& pintor, const Pagina& pagina, double pontos_por_polegada)
{
    const double k = pontos_por_polegada / mm_por_polegada;  // dots per mm
    // Font sizes are in points of the paper, whatever resolution the device reports.
    const double dpi_do_dispositivo = pintor.device() ? pintor.device()->logicalDpiY() : pontos_por_polegada;
    // QPainter turns points into dots with the device's logical resolution, so the size is
    // corrected by the ratio. With 600 dots per inch asked and a device reporting 96, a 9-point
    // font is set to 56.25 points and covers 75 dots, as 9 points of paper should.
    const double escala_de_pontos = pontos_por_polegada / dpi_do_dispositivo;
    auto retangulo = [k](const Caixa& c) { return QRectF(c.x * k, c.y * k, c.largura * k, c.altura * k); };
    auto caneta = [k](double espessura) {
        QPen pen(Qt::black);
        // A pen is at least one dot wide: a 0.1 mm line at 96 dots per inch would be only 0.38 of
        // a dot.
        pen.setWidthF(std::max(1.0, espessura * k));
        return pen;
    };

    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setBrush(Qt::NoBrush);
    for (const Moldura& m : pagina.molduras) {
        pintor.setPen(caneta(m.espessura));
        pintor.drawRect(retangulo(m.caixa));
    }
    for (const Traco& t : pagina.tracos) {
        pintor.setPen(caneta(t.espessura));
        pintor.drawLine(QPointF(t.x1 * k, t.y1 * k), QPointF(t.x2 * k, t.y2 * k));
    }
    pintor.setPen(Qt::black);
    for (const Texto& t : pagina.textos) {
        const QFont f = fonte(t.estilo, escala_de_pontos);
        const QRectF r = retangulo(t.caixa);
        pintor.setFont(f);
        // The inner save and restore confine the clip to this text; without them the clips would
        // intersect and later texts would vanish.
        pintor.save();
        pintor.setClipRect(r, Qt::IntersectClip);
        if (t.texto.contains(u'\n')) {
            pintor.drawText(r, int(horizontal(t.estilo.alinhamento) | Qt::AlignTop), t.texto);
        } else {
            const QFontMetricsF medida(f, pintor.device());
            const QString texto = medida.elidedText(t.texto, Qt::ElideRight, r.width());
            pintor.drawText(r, int(horizontal(t.estilo.alinhamento) | Qt::AlignVCenter), texto);
        }
        pintor.restore();
    }
    pintor.restore();
}

// An index outside the document gives a blank sheet of the paper's size, which is also what an
// empty document shows.
QImage imagem_da_pagina(const Documento& documento, int indice, double pontos_por_polegada)
{
    const double k = pontos_por_polegada / mm_por_polegada;
    QImage imagem(int(std::lround(documento.largura_papel * k)), int(std::lround(documento.altura_papel * k)),
                  QImage::Format_RGB32);
    const int pontos_por_metro = int(std::lround(pontos_por_polegada / 0.0254));
    imagem.setDotsPerMeterX(pontos_por_metro);
    imagem.setDotsPerMeterY(pontos_por_metro);
    imagem.fill(Qt::white);
    if (indice >= 0 && indice < documento.paginas.size()) {
        QPainter pintor(&imagem);
        desenha_pagina(pintor, documento.paginas.at(indice), pontos_por_polegada);
    }
    return imagem;
}

bool desenha_documento(QPagedPaintDevice& dispositivo, const Documento& documento, double pontos_por_polegada)
{
    const auto orientacao = documento.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The page layout is set before the painter begins, so that the first page already has the
    // right orientation.
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientacao, QMarginsF(0, 0, 0, 0)));
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) return false;
    for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
        // Beginning to paint opens the first page, so a new one is asked for only between pages.
        if (i > 0) dispositivo.newPage();
        desenha_pagina(pintor, documento.paginas.at(i), pontos_por_polegada);
    }
    return pintor.end();
}

}  // namespace relatorio
