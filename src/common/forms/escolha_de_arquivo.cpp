#include "common/forms/escolha_de_arquivo.h"
#include "common/db/database.h"
#include "common/db/travas_sqlite.h"
#include "common/message_service.h"
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <memory>
#include <utility>

namespace {
EscolhaDeArquivo& escolha_atual()
{
    static EscolhaDeArquivo escolha;
    return escolha;
}

QString banco_sqlite()
{
    return db::Database::isOpen() && db::Database::protocol() == db::Protocol::SQLite
               ? db::Database::settings().database
               : QString();
}

// Qt's own provider names a file's type and picks its icon by reading the file's first bytes.
// Reading any file of the database, even for an instant, drops this process's locks on it: this
// one goes by the name alone.
class IconesPeloNome : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType tipo) const override { return QAbstractFileIconProvider::icon(tipo); }
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return QStringLiteral("Pasta");
        const QString sufixo = info.suffix();
        return sufixo.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(sufixo.toUpper());
    }
};

// Leaves the database's files out of the list, so that nobody picks them by mistake.
class SemArquivosDoBanco : public QSortFilterProxyModel {
public:
    explicit SemArquivosDoBanco(QString banco, QObject* pai) : QSortFilterProxyModel(pai), banco_(std::move(banco)) {}

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        if (banco_.isEmpty()) return true;
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!arquivos) return true;
        return !db::e_arquivo_do_banco(arquivos->filePath(arquivos->index(linha, 0, pai)), banco_);
    }

private:
    QString banco_;
};

// A chosen name that is one of the database's files is refused with a message.
QString recusa_arquivo_do_banco(const QString& escolhido)
{
    if (!db::e_arquivo_do_banco(escolhido, banco_sqlite())) return escolhido;
    mostra_erro(QStringLiteral("O arquivo escolhido é o próprio banco de dados do sistema. Escolha outro arquivo."));
    return {};
}

QString mostra(QWidget* dono, const QString& titulo, const QString& filtros, bool para_gravar, QString* filtro_escolhido)
{
    std::unique_ptr<QFileDialog> dialogo(novo_dialogo_de_arquivo(dono, titulo, filtros, para_gravar));
    if (dialogo->exec() != QDialog::Accepted || dialogo->selectedFiles().isEmpty()) return {};
    if (filtro_escolhido) *filtro_escolhido = dialogo->selectedNameFilter();
    return dialogo->selectedFiles().constFirst();
}
}  // namespace

QFileDialog* novo_dialogo_de_arquivo(QWidget* dono, const QString& titulo, const QString& filtros, bool para_gravar)
{
    auto* dialogo = new QFileDialog(dono, titulo, QString(), filtros);
    // The desktop's native dialog has its own type sniffing, out of our reach.
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    // One for the program: the model's thread may still ask it while the dialog is being destroyed.
    static IconesPeloNome icones;
    dialogo->setIconProvider(&icones);
    dialogo->setProxyModel(new SemArquivosDoBanco(banco_sqlite(), dialogo));
    dialogo->setAcceptMode(para_gravar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo->setFileMode(para_gravar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialogo;
}

QString escolhe_arquivo(QWidget* dono, const QString& titulo, const QString& filtros)
{
    const QString escolhido = escolha_atual() ? escolha_atual()(dono, titulo, filtros)
                                              : mostra(dono, titulo, filtros, false, nullptr);
    return recusa_arquivo_do_banco(escolhido);
}

QString escolhe_arquivo_para_gravar(QWidget* dono, const QString& titulo, const QString& filtros,
                                    QString* filtro_escolhido)
{
    const QString escolhido = escolha_atual() ? escolha_atual()(dono, titulo, filtros)
                                              : mostra(dono, titulo, filtros, true, filtro_escolhido);
    return recusa_arquivo_do_banco(escolhido);
}

EscolhaDeArquivo define_escolha_de_arquivo(EscolhaDeArquivo escolha)
{
    return std::exchange(escolha_atual(), std::move(escolha));
}
