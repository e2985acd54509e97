/*
 * Returns BIL_VERSAO, which must expand to a string literal.
 */
#include "shell/versao.h"

QString versao_do_programa() { return QStringLiteral(BIL_VERSAO); }
