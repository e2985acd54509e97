#pragma once
#include "common/report/documento.h"
#include <QImage>

class QPagedPaintDevice;
class QPainter;

// Drawing of the page model with QPainter (DejaVu Sans), for the preview, the printer and PDF.
namespace relatorio {

// Draws `pagina` on a painter whose device has `pontos_por_polegada` dots per inch, the paper's
// top-left corner at the painter's origin. Texts are cut at their box (one-line texts end in "…").
void desenha_pagina(QPainter& pintor, const Pagina& pagina, double pontos_por_polegada);

// The page as a white picture at that resolution (the preview).
QImage imagem_da_pagina(const Documento& documento, int indice, double pontos_por_polegada);

// Every page of the document on a PDF writer or a printer (A4 of the document's orientation, no
// margins: the page model has its own). False when the device could not be painted on.
bool desenha_documento(QPagedPaintDevice& dispositivo, const Documento& documento, double pontos_por_polegada);

}  // namespace relatorio
