// The order form's report items: the commissions per salesman, per product
// and of every open commission with their settlement and cash posting, the
// billing of a period, the posts not visited, a post's movement and a
// salesman's summary. Each holds the station-wide staging lock from its
// first staging step to the end of rendering.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <exception>
#include <functional>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/print_entry.h"
#include "finance/cash_book_notice.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "secondline/avulso1/avulso1.h"
#include "secondline/route_closing_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace secondline {

namespace {

// Key of the connection on which procedimentos runs each procedure except ANEXAR_VENDEDOR.
const QString kBnc5 = QStringLiteral("bnc5");

// The station-wide lock of the work tables, or the reason it is not to be had.
bool travaestagio(std::optional<db::StagingLock>& trava) {
  // True means "go on", not "lock held": when there is no database the optional stays empty and
  // the result is still true. On false the reason has already been shown, so the caller just
  // returns. The caller owns the optional, and the lock lasts as long as that variable.
  try {
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    return true;
  } catch (const platform::NumberedError& e) {
    aviso(e.description());
    security::ponteiropadrao();
    return false;
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
    security::ponteiropadrao();
    return false;
  }
}

// A report item whose database step fails says why and prints nothing;
// the form goes on.
void protegido(const std::function<void()>& relatorio) {
  // The runner returns false when the report failed and keeps the description for the message.
  // Locals of the report, its staging lock among them, no longer exist when the message box opens,
  // so the lock is not held while the user reads it.
  ui::ResumeNext erro;
  if (!erro(relatorio)) aviso(erro.description());
  // Reached after success, failure and early return alike, which is why many exits inside the
  // reports do not restore the pointer themselves.
  security::ponteiropadrao();
}

// A criterion asked in a box that an empty answer cancels.
QString pergunta(const QString& texto) {
  // The \r puts the cancel hint on its own line. Callers have to test for an empty result and
  // stop; nothing here tells a cancelled box from a blank answer.
  return ui::dialogs().inputBox(texto + QStringLiteral("\rDeixe em Branco Para Cancelar"), common::shared().titulomsg);
}

// A salesman's code, padded to five digits; with `cadastrado`, asked again
// until a registered one. Empty when cancelled.
QString perguntavendedor(const QString& texto, bool cadastrado) {
  // The loop ends on an empty code or an accepted one. The empty test follows the padding, so it
  // relies on formatacodigo leaving a blank answer blank. With `cadastrado` false the padded code
  // is returned without a lookup, so 12 comes back as 00012 whether or not such a salesman exists.
  for (;;) {
    const QString codigo = formatacodigo(pergunta(texto));
    if (codigo.isEmpty() || !cadastrado || carregavendedor(common::bnc(), codigo)) return codigo;
    aviso(QStringLiteral("Vendedor não cadastrado!"));
  }
}

// A post's code, padded to five digits, asked again until a registered one.
QString perguntaposto(const QString& texto) {
  // Posts are looked up on bnc5, whereas salesmen are looked up on bnc.
  for (;;) {
    const QString codigo = formatacodigo(pergunta(texto));
    if (codigo.isEmpty() || carregaposto(common::bnc5(), codigo)) return codigo;
    aviso(QStringLiteral("Cliente não cadastrado!"));
  }
}

// The second button, No, is the default, so pressing Enter by reflex never starts a settlement.
bool sim(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

// The values are positional: criterion, first day, last day. The period is read from the shared
// state at the moment of the call, so call this after pegaperiodo has succeeded; a call made
// earlier would carry the previous period.
common::ProcedureValues doperiodo(const QString& criterio) {
  const common::Shared& s = common::shared();
  return {QVariant(criterio), QVariant(s.datainicial), QVariant(s.datafinal)};
}

// Runs the procedures strictly in list order, each with its own values. The order matters, because
// the later ones work on tables the earlier ones emptied or filled.
void procedimentos(std::initializer_list<std::pair<const char*, common::ProcedureValues>> lista) {
  for (const auto& [nome, valores] : lista) {
    // The names must be decoded as UTF-8 since some hold accented letters, such as
    // VOLTA_PARA_não_VISITADOS1; reading them as Latin-1 would ask for a procedure of another
    // name.
    const QString n = QString::fromUtf8(nome);
    common::executaprocedure(n == QLatin1String("ANEXAR_VENDEDOR") ? common::chave::BNC : kBnc5, n, valores);
  }
}

// formula2 to formula8 from the totals staged, when there is a row.
void slotsdostotais(FamiliaTotais familia) {
  // Call this after the totalling procedure of the list and under the same lock, or the row read
  // may belong to another report. Without a row the formulas stay as they were.
  const auto totais = totaisdodia(common::bnc5());
  if (!totais) return;
  common::ReportRequest& r = common::relatorio();
  // Position decides the slot: textos[0] goes to formula2 and textos[6] to formula8, so
  // slotstotais may give seven texts at most. An empty text leaves its slot alone. formula1 is not
  // in the list, which leaves it free for a report's own caption.
  QString* destino[] = {&r.formula2, &r.formula3, &r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8};
  const auto textos = slotstotais(*totais, familia);
  for (size_t i = 0; i < textos.size(); ++i)
    if (!textos[i].isEmpty()) *destino[i] = textos[i];
}

// The settlement made on the form captioned `legenda`; the posting's notice
// is shown.
void baixa(const QString& legenda, const BaixaCaixa* caixa, const QString& procedimento, const QString& vendedor) {
  // The period is rebuilt from the shared state, so the settlement covers the same days as the
  // staged report as long as nothing asks for a period in between. `caixa` may be null, which
  // means there is no cash entry to hand over.
  finance::avisacaixa(baixacomissoes(common::bnc(), common::bnc1(), common::bnc5(), legenda, caixa, procedimento,
                                     doperiodo(vendedor), ui::clock().now()));
}

}  // namespace

// Fills the given menu in display order and stores each action in a field of the form. Reports
// started here run inside protegido, except Impri, which goes through cmd_click.
void avulso1::montarelatorios(QMenu* opc) {
  // `a` is a reference to the form's own pointer, so the new action is kept there. Captions hold
  // accents and are read as UTF-8; object names are plain ASCII.
  const auto item = [&](QAction*& a, const char* nome, const char* legenda, QKeySequence tecla, auto handler) {
    a = opc->addAction(QString::fromUtf8(legenda));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tecla);
    connect(a, &QAction::triggered, this, handler);
  };
  opc->addSeparator();
  item(Impri, "Impri", "Im&primir Comissão por Vendedor", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { cmd_click(2); });
  item(comisprod, "comisprod", "Im&primir Comissão por Produto", QKeySequence(),
       [this] { protegido([this] { comisprod_Click(); }); });
  item(todos, "todos", "Comissão em aberto Todos", QKeySequence(), [this] { protegido([this] { todos_Click(); }); });
  opc->addSeparator();
  // Each row refers to the field itself, not to a copy of its pointer, so the loop below can
  // assign it through item().
  const struct {
    QAction*& acao;
    const char *nome, *legenda;
    Faturamento f;
  } faturas[] = {{aprazo, "aprazo", "Pedidos Faturados Por Periodo", Faturamento::aprazo},
                 {period, "period", "Pedidos Emitidos Por Período Ñ Faturados", Faturamento::period},
                 {aprozaa, "aprozaa", "Por Periodo por vendedor a Prazo", Faturamento::aprozaa},
                 {fatuve, "fatuve", "Faturamento Por Período por Vendedor", Faturamento::fatuve},
                 {fatureg, "fatureg", "Faturamento Por Período por Região", Faturamento::fatureg},
                 {fatcliper, "fatcliper", "Faturamento por Cliente por Período", Faturamento::fatcliper}};
  // The kind is copied into the handler because the table is gone when the menu item is triggered.
  // The inner lambda may capture by reference, since protegido runs it before returning.
  for (const auto& f : faturas)
    item(f.acao, f.nome, f.legenda, QKeySequence(), [this, k = f.f] { protegido([&] { faturamento(k); }); });
  opc->addSeparator();
  const struct {
    QAction*& acao;
    const char *nome, *legenda;
    Visita v;
  } visitas[] = {{nvisi, "nvisi", "Não Visitados por Regiao", Visita::nvisi},
                 {reca, "reca", "Clientes Não Visitados por Vendedor", Visita::reca},
                 {relmov, "relmov", "Relatório de Movimentaçao ", Visita::relmov},
                 {resper, "resper", "Resumo do Período", Visita::resper}};
  // Same capture rule as for the billing items: the kind by value, the inner call by reference.
  for (const auto& v : visitas)
    item(v.acao, v.nome, v.legenda, QKeySequence(), [this, k = v.v] { protegido([&] { visita(k); }); });
  opc->addSeparator();
}

// Asks, stages, reads the totals, settles if wanted and prints last. Any refusal during the
// settlement questions therefore ends the item without a printed report, unlike comisprod_Click,
// which prints first.
void avulso1::comissaoporvendedor() {
  cmd_click(1);
  // Clearing comes before the report's name is set, since it would otherwise wipe it.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("COMPOSTO");
  const QString vendedor = perguntavendedor(QStringLiteral("Entre o Número do Vendedor!"), true);
  if (vendedor.isEmpty()) return;
  if (!common::pegaperiodo()) return;
  const bool baixar = sim(QStringLiteral("Após separar este relatório deseja dar baixa nestas comissões?"));
  // A settlement writes: it needs the right before anything is staged.
  if (baixar && !security::direitos().podegravar) {
    aviso(mensagemrecusa(Recusa::SemDireito));
    return;
  }

  // Declared at method level so that it covers staging, settlement and printing; every return
  // below lets it go through the destructor.
  std::optional<db::StagingLock> trava;
  if (!travaestagio(trava)) return;
  procedimentos({{"EXCLUI_VENDEDOR", {}},
                 {"ANEXAR_VENDEDOR", {}},
                 {"EXCLUI_COMISSAO", {}},
                 {"EXCLUI_TOTAL_DIA", {}},
                 {"CALCULO_DE_COMISSAO", doperiodo(vendedor)},
                 {"TOTALIZA_DIA", doperiodo(vendedor)}});
  // The totals are copied into the request before any settlement, so the printed formulas show the
  // figures as staged.
  slotsdostotais(FamiliaTotais::PorVendedor);

  if (baixar) {
    const QString centro = ui::dialogs().inputBox(QStringLiteral("Entre o centro de Custo!"), QString());
    // A lone "." abandons the whole item, report included. A blank answer that passes the check
    // below skips the settlement and still prints.
    if (centro == QLatin1String(".")) return;
    if (!centrodecusto(common::bnc(), centro)) {
      aviso(QStringLiteral("Centro de Custo não Cadastradro!\rLançamento Cancelado!"));
      return;
    }
    if (!centro.isEmpty()) {
      // Stays empty when the kPedidosNoCaixa setting is off, and the commissions are then settled
      // without a cash entry. When it is on, every check has to pass before the entry is built, so
      // a failed one leaves nothing settled.
      std::optional<BaixaCaixa> caixa;
      if (common::configuracoes().ligado(kPedidosNoCaixa)) {
        const auto soma = somacomissao(common::bnc5());
        // Both a missing sum and one of zero or less stop here: a sum of 0.00 gets the notice and
        // neither settles nor prints.
        if (!soma || *soma <= db::Money()) {
          aviso(QStringLiteral("Não Há Valor pra lançar no caixa!"));
          return;
        }
        // Read again for the salesman's name, which goes into the cash entry.
        const auto v = carregavendedor(common::bnc(), vendedor);
        if (!v) {
          aviso(QStringLiteral("Vendedor Não Cadastrado!"));
          return;
        }
        if (!Check1->isChecked() && !Check2->isChecked()) {
          aviso(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
          return;
        }
        if (Combo1->currentText().isEmpty()) {
          aviso(QStringLiteral("Selecione um Caixa por Favor!"));
          return;
        }
        // One flag stands for the two boxes: true when Check1 is ticked, false when Check2 alone
        // is. With both ticked, Check1 decides.
        caixa = baixaporvendedor(vendedor, v->nome, centro, numerocaixa(Combo1->currentText()), Check1->isChecked(),
                                 ui::clock().today());
      }
      baixa(windowTitle(), caixa ? &*caixa : nullptr, QStringLiteral("BAIXAR_COMISSOES"), vendedor);
    }
  }
  r.titulorelatorio = QStringLiteral("Comissão");
  core::imprimerelatorio();
}

// The right and the cost centre are settled before the salesman, the period and the lock, so a
// refusal there costs no staging. Printing comes before the settlement.
void avulso1::comisprod_Click() {
  common::limparelatorio();
  const bool baixar = sim(QStringLiteral("Deseja  Baixar As comissões Listadas?"));
  if (baixar && !security::direitos().podegravar) {
    aviso(mensagemrecusa(Recusa::SemDireito));
    return;
  }
  QString centro;
  if (baixar) {
    centro = ui::dialogs().inputBox(QStringLiteral("Entre o centro de Custo!"), common::shared().titulomsg);
    if (!centrodecusto(common::bnc(), centro)) {
      aviso(QStringLiteral("Centro de Custo não Cadastradro!\rLançamento Cancelado!"));
      return;
    }
  }
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("comprodu");
  const QString vendedor = perguntavendedor(QStringLiteral("Entre o Número do Vendedor!"), true);
  if (vendedor.isEmpty()) return;
  if (!common::pegaperiodo()) return;
  // A reference, so the dates read further down are those pegaperiodo has just stored.
  const common::Shared& s = common::shared();

  std::optional<db::StagingLock> trava;
  if (!travaestagio(trava)) return;
  procedimentos({{"EXCLUI_VENDEDOR", {}},
                 {"ANEXAR_VENDEDOR", {}},
                 {"EXCLUI_COMISSAO", {}},
                 {"CALCULO_DE_COMISSAO11", doperiodo(vendedor)},
                 {"EXCLUI_TOTAL_DIA", {}},
                 {"TOTALIZA_DIA", doperiodo(vendedor)}});
  r.formulaselecao.clear();
  slotsdostotais(FamiliaTotais::PorProduto);
  // The caption is built as one quoted text assigned to PERI; for salesman 00012 it begins
  // "Vendedor ..: 00012 Período De..: ".
  r.formula1 = QStringLiteral("PERI = ") +
               report::textLiteral(QStringLiteral("Vendedor ..: ") + vendedor + QStringLiteral(" Período De..: ") +
                                   s.datainicial + QStringLiteral(" Até...: ") + s.datafinal);
  r.titulorelatorio = QStringLiteral("Comissão");
  // Printed before the commissions are settled, so a missing balance or cash box below stops the
  // settlement but not the report.
  core::imprimerelatorio();

  if (baixar && common::configuracoes().ligado(kPedidosNoCaixa)) {
    const auto soma = somacomissao(common::bnc5());
    std::optional<BaixaCaixa> caixa;
    if (!soma) {
      aviso(QStringLiteral("Não a dados para baixar no caixa"));
    } else if (*soma > db::Money()) {
      if (!Check1->isChecked() && !Check2->isChecked()) {
        aviso(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
        security::ponteiropadrao();
        return;
      }
      if (Combo1->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione um Caixa por Favor!"));
        security::ponteiropadrao();
        return;
      }
      // Built from the sum staged above while the lock is still held, so another station cannot
      // restage the tables between the report and the entry.
      caixa = baixaporproduto(vendedor, centro, numerocaixa(Combo1->currentText()), Check1->isChecked(), ui::clock().today());
    }
    baixa(windowTitle(), caixa ? &*caixa : nullptr, QStringLiteral("BAIXAR_COMISSOES_PRODUTOS"), vendedor);
  }
  security::ponteiropadrao();
}

// Takes neither salesman nor period: its procedures run without values, and there is no question
// to cancel and no settlement.
void avulso1::todos_Click() {
  cmd_click(1);
  // Nothing an earlier report left applies to this one.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("COMPOST1");
  std::optional<db::StagingLock> trava;
  if (!travaestagio(trava)) return;
  procedimentos({{"EXCLUI_VENDEDOR", {}},
                 {"ANEXAR_VENDEDOR", {}},
                 {"EXCLUI_COMISSAO", {}},
                 {"EXCLUI_TOTAL_DIA", {}},
                 {"CALCULO_DE_COMISSAO1", {}},
                 {"TOTALIZA_DIA1", {}}});
  slotsdostotais(FamiliaTotais::EmAberto);
  r.formulaselecao.clear();
  r.titulorelatorio = QStringLiteral("Comissão");
  core::imprimerelatorio();
  security::ponteiropadrao();
}

// All questions come before the lock, so an answer left open on this station does not keep the
// others waiting. The kind decides the criterion, whether a unit price is asked and what a failed
// preparation does.
void avulso1::faturamento(Faturamento f) {
  common::limparelatorio();
  common::Shared& s = common::shared();
  // Stays empty for aprazo and period, which cover every order of the period and go straight to
  // the dates.
  QString criterio;
  switch (f) {
    case Faturamento::aprozaa:
    case Faturamento::fatuve:
      // The salesman is not checked against the register here, so an unknown code goes on to the
      // report's selection.
      criterio = perguntavendedor(QStringLiteral("Entre o Vendedor!"), false);
      if (criterio.isEmpty()) return;
      break;
    case Faturamento::fatureg:
      criterio = pergunta(QStringLiteral("Entre a Região!")).toUpper();
      if (criterio.isEmpty()) return;
      break;
    case Faturamento::fatcliper:
      criterio = perguntaposto(QStringLiteral("Entre o Código do Cliente!"));
      if (criterio.isEmpty()) {
        aviso(QStringLiteral("Operação cancelada!"));
        return;
      }
      break;
    default:
      break;
  }
  if (!common::pegaperiodo()) return;
  double unitario = 0;
  if (f == Faturamento::aprazo || f == Faturamento::period) {
    // Asked again until the answer can be read as a value. The test is on the optional, not on the
    // number, so 0 is accepted and ends the loop.
    std::optional<double> v;
    while (!(v = levalorunitario(ui::dialogs().inputBox(
                 QStringLiteral("Entre o Valor do Unitário ou Zero para Relatório Sintético"), QStringLiteral("Atençao")))))
      ;
    unitario = *v;
  }
  // Both texts must hold readable dates by now, which is why this follows a successful
  // pegaperiodo. The preparation takes dates, while montafaturamento takes the texts.
  const QDate inicio = common::readDayMonthYear(s.datainicial)->date();
  const QDate fim = common::readDayMonthYear(s.datafinal)->date();

  std::optional<db::StagingLock> trava;
  if (!travaestagio(trava)) return;
  try {
    // Just a NumberedError is handled here; any other exception leaves the method and is reported
    // by protegido.
    preparafaturamento(common::bnc3(), inicio, fim, caixafaturamento(f));
  } catch (const platform::NumberedError& e) {
    aviso(e.description());
    // The reports of the whole period are offered over what the failure left.
    if (f != Faturamento::aprazo && f != Faturamento::period) return;
  }
  // The unit price is still 0 for the kinds that did not ask for one.
  const PedidoRelatorio p = montafaturamento(f, criterio, s.datainicial, s.datafinal, unitario);
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = p.nomerelatorio;
  r.titulorelatorio = p.titulorelatorio;
  r.formula1 = p.formula1;
  r.formulaselecao = p.formulaselecao;
  core::imprimerelatorio();
  security::ponteiropadrao();
}

// Goes through the kind twice: first for the criterion, then, once the period is known and the
// lock taken, for the procedures to run.
void avulso1::visita(Visita v) {
  common::limparelatorio();
  const common::Shared& s = common::shared();
  QString criterio;
  switch (v) {
    case Visita::nvisi:
      criterio = pergunta(QStringLiteral("Entre a Região!")).toUpper();
      break;
    case Visita::reca:
    case Visita::resper:
      criterio = perguntavendedor(QStringLiteral("Entre o Número do Vendedor!"), true);
      break;
    case Visita::relmov:
      criterio = perguntaposto(QStringLiteral("Entre o Número do Cliente!"));
      break;
  }
  // One test serves all four kinds, as each question answers a cancel with an empty text.
  if (criterio.isEmpty()) return;
  if (!common::pegaperiodo()) return;

  std::optional<db::StagingLock> trava;
  if (!travaestagio(trava)) return;
  // Built once after pegaperiodo and shared by the cases below, so all the procedures of a report
  // get the same criterion and days.
  const common::ProcedureValues periodo = doperiodo(criterio);
  switch (v) {
    case Visita::nvisi:
      // "não" here and "nao" in the next case are different procedure names; keep each spelling as
      // it is.
      procedimentos({{"VOLTA_PARA_não_VISITADOS1", {QVariant(criterio)}},
                     {"LIMPA_ULTIMO_PEDIDO", {}},
                     {"ULTIMO_PEDIDO_REGIAO", periodo},
                     {"CLIENTES_não_VISITADOS1", {}}});
      break;
    case Visita::reca:
      procedimentos({{"LIMPA_ULTIMO_PEDIDO", {}},
                     {"VOLTA_PARA_nao_VISITADOS", {QVariant(criterio)}},
                     {"ULTIMO_PEDIDO_VENDEDOR", periodo},
                     {"CLIENTES_nao_VISITADOS", {}}});
      break;
    case Visita::resper:
      // The day totals are emptied and rebuilt within this list because slotsdostotais reads them
      // right after it.
      procedimentos({{"LIMPAR_RESUMO", {}}, {"CRIAR_RESUMO", periodo}, {"EXCLUI_TOTAL_DIA", {}}, {"TOTALIZA_DIA2", periodo}});
      slotsdostotais(FamiliaTotais::Resumo);
      break;
    // Runs no procedure; its criterion and period go straight to montavisita.
    case Visita::relmov:
      break;
  }
  const PedidoRelatorio p = montavisita(v, criterio, s.datainicial, s.datafinal);
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = p.nomerelatorio;
  r.titulorelatorio = p.titulorelatorio;
  r.formula1 = p.formula1;
  r.formulaselecao = p.formulaselecao;
  core::imprimerelatorio();
  security::ponteiropadrao();
}

}  // namespace secondline
