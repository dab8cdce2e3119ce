// Saving the entry line when its subtotal box is left: the checks, the
// kind letter, the replace question and the consignment questions, all
// asked before anything is written; then one write of the line with the
// header it may create.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/data_control.h"
#include "platform/db/money.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/register_values.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

// While the box still shows what was loaded, the answer comes from the stored header; text the
// user has changed wins over it. The box is also the answer when no stored header is held for the
// quote on screen.
QString avulsos::pedidodatela() const {
  if (t[1]->text() == pedidomostrado)
    if (const std::optional<db::LoadedRow> h = cabecalhoaseguir(); h && h->stored)
      if (const std::optional<QVariant> v = h->value(QStringLiteral("PEDIDO NUMERO"))) return db::toText(*v);
  return t[1]->text();
}

QString avulsos::mensagemcriador(const QString& usuario) { return mensagemsomentecriador(usuario); }

// The order matters: liberaalteracao is reached only for a user without bloqueioaplicativos and a
// quote that already has a header.
bool avulsos::mudancaliberada() {
  return security::usuario().bloqueioaplicativos || !temcabecalho || security::liberaalteracao(0);
}

// The quote's code is bound when this runs, so it must be called again after the client, year or
// number changes; refreshing the control alone would show the old quote.
void avulsos::apontalinhas() {
  orcam1->setRecordSource(
      QStringLiteral("SELECT * FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO <> 'X' ORDER BY [NUMERO ITEM]"),
      {codigo()});
  orcam1->refresh();
}

// Unit, NCM and requisition (t1[3] to t1[5]) are kept for the next line. With pedido true the
// order box and pedidomostrado are emptied together: were only the box emptied, pedidodatela would
// take it as a change by the user.
void avulsos::limpaentrada(bool pedido) {
  for (int i : {0, 1, 2}) t1[i]->clear();
  if (pedido) {
    t[1]->clear();
    pedidomostrado.clear();
  }
  for (int i : {0, 1, 2, 4, 5}) M[i]->setText(QStringLiteral("0"));
  t1[0]->setFocus();
}

// Runs when M[1] loses the focus. First come the user's rights and the quote's state, then the
// boxes, then the database checks and questions; the answers are gathered in g and handed to
// gravalinha. A refusal before the write returns with the entry still in the boxes.
void avulsos::salvalinha() {
  // Returns nothing, which lets the caller show the message and leave in a single return
  // statement.
  const auto recusa = [](const QString& texto, QWidget* foco = nullptr) {
    common::exibemensagem(texto, 48);
    if (foco) foco->setFocus();
  };
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    return recusa(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  }
  // Held in a variable of its own because gravalinha may store the line under another code, which
  // then replaces it.
  QString orcamento = codigo();
  const db::Connection& bnc7 = common::bnc7();
  if (estado().orcamentofechado) return recusa(QStringLiteral("Orçamento Já foi Encerrado!"));
  // The creator is read again from the database, not taken from the loaded form, and is checked
  // before liberaalteracao is called. A quote without a header has no creator yet and skips both.
  if (!security::usuario().bloqueioaplicativos && temcabecalho) {
    const std::optional<OrcamentoLido> atual = leorcamento(bnc7, orcamento);
    if (atual && somentequemfez(atual->usuario)) return recusa(mensagemcriador(atual->usuario));
    if (!security::liberaalteracao(0)) return recusa(QStringLiteral("Não foi possivel Gravar!"));
  }
  // t1_LostFocus removes apostrophes the user types, but procuracodigo writes register
  // descriptions straight into the box, so one can still arrive here.
  if (t1[2]->text().contains(u'\''))
    return recusa(QStringLiteral("Este Itém possui um Apóstrofo na Descrição.\rIsto Impede o Salvamento deste Itém.\r"
                                 "Retire-o e Salve Novamente!"),
                  t1[2]);
  // precounitario may have replaced the discount with one worked out from the price; with setting
  // 15 on, the one the user left comes back before the subtotal is counted.
  if (db::toFlag(common::configuracoes().configuracao[15])) M[2]->setText(acumulado2);
  if (t1[2]->text().isEmpty()) return recusa(QStringLiteral("Entre a Descrição!"), t1[2]);
  if (t[0]->text().isEmpty()) return recusa(QStringLiteral("Sem Cliente?? Impossivel Salvar!"), t[0]);
  bool cliente = false;
  // An error in the look-up leaves cliente false, so a client that could not be checked is refused
  // like an unknown one.
  ui::resumeNext([&] { cliente = registers::clienteexiste(common::bnc(), t[0]->text().left(5)); });
  if (!cliente) return recusa(QStringLiteral("Cliente Não Cadatrado!! Impossivel Salvar!"), t[0]);
  for (int i : {0, 2, 4})
    if (M[i]->text().isEmpty()) M[i]->setText(QStringLiteral("0"));

  const double q = valorcaixa(t1[1]);
  const db::Money u = dinheirocaixa(M[0]);
  // Counted afresh from the other boxes. M[1] is then overwritten, so a subtotal typed by hand is
  // not what gets stored.
  const db::Money subtotal = subtotallinha(M[4]->text(), M[0]->text(), q, u, valorcaixa(M[2]));
  M[1]->setText(subtotal.format());

  GravacaoLinha g;
  LinhaOrcamento& l = g.linha;
  l.servico = t1[0]->text();
  LinhaGravada gravada;
  try {
    // The minimum price of the line's own product, not of whatever was looked up last.
    const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), l.servico);
    // Only a product with a minimum is held to it, and the minimum itself passes: with 50 set,
    // 49.99 is refused and 50 goes on.
    if (p && p->minimo && u < *p->minimo) {
      common::exibemensagem(QStringLiteral("Valor Unitário ") + M[0]->text() + QStringLiteral(" Menor que mínimo sugerido ") +
                                textonumero(*p->minimo) + QStringLiteral(" Isto Impede continuar!"),
                            0, QString());
      return;
    }
    // A negative price ends the save without a message; zero is accepted.
    if (u < db::Money()) return;
    // A quote with no value counts as 0. procli likewise refuses to show a quote whose value is 1.
    if (topicosdoorcamento(bnc7, orcamento).value_or(0) == 1) return recusa(QStringLiteral("Não é possivel lançar neste Módulo"));
    // A line repeats another when the quote already has its code and description, compared before
    // tipifica gives the description its final form.
    const bool repetida = linhaexiste(bnc7, orcamento, l.servico, t1[2]->text());
    // Only codes that do not start with L, 1 or 6 have a group to look up, by their first two
    // characters: "20001" asks for "20", while "L0001" asks for nothing.
    const bool produtocodigo = !l.servico.startsWith(u'L') && !l.servico.startsWith(u'1') && !l.servico.startsWith(u'6');
    const Tipificacao tipo =
        tipifica(l.servico, t1[2]->text(), produtocodigo ? descricaodogrupo(common::bnc1(), l.servico.left(2)) : std::nullopt);
    const auto substitui = [this] {
      if (common::confirma(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?"))) return true;
      t1[0]->setFocus();
      return false;
    };
    if (repetida && !substitui()) return;
    g.substitui = repetida;
    // Must be taken before the box is overwritten just below, as it is the text that linhaexiste
    // compared.
    g.anterior = t1[2]->text();
    t1[2]->setText(tipo.descricao);
    for (int i : {5, 1})
      if (M[i]->text().isEmpty()) M[i]->setText(QStringLiteral("0"));

    l.cliente = t[0]->text();
    // Letter J is the only one that leads to the consignment questions. A product the client does
    // not hold yet is marked as new without asking; otherwise the first yes decides, and three
    // times no leaves g.consignacao as it was while the line is still saved.
    if (tipo.letra == QLatin1String("J")) {
      if (!consignado(bnc7, l.cliente, l.servico)) {
        g.consignacao = Consignacao::Nova;
      } else if (common::confirma(QStringLiteral("Este Cliente já tem o produto: ") + l.servico +
                                  QStringLiteral(" Consignado! \rDeseja consignar mais Um?"))) {
        g.consignacao = Consignacao::Nova;
      } else if (common::confirma(QStringLiteral("Deseja Acrescentar Mais Um na Quantidade?"))) {
        g.consignacao = Consignacao::Soma;
      } else if (common::confirma(QStringLiteral("Deseja Alterar a Quantidade?"))) {
        g.consignacao = Consignacao::Altera;
      }
    }

    l.descricao = tipo.descricao;
    l.unitario = u;
    l.quantidade = q;
    l.desconto = valorcaixa(M[2]);
    l.ano = common::shared().anoorcamento;
    l.numero = numeroselecionado();
    l.novo = tipo.letra;
    l.subtotal = subtotal;
    l.original = dinheirocaixa(M[4]);
    l.pagacomissao = marcador;
    l.ipi = valorcaixa(M[5]);
    l.orcamento = orcamento;
    l.requisicao = t1[3]->text();
    l.unidade = t1[4]->text();
    l.ncm = t1[5]->text();
    g.criacabecalho = !temcabecalho;
    g.ordemvista = ordemvista(orcamento);
    g.clientecabecalho = t[0]->text();
    g.pedido = pedidodatela();
    g.transportadora = cb1->currentText().left(5);
    g.total = dinheirocaixa(TOTAL);
    // 6 stands when none of the first six options is ticked; otherwise the lowest ticked one is
    // stored.
    g.formato = 6;
    for (int i = 0; i < 6; ++i)
      if (opx[i]->isChecked()) {
        g.formato = i;
        break;
      }

    // Read last, just before the write. It is empty when the header in hand belongs to another
    // quote code than the one on screen.
    g.cabecalholido = cabecalhoaseguir();
    gravada = gravalinha(bnc7, g, ui::clock().now());
    // The same line written meanwhile, by another station: asked about as
    // one found before.
    if (gravada.resultado == ResultadoLinha::Existente) {
      // A no here leaves the other station's line alone and keeps the entry in the boxes; a yes
      // repeats the same write with replacement allowed.
      if (!substitui()) return;
      g.substitui = true;
      gravada = gravalinha(bnc7, g, ui::clock().now());
    }
    switch (gravada.resultado) {
      case ResultadoLinha::Gravada:
        break;
      case ResultadoLinha::SemNumero:
        return recusa(QStringLiteral("Numero de Orçamento Inválido!"));
      case ResultadoLinha::Topicos:
        return recusa(QStringLiteral("Não é possivel lançar neste Módulo"));
      // Possible only after the second write, so the question is not put again.
      case ResultadoLinha::Existente:
        return;
    }
  } catch (const std::exception& e) {
    // Nothing was written: the line stays in the entry line to be saved again.
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o erro: 5 ") + QString::fromUtf8(e.what()) + QStringLiteral(" na linha: 18"),
                         ui::vbExclamation, QStringLiteral("M_LOSTFOCUS"));
    return;
  }
  // The line was stored under another code than the one asked for. From here on the new code
  // counts, or the count and the loaded state would refer to the old one.
  if (gravada.orcamento != orcamento) {
    numerotomado(orcamento, gravada.orcamento, gravada.tomadopor);
    orcamento = gravada.orcamento;
  }
  // The quote now has a header, so the next line is saved without creating one.
  temcabecalho = true;
  orcamentocarregado = orcamento;
  // The header as this write left it; one the form followed not is taken as
  // the write found it.
  if (gravada.cabecalho)
    cabecalholido = *gravada.cabecalho;
  else
    ui::resumeNext([&] { seguecabecalho(); });
  // The order box is emptied only if the write did not leave the header aside.
  limpaentrada(!gravada.cabecalhodeixado);
  // The line is stored; the grid shows it at the next refresh.
  ui::resumeNext([&] {
    Label15->setText(QStringLiteral("Itens: %1").arg(contalinhas(bnc7, orcamento)));
    // Draws the new count at once, before the grid's query runs.
    Label15->repaint();
    apontalinhas();
  });
}

}  // namespace sales
