/*
 * Repaints a progress bar at most once per interval, apart from the first and last steps, and ends
 * the operation by exception when asked.
 */
#include "common/forms/progresso_na_barra.h"
#include <QCoreApplication>
#include <algorithm>

void ProgressoNaBarra::operator()(int feitas, int total) const
{
    if (pinta(feitas, total) && interrompido_) QCoreApplication::processEvents();
    if (interrompido_ && interrompido_()) throw ProcessoInterrompido{};
}

bool ProgressoNaBarra::pinta(int feitas, int total) const
{
    if (!barra_) return false;
    if (feitas > 0 && feitas < total && desde_a_pintura_.isValid() && desde_a_pintura_.elapsed() < intervalo_ms_) return false;
    // QProgressBar shows a busy indicator when its maximum is 0, so an empty operation gets 1.
    barra_->setMaximum(std::max(total, 1));
    // Paints at once when the shown value changes.
    barra_->setValue(feitas);
    desde_a_pintura_.start();
    return true;
}
