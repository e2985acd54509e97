/*
 * Names the model after its password, so different passwords never share one.
 */
#include "support/modelo_demo.h"
#include "demo/demo_data.h"

TestDatabase::Modelo modelo_demo(const QString& senha)
{
    return {QStringLiteral("demo-") + senha, [senha] { demo::preenche_dados_demo(senha); }};
}
