#pragma once
#include <QByteArray>
#include <QIODevice>
#include <optional>

// The lines of a text file read one at a time, each bounded: a line longer than the bound keeps its
// first bytes and the rest of it is skipped (its whole length still counted), so that a file
// without line breaks neither fills the memory nor stalls whoever shows or judges its lines. The
// file is read once, in blocks.
class LeitorDeLinhas {
public:
    enum class Quebras {
        LF,       // "\n" ends a line; a CR before it stays in the line
        CR_ou_LF, // CR LF, LF or a lone CR end a line
    };

    struct Linha {
        QByteArray bytes;    // at most the bound, without the line break
        qint64 tamanho = 0;  // the whole line's length in bytes
        bool cortada() const { return tamanho > bytes.size(); }
    };

    LeitorDeLinhas(QIODevice& origem, qsizetype maximo_por_linha, Quebras quebras,
                   qint64 tamanho_do_bloco = 64 * 1024);

    // The next line; nothing at the end of the text (a break at the very end starts no further
    // line) or on a read error (erro() then tells so).
    std::optional<Linha> proxima();
    bool erro() const { return erro_; }

private:
    bool enche();

    QIODevice& origem_;
    qsizetype maximo_;
    Quebras quebras_;
    qint64 tamanho_do_bloco_;
    QByteArray bloco_;
    qsizetype posicao_ = 0;
    bool lf_da_quebra_ = false;  // the last line ended with a CR: an LF right after it is part of that break
    bool erro_ = false;
};
