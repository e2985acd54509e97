#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

// Secrets that the shared tables must keep (the company's mail password) are stored there
// encrypted with a key that lives outside the database: a file of 32 random bytes readable only by
// its owner. Every workstation that must read the secret holds a copy of that file; without it the
// stored text reveals nothing. The stored form is "$b1$" followed by the nonce, the cipher text
// and the authentication tag in base64url: HMAC-SHA256 in counter mode, then HMAC-SHA256 over it.
class Cofre {
public:
    // Why a secret cannot be protected or read, in words for the user (UTF-8): the key file is
    // missing, unreadable, readable by other users (refused, as ssh refuses such a private key), not
    // a key, or not the key that protected the value.
    class Erro : public std::runtime_error {
    public:
        explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
        QString texto() const { return texto_; }

    private:
        QString texto_;
    };

    explicit Cofre(QString caminho_da_chave);

    // The key file a configuration file names in [Seguranca] Chave (`nomeado`; bilheteria.key when
    // blank). A relative name lives beside that configuration file, for every secret alike.
    static QString caminho_da_chave(const QString& nomeado, const QString& arquivo_de_configuracao);

    const QString& caminho() const { return caminho_; }
    // False when there is no key file yet: protege() would create a new key, which the other
    // workstations do not hold.
    bool tem_chave() const;
    // What the user must know before protege() creates the key file: the other workstations will
    // not read the secret without a copy of it.
    QString aviso_de_chave_nova() const;

    // The protected form of `texto`; creates the key file on the first use. Empty stays empty.
    // Throws Erro.
    QString protege(const QString& texto) const;
    // The clear text of a protected value. A value without the marker (written before secrets were
    // protected) is returned as it is, so that saving it again protects it. Throws Erro naming the
    // cause when it cannot be read.
    QString abre(const QString& guardado) const;
    // abre(), with nothing instead of the cause.
    std::optional<QString> revela(const QString& guardado) const;
    static bool protegido(const QString& guardado);

    // Length of the protected form of a text of `bytes` UTF-8 bytes (to size a column).
    static int comprimento_protegido(int bytes);

private:
    QByteArray chave(bool cria) const;

    QString caminho_;
};
