/*
 * Cuts a device's bytes into lines. proxima() looks for a break in the current block, copies what
 * still fits under the bound and calls enche() when the block runs out, so one line may be pieced
 * together from several blocks. The block, the position in it and the pending LF survive between
 * calls.
 */
#include "common/linhas_de_texto.h"
#include <algorithm>
#include <cstring>

LeitorDeLinhas::LeitorDeLinhas(QIODevice& origem, qsizetype maximo_por_linha, Quebras quebras,
                               qint64 tamanho_do_bloco)
    : origem_(origem), maximo_(maximo_por_linha), quebras_(quebras), tamanho_do_bloco_(std::max<qint64>(tamanho_do_bloco, 1))
{
}

bool LeitorDeLinhas::enche()
{
    posicao_ = 0;
    bloco_.clear();
    if (erro_ || origem_.atEnd()) return false;
    bloco_ = origem_.read(tamanho_do_bloco_);
    // atEnd() said there was more: a read error.
    if (bloco_.isEmpty()) erro_ = true;
    return !bloco_.isEmpty();
}

std::optional<LeitorDeLinhas::Linha> LeitorDeLinhas::proxima()
{
    Linha linha;
    bool comecou = false;
    for (;;) {
        if (posicao_ >= bloco_.size() && !enche()) {
            if (erro_ || !comecou) return std::nullopt;
            return linha;
        }
        const char* inicio = bloco_.constData() + posicao_;
        // A CR and its LF can fall into different blocks, so the LF is dropped when the next byte
        // arrives. Doing it before comecou is set keeps a final CR LF from producing an extra
        // empty line.
        if (lf_da_quebra_) {
            lf_da_quebra_ = false;
            if (*inicio == '\n') {
                ++posicao_;
                continue;
            }
        }
        comecou = true;
        const qsizetype resto = bloco_.size() - posicao_;
        auto* fim = static_cast<const char*>(std::memchr(inicio, '\n', size_t(resto)));
        if (quebras_ == Quebras::CR_ou_LF) {
            const qsizetype ate = fim ? fim - inicio : resto;
            if (auto* cr = static_cast<const char*>(std::memchr(inicio, '\r', size_t(ate)))) fim = cr;
        }
        const qsizetype n = fim ? fim - inicio : resto;
        // With a bound of 10 and 8 bytes kept, a piece of 5 adds 2 bytes but 5 to tamanho.
        const qsizetype cabe = std::clamp<qsizetype>(maximo_ - linha.bytes.size(), 0, n);
        linha.bytes.append(inicio, cabe);
        linha.tamanho += n;
        posicao_ += n;
        if (fim) {
            ++posicao_;
            lf_da_quebra_ = *fim == '\r';
            return linha;
        }
    }
}
