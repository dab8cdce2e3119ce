/*
 * Moves finished orders onto a numbered delivery manifest and off it again. listafinalizadas
 * offers the orders, separaos gathers client, order and item counts into one romaneio row and sets
 * the delivery date in ANDAMENTO, and removeos undoes both. An order's presence in romaneio and
 * its date in ANDAMENTO belong together, so a change to one of these writes needs the matching
 * change in the other.
 */
#include "staff/manifest_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "staff/keyed_rows.h"

namespace staff {
namespace {

// A column of the client, empty when it holds nothing.
QString valor(const db::RecordSet& cliente, const char* coluna) { return cliente[QString::fromUtf8(coluna)].text(); }

// The first of the columns that holds something.
QString primeiro(const db::RecordSet& cliente, const char* coluna, const char* senao) {
  const QString v = valor(cliente, coluna);
  return v.isEmpty() ? valor(cliente, senao) : v;
}

QVariant dia(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

}  // namespace

bool listafinalizadas(db::DataControl& lista, const QDate& inicio, const QDate& fim, const QStringList& regioes) {
  // The end is exclusive and one day later, so the last day counts in full: with fim on the 10th,
  // a finish at 23:59 that day is still before the 11th at midnight.
  db::Params p{dia(inicio), dia(fim.addDays(1))};
  QStringList marcas;
  for (const QString& r : regioes) {
    // Blank and repeated regions are skipped, which keeps one placeholder for each value bound
    // after the two dates.
    if (r.isEmpty() || p.contains(r)) continue;
    p << r;
    marcas << QStringLiteral("?");
  }
  // IN () is not valid SQL, so without a usable region the list keeps its former source and the
  // caller is told by false.
  if (marcas.isEmpty()) return false;
  lista.setConnectionKey(common::chave::BNC4);
  lista.setRecordSource(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA FINALIZACÃO], [DATA ENTREGA], REGIAO FROM ANDAMENTO "
                                       "WHERE [DATA FINALIZACÃO] >= ? AND [DATA FINALIZACÃO] < ? AND REGIAO IN (%1) ORDER BY [DATA FINALIZACÃO], id")
                            .arg(marcas.join(QStringLiteral(", "))),
                        p);
  lista.refresh();
  return true;
}

Itens contaitens(const db::Connection& bnc4, const QString& os) {
  Itens n;
  bool reprovados = false;  // the rejected group read
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT APROVADO, COUNT([CODIGO EXTINTOR]) FROM [NOVA HIDRO] "
                                               "WHERE [ORDEM RETIRADA] = ? GROUP BY APROVADO ORDER BY APROVADO"),
                                {os});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const double conta = rs[1].toDouble();
    if (rs[0].isNull()) {
      // Items with no verdict count as rejected only when there is no rejected group. Groups of
      // NULL 2, false 3 and true 5 give 5 approved and 3 rejected; without the false group,
      // rejected is 2. The flag makes this hold whether the database sorts NULL first or last.
      if (!reprovados) n.reprovados = conta;
    } else if (rs[0].toBool()) {
      n.aprovados = conta;
    } else {
      n.reprovados = conta;
      reprovados = true;
    }
  }
  return n;
}

Separacao separaos(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc5, const QString& os,
                   qint32 numero, const QDate& entrega, Modo modo, int& passo) {
  const QString codigo = os.left(5);
  // passo is set before each stage and is the caller's own variable, so after an exception it
  // still tells which stage was under way.
  passo = 3;
  db::RecordSet cliente;
  registers::abrecliente(cliente, bnc, codigo);
  if (cliente.count() == 0) return Separacao::SemCliente;
  passo = 4;
  db::RecordSet ordem =
      bnc4.query(QStringLiteral("SELECT [DATA ENTRADA], [DATA FINALIZACAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {os});
  if (ordem.count() == 0) return Separacao::SemOrdem;
  passo = 5;
  const Itens itens = contaitens(bnc4, os);

  passo = 6;
  const QString regiao = valor(cliente, "CODIGO ANTIGO");
  // The CEP follows the address chosen, not its own content: once there is a delivery address, the
  // delivery CEP is used even if blank, so that the main address's CEP is never printed beside
  // another street.
  Colunas colunas{
      {QStringLiteral("numero"), numero},
      {QStringLiteral("aprovados"), itens.aprovados},
      {QStringLiteral("reprovados"), itens.reprovados},
      {QStringLiteral("CODIGO CLIENTE"), codigo},
      {QStringLiteral("regiao"), regiao},
      {QStringLiteral("CLIENTE"), valor(cliente, "CLIENTE")},
      {QStringLiteral("ENDEREÇO"), primeiro(cliente, "ENDERECO DE ENTREGA", "ENDEREÇO")},
      {QStringLiteral("CIDADE"), primeiro(cliente, "CIDADE DE ENTREGA", "CIDADE")},
      {QStringLiteral("CEP"), valor(cliente, valor(cliente, "ENDERECO DE ENTREGA").isEmpty() ? "CEP" : "CEP DE ENTREGA")}};
  if (modo == Modo::Todas) {
    colunas << qMakePair(QStringLiteral("PAG DO GUIA"),
                         QVariant(primeiro(cliente, "PAGINA DO GUIA DE ENTREGA", "PAGINA DO GUIA DO ENDERECO")));
  } else {
    // A NULL phone column is left out rather than written blank, so a row being rewritten keeps
    // the number it had.
    for (const auto& [coluna, doCliente] : {std::pair{"DDD", "DDD 1"}, std::pair{"telefone", "TELEFONE 1"}})
      if (!cliente[QString::fromLatin1(doCliente)].isNull())
        colunas << qMakePair(QString::fromLatin1(coluna), QVariant(valor(cliente, doCliente)));
  }
  // ordem is read by position, so these two lines depend on the column order of the SELECT above.
  colunas << qMakePair(QStringLiteral("Data ENTRADA"), ordem[0].variant())
          << qMakePair(QStringLiteral("DATA SAIDA"), ordem[1].variant())
          << qMakePair(QStringLiteral("DATA entrega"), QVariant(entrega)) << qMakePair(QStringLiteral("ROTA"), QVariant(regiao));

  db::Transaction tx(bnc5.database());
  passo = 7;
  // OS alone is the key: an order already on manifest 12 and separated again with numero 15 has
  // its row rewritten and so moves to 15.
  gravaporchave(bnc5, QStringLiteral("romaneio"), {{QStringLiteral("OS"), os}}, colunas);
  passo = 8;
  bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {dia(entrega), os});
  tx.commit();
  return Separacao::Separada;
}

void removeos(const db::Connection& bnc4, const db::Connection& bnc5, const QString& os) {
  db::Transaction tx(bnc5.database());
  // Clears the date that separaos set, for the order as a whole, whichever manifest held it.
  bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = NULL WHERE [NUMERO RETIRADA] = ?"), {os});
  bnc5.execute(QStringLiteral("DELETE FROM romaneio WHERE OS = ?"), {os});
  tx.commit();
}

void listaromaneio(db::DataControl& lista, qint32 numero) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM romaneio WHERE numero = ? ORDER BY OS"), {numero});
  lista.refresh();
}

// Builds a filter as text: numero 12 gives {ABASTECIMENTO.NABASTECIMENTO} = 12.
QString formularomaneio(qint32 numero) { return QStringLiteral("{ABASTECIMENTO.NABASTECIMENTO} = %1").arg(numero); }

}  // namespace staff
