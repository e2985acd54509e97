#include "common/forms/escolha_de_arquivo.h"
#include <QFileDialog>
#include <utility>

namespace {
EscolhaDeArquivo& escolha_atual()
{
    static EscolhaDeArquivo escolha;
    return escolha;
}
}

QString escolhe_arquivo(QWidget* dono, const QString& titulo, const QString& filtros)
{
    if (escolha_atual()) return escolha_atual()(dono, titulo, filtros);
    return QFileDialog::getOpenFileName(dono, titulo, QString(), filtros);
}

QString escolhe_arquivo_para_gravar(QWidget* dono, const QString& titulo, const QString& filtros,
                                    QString* filtro_escolhido)
{
    if (escolha_atual()) return escolha_atual()(dono, titulo, filtros);
    return QFileDialog::getSaveFileName(dono, titulo, QString(), filtros, filtro_escolhido);
}

EscolhaDeArquivo define_escolha_de_arquivo(EscolhaDeArquivo escolha)
{
    return std::exchange(escolha_atual(), std::move(escolha));
}
