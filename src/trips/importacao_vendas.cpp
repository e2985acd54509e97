#include "trips/importacao_vendas.h"
#include "trips/escala.h"
#include "common/generic.h"
#include "common/linhas_de_texto.h"
#include <QFile>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vendas {

namespace {

// Every field lies within the first few hundred characters; a longer line is read up to here and
// the rest of it skipped, so that a file without line breaks cannot fill the memory.
constexpr qint64 bytes_por_linha = 4096;

QString erro_lendo(int rotina, const QString& caminho)
{
    return u"Erro lendo arquivo (ROTINA %1)\n%2"_s.arg(rotina).arg(caminho);
}

// Lines of the file: those ended by a line feed and a last one without it; -1 on a read error.
int conta_linhas(QFile& arquivo)
{
    int linhas = 0;
    char ultimo = '\n';
    while (!arquivo.atEnd()) {
        const QByteArray bloco = arquivo.read(1 << 16);
        if (bloco.isEmpty()) return -1;  // atEnd() said there was more: a read error
        linhas += int(bloco.count('\n'));
        ultimo = bloco.back();
    }
    if (arquivo.error() != QFileDevice::NoError) return -1;
    return linhas + (ultimo == '\n' ? 0 : 1);
}

}  // namespace

QString linha_do_movimento(const Venda& v)
{
    QString linha = v.data_viagem.toString(u"dd/MM/yyyy"_s) + u"  "_s + v.hora + u"  "_s + v.linha + u"  "_s
                    + QString::number(v.agencia).leftJustified(5);
    for (const Money& valor : {v.tarifa, v.taxa, v.seguro, v.pedagio, v.outros})
        linha += u"  "_s + mascara_numero(valor, 6, 2);
    return linha;
}

QString cabecalho_do_movimento()
{
    // Titles over their columns; those wider than their column lean on the blanks beside it.
    return u"DATA        HORA LINHA AGENCIA TARIFA    TAXA  SEGURO PEGADIO  OUTROS  CARRO"_s;
}

Resultado processa_arquivo(const QString& caminho, const QDate& competencia, const Progresso& progresso)
{
    Resultado r;
    QFile arquivo(caminho);
    const int total = arquivo.open(QIODevice::ReadOnly) ? conta_linhas(arquivo) : -1;
    arquivo.close();
    if (total < 0) {
        r.erro = erro_lendo(1, caminho);
        return r;
    }
    Contadores& c = r.contadores;
    if (progresso) progresso(c, total);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        r.erro = erro_lendo(2, caminho);
        return r;
    }

    QList<std::pair<QDate, QString>> aceitas;
    LeitorDeLinhas leitor(arquivo, bytes_por_linha, LeitorDeLinhas::Quebras::LF);
    while (c.lidos < total) {
        const std::optional<LeitorDeLinhas::Linha> linha = leitor.proxima();
        if (!linha) {
            // Shorter than counted, or unreadable: the file changed or failed under us.
            r.erro = erro_lendo(2, caminho);
            break;
        }
        ++c.lidos;
        const Registro registro = le_registro(escala::decodifica(linha->bytes), competencia);
        switch (registro.situacao) {
        case Situacao::Aceita:
            aceitas.append({registro.venda.data_viagem, linha_do_movimento(registro.venda)});
            ++c.aceitos;
            break;
        case Situacao::Rejeitada:
            r.rejeitados.append(u"<Reg %1> %2"_s.arg(c.lidos).arg(registro.motivo));
            ++c.rejeitados;
            break;
        case Situacao::Cancelada: ++c.canceladas; break;
        case Situacao::OutraData: ++c.outras_datas; break;
        }
        if (progresso) progresso(c, total);
    }

    // By date first: the list's text begins day-first, which alone would not keep months in order.
    std::sort(aceitas.begin(), aceitas.end());
    r.movimento.reserve(aceitas.size());
    for (auto& [data, linha] : aceitas) r.movimento.append(std::move(linha));
    return r;
}

}  // namespace vendas
