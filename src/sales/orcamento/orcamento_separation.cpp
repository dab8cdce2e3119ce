// The monthly separation that stages the fixed quotes of the chosen
// clients, and the printouts of the quotes, the client report and labels.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "mail/contacts_sources.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/numbered_error.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/fixed_quote_record.h"
#include "sales/orcamento/orcamento.h"
#include "security/rights.h"

namespace sales {

namespace {

// A failing statement of the separation or of a print: one message with
// its number and the handler goes on.
void passo(int linha, const std::function<void()>& f) {
  // Nothing derived from std::exception leaves this function, so a caller that needs the step's
  // result must test for it, as separa does with its lock. The number in the message is the one
  // the caller passes: error 5 in passo(90, ...) reads "Erro : 5-... na linha: 90". An exception
  // without a number is reported as 0.
  try {
    f();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(QStringLiteral("Erro : %1-%2 na linha: %3").arg(e.number()).arg(e.description()).arg(linha), 48,
                          QString());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro : 0-%1 na linha: %2").arg(QString::fromUtf8(e.what())).arg(linha), 48,
                          QString());
  }
}

}  // namespace

// Offers the current month in two digits, such as "03", before the panel opens.
void orcamento::BotaoImprimir_Click() {
  t[8]->setText(ui::clock().today().toString(QStringLiteral("MM")));
  pn1->raise();
  pn1->show();
  t[8]->setFocus();
}

// Index 3 prints the quotes of the client in t(0) only, index 2 those of the whole staging.
void orcamento::op_Click(int Index) {
  switch (Index) {
    case 0:
      separa();
      break;
    case 1:
      pn1->hide();
      break;
    case 2:
    case 3:
      imprimeorcamentos(Index == 3);
      break;
    default:
      break;
  }
}

// Checks run first, then the staging under the lock, then the display. The year is checked before
// the rights and the month, and each refusal returns before anything is staged.
void orcamento::separa() {
  ui::WaitCursor ampulheta;
  const QString titulo = common::shared().titulomsg;
  common::shared().etapa = 1;
  {
    bool numero = false;
    const int mes = t[8]->text().trimmed().toInt(&numero);
    // "3" becomes "03", the form in which the month is passed to the export. Text that is no
    // number stays as typed and is refused further down, where it reads as 0.
    if (numero) t[8]->setText(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
  }
  // Each refusal of the year empties its box and puts the cursor back there, so the user types it
  // afresh.
  const auto recusa = [&](const QString& texto) {
    common::exibemensagem(texto, 48, titulo);
    t[21]->clear();
    t[21]->setFocus();
  };
  if (t[21]->text().trimmed().isEmpty()) return recusa(QStringLiteral("Preenha o campo Clientes Anteriores A:"));
  bool numero = false;
  const int ano = t[21]->text().trimmed().toInt(&numero);
  if (!numero) return recusa(QStringLiteral("Valor Invalido para Este campo"));
  // The box holds a two-digit year, compared with the last two digits of the current one: in 2031,
  // 31 is refused.
  if (ano == ui::clock().today().year() % 100) return recusa(QStringLiteral("Este campo Não pode ser o ano atual:"));
  // The export receives the year before the one typed: 24 becomes 23 in the box, and the argument
  // is read from there. A typed 1 gives 0 and is refused on the next line.
  t[21]->setText(QString::number(ano - 1));
  if (ano - 1 <= 0) return recusa(QStringLiteral("Valor Invalido para Este campo"));
  const security::Direitos& d = security::direitos();
  if (!d.podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não tem Autorização Para Consultar Orçamentos"), 48, titulo);
    return;
  }
  if (!d.podegravar) {
    common::exibemensagem(QStringLiteral("Você Não tem Autorização Para Gravar/Separar Orçamentos"), 48, titulo);
    return;
  }
  if (t[8]->text().trimmed().toInt() == 0) {
    common::exibemensagem(QStringLiteral("Indique o Mês Desejado Por Favor"), 48, titulo);
    t[8]->setFocus();
    return;
  }

  // Steps 9 to 13 fill the shared staging tables: no other station may
  // stage between them.
  std::optional<db::StagingLock> trava;
  passo(90, [&] { trava.emplace(*db::connections().database()); });
  if (!trava) return;
  passo(90, [] { mail::marcaclientessemnome(common::bnc()); });
  // The emptying procedures come before the exports, which would otherwise add to the rows of an
  // earlier separation.
  common::executaprocedure(QStringLiteral("BNC7"), QStringLiteral("LIMPA_CADASTRO_DE_CLIENTES"));
  common::executaprocedure(QStringLiteral("bnc3"), QStringLiteral("EXCLUI_MULTAS"));
  common::executaprocedure(QStringLiteral("bancsenha"), QStringLiteral("EXPORTA_MULTAS_P_MESTRE2"));
  // Built only now, after both boxes were rewritten: month first, then year, for example "03" and
  // "23".
  const common::ProcedureValues argumentos{t[8]->text(), t[21]->text()};
  if (op1[2]->isChecked())
    common::executaprocedure(QStringLiteral("BNC"), QStringLiteral("EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A"), argumentos);
  else if (op1[3]->isChecked())
    common::executaprocedure(QStringLiteral("BNC"), QStringLiteral("EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2"), argumentos);
  // Must follow the export, because it updates the quotes just staged, and it runs while the lock
  // is still held. It also hides the conditions panel when it gets past the save.
  recalcula();
  common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("ENVIACLIENTEFX"));
  // Staging is finished; the lock is given back before the display and its message boxes, so other
  // stations do not wait for this user.
  trava.reset();

  db::RecordSet& clientes = orcam[0]->recordset();
  if (clientes.count() > 0) {
    // The first field of the current client row is the code by which the quote lines are selected.
    passo(150, [&] {
      clientes.moveFirst();
      apontalinhas(clientes[0].text());
    });
    pn1->hide();
    Labelx->setText(QStringLiteral("Existem %1 Orçamentos Nesta Condição!").arg(clientes.count()));
    clientes.moveFirst();
    mostracliente();
  } else {
    // With no client to show, the lines are pointed at an empty code.
    passo(160, [&] { apontalinhas(QString()); });
    common::exibemensagem(QStringLiteral("Não Existem Orçamentos Nesta Condição!"), 48, titulo);
    pan[3]->hide();
  }
}

// Two choices combine into the selection: este limits it to the client in t(0), and Option1(0)
// leaves out quotes marked INATIVO. With both, the conditions are joined by AND; with neither, no
// formula is set and the request stays as limparelatorio left it.
void orcamento::imprimeorcamentos(bool este) {
  ui::WaitCursor ampulheta;
  const bool exclui = Option1[0]->isChecked();
  // The request is shared by the program's reports, so it is cleared before being filled.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("ORCAMENT");
  r.titulorelatorio = QStringLiteral("Orçamentos Fixos");
  const QString ativos = QStringLiteral("{orcamentos.ATIVO} <> 'INATIVO'");
  if (este)
    r.formulaselecao = QStringLiteral("{orcamentos.codigo do cliente} = ") + report::textLiteral(t[0]->text()) +
                       (exclui ? QStringLiteral(" AND ") + ativos : QString());
  else if (exclui)
    r.formulaselecao = ativos;
  passo(40, [] {
    // Held while the report is produced, so that no station restages the tables it reads. It ends
    // with the lambda, also when the printing throws.
    db::StagingLock trava(*db::connections().database());
    core::imprimerelatorio();
  });
}

// Shared by the client report and the labels, which differ only in template and title. The client
// list is reloaded in code order first; if that fails, the message is shown and the print still
// goes ahead.
void orcamento::imprimeclientes(const QString& modelo, const QString& titulo) {
  common::limparelatorio();
  passo(20, [&] {
    orcam[0]->setRecordSource(QStringLiteral("SELECT * FROM [CLIENTES DE ORCAMENTO FX] ORDER BY [CODIGO DO CLIENTE]"));
    orcam[0]->refresh();
    mostracliente();
  });
  common::relatorio().nomerelatorio = modelo;
  common::relatorio().titulorelatorio = titulo;
  passo(40, [] {
    db::StagingLock trava(*db::connections().database());
    core::imprimerelatorio();
  });
}

void orcamento::Command1_Click() {
  imprimeclientes(QStringLiteral("relatieta"), QStringLiteral("Relatorio de Clientes de Orçamento Fixo"));
}

void orcamento::Command3D1_Click() {
  imprimeclientes(QStringLiteral("etiqueta"), QStringLiteral("Etiquetas de Clientes de Orçamento Fixo"));
}

}  // namespace sales
