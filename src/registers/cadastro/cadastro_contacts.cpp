// The client register: the client's extra phones and e-mail addresses on
// the tab "Telefones/Emails".

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/archive_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

using common::bancmail;
using common::bnc;

// The message of a row refused for the right it needs; a client that is
// not stored is refused without one.
void recusa(RecusaContato r) {
  // Nenhuma and SemCliente pass in silence. The two missing rights reuse the wording of the
  // refusals made when the client itself is saved, so both places speak alike.
  switch (r) {
    case RecusaContato::Nenhuma:
    case RecusaContato::SemCliente:
      break;
    case RecusaContato::SemDireitoGravar:
      common::exibemensagem(cadastro::mensagemrecusa(RecusaGravacao::SemDireitoGravar));
      break;
    case RecusaContato::SemDireitoAlterar:
      common::exibemensagem(cadastro::mensagemrecusa(RecusaGravacao::SemDireitoAlterar));
      break;
  }
}

void auditoria(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

}  // namespace

// Each column names a field of the recordset behind its grid, so renaming a field in the query
// means changing it here too. FAX goes through yesNo because it is a flag and not a text.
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

void cadastro::carregatelefones() { listafones(*dados, t[0]->text()); }

void cadastro::carregaemails() { listaemails(*Adodc1, t[0]->text(), mail::TipoCliente); }

void cadastro::SSTab2_Click(int aba) {
  // Tab indexes start at zero, so 3 is the fourth tab; the other tabs need no reload.
  if (aba != 3) return;
  // The list keeps what it showed.
  ui::resumeNext([&] {
    // Phones left without a client are removed before the list is read, so they cannot show up in
    // it. An error in the removal also skips the reading.
    limpafonessemcliente(bnc());
    carregatelefones();
  });
}

void cadastro::CommandXPFree1_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) {
    common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Telefone!!"));
    return;
  }
  try {
    // A missing right comes back as a value and is turned into a message by recusa, while a
    // database failure arrives as an exception. Both paths go on to the reload below, so the grid
    // shows what is stored and not what was typed.
    recusa(gravafone(bnc(), db::sharedRecordSet(QStringLiteral("rsclientes")),
                     {codigo, t[27]->text(), t[9]->text(), t[22]->text(), Check1->isChecked()}, security::direitos()));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Telefone não foi Salvo: %1").arg(platform::errorText(e)));
  }
  t[27]->setFocus();
  ui::resumeNext([&] { carregatelefones(); });
}

// The double click serves two purposes: it copies the row into the boxes and then offers to delete
// it. Answering no leaves the row there for editing. The right to delete is checked last, so a
// user without it can still load the row.
void cadastro::DBGrid1_DblClick() {
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty() || !DBGrid1->moveToCurrentRow()) return;
  db::RecordSet& rs = dados->recordset();
  t[27]->setText(rs[1].text());
  t[9]->setText(rs[2].text());
  t[22]->setText(rs[3].text());
  Check1->setChecked(rs[4].toBool());
  // The number is kept as the row holds it. The box is no substitute as a key, because t_LostFocus
  // may rewrite its text with a mask.
  const QVariant numero = rs.value(2);
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Telefone?"))) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  try {
    excluifone(bnc(), codigo, numero,
               [&] { auditoria(QStringLiteral("Excluiu Telefone: ") + t[9]->text() + QStringLiteral(", "), windowTitle()); });
    // The grid is refreshed only after a deletion that did not throw.
    dados->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Telefone não foi Excluído: %1").arg(platform::errorText(e)));
  }
}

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
    // gravaemail receives both connections, the register's and the mail one, together with the
    // shared client recordset and the user's rights.
    recusa(gravaemail(bnc(), bancmail(), db::sharedRecordSet(QStringLiteral("rsclientes")),
                      {codigo, t[51]->text(), t[28]->text(), t[29]->text()}, security::direitos()));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Email não foi Salvo: %1").arg(platform::errorText(e)));
  }
  t[27]->setFocus();
  ui::resumeNext([&] { carregaemails(); });
}

// False means only that there is no client code. An empty box and a refused right both give true,
// so the caller still reloads the list. Exceptions pass through: Label11_DblClick catches them
// itself, and regraemails leaves them to the step running it in t_LostFocus.
bool cadastro::separaemails() {
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"));
    return false;
  }
  const QString caixa = t[51]->text();
  if (caixa.isEmpty()) return true;
  const RecusaContato r = gravaemailsseparados(bancmail(), codigo, caixa, security::direitos());
  recusa(r);
  // Once the addresses are stored the box keeps only the first, so "a;b;c" becomes "a". With no
  // semicolon left, leaving the box again does not split it again. After a refusal the whole text
  // stays, so nothing typed is lost.
  if (r == RecusaContato::Nenhuma) t[51]->setText(caixa.split(u';').first());
  return true;
}

void cadastro::Label11_DblClick() {
  // It starts true so that the list is also reloaded when the user declines or the save throws.
  bool carrega = true;
  if (common::confirma(QStringLiteral("confirme!!"))) {
    try {
      carrega = separaemails();
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("Os Emails não foram Salvos: %1").arg(platform::errorText(e)));
    }
  }
  if (!carrega) return;
  ui::resumeNext([&] { carregaemails(); });
}

void cadastro::DataGrid1_DblClick() {
  // This places the recordset on the clicked row, and both the deletion and the audit text depend
  // on that position.
  if (!DataGrid1->moveToCurrentRow()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Email?"))) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  db::RecordSet& rs = Adodc1->recordset();
  try {
    // The callback reads the address from the recordset when it runs, so rs must still stand on
    // the row being deleted.
    excluiemail(bancmail(), rs,
                [&] { auditoria(QStringLiteral("Excluiu Email: ") + rs[1].text() + QStringLiteral(", "), windowTitle()); });
    Adodc1->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Email não foi Excluído: %1").arg(platform::errorText(e)));
  }
}

}  // namespace registers
