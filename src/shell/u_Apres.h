#pragma once
#include <QWidget>

// The splash form shown while the main form starts.
class TApres : public QWidget {
    Q_OBJECT
public:
    explicit TApres(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
