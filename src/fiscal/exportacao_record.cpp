/*
 * Lists a period's notes that have an access key or verification code, then copies their files
 * from each client's folder to the export folder. The document read by notasdoperiodo becomes the
 * stem of the file names exportanotas looks for. Files that are absent are passed over, copies
 * that fail are collected in the result, and one bad file does not stop the rest.
 */
#include "fiscal/exportacao_record.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/folders.h"
#include "fiscal/nfe/geranfe.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace fiscal {

QList<NotaExportada> notasdoperiodo(const db::Connection& bnc, bool servico, const QDate& inicio, const QDate& fim,
                                    const db::SqlCondition& filtro) {
  const QString sql = servico ? QStringLiteral(
                                    "SELECT numeronfse, cancelada, [CODIGO DO CLIENTE] FROM NOTAS1 WHERE "
                                    "[DATA EMISSAO] >= ? AND [DATA EMISSAO] < ? AND codigoverificacao IS NOT NULL")
                              : QStringLiteral(
                                    "SELECT chaveacesso, cancelada, [CODIGO DO CLIENTE] FROM NOTAS WHERE "
                                    "[DATA EMISSAO] >= ? AND [DATA EMISSAO] < ? AND chaveacesso IS NOT NULL");
  // The end is the midnight after the last day, excluded: 1 to 31 March runs from 1 March 00:00 to
  // before 1 April 00:00, so notes issued during the last day count.
  db::Params p{QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0))};
  p += filtro.params;
  QList<NotaExportada> notas;
  for (db::RecordSet rs = bnc.query(sql + filtro.sql, p); !rs.eof(); rs.moveNext())
    notas.append({db::toText(rs.value(0)), db::toFlag(rs.value(1)), db::toText(rs.value(2))});
  return notas;
}

namespace {

// Copies origem into the folder under its own name, replacing a file of
// that name in place; a link of that name is removed first, so the write
// never leaves the folder. A failed write leaves no partial file; false
// then.
bool copia(const QString& origem, const QString& pasta, QStringList& copiados) {
  const QString destino = QDir(pasta).filePath(QFileInfo(origem).fileName());
  if (QFileInfo(destino).isSymLink()) QFile::remove(destino);
  QFile de(origem);
  if (!de.open(QIODevice::ReadOnly)) return false;
  // The source is read whole before the destination is opened, so an unreadable source leaves an
  // earlier copy as it was.
  const QByteArray conteudo = de.readAll();
  if (de.error() != QFileDevice::NoError) return false;
  QFile para(destino);
  if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  if (para.write(conteudo) != conteudo.size() || !para.flush()) {
    para.close();
    QFile::remove(destino);
    return false;
  }
  copiados << destino;
  return true;
}

}  // namespace

ResultadoExportacao exportanotas(const QList<NotaExportada>& notas, bool servico, const EscolhaExportacao& escolha,
                                 const QString& pastafiscal, const QString& pastaexportacao,
                                 const std::function<void(const QString&)>& procausente) {
  ResultadoExportacao r;
  const int tipo = servico ? 4 : 3;
  for (const NotaExportada& n : notas) {
    const QString pasta = pastadocliente(pastafiscal, tipo, n.cliente, {});
    if (pasta.isEmpty()) continue;
    // A document that is not a plain name makes no file of the folder.
    const auto arquivo = [&](const QString& nome) {
      // The empty path means no usable name, and copiaexistente treats it as no file.
      return common::nomedearquivo(nome) ? QDir(pasta).filePath(nome) : QString();
    };
    const auto copiaexistente = [&](const QString& caminho) {
      if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) return false;
      if (!copia(caminho, pastaexportacao, r.copiados)) r.falhas << caminho;
      // True means the file was there, even when its copy failed; the failure is already in
      // falhas.
      return true;
    };
    // Without a document the names below would be only their fixed parts.
    if (n.documento.isEmpty()) continue;
    if (servico) {
      // A cancelled service note is copied even when XML was not chosen.
      if (n.cancelada || escolha.xml)
        copiaexistente(arquivo(QStringLiteral("NotaFiscal-") + n.documento + QStringLiteral("-nfse.xml")));
      continue;
    }
    // A cancelled product note yields only its cancellation file, whatever was chosen.
    if (n.cancelada) {
      copiaexistente(arquivo(n.documento + QStringLiteral("-procNFe-can.XML")));
      continue;
    }
    if (escolha.xml) copiaexistente(arquivo(n.documento + QStringLiteral("-nfe.XML")));
    if (escolha.assinado) copiaexistente(arquivo(n.documento + QStringLiteral("-nfe_assinado.XML")));
    if (escolha.procnfe) {
      const QString proc = arquivo(n.documento + QStringLiteral("-procNFe.XML"));
      // The callback hears of a processed XML that is absent, not of one that failed to copy, and
      // may itself be left empty.
      if (!proc.isEmpty() && !copiaexistente(proc) && procausente) procausente(proc);
    }
  }
  return r;
}

}  // namespace fiscal
