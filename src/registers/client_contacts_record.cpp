/*
 * Lists, stores and deletes a client's extra phones and e-mail addresses. The phones are reached
 * through the bnc connection and the addresses through bancmail, while the client's own row is in
 * bnc. The storing functions that take rights share one pattern: open a transaction, look the row
 * up, let recusadalinha decide from its existence, then add or rewrite it and commit. Refusals
 * return before the first write. gravafone and gravaemail also fill an empty main phone or address
 * on the client's row, which the other functions leave alone.
 */
#include "registers/client_contacts_record.h"

#include <QStringList>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"
#include "registers/row_write.h"
#include "security/rights.h"

namespace registers {
namespace {

const QString kFones = QStringLiteral("SELECT * FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ?");
const QString kEmailsDaParte = QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = ?");
// Fixes kind 1, the client's, so a party of another kind with the same code and address is not
// matched.
const QString kEmail = QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = 1 AND email = ?");

// Whether the row exists decides which right counts: a user who may save but not alter can add a
// phone, yet is refused when the number is stored already.
RecusaContato recusadalinha(bool existe, const security::Direitos& direitos) {
  if (!existe && !direitos.podegravar) return RecusaContato::SemDireitoGravar;
  if (existe && !direitos.podealterar) return RecusaContato::SemDireitoAlterar;
  return RecusaContato::Nenhuma;
}

}  // namespace

void listafones(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(kFones, {codigo});
  lista.refresh();
}

void listaemails(db::DataControl& lista, const QString& codigo, int tipo) {
  // The addresses are listed over the mail connection, not the BNC one used for phones.
  lista.setConnectionKey(common::chave::BANCMAIL);
  lista.setRecordSource(kEmailsDaParte, {codigo, tipo});
  lista.refresh();
}

void limpafonessemcliente(const db::Connection& bnc) {
  bnc.execute(QStringLiteral("DELETE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] IS NULL"));
}

RecusaContato gravafone(const db::Connection& bnc, db::RecordSet& rsclientes, const FoneCliente& fone,
                        const security::Direitos& direitos) {
  db::Transaction tx(bnc.database());
  // Names the code and number ahead of the lookup whose count decides between adding and
  // rewriting; keep it before that lookup.
  vezdaslinhas(bnc, QStringLiteral("TELEFONES CLIENTES"), {fone.codigo}, {fone.telefone});
  abrecliente(rsclientes, bnc, fone.codigo);
  if (rsclientes.count() == 0) return RecusaContato::SemCliente;
  db::RecordSet rs;
  rs.open(bnc, kFones + QStringLiteral(" AND TELEFONE = ?"), {fone.codigo, fone.telefone});
  // Decided before the client's row is touched, so a refused phone does not become the main one
  // either.
  const RecusaContato recusa = recusadalinha(rs.count() > 0, direitos);
  if (recusa != RecusaContato::Nenhuma) return recusa;
  // A main phone of blanks counts as none. Without the right to alter this part is skipped without
  // a refusal, and the phone is still stored as an extra one.
  if (rsclientes["TELEFONE 1"].text().trimmed().isEmpty() && direitos.podealterar) {
    rsclientes.set(QStringLiteral("DDD 1"), fone.ddd);
    rsclientes.set(QStringLiteral("TELEFONE 1"), fone.telefone);
    rsclientes.update();
  }
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  // Set by position, so these lines rely on the table's first five columns being code, area code,
  // number, extension and fax.
  rs.set(0, fone.codigo);
  rs.set(1, fone.ddd);
  rs.set(2, fone.telefone);
  rs.set(3, fone.ramal);
  rs.set(4, fone.fax);
  rs.update();
  tx.commit();
  return RecusaContato::Nenhuma;
}

void acrescentafone(const db::Connection& bnc, const QString& codigo, const QString& telefone) {
  db::Transaction tx(bnc.database());
  vezdaslinhas(bnc, QStringLiteral("TELEFONES CLIENTES"), {codigo}, {telefone});
  const qint64 tem = db::toInteger(
      bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? AND TELEFONE = ?"),
                 {codigo, telefone}));
  // One stored row is enough to leave the table alone. No rights are asked here, so the caller
  // must have settled them.
  if (tem == 0)
    bnc.execute(QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], telefone) VALUES (?, ?)"),
                {codigo, telefone});
  tx.commit();
}

void excluifone(const db::Connection& bnc, const QString& codigo, const QVariant& telefone,
                const std::function<void()>& auditoria) {
  db::Transaction tx(bnc.database());
  // The callback may be empty, and calling an empty std::function throws. It runs before the
  // DELETE, so an audit that throws stops the deletion.
  if (auditoria) auditoria();
  bnc.execute(QStringLiteral("DELETE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? AND TELEFONE = ?"),
              {codigo, telefone});
  tx.commit();
}

RecusaContato gravaemail(const db::Connection& bnc, const db::Connection& bancmail, db::RecordSet& rsclientes,
                         const EmailCliente& email, const security::Direitos& direitos) {
  db::Transaction tx(bnc.database());
  vezdaslinhas(bancmail, QStringLiteral("Emails"), {email.codigo, 1}, {email.email});
  abrecliente(rsclientes, bnc, email.codigo);
  if (rsclientes.count() == 0) return RecusaContato::SemCliente;
  db::RecordSet rs;
  // The whole text is looked up as one address, so "a;b" is a single row here, while
  // gravaemailsseparados makes two of it.
  rs.open(bancmail, kEmail, {email.codigo, email.email});
  const RecusaContato recusa = recusadalinha(rs.count() > 0, direitos);
  if (recusa != RecusaContato::Nenhuma) return recusa;
  if (rsclientes["ENDEREÇO E MAIL"].text().trimmed().isEmpty() && direitos.podealterar) {
    rsclientes.set(QStringLiteral("ENDEREÇO E MAIL"), email.email);
    rsclientes.update();
  }
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("email"), email.email);
  rs.set(QStringLiteral("nome"), email.nome);
  rs.set(QStringLiteral("cargo"), email.cargo);
  // Must stay the kind that kEmail searches for, or the next save would not find this row and
  // would add another.
  rs.set(QStringLiteral("tipo"), 1);
  rs.set(QStringLiteral("codigo"), email.codigo);
  rs.update();
  tx.commit();
  return RecusaContato::Nenhuma;
}

// Goes over the parts twice: first to learn which rights are needed, then to write. One missing
// right thus refuses the whole text. For "a;b;" the split gives "a", "b" and an empty part, which
// both passes skip.
RecusaContato gravaemailsseparados(const db::Connection& bancmail, const QString& codigo, const QString& texto,
                                   const security::Direitos& direitos) {
  const QStringList partes = texto.split(u';');
  db::Transaction tx(bancmail.database());
  vezdaslinhas(bancmail, QStringLiteral("Emails"), {codigo, 1}, naovazias(partes));
  // Which addresses are stored already, to ask for the right each needs
  // before anything is written.
  bool novas = false, guardadas = false;
  for (const QString& parte : partes) {
    if (parte.trimmed().isEmpty()) continue;
    (bancmail.query(kEmail, {codigo, parte}).count() > 0 ? guardadas : novas) = true;
  }
  // New addresses are judged first, so a user lacking both rights is told of the right to save
  // when the text holds both kinds.
  for (const bool existe : {false, true}) {
    if (!(existe ? guardadas : novas)) continue;
    const RecusaContato recusa = recusadalinha(existe, direitos);
    if (recusa != RecusaContato::Nenhuma) return recusa;
  }
  for (const QString& parte : partes) {
    if (parte.trimmed().isEmpty()) continue;
    db::RecordSet rs;
    // Looked up again instead of using the first pass: in "a;a" the second part finds the row just
    // added for the first and rewrites it, so one row results.
    rs.open(bancmail, kEmail, {codigo, parte});
    if (rs.count() == 0)
      rs.addNew();
    else
      rs.moveFirst();
    // Stored with its blanks, the same text the lookup used: "a; b" keeps " b". Name and position
    // are not set, so a stored address keeps its own.
    rs.set(QStringLiteral("email"), parte);
    rs.set(QStringLiteral("tipo"), 1);
    rs.set(QStringLiteral("codigo"), codigo);
    rs.update();
  }
  tx.commit();
  return RecusaContato::Nenhuma;
}

// The list must stand on the row to delete. The audit runs first, while the record is still there
// to be read.
void excluiemail(const db::Connection& bancmail, db::RecordSet& lista, const std::function<void()>& auditoria) {
  db::Transaction tx(bancmail.database());
  if (auditoria) auditoria();
  lista.remove();
  tx.commit();
}

}  // namespace registers
