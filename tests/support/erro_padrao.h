#pragma once
#include <QString>
#include <functional>

// What `trabalho` writes on the standard error output (the process's descriptor 2, for the
// duration of the call).
QString erro_padrao_de(const std::function<void()>& trabalho);
