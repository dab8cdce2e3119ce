// The client register: the client's extra phones and e-mail addresses on
// the tab "Telefones/Emails".

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "registers/cadastro.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

using common::bancmail;
using common::bnc;

// Both queries end in an open WHERE clause, since the save handlers append one more condition to
// find a single row. The phone handlers also address the columns by position, so the table's
// column order matters.
const QString kFones = QStringLiteral("SELECT * FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ?");
// The saves below write tipo 1, which is what makes their rows appear in this list.
const QString kEmails = QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = 1");

void auditoria(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

}  // namespace

// Binds the grids to their data controls once; loads and searches afterwards only change the query
// of dados or Adodc1.
void cadastro::ligagrades() {
  DBGrid1->setDataSource(dados);
  DBGrid1->setColumns({{QStringLiteral("DDD"), QStringLiteral("Ddd")},
                       {QStringLiteral("TELEFONE"), QStringLiteral("Numero")},
                       {QStringLiteral("RAMAL"), QStringLiteral("Ramal")},
                       {.field = QStringLiteral("FAX"), .caption = QStringLiteral("Fax"), .text = &ui::DataGrid::yesNo}});
  DataGrid1->setDataSource(Adodc1);
  DataGrid1->setColumns({{QStringLiteral("email"), QStringLiteral("EMAIL")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("cargo"), QStringLiteral("Cargo")}});
}

// Sets the full query again each time, because saving a phone leaves dados narrowed to a single
// number.
void cadastro::carregatelefones() {
  dados->setConnectionKey(common::chave::BNC);
  dados->setRecordSource(kFones, {t[0]->text()});
  dados->refresh();
}

void cadastro::carregaemails() {
  Adodc1->setRecordSource(kEmails, {t[0]->text()});
  Adodc1->refresh();
}

// Picks the right by what the write would do: a new row needs podegravar, an existing one
// podealterar. It shows the refusal itself, so callers just stop on false.
bool cadastro::podegravarlinha(bool existe) {
  const security::Direitos& d = security::direitos();
  if (!existe && !d.podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return false;
  }
  if (existe && !d.podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"));
    return false;
  }
  return true;
}

void cadastro::SSTab2_Click(int aba) {
  if (aba != 3) return;
  try {
    // Phone rows without a client code are removed before the list is read. Both steps share one
    // try, so a failed delete also skips the load.
    bnc().execute(QStringLiteral("DELETE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] IS NULL"));
    carregatelefones();
  } catch (const std::exception&) {
    // The list keeps what it showed.
  }
}

// Adds the phone in the boxes, or rewrites it if this client already has that number. The client
// must be stored already; otherwise nothing is written and no message appears.
void cadastro::CommandXPFree1_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) {
    common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Telefone!!"));
    return;
  }
  try {
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    abrecliente(rsclientes, bnc(), codigo);
    if (rsclientes.count() > 0) {
      dados->setConnectionKey(common::chave::BNC);
      // Narrows the grid's own control to this number: no row means an insert, a row means an
      // update. The full list comes back at the end of the method.
      dados->setRecordSource(kFones + QStringLiteral(" AND TELEFONE = ?"), {codigo, t[9]->text()});
      dados->refresh();
      db::RecordSet& rs = dados->recordset();
      // The right is checked before the transaction opens, so a refusal has nothing to undo.
      if (podegravarlinha(rs.count() > 0)) {
        // The main phone on the client's record and the row in the phone table are committed
        // together.
        db::Transaction tx(bnc().database());
        // A client without a main phone takes this one as its main phone.
        if (rsclientes["TELEFONE 1"].text().trimmed().isEmpty() && security::direitos().podealterar) {
          rsclientes.set(QStringLiteral("DDD 1"), t[27]->text());
          rsclientes.set(QStringLiteral("TELEFONE 1"), t[9]->text());
          rsclientes.update();
        }
        if (rs.count() == 0)
          rs.addNew();
        else
          rs.moveFirst();
        // Fields go by table position: code, DDD, number, extension, fax. DBGrid1_DblClick reads
        // back 1 to 4 in the same order.
        rs.set(0, codigo);
        rs.set(1, t[27]->text());
        rs.set(2, t[9]->text());
        rs.set(3, t[22]->text());
        rs.set(4, Check1->isChecked());
        rs.update();
        tx.commit();
      }
    }
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Telefone não foi Salvo: %1").arg(QString::fromUtf8(e.what())));
  }
  // Reached after a save, a refusal or an error alike, so the single-number query never stays in
  // the grid.
  t[27]->setFocus();
  try {
    carregatelefones();
  } catch (const std::exception&) {
  }
}

// Copies the row into the boxes before asking anything, so answering no leaves the phone there
// ready to be edited and saved.
void cadastro::DBGrid1_DblClick() {
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty() || !DBGrid1->moveToCurrentRow()) return;
  db::RecordSet& rs = dados->recordset();
  t[27]->setText(rs[1].text());
  t[9]->setText(rs[2].text());
  t[22]->setText(rs[3].text());
  Check1->setChecked(rs[4].toBool());
  // The number is kept from the row itself and later serves as the key of the delete, together
  // with the client code.
  const QVariant numero = rs.value(2);
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Telefone?"))) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  try {
    // The event is recorded first; should that raise an error, the delete is not reached.
    auditoria(QStringLiteral("Excluiu Telefone: ") + t[9]->text() + QStringLiteral(", "), windowTitle());
    bnc().execute(QStringLiteral("DELETE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? AND TELEFONE = ?"),
                  {codigo, numero});
    dados->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Telefone não foi Excluído: %1").arg(QString::fromUtf8(e.what())));
  }
}

// Works like the phone save: find the client, narrow the control to this address, check the right,
// then write under one transaction.
void cadastro::CommandXPFree9_Click() {
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"));
    return;
  }
  if (t[51]->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Digite um email Válido para Salvar!!"));
    t[51]->setFocus();
    return;
  }
  try {
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    abrecliente(rsclientes, bnc(), codigo);
    if (rsclientes.count() > 0) {
      const QString email = t[51]->text();
      Adodc1->setRecordSource(kEmails + QStringLiteral(" AND email = ?"), {codigo, email});
      Adodc1->refresh();
      db::RecordSet& rs = Adodc1->recordset();
      if (podegravarlinha(rs.count() > 0)) {
        db::Transaction tx(bnc().database());
        // The address becomes the client's main one only if none is stored and the user may alter;
        // without that right the list row can still be added.
        if (rsclientes["ENDEREÇO E MAIL"].text().trimmed().isEmpty() && security::direitos().podealterar) {
          rsclientes.set(QStringLiteral("ENDEREÇO E MAIL"), email);
          rsclientes.update();
        }
        if (rs.count() == 0)
          rs.addNew();
        else
          rs.moveFirst();
        rs.set(QStringLiteral("email"), email);
        rs.set(QStringLiteral("nome"), t[28]->text());
        rs.set(QStringLiteral("cargo"), t[29]->text());
        rs.set(QStringLiteral("tipo"), 1);
        rs.set(QStringLiteral("codigo"), codigo);
        rs.update();
        tx.commit();
      }
    }
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Email não foi Salvo: %1").arg(QString::fromUtf8(e.what())));
  }
  t[27]->setFocus();
  try {
    carregaemails();
  } catch (const std::exception&) {
  }
}

// Stores every address of a box holding several parted by semicolons. False is returned only when
// there is no client code; a refusal or an empty box gives true, which lets Label11_DblClick
// reload the list.
bool cadastro::separaemails() {
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"));
    return false;
  }
  const QString caixa = t[51]->text();
  if (caixa.isEmpty()) return true;
  // "a;b;;c" gives four parts; the blank third one is skipped in both loops.
  const QStringList partes = caixa.split(u';');
  const QString procura = kEmails + QStringLiteral(" AND email = ?");
  // Which addresses are stored already, to ask for the right each needs
  // before anything is written.
  bool novas = false, guardadas = false;
  // Both flags can end up set. One stored and one new address then need both rights, and lacking
  // either stops the whole list.
  for (const QString& parte : partes) {
    if (parte.trimmed().isEmpty()) continue;
    (bancmail().query(procura, {codigo, parte}).count() > 0 ? guardadas : novas) = true;
  }
  if ((novas && !podegravarlinha(false)) || (guardadas && !podegravarlinha(true))) return true;
  {
    // All addresses share one transaction, and the commit comes only after the last one, so an
    // error halfway commits none of them.
    db::Transaction tx(bancmail().database());
    for (const QString& parte : partes) {
      if (parte.trimmed().isEmpty()) continue;
      db::RecordSet rs;
      rs.open(bancmail(), procura, {codigo, parte});
      if (rs.count() == 0)
        rs.addNew();
      else
        rs.moveFirst();
      // Name and job are not set here, so an address already stored keeps the ones it has.
      rs.set(QStringLiteral("email"), parte);
      rs.set(QStringLiteral("tipo"), 1);
      rs.set(QStringLiteral("codigo"), codigo);
      rs.update();
    }
    tx.commit();
  }
  // Splitting a non-empty text yields at least one part, so first() has an element. For "a;b" the
  // box keeps "a".
  t[51]->setText(partes.first());
  return true;
}

void cadastro::Label11_DblClick() {
  // Stays true when the user says no or the save fails, so the list is still reloaded; only a
  // missing client code turns it off.
  bool carrega = true;
  if (common::confirma(QStringLiteral("confirme!!"))) {
    try {
      carrega = separaemails();
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("Os Emails não foram Salvos: %1").arg(QString::fromUtf8(e.what())));
    }
  }
  if (!carrega) return;
  try {
    carregaemails();
  } catch (const std::exception&) {
  }
}

void cadastro::DataGrid1_DblClick() {
  // Moves the recordset to the selected row, which is the one that remove() deletes below.
  if (!DataGrid1->moveToCurrentRow()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Email?"))) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  db::RecordSet& rs = Adodc1->recordset();
  try {
    // Recorded before the removal, while the row can still supply the address.
    auditoria(QStringLiteral("Excluiu Email: ") + rs[1].text() + QStringLiteral(", "), windowTitle());
    rs.remove();
    Adodc1->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Email não foi Excluído: %1").arg(QString::fromUtf8(e.what())));
  }
}

}  // namespace registers
