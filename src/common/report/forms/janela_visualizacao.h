#pragma once
#include "common/report/documento.h"
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

// The report preview: a modal window (object name "visualizacao") showing the rendered pages with
// page navigation, zoom, printing, saving (PDF, CSV, XLSX) and closing. Printing regenerates the
// document through the generator, so each printing starts its totals from zero.
// The constructor runs the first generation: a DbError of it passes to the caller.
class JanelaVisualizacao : public QDialog {
    Q_OBJECT
public:
    using Gerador = std::function<relatorio::Documento()>;
    explicit JanelaVisualizacao(Gerador gerador, QWidget* dono = nullptr);

    const relatorio::Documento& documento() const { return documento_; }
    int pagina() const { return pagina_; }  // 0-based page shown
    double zoom() const { return zoom_; }

    void vai_para(int pagina);
    void aumenta();
    void diminui();
    void ajusta_largura();
    // Generates again and sends it to the printing service; false when it failed (message shown).
    bool imprime();
    // Asks for a file (the file-choice service) and writes the shown document in the format of
    // its extension or chosen filter; false when cancelled or failed (message shown).
    bool salva();

protected:
    // Keeps the page at the width of the view while "fit width" is on.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostra_pagina();
    void atualiza_comandos();

    Gerador gerador_;
    relatorio::Documento documento_;
    int pagina_ = 0;
    double zoom_ = 1.0;
    bool ajustar_largura_ = true;
    QScrollArea* rolagem_ = nullptr;
    QLabel* folha_ = nullptr;
    QLabel* posicao_ = nullptr;  // "Página N de M"
    QPushButton* primeira_ = nullptr;
    QPushButton* anterior_ = nullptr;
    QPushButton* proxima_ = nullptr;
    QPushButton* ultima_ = nullptr;
};
