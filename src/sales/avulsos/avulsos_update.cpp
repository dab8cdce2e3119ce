// The update of the quote from its service order: the request "Atualizar
// Orçamento", the options panel FormXPFree1 with "Continuar..." and
// "Cancelar", and taking a quote off the worklist of quotes to make.

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/quote_update_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

// Client code, the year shown in List2 and the selected number are joined with no separator or
// padding: "00012", "24" and "7" give "00012247". CommandXPFree6_Click sends this form of the code
// as a.orcamento, while codigo() goes along separately as a.orcamentoano.
QString avulsos::codigolista() const { return t[0]->text() + List2->currentText() + numeroselecionado(); }

// Adds the button, the options panel and the menu item to a form already partly built: Frame10,
// chk, Command10 and the menu esca must exist before this runs.
void avulsos::montaatualizacao() {
  ui::FormBuilder b(*this);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), Frame10);
  Command2->setText(QStringLiteral("Atualizar Orçamento"));
  // indexOf gives -1 for a widget that is not in the layout, so without Command10 in this box the
  // button would go to position 0. With no box found for chk, the button stays in Frame10 outside
  // any layout.
  if (QBoxLayout* marcas = caixade(Frame10->layout(), chk)) marcas->insertWidget(marcas->indexOf(Command10) + 1, Command2);

  FormXPFree1 = painel(b, "FormXPFree1", "Atualizar Orçamento", 420, 330);
  FormXPFree1->move(300, 60);
  auto* l = new QVBoxLayout(FormXPFree1);
  l->setContentsMargins(6, 24, 6, 6);
  l->setSpacing(2);
  // The member pointer comes in by reference, so one call both creates the box and fills the
  // member that CommandXPFree6_Click reads later. Captions go through fromUtf8 because they hold
  // accents.
  auto caixa = [&](QCheckBox*& c, const char* nome, const char* legenda, bool marcada) {
    c = b.add<QCheckBox>(QString::fromLatin1(nome), FormXPFree1);
    c->setText(QString::fromUtf8(legenda));
    c->setChecked(marcada);
    l->addWidget(c);
  };
  // The five removals start ticked and the additions unticked. These defaults are set once, here:
  // Command2_Click adjusts only chorc when it opens the panel, so the user's other ticks carry
  // over from one opening to the next.
  caixa(livres, "livres", "Remover Os itens Livres (Se houver) ", true);
  caixa(CheckboxXPFree1, "CheckboxXPFree1", "Remover Itens Novos (Se houver)", true);
  caixa(serv100, "serv100", "Remover Os Serviços 10000 (Se houver)", true);
  caixa(serv60, "serv60", "Remover Os Serviços 60000 (Se houver)", true);
  caixa(pecmat, "pecmat", "Remover As peças e Material de Revenda (Se houver)", true);
  caixa(chedec, "chedec", "Acrescentar Decapagem e Pintura na descrição e valor Quando For Teste", false);
  const struct {
    int indice;
    const char* legenda;
  } agregar[] = {{2, "Acrescentar as Peças Substituidas"},
                 {0, "Acrescentar as Mangueiras"},
                 {1, "Acrescentar os Serviços Extras"},
                 {3, "Acrescentar Observação da Ordem de Retirada se digitada."}};
  // The table's order is the order on screen, while indice is the place in agregarmang.
  // CommandXPFree6_Click reads by index (2 parts, 0 hoses, 1 extra services, 3 observation), so
  // rows may be moved but their indices must stay.
  for (const auto& a : agregar) {
    QCheckBox* c = b.add(agregarmang, a.indice, FormXPFree1);
    c->setText(QString::fromUtf8(a.legenda));
    l->addWidget(c);
  }
  caixa(chorc, "chorc", "Bloquear Para Não Atualizar Novamente", false);
  auto* botoes = new QHBoxLayout;
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), FormXPFree1);
  CommandXPFree6->setText(QStringLiteral("Continuar..."));
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), FormXPFree1);
  CommandXPFree7->setText(QStringLiteral("Cancelar"));
  botoes->addStretch();
  botoes->addWidget(CommandXPFree6);
  botoes->addWidget(CommandXPFree7);
  l->addLayout(botoes);
  // The height is taken from the layout only now that every row is in, in place of the one given
  // at creation; the width stays.
  FormXPFree1->resize(FormXPFree1->width(), FormXPFree1->sizeHint().height());

  baixafat = registers::itemmenu(esca, "baixafat", "Baixar, Não há necessidade de fazer");

  b.onClick(Command2, &avulsos::Command2_Click);
  b.onClick(CommandXPFree6, &avulsos::CommandXPFree6_Click);
  b.onClick(CommandXPFree7, &avulsos::CommandXPFree7_Click);
  b.onClick(baixafat, &avulsos::baixafat_Click);
}

// Decides whether the options panel may open and writes nothing to the quote. A closed quote and
// one already updated are refused with a message, then the user must confirm; the update itself
// waits for CommandXPFree6_Click.
void avulsos::Command2_Click() {
  const common::Shared& sh = common::shared();
  setCursor(Qt::WaitCursor);
  if (Check1->isChecked()) {
    common::exibemensagem(QStringLiteral("Orçamento foi Encerrado Impossivel alterar!"), 36, sh.titulomsg);
    unsetCursor();
    return;
  }
  bool atualizado = false;
  try {
    // temcabecalho is tested first, so a quote without a stored header is never looked up and
    // counts as not updated.
    atualizado = temcabecalho && orcamentoatualizado(common::bnc7(), codigo());
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
  if (atualizado) {
    common::exibemensagem(QStringLiteral("Este orçamento já teve atualização.\rPortanto a atualização já Está Pronta!\rSe "
                                         "Desejar Mesmo assim atualizar Este Orçamento Exclua todos os \rDados Usando a Opção "
                                         "Cancelar Este Orçamento No Menu!"),
                          48, sh.titulomsg);
    unsetCursor();
    return;
  }
  const int r = ui::dialogs().msgBox(
      QStringLiteral("O pedido de atualização\rImplica em Agregar ao Orçamento Original\rTodas as Peças Substituidas e os "
                     "equipamentos Identificados Na OS Deste Orçamento!\rDeseja Continuar"),
      ui::vbYesNo | ui::vbQuestion, sh.titulomsg);
  unsetCursor();
  if (r != ui::vbNo) {
    // A quote locked by an earlier update shows the lock ticked and fixed.
    bool bloqueado = false;
    // This lookup only decides how chorc is shown; CommandXPFree6_Click asks again before it
    // updates.
    ui::resumeNext([&] { bloqueado = temcabecalho && orcamentobloqueado(common::bnc7(), codigo()); });
    if (bloqueado) {
      chorc->setChecked(true);
    } else if (!chorc->isEnabled()) {
      // A disabled chorc means the last quote opened here was locked, so its forced tick is
      // cleared. After locked quote A, unlocked quote B starts unticked; if chorc was still
      // enabled, the user's own tick is kept.
      chorc->setChecked(false);
    }
    chorc->setEnabled(!bloqueado);
    FormXPFree1->raise();
    FormXPFree1->show();
  }
}

// Hiding leaves the ticks as they are, and the next opening shows them again.
void avulsos::CommandXPFree7_Click() { FormXPFree1->hide(); }

// Runs the update in three stages: every refusal first, then the ticks gathered into one
// Atualizacao and handed to atualizaorcamento, and last the form brought in line with the stored
// result and saved whole. Each early return has to restore the cursor itself.
void avulsos::CommandXPFree6_Click() {
  common::Shared& sh = common::shared();
  setCursor(Qt::WaitCursor);
  const QString orcamento = codigolista();
  bool bloqueado = false;
  try {
    bloqueado = orcamentobloqueado(common::bnc7(), codigo());
  } catch (const std::exception& e) {
    registers::avisaerro(30, e);
  }
  if (bloqueado) {
    common::exibemensagem(QStringLiteral("Orçamento Bloqueado para Atualizações"), 48, sh.titulomsg);
    unsetCursor();
    return;
  }
  if (estado().orcamentofechado) {
    common::exibemensagem(QStringLiteral("Orçamento Fechado Impossivel Atualizar"), 48, sh.titulomsg);
    unsetCursor();
    return;
  }
  // The right to change and the release password the final save asks are
  // checked before anything is removed.
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), 48, sh.titulomsg);
    unsetCursor();
    return;
  }
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, sh.titulomsg);
    unsetCursor();
    return;
  }
  try {
    // Without a stored header there is no creator to compare, so the check is passed over.
    // Otherwise somentequemfez decides from the stored user whether this user is turned away.
    if (const std::optional<OrcamentoLido> o = temcabecalho ? leorcamento(common::bnc7(), codigo()) : std::nullopt;
        o && somentequemfez(o->usuario)) {
      common::exibemensagem(mensagemcriador(o->usuario), 48, sh.titulomsg);
      unsetCursor();
      return;
    }
  } catch (const std::exception& e) {
    // A failed read ends the request, because the creator could not be compared.
    registers::avisaerro(0, e);
    unsetCursor();
    return;
  }
  // Asked after the other checks, so nobody types a release password for an update that would be
  // refused anyway.
  if (!mudancaliberada()) {
    unsetCursor();
    return;
  }
  Atualizacao a;
  a.cliente = t[0]->text();
  a.orcamento = orcamento;
  a.numero = numeroselecionado();
  // The year comes from the shared anoorcamento, not from List2 as in codigolista().
  a.ano = sh.anoorcamento;
  a.orcamentoano = codigo();
  OpcoesAtualizacao& o = a.opcoes;
  o.livres = livres->isChecked();
  o.novos = CheckboxXPFree1->isChecked();
  o.serv100 = serv100->isChecked();
  o.serv60 = serv60->isChecked();
  o.pecmat = pecmat->isChecked();
  o.chedec = chedec->isChecked();
  o.pecas = agregarmang[2]->isChecked();
  o.mangueiras = agregarmang[0]->isChecked();
  o.extras = agregarmang[1]->isChecked();
  o.observacao = agregarmang[3]->isChecked();
  o.chorc = chorc->isChecked();
  // The header as the form follows it goes in with the request, and the one the update returns
  // goes to seguiu() below, ahead of the closing salvartudo().
  a.lido = cabecalhoaseguir();
  ResultadoAtualizacao r;
  try {
    r = atualizaorcamento({.bnc7 = common::bnc7(), .bnc4 = common::bnc4(), .bnc5 = common::bnc5(), .bnc = common::bnc()}, a);
  } catch (const ErroAtualizacao& e) {
    // Nothing of the update stays: the quote is as it was.
    unsetCursor();
    // Step 12, number 5 and description "x" read "linha: 12: 5-x". The panel stays open with its
    // ticks, so the user can try again.
    ui::dialogs().msgBox(QStringLiteral("Erro ao Salvar Atualização na linha: %1: %2-%3").arg(e.passo()).arg(e.numero()).arg(e.descricao()),
                         ui::vbExclamation, QStringLiteral("COMMANDXPFREE6CLICK"));
    return;
  }
  seguiu(r.cabecalho);
  if (r.observacao) {
    // The box shows the order's observation: the header's next save writes
    // it as shown over what the update appended, without asking.
    t[2]->setText(*r.observacao);
    // The stored OBS 1 is read back because it can differ from the text just put in t(2). Taking
    // it into cabecalholido makes the form's last known value match the row; this is skipped when
    // the value is absent or no stored header is held.
    const db::LoadedRow agora =
        db::loadedRow(common::bnc7(), QStringLiteral("DADOS ORC AVULSOS"), {QStringLiteral("ORCAMENTO = ?"), {codigo()}});
    if (const std::optional<QVariant> v = agora.value(QStringLiteral("OBS 1")); v && cabecalholido.stored)
      cabecalholido.take(QStringLiteral("OBS 1"), *v);
  }
  unsetCursor();
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Atualizou o Orçamento : ") + t[0]->text() + sh.anoorcamento + numeroselecionado(),
                        windowTitle(), QStringLiteral("false"));
  // The lines are pointed at the quote again before "Pronto!" appears, so the user sees that
  // message over the updated quote.
  apontalinhas();
  common::exibemensagem(QStringLiteral("Pronto!"), 48, sh.titulomsg);
  FormXPFree1->hide();
  sh.opcaoform = QStringLiteral("5");
  sh.etapa = 2;
  // Called directly instead of waiting for the timer, once opcaoform and etapa have been set.
  Timer1_Timer();
  opx[3]->setChecked(true);
  // The release password was asked above.
  salvartudo();
}

// Takes the quote of the current DbGrid5 row off the worklist. It needs the right to change, but
// asks for neither a confirmation nor the release password.
void avulsos::baixafat_Click() {
  // The record set has to stand on the grid's row before rs[0] is read below; without a current
  // row nothing happens.
  if (!DbGrid5->moveToCurrentRow()) return;
  const db::RecordSet& rs = data5->recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"), 48, common::shared().titulomsg);
    return;
  }
  try {
    // The row's first column identifies the quote. The worklist is read again only after the
    // removal went through, and an error in either step is reported.
    baixaorcamentoafazer(common::bnc7(), rs[0].text());
    data5->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
}

}  // namespace sales
