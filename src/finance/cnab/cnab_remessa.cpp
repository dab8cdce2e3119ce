// The remittance writers of the screen: the checks of the screen's state,
// the account and the ticked receivables handed to the writer of the
// layout (finance/remittance_record.h), what it tells shown, its file
// numbered and written, and the user told where it went.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "finance/bank_record.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {

// The checks run from the cheapest to the one that needs the bank and wallet rows, and the first
// that fails is the only one told. The first message comes from the caller because the layouts
// word it differently.
bool cnab::remessapermitida(const QString& semlista) {
  if (!contaslistadas) {
    common::exibemensagem(semlista);
    return false;
  }
  if (!Option3D1[0]->isChecked() && !Option3D1[1]->isChecked()) {
    common::exibemensagem(QStringLiteral("Escolha uma Conta Por Favor"));
    return false;
  }
  // Reads the current rows of data1 and data4, so a writer that changes the bank must do so before
  // calling this.
  if (!contaremessa(data1->recordset(), data4->recordset()).temcarteira) {
    common::exibemensagem(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
    return false;
  }
  return true;
}

// An empty titulo selects a plain box under the application's name; otherwise the box has the
// exclamation icon and that title. formato needs both %1 and %2, filled in that order: error 3021
// at step 2 gives "Ocorreu o erro: 3021 na linha: 2".
void cnab::falharemessa(const std::exception& e, int passo, const QString& titulo, const QString& formato) {
  const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
  ui::dialogs().msgBox(formato.arg(n ? n->number() : 0).arg(passo) + QStringLiteral(" - ") + platform::errorText(e),
                       titulo.isEmpty() ? ui::vbOKOnly : ui::vbExclamation,
                       titulo.isEmpty() ? QGuiApplication::applicationDisplayName() : titulo);
}

OpcoesRemessa cnab::opcoesremessa() const {
  OpcoesRemessa o;
  o.hoje = ui::clock().today();
  o.nomeempresa = common::empresa().nomeempresa;
  o.cnpjempresa = common::empresa().cnpjempresa;
  o.cnpjpadrao = common::empresa().cnpjpadrao;
  o.juros = common::configuracoes().valor(0);
  o.multa = common::configuracoes().percentualmulta;
  // Without the tick diasprotesto keeps its initial value, whatever Combo1 shows.
  if (pro->isChecked()) o.diasprotesto = Combo1->currentText();
  o.observacao = t[2]->text();
  for (int i = 0; i < 4; ++i) o.mensagens << Text1[i]->text();
  o.instrucao1 = Combo2[0]->currentText();
  o.instrucao2 = Combo2[1]->currentText();
  return o;
}

// Only the codes come from the screen; the receivables are read again from the database through
// them, within the company filter, so an edit made since the listing is picked up.
std::vector<ItemRemessa> cnab::itensremessa(bool todos) const {
  QStringList codigos;
  for (int i = 0; i < ListView1->count(); ++i) {
    const QTreeWidgetItem* item = ListView1->item(i);
    if (todos || item->checkState(0) == Qt::Checked) codigos << item->text(0);
  }
  // Leaves the last row current, ticked or not; the test keeps an empty list from being asked for
  // row -1.
  if (ListView1->count() > 0) ListView1->setCurrentItem(ListView1->item(ListView1->count() - 1));
  return leitensremessa(common::bnc(), codigos, filtro());
}

// contaremessa fills the account from the rows in hand; the caption can only come from the options
// on the screen. With neither option on, legendaconta stays as contaremessa left it.
ContaRemessa cnab::contaemmaos() const {
  ContaRemessa c = contaremessa(data1->recordset(), data4->recordset());
  for (int i = 0; i < 2; ++i)
    if (Option3D1[i]->isChecked()) c.legendaconta = Option3D1[i]->text();
  return c;
}

// The order matters: a refusal by the writer stops before a file is numbered, a refusal on
// emission stops before the screen changes, and only then are the boxes updated, the messages told
// and the file announced.
void cnab::emite(const Remessa& r, const QString& pasta) {
  const auto avisa = [](const AvisoRemessa& a) {
    switch (a.forma) {
      case AvisoRemessa::Mensagem:
        common::exibemensagem(a.texto);
        break;
      case AvisoRemessa::Exclamacao:
        ui::dialogs().msgBox(a.texto, ui::vbExclamation, common::shared().titulomsg);
        break;
      case AvisoRemessa::Simples:
        ui::dialogs().msgBox(a.texto, ui::vbOKOnly, QString());
        break;
    }
  };
  if (r.recusa) {
    avisa(*r.recusa);
    return;
  }
  // Goes through bnc1, while the receivables were read through bnc.
  const EmissaoRemessa emitida = emiteremessa(common::bnc1(), r, pasta);
  if (emitida.recusa) {
    avisa(*emitida.recusa);
    return;
  }
  const QString& nome = emitida.nome;
  // The boxes are overwritten only when the writer returned new text; an unset value leaves what
  // the user typed.
  if (r.observacao) t[2]->setText(*r.observacao);
  // value(i) yields an empty text past the end, so a shorter set of messages blanks the remaining
  // boxes.
  if (r.mensagens)
    for (int i = 0; i < 4; ++i) Text1[i]->setText(r.mensagens->value(i));
  for (const AvisoRemessa& a : r.avisos) avisa(a);
  // The writer's messages have been told by now even when there is no file to announce.
  if (nome.isEmpty()) return;
  // Uses the pattern the calling writer put in padraoarquivos, so the list is read with the
  // extension of that layout.
  relearquivos();
  common::exibemensagem((r.pronto ? QStringLiteral("PRONTO! ") : QString()) +
                        QStringLiteral("Arquivo %1 gravado na pasta %2").arg(nome, QDir::toNativeSeparators(pasta)));
}

void cnab::geraremessa237() {
  try {
    // Set before the checks, so the file list changes to this layout's extension even when the
    // remittance is then refused.
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    if (!remessapermitida(QStringLiteral("Selecione um banco Por Favor!"))) return;
    // C++ does not fix the order in which these three arguments are evaluated; none of them relies
    // on another having run.
    emite(remessa237(contaemmaos(), itensremessa(false), opcoesremessa()), pastaremessa);
  } catch (const std::exception& e) {
    falharemessa(e, 6, {}, QStringLiteral("Ocorreu o erro %1 na linha%2"));
  }
}

void cnab::geraremessa237b() {
  try {
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    // Only the listing is required here; neither an account option nor a wallet is checked, unlike
    // in geraremessa237.
    if (!contaslistadas) {
      common::exibemensagem(QStringLiteral("Selecione um banco Por Favor!"));
      return;
    }
    emite(remessa237b(contaemmaos(), itensremessa(false), opcoesremessa()), pastaremessa);
  } catch (const std::exception& e) {
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    common::exibemensagem(QStringLiteral("Ocorreu o erro %1 na linha0 - %2").arg(n ? n->number() : 0).arg(platform::errorText(e)), 0,
                          QString());
  }
}

void cnab::geraremessa033() {
  const QString& titulo = common::shared().titulomsg;
  try {
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    if (!contaslistadas) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    // This first reading serves the checks only; the account written to the file is read again
    // after the bank changes.
    const ContaRemessa escolhida = contaemmaos();
    // A code that is not set at all and one that is only blanks are separate cases with separate
    // messages; the unset one must be caught first because the next test dereferences it.
    if (!escolhida.codigoempresa) {
      ui::dialogs().msgBox(QStringLiteral("Entre no cadastro do Banco e digite o campo Código da Empresa!!"), ui::vbExclamation, titulo);
      return;
    }
    if (escolhida.codigoempresa->trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    if (!escolhida.temcarteira) {
      common::exibemensagem(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
      return;
    }
    // The file goes out on the company's first account of bank 033, which the bank grid then shows.
    const OpcoesRemessa o = opcoesremessa();
    // Ticks and options are taken before mostrabanco reloads data1, and contaemmaos is called
    // after it, so the file joins the receivables ticked earlier with the account then in hand.
    const std::vector<ItemRemessa> itens = itensremessa(false);
    mostrabanco(*data1, QStringLiteral("033"), filtro());
    if (data1->recordset().count() == 0) {
      ui::dialogs().msgBox(QStringLiteral("Banco Santander Não Cadastrado!"), ui::vbExclamation, titulo);
      return;
    }
    // contaemmaos reads the current row, so the first account has to be in hand before the call
    // below.
    data1->recordset().moveFirst();
    emite(remessa033(contaemmaos(), itens, o), pastaremessa);
  } catch (const std::exception& e) {
    falharemessa(e, 7, QStringLiteral("viva"), QStringLiteral("Ocorreu o erro %1 na linha%2"));
  }
}

void cnab::geraremessa341() {
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    if (!remessapermitida(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"))) return;
    emite(remessa341(contaemmaos(), itensremessa(false), opcoesremessa()), pastaremessa);
  } catch (const std::exception& e) {
    // The step is fixed at 3, so the box does not tell which part of the work failed;
    // geraremessa104 does tell, by counting its steps.
    falharemessa(e, 3, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

void cnab::geraremessa341b() {
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    if (!contaslistadas) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    // true takes each listed receivable whatever its tick, and the file goes to pastadados instead
    // of pastaremessa.
    emite(remessa341b(contaemmaos(), itensremessa(true), opcoesremessa()), core::startup().pastadados);
  } catch (const std::exception& e) {
    falharemessa(e, 5, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

void cnab::geraremessa104() {
  // Kept outside the try so that the handler can report how far the work got: 1 for the file list,
  // 2 for the bank and the checks, 4 for the file.
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    passo = 2;
    // The file goes out on the company's first account of bank 104, which the bank grid then shows.
    mostrabanco(*data1, QStringLiteral("104"), filtro());
    if (!remessapermitida(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"))) return;
    // Caught by this method's own handler, so the user sees error 3021 at step 2 and no file is
    // written.
    if (data1->recordset().count() == 0) throw platform::NumberedError(3021, QStringLiteral("Não há banco 104 cadastrado"));
    data1->recordset().moveFirst();
    passo = 4;
    // Runs after moveFirst, so contaemmaos describes the first account of bank 104, not the one
    // chosen in the grid before.
    emite(remessa104(contaemmaos(), itensremessa(false), opcoesremessa()), pastaremessa);
  } catch (const std::exception& e) {
    falharemessa(e, passo, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

}  // namespace finance
