/*
 * Looks up the texts of a finished page, either all in reading order or one by exact match.
 */
#include "common/report/documento.h"
#include <algorithm>

namespace relatorio {

QStringList Pagina::textos_em_ordem() const
{
    QList<const Texto*> ordem;
    for (const Texto& t : textos) ordem << &t;
    // Heights compare exactly, so 10.1 comes after 10.0 whatever the x; texts at the same corner
    // keep their insertion order.
    std::stable_sort(ordem.begin(), ordem.end(), [](const Texto* a, const Texto* b) {
        if (a->caixa.y != b->caixa.y) return a->caixa.y < b->caixa.y;
        return a->caixa.x < b->caixa.x;
    });
    QStringList r;
    for (const Texto* t : ordem) r << t->texto;
    return r;
}

const Texto* Pagina::procura(const QString& texto) const
{
    for (const Texto& t : textos)
        if (t.texto == texto) return &t;
    return nullptr;
}

}  // namespace relatorio
