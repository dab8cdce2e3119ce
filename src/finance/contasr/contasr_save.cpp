// "&Salvar" (F2): the title in hand saved, or settled when it has a
// payment date. The record code (finance/receivable_settlement.h) checks
// and writes; the form asks the questions first and tells the outcome.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/cash_book_notice.h"
#include "finance/contasr/contasr.h"
#include "finance/settlement_record.h"
#include "platform/db/error.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/remote_server.h"
#include "security/rights.h"

namespace finance {
namespace {

// Copies the boxes into one request, has it checked, collects the user's answers, then hands both
// to gravatitulo and turns its result into messages and a screen state. salva_Click drives this
// order, and each stage can end the click before the next begins. The request is a snapshot, so
// later steps work from it and not from the boxes. rsreceber links one save to the next: it
// supplies the row as last read, and it is replaced only once a write has gone through. The slip
// service is told last, after the local settlement stands.
void pronto() { common::exibemensagem(QStringLiteral("Pronto!! Conta Salva"), 48, common::shared().titulomsg); }
void cancelado() { common::exibemensagem(QStringLiteral("Lançamento Cancelado!"), 48, common::shared().titulomsg); }
// A conflict with another station or a lost connection is told in its
// own words; any other failure names its number and step.
void erro(int numero, int passo, const QString& texto) {
  // The text is filled in last, so a percent sign inside it is not taken for a placeholder. Number
  // 5 at step 2290 reads "Erro 5 na linha: 2290 - " and then the text.
  common::exibemensagem(db::isToldAsItStands(numero, texto)
                            ? texto
                            : QStringLiteral("Erro %1 na linha: %2 - %3").arg(numero).arg(passo).arg(texto),
                        48, QString());
}

// The title marked paid on the online slip service when the installation
// has a central server; the service is out of the user's hands, so a
// failure to reach it changes nothing and says nothing.
void marcapagoremoto(const QString& codigo, const QDate& pagamento) {
  // Without a central server there is nothing to mark, and the settlement goes on as usual.
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) return;
  registers::FechaBancoRemoto fecha;
  ui::resumeNext([&] {
    marcaremoto(registers::bancoremoto().abre(*central, core::startup().catalogoremoto), common::empresa().cnpjempresa,
                codigo, pagamento);
  });
}

}  // namespace

// Takes the texts as typed, with no conversion or check; those belong to verificagravacao and
// gravatitulo. It changes nothing on the form.
PedidoGravacao contasR::pedidogravacao() const {
  PedidoGravacao p;
  FichaTitulo& f = p.ficha;
  // Box index to field. The numbers are positions in the control array t and have gaps (1 and 18
  // are not read), so a new field needs its own pair here. The pointers lead into the local p and
  // are used up before it is returned.
  const struct {
    int i;
    QString* texto;
  } textos[] = {{0, &f.codigo},          {2, &f.datalancamento}, {3, &f.dataemissao},   {4, &f.datavencimento},
                {5, &f.codigocliente},   {6, &f.numerobanco},    {7, &f.bancocaixa},    {8, &f.carteira},
                {9, &f.datapagamento},   {10, &f.atrasos},       {11, &f.numerocheque}, {12, &f.contacorrente},
                {13, &f.bompara},        {14, &f.bancocheque},   {15, &f.titulo},       {16, &f.codigovendedor},
                {17, &f.contacaixa},     {19, &f.centrocusto}};
  for (const auto& x : textos) *x.texto = t[x.i]->text();
  // The same for the amounts in M, where 2 is not read. The zero filling in salva_Click goes
  // through the same indexes, so the two lists have to stay in step.
  const struct {
    int i;
    QString* valor;
  } valores[] = {{0, &f.totalnota}, {1, &f.parcela},  {3, &f.desconto},    {4, &f.mora},   {5, &f.multa},
                 {6, &f.totalmora}, {7, &f.dinheiro}, {8, &f.totalapagar}, {9, &f.cheque}, {10, &f.comissao}};
  for (const auto& x : valores) *x.valor = M[x.i]->clipText();
  f.observacoes = t1->toPlainText();
  f.numeronota = tnota->text();
  p.pago = op[0]->isChecked();
  p.vencido = op[2]->isChecked();
  p.saldoempresa = Check1->isChecked();
  p.caixa = Combo1->currentText();
  p.finalidade = finalidade->currentText();
  p.nomecliente = l[4]->text();
  p.nomevendedor = Label14->text();
  p.novo = !rsreceber.has_value();
  // The row as read goes along only while the code box still names the loaded title. With 100
  // loaded and 101 typed over it, novo is false and lido is left unset, so the row of 100 is not
  // passed off as that of 101.
  if (rsreceber && rsreceber->codigo == p.ficha.codigo) p.lido = rsreceber->lido;
  return p;
}

// Fills r and returns true when the save may go on. On false the user has already been told why,
// and salva_Click leaves before anything is written.
bool contasR::perguntas(const Verificacao& v, Respostas& r) {
  const QString& titulo = common::shared().titulomsg;
  // The second button is the default, so a bare Enter answers No.
  constexpr int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (v.pagamenor) {
    // Yes asks for a new title and needs its due date. No leads to a second question, whether to
    // settle at the lower value: Yes there leaves r as it was, No cancels the whole save.
    if (ui::dialogs().msgBox(perguntapagamenor(v.pagos, v.apagar), estilo, titulo) == ui::vbYes) {
      r.gerarnova = true;
      // Thirty days from today is offered: on 01/03/2024 the box opens with 31/03/2024.
      const QString sugestao = ui::clock().today().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
      // Repeats until a date can be read; an unreadable one brings the same box back without a
      // message. An empty answer is the way out and cancels the save.
      for (;;) {
        const QString dia =
            ui::dialogs().inputBox(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!"), titulo, sugestao);
        if (dia.isEmpty()) {
          cancelado();
          return false;
        }
        if (const auto d = common::readDayMonthYear(dia)) {
          r.vencimentonova = d->date();
          break;
        }
      }
    } else if (ui::dialogs().msgBox(QStringLiteral("Deseja então Baixar o valor a Menor Mesmo?"), estilo, titulo) != ui::vbYes) {
      cancelado();
      return false;
    }
  }
  // An empty answer leaves the commission row as it is; the title is
  // still saved and posted.
  while (v.perguntavendedor) {
    // A code that is not registered simply asks again, so r.vendedor only ever receives one that
    // was found.
    const QString codigo = ui::dialogs().inputBox(
        QStringLiteral("Entre o Número do Vendedor") + QChar(13) + QStringLiteral("Deixe em Branco Para Cancelar"), titulo);
    if (codigo.isEmpty()) break;
    try {
      if (vendedorcadastrado(common::bnc(), codigo)) {
        r.vendedor = codigo;
        break;
      }
    } catch (const db::DbError& e) {
      // A failed lookup stops the save, unlike an empty answer; 2290 is the step shown in the
      // message.
      erro(e.number(), 2290, platform::errorText(e));
      return false;
    }
  }
  return true;
}

void contasR::salva_Click() {
  // Read once, here: the zeros put into the boxes further down do not reach p.
  PedidoGravacao p = pedidogravacao();
  if (p.ficha.codigo.isEmpty()) return;
  const Verificacao v = verificagravacao(common::bnc(), p, filtro(), security::direitos().podegravar);
  if (v.recusa != RecusaGravacao::Nenhuma) {
    // A missing code is refused in silence; other refusals are explained.
    if (v.recusa != RecusaGravacao::SemCodigo) common::exibemensagem(mensagemrecusa(v.recusa), 48, common::shared().titulomsg);
    return;
  }
  // Empty money boxes read 0, on screen as well.
  for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
    if (M[i]->clipText().isEmpty()) M[i]->setText(QStringLiteral("0"));
  // Tested after the refusals and the zero filling, so the boxes already show 0 when this error is
  // told.
  if (v.erro != 0) {
    erro(v.erro, v.passo, v.texto);
    return;
  }
  // The questions are asked once: saved again over another station's
  // change, the title keeps these answers.
  Respostas r;
  if (!perguntas(v, r)) return;

  // Kept outside the callback because a save can be tried more than once; it holds the result of
  // the last attempt.
  ResultadoGravacao g;
  if (!common::gravaperguntando(
          p.lido,
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            // Each attempt is made against the row handed in for it, not the one the form first
            // read.
            p.lido = lido;
            g = gravatitulo(common::bnc(), common::bnc1(), p, r, filtro(), common::empresa().cnpjempresa,
                            common::configuracoes().ligado(32), ui::clock().today(), windowTitle());
            // Only a conflict is reported back to gravaperguntando. Other outcomes return nothing
            // here and are sorted out below from g.
            if (g.fim == FimGravacao::Recusado && g.recusa == RecusaGravacao::Conflito) return g.conflito;
            return std::nullopt;
          },
          [&] { buscacodigo(); }))
    return;
  // The three outcomes up to Falhou leave before rsreceber is replaced, so the form keeps the row
  // it had and its boxes for another try.
  if (g.fim == FimGravacao::Recusado) {
    common::exibemensagem(mensagemrecusa(g.recusa, p.ficha.codigo), 48, common::shared().titulomsg);
    return;
  }
  if (g.fim == FimGravacao::NaoLancada) {
    avisacaixa(g.caixa.aviso);
    common::exibemensagem(mensagemnaolancada(p.ficha.codigo), 48, common::shared().titulomsg);
    return;
  }
  if (g.fim == FimGravacao::Falhou) {
    // When the cash book posting is what failed, its own notice is shown in place of the numbered
    // error.
    if (g.caixa.lancamento == Lancamento::Falhou)
      avisacaixa(g.caixa.aviso);
    else
      erro(g.erro, g.passo, g.texto);
    return;
  }
  // From here on the title is stored. The next save of this code takes lido from this record.
  rsreceber = g.ultimo;
  pagamentoparcial = g.pagamentoparcial;
  const std::optional<QDateTime> baixa = datadabaixa(p);
  // No settlement date means a plain save. The boxes stay filled, and the focus goes back to the
  // code only if the payment box is empty.
  if (!baixa) {
    pronto();
    if (p.ficha.datapagamento.isEmpty()) t[0]->setFocus();
    return;
  }
  avisacaixa(g.caixa.aviso);
  // The same setting 32 was handed to gravatitulo; with it off, the user gets this further notice.
  if (!common::configuracoes().ligado(32)) avisasemcaixa(true);
  marcapagoremoto(p.ficha.codigo, baixa->date());
  // Decides what becomes of the screen after a settlement. The cases that return keep the boxes
  // filled; those that break, and the default, go on to the clearing below, so an unregistered
  // client or seller is a warning followed by the usual "Pronto".
  switch (g.fim) {
    case FimGravacao::SemComissao:
      pronto();
      t[0]->setFocus();
      return;
    case FimGravacao::VendedorCancelado:
      common::exibemensagem(QStringLiteral("Operação Foi Cancelada"), 48, common::shared().titulomsg);
      return;
    case FimGravacao::ClienteNaoCadastrado:
      common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"), 48, common::shared().titulomsg);
      break;
    case FimGravacao::VendedorNaoCadastrado:
      common::exibemensagem(QStringLiteral("Vendedor Não Cadastrado!"), 48, common::shared().titulomsg);
      break;
    default:
      break;
  }
  // 2440-2480: a clean screen that keeps the client.
  const QString cliente = t[5]->text();
  common::limpatela(*this);
  t[5]->setText(cliente);
  pronto();
  t[0]->setFocus();
}

}  // namespace finance
