#include "harbora/mudanca.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/installation.h"
#include "core/settings_file.h"
#include "harbora/arquivos.h"
#include "harbora/origem.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/values.h"

namespace harbora {
namespace {

// Whether a path below the data folder stays behind: the catalogs, the
// settings and the origin's key, the downloaded updates, locks.
bool ficanaorigem(const QString& relativo) {
  const QString topo = relativo.section(u'/', 0, 0);
  if (relativo.contains(u'/')) return topo.compare(QLatin1String("downloads"), Qt::CaseInsensitive) == 0;
  for (const char* fim : {".db", ".db-journal", ".db-wal", ".db-shm", ".lock"})
    if (relativo.endsWith(QLatin1String(fim), Qt::CaseInsensitive)) return true;
  for (const char* nome : {core::SettingsFileName, ArquivoOrigem, core::ServerCaFileName, common::KeyFileName})
    if (relativo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Every sealed secret in the copied file sealed again with the
// installation's key; a file larger than any settings file is left alone.
void reselaarquivo(const QString& arquivo, const QString& relativo, const QByteArray& chaveorigem, CopiaDaPasta& c) {
  QFile f(arquivo);
  if (f.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly)) return;
  // Byte for byte: the seals are ASCII.
  const common::ReselagemDoTexto r = common::selanovamentenotexto(QString::fromLatin1(f.readAll()), chaveorigem);
  f.close();
  if (r.ilegiveis > 0) c.senhasilegiveis << relativo;
  if (r.reselados == 0) return;
  QSaveFile novo(arquivo);
  const QFile::Permissions permissoes = QFile::permissions(arquivo);
  if (novo.open(QIODevice::WriteOnly) && novo.write(r.texto.toLatin1()) >= 0 && novo.commit()) {
    QFile::setPermissions(arquivo, permissoes);
    c.senhasreseladas += r.reselados;
  } else {
    c.senhasilegiveis << relativo;
  }
}

}  // namespace

QStringList ultimasgravacoes(db::Database& destino, int quantas) {
  const QString mestre5 = QStringLiteral("mestre5");
  QStringList linhas;
  try {
    if (!destino.catalogExists(mestre5)) return linhas;
    destino.openCatalog(mestre5);
    if (!db::tableExists(destino, mestre5, QStringLiteral("eventos"))) return linhas;
    const db::Rows r = destino.select(
        mestre5,
        QStringLiteral("SELECT data, usuario, acao, formulario FROM eventos WHERE data IS NOT NULL AND acao NOT LIKE "
                       "'Acessou%' AND acao NOT LIKE 'Saiu%' AND acao NOT LIKE 'Entrou%' ORDER BY data DESC LIMIT ?"),
        {quantas});
    for (int i = 0; i < r.rowCount; ++i) {
      const QVariant* v = &r.values[size_t(i) * 4];
      linhas << QStringLiteral("%1 %2: %3 (%4)")
                    .arg(db::toDateTime(v[0]).toString(QStringLiteral("dd/MM/yyyy hh:mm")), db::toText(v[1]),
                         db::toText(v[2]).trimmed(), db::toText(v[3]).trimmed());
    }
  } catch (const db::DbError&) {
    linhas.clear();  // a log that cannot be read names no saves
  }
  return linhas;
}

namespace {

// The rows the server holds in one "TABLE;CATALOG" entry; a table or
// catalog it lacks, or cannot read, counts none.
qint64 registrosdatabela(db::Database& destino, const QString& entrada) {
  const QString catalogo = entrada.section(u';', 1).toLower();
  const QString tabela = entrada.section(u';', 0, 0);
  try {
    if (catalogo.isEmpty() || !destino.catalogExists(catalogo)) return 0;
    destino.openCatalog(catalogo);
    if (!db::tableExists(destino, catalogo, tabela)) return 0;
    return db::toInteger(destino.select(catalogo, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela)).values.at(0));
  } catch (const db::DbError&) {
    return 0;
  }
}

}  // namespace

qint64 registrosnoservidor(db::Database& destino, const QStringList& tabelas) {
  qint64 total = 0;
  for (const QString& entrada : tabelas) total += registrosdatabela(destino, entrada);
  return total;
}

QStringList mantidasnoservidor(db::Database& destino, Origem& origem, const QStringList& tabelas) {
  QStringList r;
  for (const QString& entrada : tabelas) {
    const QString catalogo = entrada.section(u';', 1).toLower();
    const QString tabela = entrada.section(u';', 0, 0).toLower();
    if (registrosdatabela(destino, entrada) == 0) continue;
    bool naorigem = false;
    try {
      naorigem = origem.temlinhas(catalogo, tabela);
    } catch (const db::DbError&) {
      naorigem = false;  // an origin table that cannot be read is not copied either
    }
    if (!naorigem) r << catalogo + u'.' + tabela;
  }
  return r;
}

QStringList linhasmantidas(const QStringList& mantidas) {
  if (mantidas.isEmpty()) return {};
  return {QStringLiteral("Vazias na origem, mantidas no servidor com os seus registros: %1.").arg(mantidas.join(QStringLiteral(", ")))};
}

QStringList linhasdacopia(const ResultadoAtualizacao& r) {
  QStringList l{QStringLiteral("Tabelas copiadas da origem: %1.").arg(r.copiadas.size())};
  if (!r.vazias.isEmpty()) l << QStringLiteral("Vazias na origem e no servidor: %1.").arg(r.vazias.size());
  l << linhasmantidas(r.mantidas);
  if (r.senhasreseladas > 0) l << QStringLiteral("Senhas seladas de novo com a chave do servidor: %1.").arg(r.senhasreseladas);
  return l;
}

QString perguntadesubstituicao(const QString& onde, qint64 registros, const QStringList& gravacoes, const QStringList& mantidas) {
  QString texto = QStringLiteral(
                      "Os registros do servidor %1 serão substituídos pelos da origem: o que foi gravado no servidor e não "
                      "está na origem será perdido.\nHoje o servidor tem %2 registros nessas tabelas.\n")
                      .arg(onde)
                      .arg(registros);
  if (!mantidas.isEmpty())
    texto += QStringLiteral("Não são copiadas, e ficam no servidor com os seus registros, as tabelas sem registros na origem: %1.\n")
                 .arg(mantidas.join(QStringLiteral(", ")));
  texto += gravacoes.isEmpty() ? QStringLiteral("Nenhuma gravação registrada no servidor.\n")
                               : QStringLiteral("Últimas gravações no servidor:\n") + gravacoes.join(u'\n') + u'\n';
  return texto + QStringLiteral("Confirme?");
}

CopiaDaPasta copiapastadedados(const QString& origem, const QString& destino) {
  CopiaDaPasta c;
  const QDir de(origem), para(destino);
  if (!de.exists()) {
    c.falhas << QStringLiteral("a pasta de dados da origem %1 não existe").arg(origem);
    return c;
  }
  const QString destinoreal = QFileInfo(destino).canonicalFilePath();
  if (de.canonicalPath() == destinoreal) return c;  // one folder: nothing moves
  const QByteArray chaveorigem = common::chavedapasta(origem);
  QDirIterator it(de.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString arquivo = it.next();
    if (!destinoreal.isEmpty() && QFileInfo(arquivo).canonicalFilePath().startsWith(destinoreal + u'/')) continue;
    const QString relativo = de.relativeFilePath(arquivo);
    if (ficanaorigem(relativo)) continue;
    const QString alvo = para.filePath(relativo);
    if (QFileInfo::exists(alvo)) {
      c.mantidos << relativo;
      continue;
    }
    if (!QDir().mkpath(QFileInfo(alvo).path()) || !QFile::copy(arquivo, alvo)) {
      c.falhas << relativo;
      continue;
    }
    c.copiados << relativo;
    reselaarquivo(alvo, relativo, chaveorigem, c);
  }
  return c;
}

QStringList linhasdapasta(const CopiaDaPasta& c) {
  QStringList l;
  l << QStringLiteral("Arquivos da pasta de dados copiados da origem: %1").arg(c.copiados.size());
  if (!c.mantidos.isEmpty())
    l << QStringLiteral("Já estavam no servidor e foram mantidos: ") + c.mantidos.join(QStringLiteral(", "));
  if (!c.falhas.isEmpty()) l << QStringLiteral("Não foram copiados: ") + c.falhas.join(QStringLiteral(", "));
  if (!c.senhasilegiveis.isEmpty())
    l << QStringLiteral("Senhas que a chave desta instalação não abre, a gravar de novo: ") + c.senhasilegiveis.join(QStringLiteral(", "));
  return l;
}

QStringList arquivosacopiar(const QString& destino) {
  return {QStringLiteral("Copie da pasta de dados da origem para %1, mantendo as pastas:").arg(destino),
          QStringLiteral("- os certificados A1 e o AMBIENTE.TXT (pastas <CNPJ>/nfe/certificado e <CNPJ>/nfse/certificado);"),
          QStringLiteral("- serienfe.TXT, serienfse.TXT, serienfce.TXT e verao.dap;"),
          QStringLiteral("- os XML das notas (pastas <CNPJ>/nfe, <CNPJ>/nfce e <CNPJ>/nfse);"),
          QStringLiteral("- a pasta remessa, os modelos (templates) e os documentos.")};
}

}  // namespace harbora
