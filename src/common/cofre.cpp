/*
 * Encrypts short secrets with a key kept in a file and reads them back. protege() draws a fresh
 * nonce, encrypts the text, adds a tag and encodes the three after a marker; abre() undoes this,
 * checking the tag before it decrypts. Both get the key from chave(), which may create the file
 * only for protege(). All workstations must agree on the marker, sizes and subkey labels, since
 * changing one makes stored values unreadable.
 */
#include "common/cofre.h"
#include <QCryptographicHash>
#include <QDir>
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

// n must be a multiple of 4, because the buffer is filled in 32-bit words: 32 bytes take 8 words.
// Any remainder would be left uninitialised.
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
    // Encryption and authentication each derive their own subkey from the file's key, so the same
    // HMAC key never serves both.
    const QByteArray k = hmac(chave, QByteArrayLiteral("cifra"));
    // Each block covers 32 bytes, the size of a SHA-256 result: a text of 40 bytes uses all of
    // block 0 and 8 bytes of block 1. XOR is its own inverse, so the same function also decrypts.
    for (qsizetype bloco = 0; bloco * 32 < saida.size(); ++bloco) {
        char contador[4];
        // A fixed byte order gives the same key stream on every machine.
        qToBigEndian(quint32(bloco), contador);
        const QByteArray fluxo = hmac(k, nonce + QByteArray(contador, 4));
        for (qsizetype i = 0; i < 32 && bloco * 32 + i < saida.size(); ++i) saida[bloco * 32 + i] ^= fluxo[i];
    }
    return saida;
}

// The tag covers the marker and nonce as well as the cipher text, so a change in any of them is
// noticed. Only the first 16 of the 32 HMAC bytes are kept.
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
    // Unpadded base64 needs four characters for three bytes, rounded up. For 20 bytes of text,
    // dados is 52, which gives (208 + 2) / 3 = 70 characters, plus 4 for the marker: 74.
    return int(marcador.size()) + (dados * 4 + 2) / 3;
}

QString Cofre::caminho_da_chave(const QString& nomeado, const QString& arquivo_de_configuracao)
{
    const QString nome = nomeado.trimmed().isEmpty() ? QStringLiteral("bilheteria.key") : nomeado.trimmed();
    if (QFileInfo(nome).isAbsolute()) return nome;
    return QDir::cleanPath(QFileInfo(arquivo_de_configuracao).absoluteDir().filePath(nome));
}

// Tells only that the file exists; its permissions and size are checked when the key is read.
bool Cofre::tem_chave() const { return QFileInfo::exists(caminho_); }

QString Cofre::aviso_de_chave_nova() const
{
    return QStringLiteral("O arquivo de chave %1 não existe nesta estação de trabalho: será criada uma chave nova, "
                          "e as outras estações de trabalho só poderão ler esta senha com uma cópia dela (para usar "
                          "a chave que elas já têm, copie-a para cá antes de gravar a senha).").arg(caminho_);
}

QByteArray Cofre::chave(bool cria) const
{
    QFile arquivo(caminho_);
    if (arquivo.exists()) {
        // Anyone who reads the key reads every secret it protects.
        constexpr auto dos_outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (arquivo.permissions() & dos_outros)
            throw Erro(QStringLiteral("O arquivo de chave %1 pode ser lido ou alterado por outros usuários e não é "
                                      "usado: deixe-o só para o dono (chmod 600 %1).").arg(caminho_));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("O arquivo de chave %1 não pode ser lido (%2).").arg(caminho_, arquivo.errorString()));
        // One byte more than a key is requested so that a longer file is rejected too, not
        // silently cut to 32 bytes.
        const QByteArray k = arquivo.read(tamanho_chave + 1);
        if (k.size() != tamanho_chave)
            throw Erro(QStringLiteral("O arquivo de chave %1 não contém uma chave válida.").arg(caminho_));
        return k;
    }
    if (!cria)
        throw Erro(QStringLiteral("O arquivo de chave %1 não existe nesta estação de trabalho: copie-o da estação "
                                  "onde a senha foi gravada.").arg(caminho_));
    const QByteArray k = aleatorios(tamanho_chave);
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial key at the final path.
    QSaveFile novo(caminho_);
    if (!novo.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("O arquivo de chave %1 não pode ser criado (%2).").arg(caminho_, novo.errorString()));
    // Access is narrowed before the key bytes are written.
    novo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    novo.write(k);
    // commit() also reports an earlier write error, which is why the result of write() is not
    // tested.
    if (!novo.commit())
        throw Erro(QStringLiteral("O arquivo de chave %1 não pode ser criado (%2).").arg(caminho_, novo.errorString()));
    return k;
}

QString Cofre::protege(const QString& texto) const
{
    // An empty text returns before the key is requested, so it never creates a key file.
    if (texto.isEmpty()) return {};
    const QByteArray k = chave(true);
    // A new nonce for each call keeps the key stream from repeating; the same text therefore gives
    // a different stored value each time.
    const QByteArray nonce = aleatorios(tamanho_nonce);
    const QByteArray cifrado = cifra(k, nonce, texto.toUtf8());
    return marcador + QString::fromLatin1((nonce + cifrado + etiqueta(k, nonce, cifrado)).toBase64(base64));
}

QString Cofre::abre(const QString& guardado) const
{
    if (!protegido(guardado)) return guardado;
    const auto lido = QByteArray::fromBase64Encoding(guardado.mid(marcador.size()).toLatin1(),
                                                     base64 | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& decodificado = lido.decoded;
    // Even an empty cipher text needs 32 bytes for nonce and tag; this check keeps the slices
    // below within bounds.
    if (!lido || decodificado.size() < tamanho_nonce + tamanho_tag)
        throw Erro(QStringLiteral("O valor protegido está incompleto ou foi alterado: grave a senha de novo."));
    // Reading never creates a key, since a new one could not open an existing value.
    const QByteArray k = chave(false);
    const QByteArray nonce = decodificado.left(tamanho_nonce);
    // What lies between nonce and tag is the cipher text: 52 decoded bytes leave 20.
    const QByteArray cifrado = decodificado.mid(tamanho_nonce, decodificado.size() - tamanho_nonce - tamanho_tag);
    const QByteArray tag = decodificado.right(tamanho_tag);
    // Compared in constant time: the tag must not leak through timing.
    const QByteArray esperada = etiqueta(k, nonce, cifrado);
    unsigned char diferenca = 0;
    for (int i = 0; i < tamanho_tag; ++i) diferenca |= static_cast<unsigned char>(tag[i] ^ esperada[i]);
    if (diferenca != 0)
        throw Erro(QStringLiteral("O arquivo de chave %1 não é o que protegeu a senha (ou o valor foi alterado): "
                                  "copie-o da estação onde a senha foi gravada.").arg(caminho_));
    return QString::fromUtf8(cifra(k, nonce, cifrado));
}

// Turns only Erro into an empty optional; an unprotected or empty value still comes back as text.
std::optional<QString> Cofre::revela(const QString& guardado) const
{
    try {
        return abre(guardado);
    } catch (const Erro&) {
        return std::nullopt;
    }
}
