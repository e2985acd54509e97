#pragma once
#include <QWidget>

class QPainter;

// The splash form shown while the main form starts.
class TApres : public QWidget {
    Q_OBJECT
public:
    explicit TApres(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The system's picture (the splash, the about box) over `area`.
void desenha_estrada(QPainter& p, const QRect& area);
