#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

// The progress of a long operation that runs without giving the event loop a turn (a copy of
// many rows inside one transaction), shown on a bar a few times a second: one painting per row
// would cost more than the work itself. Called with (done, in all); the first and the last call
// are always shown.
class ProgressoNaBarra {
public:
    explicit ProgressoNaBarra(QProgressBar* barra, int intervalo_ms = 200) : barra_(barra), intervalo_ms_(intervalo_ms) {}

    void operator()(int feitas, int total) const;

private:
    QPointer<QProgressBar> barra_;
    int intervalo_ms_;
    mutable QElapsedTimer desde_a_pintura_;
};
