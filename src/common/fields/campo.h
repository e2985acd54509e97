#pragma once
#include <QLineEdit>
#include <QPointer>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// Base of the typed input fields. One line; Enter is never inserted but passed on to the form,
// which moves the focus. Entering makes the font bold and selects the whole text; leaving
// restores the font, lets the field complete and check its text (normaliza) and only then
// emits saida(), the form's exit handler. Forms connect to saida(), never to editingFinished.
class TCampo : public QLineEdit {
    Q_OBJECT
public:
    explicit TCampo(QWidget* parent = nullptr);

    // Design-time variant of the field; each kind gives it its own meaning.
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Typed letters become capitals (user code and password of the login).
    bool maiusculas() const { return maiusculas_; }
    void setMaiusculas(bool on) { maiusculas_ = on; }

    // The exit processing without a focus change, for code put into the field by a program
    // (a look-up handing back its choice). True when saida() was emitted.
    bool executaSaida();

    // Nothing typed: empty text, or only the blanks and separators of the mask.
    bool vazio() const;

    // Puts the focus back on this field once the current focus change is over (also for a
    // form's exit handler that refuses the value, e.g. a code not found).
    void devolveFoco();
    // Some field's exit refused its value and is taking the focus back.
    static bool retomandoFoco() { return !retomando_.isNull(); }

    // The value the form read from the database into this field: its exit checks judge only a
    // value the user changed, never one that was stored (a code another company still uses).
    void guardaLido() { lido_ = text(); }
    void esqueceLido() { lido_ = QString(); }
    bool mudouDesdeLido() const { return lido_.isNull() || text() != lido_; }

signals:
    // The form's exit handler: the text (or value) is already completed and checked.
    void saida();

protected:
    // Completes, checks and normalises the text on exit. False stops the exit: saida() is not
    // emitted. A field that wants the focus back calls devolveFoco().
    virtual bool normaliza() { return true; }
    // Key filter for printable characters; the rejected ones never reach the text.
    virtual bool aceitaTecla(QChar c) { Q_UNUSED(c); return true; }
    // Rewrites an accepted character before it reaches the text (the comma of money fields).
    virtual QChar converteTecla(QChar c) { return c; }
    // Scroll length after which the credits window starts over.
    virtual int reinicioNota() const { return 552; }

    // Fixed-shape fields (dates, times): `vazia` is the empty text, its non-blank characters
    // are literals. Typing overwrites the blank positions and skips the literals, and the
    // text keeps that shape whatever is assigned to it.
    void setMascara(const QString& vazia);
    QString mascara() const { return mascara_; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void entra();
    bool processaSaida();
    void registraTecla(QKeyEvent* event);
    bool editaMascara(QKeyEvent* event, QChar c);
    QString conforma(const QString& texto) const;
    void reescreveMascara(const QString& texto, int cursor);
    bool literal(int pos) const;

    int tag_ = 0;
    bool maiusculas_ = false;
    bool dentro_ = false;
    bool saindo_ = false;
    bool conformando_ = false;
    QString mascara_;
    QString lido_;        // null: nothing read into the field
    QString sequencia_;   // letters of the credits sequence typed so far
    int teclas_ = 0;      // keys typed in this field

    // The field whose exit failed and is taking the focus back; the control the focus had
    // reached meanwhile is not entered (nor left) by that round trip.
    static QPointer<TCampo> retomando_;
    // The field running its exit processing (innermost).
    static QPointer<TCampo> emSaida_;
};
