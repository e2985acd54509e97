#pragma once
#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

// The help window: a page of the help folder with links between pages, back, forward and the
// contents. Links stay inside the folder; a page that is missing is told, never shown blank.
class TAjuda : public QDialog {
    Q_OBJECT
public:
    // `arquivo`: the full path of the page to show first.
    explicit TAjuda(const QString& arquivo, QWidget* parent = nullptr);

    // Shows the page at this full path (kept in the history).
    void mostra(const QString& arquivo);
    // The full path of the page shown.
    QString arquivo_atual() const;

private:
    void segue_link(const QUrl& link);
    void atualiza_botoes();

    QString pasta_;
    QTextBrowser* pagina_ = nullptr;
    QPushButton* voltar_ = nullptr;
    QPushButton* avancar_ = nullptr;
};
