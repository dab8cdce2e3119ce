#include "harbora/manutencao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/settings_file.h"
#include "harbora/catalogos.h"
#include "platform/db/error.h"

namespace harbora {
namespace {

constexpr QFile::Permissions SoDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The folder and every missing folder above it made, each owner-only; one
// that is there already is kept as it is.
bool pastadodono(const QString& pasta, QString& erro) {
  QStringList faltam;
  for (QString p = QDir::cleanPath(pasta); !QFileInfo(p).isDir(); p = QFileInfo(p).path()) {
    if (QFileInfo::exists(p) || faltam.contains(p)) break;  // a file in the way, or the root
    faltam.prepend(p);
  }
  for (const QString& p : faltam)
    if (!criadiretorio(p) || !QFile::setPermissions(p, SoDono)) break;
  if (!QFileInfo(pasta).isDir()) {
    erro = QStringLiteral("não foi possível criar a pasta %1").arg(pasta);
    return false;
  }
  return true;
}

// The copy through a temporary file that takes the name only when whole.
bool copiamodelo(const QString& de, const QString& para, QString& erro) {
  const QString temporario = para + QStringLiteral(".tmp");
  QFile::remove(temporario);
  if (!QFile::copy(de, temporario) || (QFile::exists(para) && !QFile::remove(para)) || !QFile::rename(temporario, para)) {
    QFile::remove(temporario);
    erro = QStringLiteral("não foi possível copiar o modelo %1").arg(QFileInfo(de).fileName());
    return false;
  }
  return true;
}

}  // namespace

QString pastadebackup(const QString& escolhida) {
  const QString limpa = QDir::cleanPath(escolhida.trimmed());
  if (escolhida.trimmed().isEmpty() || !QDir::isAbsolutePath(limpa)) return {};
  return limpa.endsWith(u'/') ? limpa : limpa + u'/';
}

QString pastadebackuppadrao(const Harbora& h) {
  const db::ServerSettings s =
      core::serverSettings(core::SettingsFile{h.servidorsql, h.tipoinstalacao, h.usuariosql, h.senhasql, h.pastadados});
  const bool embutido = s.backend == db::Backend::Sqlite;
  const QString onde = embutido ? QDir::cleanPath(QDir(s.dataFolder).absolutePath()) : QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
  QString nome = embutido ? QStringLiteral("embutido") : s.database;
  nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
  const QString digesto = QString::fromLatin1(QCryptographicHash::hash(onde.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
  return QDir::homePath() + QStringLiteral("/backup tarvendo/") + nome + u'-' + digesto + u'/';
}

QString pastadodia(const QString& pasta, const QDate& dia) {
  return pasta + QStringLiteral("backup") + dia.toString(QStringLiteral("ddMMyy")) + u'/';
}

QString pastadaexecucao(const QString& pastadia, const QTime& hora) {
  const QString base = pastadia + hora.toString(QStringLiteral("HHmmss"));
  QString pasta = base;
  for (int n = 2; QFileInfo::exists(pasta); ++n) pasta = base + u'-' + QString::number(n);
  return pasta + u'/';
}

QString arquivodebackup(const QString& pastadia, const QString& catalogo) {
  return pastadia + catalogo.toUpper() + QStringLiteral(".BCK");
}

bool ResultadoBackup::ok() const { return falhas().isEmpty(); }

QStringList ResultadoBackup::falhas() const {
  QStringList f;
  if (!erro.isEmpty()) f << erro;
  for (const ResultadoCatalogo& c : catalogos)
    if (!c.ok) f << c.catalogo + QStringLiteral(": ") + c.erro;
  return f;
}

ResultadoBackup backupgeral(db::Database& destino, const QString& pasta, const QStringList& catalogos, const QString& pastadados,
                            const QDateTime& quando) {
  ResultadoBackup r;
  r.pastaexecucao = pastadaexecucao(pastadodia(pasta, quando.date()), quando.time());
  if (!pastadodono(r.pastaexecucao, r.erro)) return r;
  for (const QString& catalogo : catalogos) {
    const ResultadoCopia c = backuprestaura(destino, QStringLiteral("1"), catalogo, arquivodebackup(r.pastaexecucao, catalogo));
    r.catalogos.push_back({catalogo, c.ok, c.erro});
  }
  const QDir modelos(QDir(pastadados).filePath(QStringLiteral("templates")));
  for (const QString& nome : modelos.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
    if (!copiamodelo(modelos.filePath(nome), r.pastaexecucao + nome, r.erro)) return r;
    r.modelos << nome;
  }
  return r;
}

std::vector<ResultadoCatalogo> verificarestauracao(db::Database& destino, const QString& pastadia, const QStringList& catalogos) {
  std::vector<ResultadoCatalogo> recusados;
  for (const QString& catalogo : catalogos) {
    QString erro;
    try {
      erro = destino.catalogExists(catalogo) ? verificaarquivo(destino, catalogo, arquivodebackup(pastadia, catalogo))
                                             : QStringLiteral("O catálogo %1 não existe").arg(catalogo);
    } catch (const db::DbError& e) {
      erro = e.nativeText();
    }
    if (!erro.isEmpty()) recusados.push_back({catalogo, false, erro});
  }
  return recusados;
}

std::vector<ResultadoCatalogo> restauracaogeral(db::Database& destino, const QString& pastadia, const QStringList& catalogos) {
  std::vector<ResultadoCatalogo> r;
  for (const QString& catalogo : catalogos) {
    const ResultadoCopia c = backuprestaura(destino, QStringLiteral("2"), catalogo, arquivodebackup(pastadia, catalogo));
    r.push_back({catalogo, c.ok, c.erro});
  }
  return r;
}

}  // namespace harbora
