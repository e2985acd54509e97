#pragma once
#include <QString>
#include <QStringList>

// Membership tables of two code columns (a key and its members: line groups, section groups,
// line-section associations).
namespace membros {

struct Tabela {
    QString nome;
    QString coluna_chave;
    QString coluna_membro;
};

QStringList le(const Tabela& tabela, const QString& chave);
void inclui(const Tabela& tabela, const QString& chave, const QString& membro);
void retira(const Tabela& tabela, const QString& chave, const QString& membro);

}  // namespace membros
