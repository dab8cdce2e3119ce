/*
 * Lists the rows of one serial number in NOVA HIDRO, turns them into plain records, and deletes
 * them or flips their approval in bulk. The caller reads with ocorrencias, cuts the list with
 * ocorrenciasdesde and hands the result to excluiocorrencias or trocaaprovacao, which work row by
 * row on INDICE inside one transaction and write an audit row after each change.
 */
#include "workshop/occurrence_record.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "security/audit.h"
#include "workshop/hydro_record.h"

namespace workshop {
namespace {

// The order of these columns is a contract: ocorrenciasdesde reads them by position, 0 to 3, then
// 5 for aprovado and 7 for INDICE, so a column added or moved here must be matched there.
const QString kColunas = QStringLiteral(
    "SELECT [ORDEM RETIRADA] AS [O. S], [CODIGO EXTINTOR] AS [Serviço], [NUMERO FABRICANTE] AS Patrimonio, "
    "[NUMERO NO CLIENTE] AS [numedo de serie], [MES/ANO FABRICACAO] AS [Fabricação], aprovado, Transferido, INDICE "
    "FROM [NOVA HIDRO] WHERE ");

QString acao(const char* verbo, const Ocorrencia& o) {
  return QString::fromUtf8(verbo) + QStringLiteral(" em [ORDEM RETIRADA] = ") + db::toText(o.ordem) +
         QStringLiteral(" e [numero fabricante] = ") + db::toText(o.patrimonio);
}

}  // namespace

db::RecordSet ocorrencias(const db::Connection& bnc4, const QString& ordem, const QString& serie) {
  // By INDICE, so the rows keep their places when the list is read again.
  if (ordem.isEmpty()) return bnc4.query(kColunas + QStringLiteral("[NUMERO NO CLIENTE] = ? ORDER BY INDICE"), {serie});
  return bnc4.query(kColunas + QStringLiteral("[ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ? ORDER BY INDICE"),
                    {ordem, serie});
}

std::vector<Ocorrencia> ocorrenciasdesde(const db::RecordSet& lista, int linha, bool so) {
  std::vector<Ocorrencia> l;
  if (linha < 0) return l;
  // With five rows and linha 2, so gives fim 3 and takes row 2 alone; otherwise fim is 5 and rows
  // 2 to 4 are taken. A linha past the end yields an empty list.
  const int fim = so ? std::min(linha + 1, lista.count()) : lista.count();
  for (int i = linha; i < fim; ++i)
    l.push_back({lista.valueAt(i, 0), lista.valueAt(i, 1), lista.valueAt(i, 2), lista.valueAt(i, 3), lista.valueAt(i, 5),
                 db::toInteger(lista.valueAt(i, 7))});
  return l;
}

std::optional<Peca> excluiocorrencias(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc6,
                                      const std::vector<Ocorrencia>& lista, const QString& usuario, const QString& formulario) {
  db::Transaction tx(bnc4.database());
  for (const Ocorrencia& o : lista) {
    const ExclusaoUnidade r = excluiunidade(bnc, bnc4, bnc6, o.indice, usuario);
    // Leaving before the commit drops the units already deleted in this loop together with this
    // one.
    if (r.resultado == ExclusaoUnidade::PecaSemMovimento) return r.peca;
    security::gravaevento(usuario, acao("Excluiu Cilindro", o), formulario, QStringLiteral("false"));
  }
  tx.commit();
  return std::nullopt;
}

void trocaaprovacao(const db::Connection& bnc4, const std::vector<Ocorrencia>& lista, const QString& usuario,
                    const QString& formulario) {
  db::Transaction tx(bnc4.database());
  for (const Ocorrencia& o : lista) {
    // The new state is worked out from the listed value, not from the table, so the list must be
    // read again before a second switch.
    const bool aprovado = db::toFlag(o.aprovado);
    if (aprovado)
      bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET aprovado = FALSE WHERE INDICE = ?"), {o.indice});
    else
      bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET aprovado = TRUE, Transferido = FALSE WHERE INDICE = ?"), {o.indice});
    security::gravaevento(usuario, acao(aprovado ? "Reprovou Cilindro" : "Aprovou Cilindro", o), formulario,
                          QStringLiteral("false"));
  }
  tx.commit();
}

QString clientedaordem(const db::Connection& bnc, const QString& ordem) {
  // A null name (read as a null text) counts as no client.
  const std::optional<QString> nome = registers::nomedocliente(bnc, ordem.left(5));
  if (!nome || nome->isNull()) return QStringLiteral("Cliente.: Não Cadastrado");
  return QStringLiteral("Cliente.: ") + *nome;
}

}  // namespace workshop
