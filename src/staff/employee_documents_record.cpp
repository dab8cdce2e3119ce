#include "staff/employee_documents_record.h"

#include <QFile>
#include <QFileInfo>

#include "common/folders.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"
#include "staff/employee_record.h"

namespace staff {

QList<DocumentoFuncionario> documentosdofuncionario(const db::Connection& bnc6, qint64 codigo) {
  QList<DocumentoFuncionario> lista;
  db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT * FROM CONSENSO WHERE RELACIONADO = ? AND [TIPO RELACAO] = ? ORDER BY DATA DESC"),
      {QString::number(codigo), TipoFuncionario});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString local = rs[QStringLiteral("localizacao")].text();
    const QFileInfo arquivo(local);
    if (local.isEmpty() || !arquivo.isFile()) continue;
    lista << DocumentoFuncionario{rs[0].text(), arquivo.size(), arquivo.lastModified(), rs[3].text().contains(u"Word")};
  }
  return lista;
}

QString arquivodofuncionario(qint64 codigo, const QString& nome) {
  const QString pasta = registers::pastadaparte(TipoFuncionario, QString::number(codigo));
  if (pasta.isEmpty() || !common::nomedearquivo(nome)) return {};
  return pasta + u'/' + nome;
}

bool excluidocumentodofuncionario(qint64 codigo, const QString& nome) {
  const QString caminho = arquivodofuncionario(codigo, nome);
  if (caminho.isEmpty()) return false;
  const QFileInfo arquivo(caminho);
  const QString pasta = registers::pastadaparte(TipoFuncionario, QString::number(codigo));
  if (arquivo.isSymLink() || !arquivo.isFile() || !common::dentrodapasta(caminho, pasta)) return false;
  return QFile::remove(caminho);
}

}  // namespace staff
