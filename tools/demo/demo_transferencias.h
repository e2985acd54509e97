#pragma once
#include <QDateTime>
#include <QString>

namespace demo {

// Books of the company's series still in stock transferred, as the transfer form does, to some
// ticket offices and agencies from `quando` on (a receipt each, a few minutes apart), and one
// book cancelled.
void transfere_aos_pontos_de_venda(const QString& empresa, const QString& serie, const QDateTime& quando);

}  // namespace demo
