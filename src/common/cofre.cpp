#include "common/cofre.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtEndian>

namespace {
const QString marcador = QStringLiteral("$b1$");
constexpr int tamanho_chave = 32;
constexpr int tamanho_nonce = 16;
constexpr int tamanho_tag = 16;

QByteArray hmac(const QByteArray& chave, const QByteArray& dados)
{
    return QMessageAuthenticationCode::hash(dados, chave, QCryptographicHash::Sha256);
}

QByteArray aleatorios(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

// The cipher text is the text XOR a key stream of HMAC(chave, nonce || block number).
QByteArray cifra(const QByteArray& chave, const QByteArray& nonce, const QByteArray& dados)
{
    QByteArray saida = dados;
    const QByteArray k = hmac(chave, QByteArrayLiteral("cifra"));
    for (qsizetype bloco = 0; bloco * 32 < saida.size(); ++bloco) {
        char contador[4];
        qToBigEndian(quint32(bloco), contador);
        const QByteArray fluxo = hmac(k, nonce + QByteArray(contador, 4));
        for (qsizetype i = 0; i < 32 && bloco * 32 + i < saida.size(); ++i) saida[bloco * 32 + i] ^= fluxo[i];
    }
    return saida;
}

QByteArray etiqueta(const QByteArray& chave, const QByteArray& nonce, const QByteArray& cifrado)
{
    return hmac(hmac(chave, QByteArrayLiteral("autentica")), marcador.toLatin1() + nonce + cifrado).left(tamanho_tag);
}

constexpr auto base64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

Cofre::Cofre(QString caminho_da_chave) : caminho_(std::move(caminho_da_chave)) {}

bool Cofre::protegido(const QString& guardado) { return guardado.startsWith(marcador); }

int Cofre::comprimento_protegido(int bytes)
{
    const int dados = tamanho_nonce + bytes + tamanho_tag;
    return int(marcador.size()) + (dados * 4 + 2) / 3;
}

QByteArray Cofre::chave(bool cria) const
{
    QFile arquivo(caminho_);
    if (arquivo.open(QIODevice::ReadOnly)) {
        const QByteArray k = arquivo.readAll();
        if (k.size() != tamanho_chave) throw Erro("o arquivo de chave não contém uma chave válida");
        return k;
    }
    if (QFileInfo::exists(caminho_) || !cria) throw Erro("o arquivo de chave não pode ser lido");
    const QByteArray k = aleatorios(tamanho_chave);
    QSaveFile novo(caminho_);
    if (!novo.open(QIODevice::WriteOnly)) throw Erro("o arquivo de chave não pode ser criado");
    novo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    novo.write(k);
    if (!novo.commit()) throw Erro("o arquivo de chave não pode ser criado");
    return k;
}

QString Cofre::protege(const QString& texto) const
{
    if (texto.isEmpty()) return {};
    const QByteArray k = chave(true);
    const QByteArray nonce = aleatorios(tamanho_nonce);
    const QByteArray cifrado = cifra(k, nonce, texto.toUtf8());
    return marcador + QString::fromLatin1((nonce + cifrado + etiqueta(k, nonce, cifrado)).toBase64(base64));
}

std::optional<QString> Cofre::revela(const QString& guardado) const
{
    if (!protegido(guardado)) return guardado;
    const auto lido = QByteArray::fromBase64Encoding(guardado.mid(marcador.size()).toLatin1(),
                                                     base64 | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& decodificado = lido.decoded;
    if (!lido || decodificado.size() < tamanho_nonce + tamanho_tag) return std::nullopt;
    QByteArray k;
    try {
        k = chave(false);
    } catch (const Erro&) {
        return std::nullopt;
    }
    const QByteArray nonce = decodificado.left(tamanho_nonce);
    const QByteArray cifrado = decodificado.mid(tamanho_nonce, decodificado.size() - tamanho_nonce - tamanho_tag);
    const QByteArray tag = decodificado.right(tamanho_tag);
    // Compared in constant time: the tag must not leak through timing.
    const QByteArray esperada = etiqueta(k, nonce, cifrado);
    unsigned char diferenca = 0;
    for (int i = 0; i < tamanho_tag; ++i) diferenca |= static_cast<unsigned char>(tag[i] ^ esperada[i]);
    if (diferenca != 0) return std::nullopt;
    return QString::fromUtf8(cifra(k, nonce, cifrado));
}
