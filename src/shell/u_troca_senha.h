#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TTextEdit;

// "Troca de Senha": the logged user changes their own password. The user is the session's, shown
// and never typed, so nobody changes another user's password by knowing it.
class TT_troca_senha : public QDialog {
    Q_OBJECT
public:
    explicit TT_troca_senha(QWidget* parent = nullptr);

    void TrocarClick();
    void LimparClick();

private:
    // Shows the logged user; Trocar is enabled only for a released one.
    void mostra_usuario();
    void senhaExit(TTextEdit* campo);
    void recusa(const QString& mensagem, std::initializer_list<TTextEdit*> limpar);

    TTextEdit* usu_ = nullptr;
    QLabel* des_usu_ = nullptr;
    TTextEdit* sen_ = nullptr;
    TTextEdit* sen1_ = nullptr;
    TTextEdit* sen2_ = nullptr;
    QPushButton* trocar_ = nullptr;
    QString codigo_;         // the logged user's code, blank-padded to 10
    QString senha_usuario_;  // the stored password of the user shown
};
