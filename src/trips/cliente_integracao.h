#pragma once
#include "common/cofre.h"
#include "trips/envelope_integracao.h"
#include <QDate>
#include <QSettings>
#include <QString>

// The client of the fleet-tracking web service (SOAP 1.1 over HTTP or HTTPS) that reports the trips
// made on a day, and its settings in the configuration file.
namespace integracao {

struct Configuracao {
    QString endereco, espaco_de_nomes;
    int empresa = 11;
    QString senha;  // in clear, in memory only
    int espera_ms = 30000;
};

// The section [Integracao] of the configuration file: Endereco, Namespace, Empresa (11 when blank),
// Senha and Espera (seconds, 30 when blank); sections and keys ignore case. The password is kept
// protected there ("$b1$...", written by bilheteria-senha-integracao) with the key file named by
// [Seguranca] Chave (bilheteria.key by default; a relative name lives beside the configuration
// file); a value without that marker is taken as the clear password. Throws Falha for a value that
// cannot be used, a protected password the key does not open included.
Configuracao configuracao_do_ini(const QSettings& ini);

// The key file of the configuration file at `caminho_ini` ([Seguranca] Chave, beside the file).
Cofre cofre_do_ini(const QString& caminho_ini);

// Whether grava_senha_no_ini may create the key file when there is none (Cofre::aviso_de_chave_nova
// tells the user what that means first).
enum class ChaveNova { Recusa, Cria };

// Stores `senha` protected as [Integracao] Senha of the configuration file; every other line of the
// file stays as it was. Without the key file, Recusa throws Falha with the notice and writes
// nothing; Cria creates it. Throws Falha.
void grava_senha_no_ini(const QString& caminho_ini, const QString& senha, ChaveNova chave_nova);

// A reply larger than this is refused rather than held in memory.
inline constexpr qint64 maximo_resposta = 64LL * 1024 * 1024;

class Cliente {
public:
    explicit Cliente(Configuracao configuracao);

    // Calls ViagensRealizadasCSV for the whole day and returns the operation's result text. Blocks
    // in a local event loop (user input held back) for at most espera_ms; throws Falha on any
    // failure, the time-out included.
    QString viagens_realizadas_csv(const QDate& dia);

private:
    QByteArray envia(const QByteArray& corpo);
    QString sem_senha(QString texto) const;

    Configuracao configuracao_;
};

}  // namespace integracao
