// The save of the head (O&K, F2, and the item line before it writes a
// row), the item line's amounts and its row, the timer's recomputation of
// totals and instalments, and the print and deletion of the order.

#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/pedidoscompra/pedidoscompra.h"
#include "purchasing/purchase_order_record.h"
#include "registers/amount_boxes.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// A box that holds no number where the step needs one.
struct NaoNumero {};

// The number of an amount box: empty is 0, any other text that is no
// number stops the step.
double numero(const QLineEdit* caixa) {
  if (caixa->text().trimmed().isEmpty()) return 0;
  const std::optional<double> v = registers::numerocaixa(caixa->text());
  if (!v) throw NaoNumero{};
  return *v;
}
db::Money dinheiro(const QLineEdit* caixa) { return db::Money::fromDouble(numero(caixa)); }


}  // namespace

// --- The save -------------------------------------------------------------------------

void pedidoscompra::cmd_Click(int Index) {
  if (Index == 0)
    gravapedidodatela();
  else
    closeForm();
}

bool pedidoscompra::gravapedidodatela() {
  PedidoCompra p;
  int passo = 630;  // the step of the amount being read
  try {
    p.codigo = t[0]->text();
    p.fornecedor = t[7]->text();
    p.nota = t[1]->text();
    p.serie = t[2]->text();
    for (int i = 0; i < 6; ++i) {
      p.condicoes[size_t(i)] = t[dias[i]]->text();
      p.vencimentos[size_t(i)] = vencimentodacaixa(t[vencimentos[i]]->text());
      p.valores[size_t(i)] = dinheiro(m[valores[i]]);
    }
    passo = 680;
    for (const auto& [i, campo] : montantes) p.*campo = dinheiro(m[i]);
  } catch (const NaoNumero&) {
    common::exibemensagem(QStringLiteral("A Erro: 13 na linha: %1 - Tipos incompatíveis: um valor do pedido não é um número").arg(passo),
                          0, QString());
    return false;
  }
  for (const auto& [i, campo] : textos) p.*campo = t[i]->text();
  p.recebimento = vencimentodacaixa(t[22]->text());
  for (int i = 0; i < 4; ++i) p.referencias[size_t(i)] = t[referencias[i]]->text();
  p.baseprazo = l1->currentIndex() >= 0 ? l1->currentText() : QString();

  GravacaoPedido g;
  const security::Direitos& d = security::direitos();
  g.podegravar = d.podegravar;
  g.podealterar = d.podealterar;
  g.numeroempresas = common::empresa().numeroempresas;
  g.cnpjempresa = common::empresa().cnpjempresa;
  g.filtro = common::empresa().filtrocnpjmenu();
  g.codigoproposto = codigoproposto();

  g.lido = tela_.forSave(p.codigo);

  ResultadoPedido r;
  bool falhou = false;
  if (!common::gravaperguntando(
          g.lido,
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            g.lido = lido;
            setCursor(Qt::WaitCursor);
            try {
              r = gravapedido(common::bnc1(), p, g, ui::clock().now());
            } catch (const platform::NumberedError& e) {
              // Reported once; the user corrects the cause and saves again.
              unsetCursor();
              common::exibemensagem(QStringLiteral("A Erro: %1 na linha: 990 - %2").arg(e.number()).arg(platform::errorText(e)), 0, QString());
              falhou = true;
              return std::nullopt;
            }
            unsetCursor();
            if (r.resultado != ResultadoPedido::Conflito) return std::nullopt;
            return r.conflito;
          },
          [&] { carregapedido(); }) ||
      falhou)
    return false;
  switch (r.resultado) {
    case ResultadoPedido::Gravado:
      t[0]->setText(r.codigo);
      proposto_.clear();
      tela_.loaded(r.codigo, r.linha);
      return true;
    case ResultadoPedido::Conflito:
      break;
    case ResultadoPedido::FaltaFornecedor:
      aviso(QStringLiteral("Falta o Código do Fornecedor!"));
      break;
    case ResultadoPedido::SemDireito:
      aviso(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      break;
    case ResultadoPedido::SemFornecedor:
      aviso(QStringLiteral("Sem Fornecedor Impossivel Gravar!"));
      t[7]->setFocus();
      break;
    case ResultadoPedido::SemAlterar:
      aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
      break;
    case ResultadoPedido::Recebido:
      aviso(QStringLiteral("Este Pedido já recebeu Nota de Compra. Impossível Alterar"));
      break;
  }
  return false;
}

// --- The item line --------------------------------------------------------------------

void pedidoscompra::m_LostFocus(int Index) {
  m[Index]->setText(m[Index]->text().toUpper());
  try {
    if (Index == 3 && m[3]->text().isEmpty()) m[3]->setText(QStringLiteral("0"));
    if (Index == 4) {
      if (m[4]->text().isEmpty()) m[4]->setText(QStringLiteral("0"));
      const db::Money unitario = dinheiro(m[4]);
      if (unitario == db::Money()) aviso(QStringLiteral("Unitário está Zero"));
      const double quantidade = numero(m[3]);
      if (quantidade > 0) m[5]->setText(common::textoptbr(totaldalinha(quantidade, unitario).toDouble()));
      m[6]->setFocus();
    }
    if (Index != 7) return;
    for (int i : {7, 22, 3})
      if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
    if (numero(m[3]) == 0) {
      aviso(QStringLiteral("Quantidade está Zero?"));
      m[3]->setFocus();
      return;
    }
    if (numero(m[7]) >= 0) {
      m[8]->setText(common::textoptbr(ipidalinha(dinheiro(m[5]), numero(m[7])).toDouble()));
      if (t[12]->text().isEmpty()) return;
      // The item goes only into a head the save stored and left open.
      if (!gravapedidodatela()) return;
      ItemPedido item;
      item.codigo = t[12]->text();
      item.descricao = Text3->text();
      item.st = t[13]->text();
      item.un = t[14]->text();
      item.quantidade = numero(m[3]);
      item.unitario = dinheiro(m[4]);
      item.total = dinheiro(m[5]);
      item.icms = numero(m[6]);
      item.ipi = numero(m[7]);
      item.valoripi = dinheiro(m[8]);
      item.icmssubst = dinheiro(m[22]);
      if (gravaitem(common::bnc1(), t[0]->text(), item, common::empresa().cnpjempresa) != ResultadoItem::Gravado) return;
    }
    listaitens(*dat, t[0]->text());
    pedetotais = true;
    m[22]->setText(QStringLiteral("0"));
  } catch (const NaoNumero&) {
    common::exibemensagem(QStringLiteral("b Erro: 13 Na linha: 0 - Tipos incompatíveis: um valor do item não é um número"), 48,
                          QString());
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(QStringLiteral("b Erro: %1 Na linha: 0 - %2").arg(e.number()).arg(platform::errorText(e)), 48, QString());
  }
}

// --- Totals and instalments -----------------------------------------------------------

void pedidoscompra::Timer1_Timer() {
  if (!pedetotais) return;
  pedetotais = false;
  for (int i : {18, 14, 11, 12, 13, 15, 9, 10, 0, 1, 2, 21, 20, 19}) m[i]->setText(QStringLiteral("0"));
  TotaisPedido s;
  try {
    dat->refresh();
    s = totaisdopedido(common::bnc1(), t[0]->text());
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(
        (QStringLiteral("X erro: %1 na linha: 190").arg(e.number()) + QStringLiteral(" - ") + platform::errorText(e)), 48,
        QString());
    return;
  }
  if (!s.itens) return;
  const auto texto = [](const db::Money& v) { return common::textoptbr(v.toDouble()); };
  const std::pair<int, db::Money> caixas[] = {{18, s.baseicms},      {9, s.valoricms},      {10, s.icmssubst},
                                              {11, s.valoriss},      {12, s.totalprodutos}, {13, s.totalservicos},
                                              {14, s.totalipi},      {15, s.totalpedido}};
  for (const auto& [i, v] : caixas) m[i]->setText(texto(v));
  const int n = numerodeparcelas({!t[10]->text().isEmpty(), !t[11]->text().isEmpty(), !t[27]->text().isEmpty(),
                                  !t[26]->text().isEmpty(), !t[15]->text().isEmpty()});
  const std::array<db::Money, 6> parcelas = parcelasdopedido(s.totalpedido, n);
  for (int i = 0; i < 6; ++i) m[valores[i]]->setText(texto(parcelas[size_t(i)]));
  for (int i : {12, 13, 14}) t[i]->clear();
  Text3->clear();
  for (int i : {3, 4, 5}) m[i]->setText(QStringLiteral("0"));
  t[12]->setFocus();
}

// --- Print and delete -----------------------------------------------------------------

void pedidoscompra::acao(int codigo) {
  switch (codigo) {
    case 0:
    case 1: {
      db::RecordSet& rs = data2->recordset();
      if (rs.count() > 0) {
        if (codigo == 0) {
          rs.movePrevious();
          if (rs.bof()) rs.moveLast();
        } else {
          rs.moveNext();
          if (rs.eof()) rs.moveFirst();
        }
        t[0]->setText(rs[QStringLiteral("CODIGO DO PEDIDO")].text());
      }
      t[7]->setFocus();
      carregapedido();
      break;
    }
    case 2:
      imprime(QStringLiteral("relcompr"));
      break;
    case 33:
      imprime(QStringLiteral("relcomp1"));
      break;
    case 3:
      exclui();
      break;
    default:
      break;
  }
}

void pedidoscompra::imprime(const QString& modelo) {
  if (!security::direitos().podeimprimir) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  {
    // The supplier copy is shared by every station: it stays this
    // station's until the report is rendered.
    std::optional<db::StagingLock> trava;
    ui::ResumeNext falha;
    if (!falha([&] {
          db::holdStaging(trava);
          copiafornecedor(common::bnc1(), t[7]->text());
        })) {
      aviso(QStringLiteral("O pedido não foi impresso: ") + falha.description());
      return;
    }
    common::limparelatorio();
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = modelo;
    r.titulorelatorio = QStringLiteral("Pedido de Compra");
    r.formulaselecao = formuladopedido(t[0]->text());
    core::imprimerelatorio();
  }
  carregapedido();
}

void pedidoscompra::exclui() {
  if (!security::direitos().podeexcluir) return;
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Realmente Excluir Este Pedido?"), estilo, titulo) != ui::vbYes) {
    carregapedido();
    return;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) != ui::vbYes) return;
  ui::ResumeNext falha;
  if (!falha([&] {
        excluipedido(common::bnc1(), t[0]->text(), security::usuario().usuariologado, QStringLiteral("Pedidos de Compra"));
      })) {
    // The order stays as it is shown.
    aviso(QStringLiteral("O pedido não foi excluído: ") + falha.description());
    return;
  }
  ui::resumeNext([&] {
    data2->refresh();
    dat->refresh();
  });
  limpa();
}

}  // namespace purchasing
