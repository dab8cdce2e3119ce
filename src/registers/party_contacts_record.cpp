/*
 * Checks and stores a party's mail address, and derives a linked document's kind and path from its
 * name. The overload that takes bnc asks partecadastrada and passes the answer to the other one,
 * which tests the right to save and writes the row in a transaction.
 */
#include "registers/party_contacts_record.h"

#include "common/folders.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"
#include "registers/row_write.h"
#include "registers/supplier_record.h"
#include "security/rights.h"

namespace registers {

bool partecadastrada(const db::Connection& bnc, int tipo, const QString& codigo) {
  // Any kind but the carrier is counted among the suppliers, so a bank must not be looked up here.
  const QString existe = tipo == TipoTransportador
                             ? QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = ?")
                             : QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?");
  return bnc.scalar(existe, {codigo}).toLongLong() > 0;
}

EmailGravado gravaemaildaparte(const db::Connection& bnc, const db::Connection& bancmail, int tipo, const EmailParte& e,
                               const security::Direitos& direitos) {
  return gravaemaildaparte(partecadastrada(bnc, tipo, e.codigo), bancmail, tipo, e, direitos);
}

EmailGravado gravaemaildaparte(bool cadastrada, const db::Connection& bancmail, int tipo, const EmailParte& e,
                               const security::Direitos& direitos) {
  if (!cadastrada) return EmailGravado::SemParte;
  if (!direitos.podegravar) return EmailGravado::SemDireitoGravar;
  db::Transaction tx(bancmail.database());
  // The turn on this code, kind and address is taken before the row is looked for. Looking first
  // would let two stations both find nothing and both add a row.
  vezdaslinhas(bancmail, QStringLiteral("Emails"), {e.codigo, tipo}, {e.email});
  db::RecordSet rs;
  rs.open(bancmail, QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = ? AND email = ?"),
          {e.codigo, tipo, e.email});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("email"), e.email);
  rs.set(QStringLiteral("tipo"), tipo);
  rs.set(QStringLiteral("nome"), e.nome);
  rs.set(QStringLiteral("cargo"), e.cargo);
  rs.set(QStringLiteral("codigo"), e.codigo);
  rs.update();
  tx.commit();
  return EmailGravado::Gravado;
}

int tipodocumentodaparte(int tipoparte, const QString& nome) {
  const QString n = nome.toLower();
  // The two branches differ in their fallback: "laudo.pdf" gives 2 for a supplier but 1 for a
  // carrier or bank.
  if (tipoparte == TipoFornecedor) return n.contains(QLatin1String(".doc")) ? 1 : 2;
  return n.contains(QLatin1String(".xls")) ? 2 : 1;
}

QString arquivodaparte(int tipoparte, const QString& codigo, const QString& nome) {
  const QString pasta = pastadaparte(tipoparte, codigo);
  // excdocs_Click keeps this empty result, and CommandXPFree8_Click refuses it.
  if (pasta.isEmpty() || !common::nomedearquivo(nome)) return {};
  return pasta + u'/' + nome;
}

}  // namespace registers
