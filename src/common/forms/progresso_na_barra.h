#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <functional>

// Thrown from a step of a long operation the user stopped: it unwinds through the operation's
// transaction, which rolls back everything the operation wrote.
struct ProcessoInterrompido {};

// The progress of a long operation that runs without giving the event loop a turn (a copy of
// many rows inside one transaction), shown on a bar a few times a second: one painting per row
// would cost more than the work itself. Called with (done, in all); the first and the last call
// are always shown.
class ProgressoNaBarra {
public:
    explicit ProgressoNaBarra(QProgressBar* barra, int intervalo_ms = 200) : barra_(barra), intervalo_ms_(intervalo_ms) {}
    // An operation the user may stop: each painting also gives the event loop a turn (so that a
    // click on the stop button reaches the form), and a step that finds `interrompido()` true
    // throws ProcessoInterrompido instead of going on.
    ProgressoNaBarra(QProgressBar* barra, std::function<bool()> interrompido, int intervalo_ms = 200)
        : barra_(barra), intervalo_ms_(intervalo_ms), interrompido_(std::move(interrompido))
    {
    }

    void operator()(int feitas, int total) const;

private:
    bool pinta(int feitas, int total) const;

    QPointer<QProgressBar> barra_;
    int intervalo_ms_;
    std::function<bool()> interrompido_;
    mutable QElapsedTimer desde_a_pintura_;
};
