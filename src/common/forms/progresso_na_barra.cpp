#include "common/forms/progresso_na_barra.h"
#include <algorithm>

void ProgressoNaBarra::operator()(int feitas, int total) const
{
    if (!barra_) return;
    if (feitas > 0 && feitas < total && desde_a_pintura_.isValid() && desde_a_pintura_.elapsed() < intervalo_ms_) return;
    barra_->setMaximum(std::max(total, 1));
    // Paints at once when the shown value changes.
    barra_->setValue(feitas);
    desde_a_pintura_.start();
}
