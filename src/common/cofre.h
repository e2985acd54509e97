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
    // A key file that cannot be created or read, or that is not a key.
    class Erro : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit Cofre(QString caminho_da_chave);

    // The protected form of `texto`; creates the key file on the first use. Empty stays empty.
    QString protege(const QString& texto) const;
    // The clear text of a protected value; empty when the key does not match or the value was
    // altered. A value without the marker (written before secrets were protected) is returned as
    // it is, so that saving it again protects it.
    std::optional<QString> revela(const QString& guardado) const;
    static bool protegido(const QString& guardado);

    // Length of the protected form of a text of `bytes` UTF-8 bytes (to size a column).
    static int comprimento_protegido(int bytes);

private:
    QByteArray chave(bool cria) const;

    QString caminho_;
};
