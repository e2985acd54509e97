/*
 * Paints a scrolling credits panel inside a small modal dialog. A timer in the panel moves one
 * offset and requests a repaint, and the paint handler lays out everything from that offset, so it
 * is the only state of the animation. The dialog forwards its own methods to the panel, and a
 * replaceable function creates and runs the dialog.
 */
#include "common/fields/nota_do_autor.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

class PainelNota : public QWidget {
public:
    PainelNota(int reinicio, QDialog* dialogo) : QWidget(dialogo), dialogo_(dialogo), reinicio_(reinicio)
    {
        // A child widget doesn't paint its own background by default, so the palette colour below
        // would not show without this.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
        // As a child of the panel, the timer is destroyed with it and cannot fire on a dead panel.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { avanca(); });
        timer->start(100);
    }

    void avanca()
    {
        // With a restart of 552 the offset goes 0, 4, ... 548 and back to 0: 138 steps, about 13.8
        // seconds. The value 552 itself is never painted.
        deslocamento_ += 4;
        if (deslocamento_ >= reinicio_) deslocamento_ = 0;
        update();
    }

    int deslocamento_ = 0;
    int reinicio() const { return reinicio_; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The accepted press stops here instead of passing on to the dialog; accept() on the
        // dialog is what ends its exec().
        event->accept();
        dialogo_->accept();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // At offset 0 the first line lies just below the visible area, so each cycle opens on an
        // empty panel. The content is 286 pixels tall (46 + 44 + 7 x 18 + 10 + 60); added to the
        // panel height, that is the offset needed to roll it all out.
        const int w = width();
        // The content enters from the bottom edge and rolls up.
        int y = height() - deslocamento_;

        QFont nome = font();
        nome.setPointSize(16);
        nome.setBold(true);
        p.setFont(nome);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRect(0, y, w, 34), Qt::AlignCenter, QStringLiteral("Vorlani Software Ltda"));
        y += 46;

        QFont texto = font();
        texto.setPointSize(9);
        p.setFont(texto);
        p.setPen(Qt::black);
        p.drawText(QRect(8, y, w - 16, 36), Qt::AlignHCenter | Qt::TextWordWrap,
                   QStringLiteral("Este Sistema foi desenvolvido integralmente por:"));
        y += 44;

        // Built once, at the first paint. An empty entry draws nothing but still takes its 18
        // pixels, which separates the groups.
        static const QStringList creditos = {
            QStringLiteral("Análise e Projeto"),
            QStringLiteral("Equipe de Sistemas Vorlani"),
            QString(),
            QStringLiteral("Programação e Implantação"),
            QStringLiteral("Equipe de Desenvolvimento Vorlani"),
            QString(),
            QStringLiteral("Sistema de Arrecadação e Bilheteria"),
        };
        for (const QString& linha : creditos) {
            p.drawText(QRect(0, y, w, 18), Qt::AlignCenter, linha);
            y += 18;
        }
        y += 10;
        desenhaAssinatura(p, QRect(w / 2 - 80, y, 160, 60));
    }

private:
    // A hand-written signature drawn as a few strokes.
    static void desenhaAssinatura(QPainter& p, const QRect& r)
    {
        // Horizontal steps are fixed pixels reaching x + 156, while vertical ones scale with the
        // height, so the rectangle needs a matching width.
        QPainterPath traco;
        const qreal x = r.left(), y = r.top(), h = r.height();
        traco.moveTo(x + 4, y + h * 0.35);
        traco.cubicTo(x + 14, y + h * 0.95, x + 22, y + h * 0.95, x + 30, y + h * 0.15);
        traco.cubicTo(x + 34, y + h * 0.55, x + 44, y + h * 0.75, x + 52, y + h * 0.55);
        traco.cubicTo(x + 60, y + h * 0.35, x + 66, y + h * 0.75, x + 74, y + h * 0.55);
        traco.cubicTo(x + 82, y + h * 0.10, x + 86, y + h * 0.95, x + 96, y + h * 0.55);
        traco.cubicTo(x + 106, y + h * 0.30, x + 114, y + h * 0.80, x + 124, y + h * 0.50);
        traco.cubicTo(x + 134, y + h * 0.25, x + 144, y + h * 0.70, x + 156, y + h * 0.45);
        QPainterPath sublinhado;
        sublinhado.moveTo(x + 10, y + h * 0.92);
        sublinhado.cubicTo(x + 60, y + h * 0.80, x + 110, y + h * 1.0, x + 150, y + h * 0.85);
        p.setPen(QPen(QColor(20, 30, 110), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(traco);
        p.setPen(QPen(QColor(20, 30, 110), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(sublinhado);
    }

    QDialog* dialogo_;
    int reinicio_;
};

TNota_do_autor::TNota_do_autor(int reinicio, QWidget* parent)
    : QDialog(parent), painel_(new PainelNota(reinicio, this))
{
    setObjectName(QStringLiteral("nota_do_autor"));
    setWindowTitle(QStringLiteral("Nota do Autor"));
    // Less the two 8-pixel margins, this leaves the panel 265 pixels high; changing it also
    // changes the restart value needed to show the whole roll.
    setFixedSize(336, 281);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(painel_);
}

int TNota_do_autor::reinicio() const { return painel_->reinicio(); }
int TNota_do_autor::deslocamento() const { return painel_->deslocamento_; }
QWidget* TNota_do_autor::painel() const { return painel_; }
void TNota_do_autor::avanca() { painel_->avanca(); }

std::function<void(QWidget*, int)>& abre_nota_do_autor()
{
    // Being static and returned by reference, an assignment through it replaces the opener for
    // every later call in the program.
    static std::function<void(QWidget*, int)> abre = [](QWidget* campo, int reinicio) {
        TNota_do_autor nota(reinicio, campo ? campo->window() : nullptr);
        nota.exec();
    };
    return abre;
}
