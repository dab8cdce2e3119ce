#include "registers/note_view_record.h"

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/data_control.h"

namespace registers {

void apontanota(db::DataControl& nota, TipoNota tipo, const QString& cliente, const QString& numero,
                const db::SqlCondition& filtro) {
  const bool servico = tipo == TipoNota::SerieA || tipo == TipoNota::Nfse;
  const bool status = tipo == TipoNota::NFe || tipo == TipoNota::Nfse;
  db::Params valores{cliente, numero, status};
  valores += filtro.params;
  nota.setConnectionKey(common::chave::BNC);
  nota.setRecordSource(
      QStringLiteral("SELECT * FROM %1 WHERE [CODIGO DO CLIENTE] = ? AND %2 = ? AND status = ?%3")
          .arg(servico ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS"),
               tipo == TipoNota::Nfse ? QStringLiteral("numeronfse") : QStringLiteral("[NUMERO DA NOTA]"), filtro.sql),
      valores);
  nota.refresh();
}

void apontaitens(db::DataControl& produtos, db::DataControl& servicos, TipoNota tipo, const QString& numero,
                 const db::SqlCondition& filtro) {
  const bool servico = tipo == TipoNota::SerieA || tipo == TipoNota::Nfse;
  const bool status = tipo == TipoNota::NFe || tipo == TipoNota::Nfse;
  // The note's own company's lines: each company numbers its own notes.
  const db::SqlCondition& empresa = filtro;
  db::Params valores{numero, status};
  valores += empresa.params;
  const QString fim = servico ? QStringLiteral("1") : QString();
  produtos.setConnectionKey(common::chave::BNC);
  produtos.setRecordSource(
      QStringLiteral("SELECT * FROM [MOVIMENTOS VENDAS%1] WHERE [NUMERO NOTA] = ? AND status = ?%2").arg(fim, empresa.sql),
      valores);
  produtos.refresh();
  servicos.setConnectionKey(common::chave::BNC);
  servicos.setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS SERVICOS%1] WHERE [NUMERO NOTA] = ? AND status = ?%2")
                               .arg(fim, empresa.sql),
                           valores);
  servicos.refresh();
}

void semitens(db::DataControl& produtos, db::DataControl& servicos) {
  for (db::DataControl* d : {&produtos, &servicos}) {
    d->setConnectionKey(common::chave::BNC);
    d->setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ?"), {QString()});
    d->refresh();
  }
}

QString numeronfsedotexto(const QString& texto) {
  const qsizetype i = texto.indexOf(QLatin1String(" /"));
  return i < 0 ? texto : texto.left(i);
}

QString notadotexto(const QString& texto) {
  const qsizetype i = texto.indexOf(QLatin1String(" / "));
  return (i < 0 ? texto : texto.mid(i + 3)).trimmed();
}

bool preparanfe(const QString& numero, int numeroempresas, const QString& cnpjempresa) {
  if (!common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_NOTA"))) return false;
  if (numeroempresas <= 1) return common::executaprocedure(common::chave::BNC, QStringLiteral("gravanfeA"), {numero, true, 1});
  return common::executaprocedure(common::chave::BNC, QStringLiteral("gravanfe"), {numero, true, 1, cnpjempresa});
}

}  // namespace registers
