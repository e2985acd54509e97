/*
 * Declares the locality form and its look-up, thin layers over the simple registry classes; only
 * the key is overridden.
 */
#pragma once
#include "registry/form_cadastro_simples.h"

// Places where fare sections start and end.
class Tcad_localidades : public TCadastroSimples {
    Q_OBJECT
public:
    explicit Tcad_localidades(QWidget* parent = nullptr);

protected:
    QVariant valor_chave() const override;
};

class Tcon_localidades : public TConsultaSimples {
    Q_OBJECT
public:
    explicit Tcon_localidades(QWidget* parent = nullptr);
};
