// Secrets kept in shared tables: encrypted with a key file outside the database, readable back
// only with that key, and refused when altered.
#include "common/cofre.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstCofre : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString chave(const QString& nome = u"bilheteria.key"_s) { return dir_.filePath(nome); }

private slots:
    void ida_e_volta_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::newRow("curta") << u"x"_s;
        QTest::newRow("vinte caracteres") << u"s3nh@-d0-3m@il-2026!"_s;
        QTest::newRow("acentos e aspas") << u"pão'de\"açúcar"_s;
        QTest::newRow("longa") << QString(200, u'z');
    }
    void ida_e_volta()
    {
        QFETCH(QString, senha);
        Cofre cofre(chave());
        const QString guardada = cofre.protege(senha);
        QVERIFY(Cofre::protegido(guardada));
        if (senha.size() >= 8) QVERIFY(!guardada.contains(senha));  // a short one may appear by chance
        QCOMPARE(guardada.size(), Cofre::comprimento_protegido(int(senha.toUtf8().size())));
        QCOMPARE(cofre.revela(guardada), std::optional<QString>(senha));
        // A fresh nonce each time: the same password never reads the same twice.
        QVERIFY(cofre.protege(senha) != guardada);
    }

    void chave_criada_so_para_o_dono()
    {
        Cofre(chave(u"nova.key"_s)).protege(u"segredo"_s);
        const QFile::Permissions p = QFile::permissions(chave(u"nova.key"_s));
        QVERIFY(p & QFile::ReadOwner);
        QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
    }

    void recusa_o_que_nao_confere()
    {
        Cofre cofre(chave());
        const QString guardada = cofre.protege(u"segredo"_s);
        // Another key (another installation) reads nothing.
        QCOMPARE(Cofre(chave(u"outra.key"_s)).revela(guardada), std::nullopt);
        // No key file at all.
        QCOMPARE(Cofre(chave(u"ausente.key"_s)).revela(guardada), std::nullopt);
        // One character changed, cut short, or not base64.
        QString alterada = guardada;
        alterada[10] = alterada[10] == u'A' ? u'B' : u'A';
        QCOMPARE(cofre.revela(alterada), std::nullopt);
        QCOMPARE(cofre.revela(guardada.left(12)), std::nullopt);
        QCOMPARE(cofre.revela(u"$b1$!!!"_s), std::nullopt);
        // A value stored before protection reads as it is; an empty one stays empty.
        QCOMPARE(cofre.revela(u"antiga"_s), std::optional<QString>(u"antiga"_s));
        QCOMPARE(cofre.protege(QString()), QString());
    }

    void chave_invalida()
    {
        QFile ruim(chave(u"ruim.key"_s));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        ruim.write("curta");
        ruim.close();
        QVERIFY_THROWS_EXCEPTION(Cofre::Erro, Cofre(chave(u"ruim.key"_s)).protege(u"x"_s));
    }
};

QTEST_GUILESS_MAIN(TstCofre)
#include "tst_cofre.moc"
