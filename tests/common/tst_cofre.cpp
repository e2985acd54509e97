// Secrets kept in shared tables: encrypted with a key file outside the database, readable back
// only with that key, and refused when altered.
#include "common/cofre.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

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

    // What cannot be read says why, naming the key file.
    void causa_da_recusa_data()
    {
        QTest::addColumn<QString>("arquivo");   // the key file used to read it back
        QTest::addColumn<QString>("causa");
        QTest::newRow("sem o arquivo") << u"ausente.key"_s << u"não existe nesta estação de trabalho"_s;
        QTest::newRow("outra chave") << u"outra.key"_s << u"não é o que protegeu a senha"_s;
        QTest::newRow("não é uma chave") << u"curta.key"_s << u"não contém uma chave válida"_s;
    }
    void causa_da_recusa()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, causa);
        const QString guardada = Cofre(chave(u"certa.key"_s)).protege(u"segredo"_s);
        Cofre(chave(u"outra.key"_s)).protege(u"x"_s);
        QFile curta(chave(u"curta.key"_s));
        QVERIFY(curta.open(QIODevice::WriteOnly));
        curta.write("curta");
        curta.close();
        QVERIFY(curta.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        try {
            Cofre(chave(arquivo)).abre(guardada);
            QFAIL("lida com a chave errada");
        } catch (const Cofre::Erro& e) {
            QVERIFY2(e.texto().contains(u"O arquivo de chave "_s + chave(arquivo) + u' ' + causa), qPrintable(e.texto()));
        }
        QCOMPARE(Cofre(chave(arquivo)).revela(guardada), std::nullopt);
    }

    // A key others can read (or write) is refused for reading and for protecting, as ssh refuses
    // such a private key; only the owner's bits are allowed.
    void chave_aberta_a_outros_recusada_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("0600") << 0600 << true;
        QTest::newRow("0400") << 0400 << true;
        QTest::newRow("0640") << 0640 << false;
        QTest::newRow("0604") << 0604 << false;
        QTest::newRow("0620") << 0620 << false;
        QTest::newRow("0666") << 0666 << false;
    }
    void chave_aberta_a_outros_recusada()
    {
        QFETCH(int, modo);
        QFETCH(bool, aceita);
        const QString arquivo = chave(u"modo.key"_s);
        QFile::remove(arquivo);
        const Cofre cofre(arquivo);
        const QString guardada = cofre.protege(u"segredo"_s);
        // Qt's flags: owner 0x0600 (read 0x4000, write 0x2000), group 0x0060, others 0x0006.
        QFileDevice::Permissions p;
        if (modo & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
        if (modo & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
        if (modo & 0040) p |= QFileDevice::ReadGroup;
        if (modo & 0020) p |= QFileDevice::WriteGroup;
        if (modo & 0004) p |= QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(arquivo, p));
        if (aceita) {
            QCOMPARE(cofre.abre(guardada), u"segredo"_s);
            return;
        }
        for (const auto& usa : {std::function<void()>([&] { cofre.abre(guardada); }),
                                std::function<void()>([&] { cofre.protege(u"outro"_s); })}) {
            try {
                usa();
                QFAIL("chave aberta a outros usada");
            } catch (const Cofre::Erro& e) {
                QVERIFY2(e.texto().contains(u"pode ser lido ou alterado por outros usuários"_s), qPrintable(e.texto()));
                QVERIFY(e.texto().contains(u"chmod 600 "_s + arquivo));
            }
        }
    }

    // One rule for every secret: a relative key file lives beside the configuration file.
    void caminho_da_chave_data()
    {
        QTest::addColumn<QString>("nomeado");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("padrão") << QString() << u"/opt/bil/bilheteria.INI"_s << u"/opt/bil/bilheteria.key"_s;
        QTest::newRow("em branco") << u"   "_s << u"/opt/bil/bilheteria.INI"_s << u"/opt/bil/bilheteria.key"_s;
        QTest::newRow("relativa") << u"chaves/e.key"_s << u"/opt/bil/bilheteria.INI"_s << u"/opt/bil/chaves/e.key"_s;
        QTest::newRow("acima da pasta") << u"../e.key"_s << u"/opt/bil/bilheteria.INI"_s << u"/opt/e.key"_s;
        QTest::newRow("absoluta") << u"/etc/e.key"_s << u"/opt/bil/bilheteria.INI"_s << u"/etc/e.key"_s;
    }
    void caminho_da_chave()
    {
        QFETCH(QString, nomeado);
        QFETCH(QString, ini);
        QTEST(Cofre::caminho_da_chave(nomeado, ini), "caminho");
    }
};

QTEST_GUILESS_MAIN(TstCofre)
#include "tst_cofre.moc"
