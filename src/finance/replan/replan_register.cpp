// The register in hand: loaded by its code or from the list, its bank
// account looked up, saved from the boxes; the menu's commands.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "finance/bank_record.h"
#include "finance/replan/replan.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/rights.h"

namespace finance {
namespace {

// Both account options without a choice.
void semescolha(ui::ControlArray<QRadioButton>& opcoes) {
  // Qt does not let the checked button of an exclusive group be unchecked directly. Each one
  // leaves the group, is cleared and joins it again, so that the next click is exclusive as
  // before.
  for (QRadioButton* o : opcoes) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

}  // namespace

// Shared by the handlers of the form, so that the database's failures carry the same title and
// wording wherever they arise.
void replan::falhou(const platform::NumberedError& e) {
  common::exibemensagem(QStringLiteral("Erro na Linha: 0 Erro: %1 - %2").arg(e.number()).arg(platform::errorText(e)), 48,
                        QStringLiteral("Criar Caixas"));
}

void replan::limpabanco() {
  // Only texts are emptied. An option that was checked stays checked, and ficha() then reads an
  // empty account from it.
  Label7[0]->clear();
  for (QRadioButton* o : Option1) o->setText(QString());
  for (QLineEdit* e : Text1) e->clear();
}

void replan::buscabanco() {
  // Declared outside the try so that a failed read and a bank that was not found stay apart: the
  // first keeps the texts on screen, the second empties them.
  std::optional<Banco> banco;
  try {
    banco = lebanco(common::bnc1(), Combo1[0]->currentText(), filtro());
  } catch (const platform::NumberedError& e) {
    falhou(e);
    return;
  }
  if (!banco) {
    limpabanco();
    return;
  }
  Label7[0]->setText(banco->abreviatura);
  Text1[0]->setText(banco->gerente);
  Text1[1]->setText(banco->telefone);
  Text1[2]->setText(banco->fax);
  Text1[3]->setText(banco->email);
  // Both captions are replaced but the checked state is not touched, so the choice stays on the
  // same position, first or second account, when the bank changes.
  Option1[0]->setText(banco->numeroconta);
  Option1[1]->setText(banco->numeroconta2);
}

void replan::carregacodigo() {
  // Cleared before the code is examined, so these texts go even when the box holds no usable code
  // and the method stops just below.
  for (QRadioButton* o : Option1) o->setText(QString());
  for (QLineEdit* e : Text1) e->clear();
  const qint64 codigo = numerocaixa(t[0]->text());
  if (codigo == 0) return;
  codigocaixa = codigo;
  try {
    // The lookup takes the company filter, so with several companies a code belonging to another
    // one is told as not registered.
    if (const std::optional<Caixa> c = lecaixa(common::bnc(), codigo, filtro())) {
      avisocodigo->clear();
      t[0]->setText(QString::number(c->codigo));
      preenche(*c);
    } else {
      avisocodigo->setText(QStringLiteral("Não Cadastrado! Salvar cria um caixa novo."));
      // The code, the balances and the loaded row are dropped together. If one of them stayed, a
      // save meant to create a register would still carry data of the one loaded before.
      t[0]->setText(QStringLiteral("0"));
      codigocaixa = 0;
      carregados_.reset();
      tela_ = {};
    }
    // The list is read again whether the code was found or not.
    relelista();
  } catch (const platform::NumberedError&) {
    ui::dialogs().msgBox(QStringLiteral("Erro na linha 0"), ui::vbOKOnly, QCoreApplication::applicationName());
    return;
  }
  // Reached after a hit and after a miss alike, so the user can go on with the description. The
  // failure above returns first and leaves the focus alone.
  t[1]->setFocus();
}

// Puts a register read from the database into the boxes and remembers it for the next save. It
// does not set codigocaixa: carregacodigo and DBGrid1_DblClick do that before calling, and the
// reload in cmd_Click reads by it.
void replan::preenche(const Caixa& c) {
  const FichaCaixa f = fichadocaixa(c);
  t[1]->setText(f.descricao);
  t[2]->setText(f.dataabertura);
  // A bank no longer in the list leaves none chosen, so that a save asks
  // for one instead of keeping another register's.
  QComboBox* bancos = Combo1[0];
  // findText gives -1 when nothing matches, and index 0 is the empty entry Form_Load put there.
  const int achado = bancos->findText(f.banco, Qt::MatchExactly);
  bancos->setCurrentIndex(achado >= 0 ? achado : 0);
  // Must run before the account is handled below, since it writes the captions of both options and
  // would overwrite the stored account.
  buscabanco();
  cgf->setChecked(f.padrao);
  if (!f.conta.trimmed().isEmpty()) {
    // The stored account always takes the first option, even if the bank lists it second, and
    // outraconta supplies the caption of the other one.
    Option1[0]->setText(f.conta);
    Option1[0]->setChecked(true);
    try {
      if (const std::optional<Banco> b = lebanco(common::bnc1(), bancos->currentText(), filtro()))
        Option1[1]->setText(outraconta(*b, f.conta));
    } catch (const platform::NumberedError& e) {
      falhou(e);
    }
  } else {
    // Without a stored account neither option may stay checked, or ficha() would save the choice
    // left by the register shown before.
    semescolha(Option1);
  }
  m[2]->setText(f.saldoinicial);
  m[3]->setText(f.saldoatual);
  m[0]->setText(f.saldoinicialtitular);
  m[1]->setText(f.saldoatualtitular);
  t[6]->setText(f.titular);
  t3->setPlainText(f.obs);
  Check2->setChecked(f.encerrado);
  t4->setPlainText(f.observacoesenc);
  t[5]->setText(f.dataencerramento);
  t[7]->setText(f.centrocusto);
  // The balances are kept from the record itself, not from the boxes the user can edit. gravacaixa
  // receives them, and a save can come back as SaldoAlterado.
  carregados_ = SaldosCarregados{c.saldoatual, c.saldoatualtitular};
  // The row is filed under its code. cmd_Click asks for it by codigocaixa, so the two codes have
  // to agree.
  tela_.loaded(QString::number(c.codigo), c.lido);
}

// The reverse of preenche: collects the boxes as typed, without converting amounts or dates. The
// same indexes of m and t must be used in both.
FichaCaixa replan::ficha() const {
  FichaCaixa f;
  f.codigo = t[0]->text();
  f.descricao = t[1]->text();
  f.dataabertura = t[2]->text();
  f.banco = Combo1[0]->currentText();
  // The first option wins, then the second; with neither checked the account is a null text.
  f.conta = Option1[0]->isChecked() ? Option1[0]->text() : Option1[1]->isChecked() ? Option1[1]->text() : QString();
  f.padrao = cgf->isChecked();
  f.saldoinicial = m[2]->text();
  f.saldoatual = m[3]->text();
  f.titular = t[6]->text();
  f.centrocusto = t[7]->text();
  f.obs = t3->toPlainText();
  f.saldoinicialtitular = m[0]->text();
  f.saldoatualtitular = m[1]->text();
  f.observacoesenc = t4->toPlainText();
  f.dataencerramento = t[5]->text();
  f.encerrado = Check2->isChecked();
  return f;
}

void replan::cmd_Click() {
  ResultadoCaixa r;
  // A register loaded here takes only what its user changed.
  // A failing save is abandoned: the user corrects the box and saves
  // again (the reload reports its own failure).
  try {
    // The first function saves and returns the conflict, the second reloads the register from the
    // database into the boxes. r is filled by reference, so after the call it holds the result of
    // the last save tried. A false answer ends here, with nothing cleared.
    if (!common::gravaperguntando(
            numerocaixa(t[0]->text()) != 0 ? tela_.forSave(QString::number(codigocaixa)) : std::nullopt,
            [&](const std::optional<db::LoadedRow>& lido) {
              r = gravacaixa(common::bnc(), ficha(), codigocaixa, common::empresa().cnpjempresa, security::direitos().podegravar,
                             carregados_, lido);
              return r.conflito;
            },
            [&] {
              try {
                // Read by codigocaixa, without the company filter. If the register no longer
                // exists, the boxes stay as they are.
                if (const std::optional<Caixa> c = lecaixa(common::bnc(), codigocaixa)) preenche(*c);
              } catch (const platform::NumberedError& e) {
                falhou(e);
              }
            }))
      return;
  } catch (const platform::NumberedError& e) {
    falhou(e);
    return;
  }
  switch (r.recusa) {
    case RecusaCaixa::SemDireito:
      common::exibemensagem(QStringLiteral("Você não esta autorizado a gravar!"));
      return;
    case RecusaCaixa::SemDescricao:
      common::exibemensagem(QStringLiteral("Digite a Descrição do Caixa!"));
      t[1]->setFocus();
      return;
    case RecusaCaixa::SemBanco:
      common::exibemensagem(common::comcaminho(QStringLiteral("Selecione o Banco por Favor!"), common::caminhos::bancos()));
      Combo1[0]->setFocus();
      // Unlike the other refusals this one leaves the switch: the list is read again and the test
      // below ends the method before the boxes are cleared.
      break;
    case RecusaCaixa::Encerrado:
      common::exibemensagem(QStringLiteral("Caixa Encerrado não pode ser Alterado!"));
      return;
    case RecusaCaixa::SaldoAlterado:
      common::exibemensagem(
          QStringLiteral("O saldo deste Caixa foi alterado por um lançamento depois de carregado! Carregue o Caixa novamente."));
      return;
    case RecusaCaixa::Nenhuma:
      break;
  }
  // By now a successful save is done, so a failure to read the lists is told but does not stop the
  // clearing that follows.
  try {
    relelista();
    // A register just made can be authorised at once.
    if (r.novo) listaparaautorizar();
  } catch (const platform::NumberedError& e) {
    falhou(e);
  }
  // Clearing is for a completed save only; after a refusal the typed values stay for the user to
  // correct.
  if (r.recusa != RecusaCaixa::Nenhuma) return;
  common::limpatela(*this);
  // Forgets the loaded row, so that the next save is not compared with a register no longer on
  // screen.
  tela_ = {};
  avisocodigo->clear();
  t[0]->setFocus();
}

void replan::DBGrid1_DblClick() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Consultar!"));
    return;
  }
  const int linha = DBGrid1->row();
  if (linha < 0) return;
  try {
    // Column 0 of the list holds the code. The grid's row number is used directly as the row of
    // the record set.
    const qint64 codigo = db::toInteger(Data1->recordset().valueAt(linha, 0));
    const std::optional<Caixa> c = lecaixa(common::bnc(), codigo);
    // The register may have been removed since the list was read; then the boxes keep what they
    // show.
    if (!c) return;
    t[0]->setText(QString::number(codigo));
    codigocaixa = codigo;
    preenche(*c);
  } catch (const platform::NumberedError& e) {
    falhou(e);
  }
}

void replan::salvar_Click() { cmd_Click(); }

void replan::novo_Click() {
  common::limpatela(*this);
  tela_ = {};
  avisocodigo->clear();
}

void replan::excluir_Click() {}

void replan::fechar_Click() { closeForm(); }

}  // namespace finance
