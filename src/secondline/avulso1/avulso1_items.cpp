// The order form's entry row: the unit price and discount boxes, the
// posting of a line when the subtotal is left, the items grid's double
// click that copies a line back and offers to delete it, and the total.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/avulso1/avulso1.h"
#include "security/rights.h"

namespace secondline {

namespace {

const QString kFechado = QStringLiteral("Este pedido Já Foi Fechado Não Será possivel Alterá-lo!");

}  // namespace

QString avulso1::tipoescolhido() const {
  for (int i = 0; i < 8; ++i)
    if (opt[i]->isChecked()) return kTiposMovimento.mid(i, 1);
  return QString();
}

void avulso1::M_LostFocus(int Index) {
  const double quantidade = lenumero(t1[1]->text());
  const db::Money unitario = levalor(M[0]->text());
  const db::Money lista = levalor(M[14]->text());
  if (Index == 0) {
    if (t1[1]->text().isEmpty()) t1[1]->setText(QStringLiteral("0"));
    if (t1[0]->text().isEmpty() || unitario == db::Money()) return;
    M[1]->setText(numerotexto(subtotal(quantidade, unitario)));
    M[12]->setText(numerotexto(descontosobre(unitario, lista)));
  } else if (Index == 12) {
    double d = lenumero(M[12]->text());
    if (d < 0) {
      d = 0;
      M[12]->setText(QStringLiteral("0"));
    }
    // The posting pays no commission on a discount above the item's limit.
    if ((itemservico && d > limitedesconto(true)) || (itemproduto && d > limitedesconto(false)))
      common::exibemensagem(QStringLiteral("Desconto acima do Limite!! COMISSÃO SERÁ ZERADA!"), 48, common::shared().titulomsg);
    if (const auto sub = subtotalcomdesconto(quantidade, unitario, lista, d)) M[1]->setText(numerotexto(*sub));
  } else if (Index == 1) {
    postalinha();
  }
}

void avulso1::postalinha() {
  common::Shared& s = common::shared();
  if (t1[0]->text().isEmpty()) {
    desconto->setFocus();
    return;
  }
  if (t1[2]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a descrição!"), 48, s.titulomsg);
    t1[2]->setFocus();
    return;
  }
  if (t1[1]->text().isEmpty()) t1[1]->setText(QStringLiteral("0"));
  if (M[0]->text().trimmed().isEmpty()) {
    M[0]->setText(QStringLiteral("0"));
    return;
  }
  if (!carregaposto(common::bnc5(), t[0]->text())) {
    common::exibemensagem(QStringLiteral("Cliente não cadatrado! impossivel salvar!"), 48, s.titulomsg);
    return;
  }
  const db::Money unitario = levalor(M[0]->text());
  if (unitario < db::Money()) return;
  if (pedidofechado(common::bnc5(), codigo())) {
    common::exibemensagem(kFechado, 48, s.titulomsg);
    return;
  }
  const auto substitui = [this] {
    if (common::confirma(QStringLiteral("Já existe um lançamento com este código! deseja substitui-lo?"))) return true;
    t1[0]->setFocus();
    return false;
  };
  const bool existe = linhaexiste(common::bnc5(), codigo(), t1[0]->text(), t1[2]->text());
  if (existe && !substitui()) return;
  Lancamento l;
  l.substitui = existe;
  l.posto = t[0]->text();
  l.vendedor = t[18]->text();
  l.ano = s.anoorcamento;
  l.numero = numerodopedido();
  // Read as the order's save reads it (1/3/2024 and 01/03/24 alike); a
  // box that holds no date gives the posting today's.
  if (const std::optional<QDateTime> data = common::readDayMonthYear(Text1->text())) l.data = data->date();
  l.modo = s.modoavulso1;
  l.descontoprincipal = lenumero(desconto->text());
  LinhaPedido& linha = l.linha;
  linha.produto = t1[0]->text();
  linha.descricao = t1[2]->text();
  linha.quantidade = lenumero(t1[1]->text());
  linha.unitario = unitario;
  linha.subtotal = levalor(M[1]->text());
  linha.original = levalor(M[14]->text());
  linha.tipo = tipoescolhido();
  // The discount of a sale or an exchange below the list price, against
  // the reference price of this item's own catalogue row.
  const bool vendaoutroca = linha.tipo == QLatin1String("V") || linha.tipo == QLatin1String("T");
  if (vendaoutroca && unitario < linha.original) {
    const std::optional<double> d = descontoreferencia(unitario, precoreferencia(common::bnc(), linha.produto, linha.tipo));
    M[12]->setText(d ? textodesconto(*d) : QStringLiteral("0"));
  }
  linha.desconto = lenumero(M[12]->text());
  if (!l.vendedor.isEmpty()) {
    const bool servico = linha.produto.startsWith(QLatin1Char('1'));
    const ComissaoLinha c = calculacomissao(common::bnc5(), l.vendedor, linha.produto, linha.tipo, marcador, unitario,
                                            linha.original, linha.subtotal, linha.desconto, limitedesconto(servico), taxas_);
    linha.comissao = c.valor;
    linha.perccomissao = c.percentual;
  }
  Postagem r = secondline::lancalinha(common::bnc5(), l, security::direitos(), ui::clock().today());
  // The same line written meanwhile by another station: asked about as one
  // found before.
  if (r.resultado == ResultadoLancamento::Existente) {
    if (!substitui()) return;
    l.substitui = true;
    r = secondline::lancalinha(common::bnc5(), l, security::direitos(), ui::clock().today());
  }
  if (r.resultado == ResultadoLancamento::SemDireito) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a gravar!"), 48, s.titulomsg);
    return;
  }
  if (r.resultado == ResultadoLancamento::PedidoFechado) {
    common::exibemensagem(kFechado, 48, s.titulomsg);
    return;
  }
  if (r.resultado == ResultadoLancamento::SemPosto) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"), 48, s.titulomsg);
    return;
  }
  // A header the posting created is the one the boxes show from now on; a
  // header loaded keeps its values as loaded, so the total, salesman and
  // flags the posting wrote are no change of the user's.
  const std::optional<db::LoadedRow> lido = tela_.forSave(codigo());
  if (!lido || !lido->stored)
    tela_.loaded(codigo(),
                 db::loadedRow(common::bnc5(), QStringLiteral("DADOS PEDIDOS1"), {QStringLiteral("CODIGO = ?"), {codigo()}}));
  if (!l.data.isValid()) Text1->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  mostralinhas(false);
  mostraestoque();
  s.etapa = 2;
  Timer1_Timer();
  for (QLineEdit* c : {t1[0], t1[1], t1[2]}) c->clear();
  for (QLineEdit* c : {M[0], M[1], M[12]}) c->setText(QStringLiteral("0"));
  t1[0]->setFocus();
}

void avulso1::Table1_DblClick() {
  db::RecordSet& rs = orcam1->recordset();
  if (!table1->moveToCurrentRow()) {
    if (rs.count() > 0) table1->setRow(0);
    t1[0]->setFocus();
    return;
  }
  const QString produto = rs[QStringLiteral("CODIGO DO PRODUTO")].text();
  if (produto.trimmed().isEmpty()) return;
  t1[0]->setText(produto);
  t1[1]->setText(numerotexto(rs[QStringLiteral("QUANTIDADE")].toDouble()));
  t1[2]->setText(rs[QStringLiteral("DESCRICAO")].text());
  M[0]->setText(numerotexto(rs[QStringLiteral("VALOR UNITARIO")].toDouble()));
  M[1]->setText(numerotexto(rs[QStringLiteral("SUBTOTAL")].toDouble()));
  M[12]->setText(numerotexto(rs[QStringLiteral("DESCONTO")].toDouble()));
  M[14]->setText(numerotexto(rs[QStringLiteral("VALOR ORIGINAL")].toDouble()));
  const int tipo = kTiposMovimento.indexOf(rs[QStringLiteral("TIPO DE MOVIMENTO")].text());
  if (tipo >= 0 && rs[QStringLiteral("TIPO DE MOVIMENTO")].text().size() == 1) opt[tipo]->setChecked(true);
  common::Shared& s = common::shared();
  const QString pedido = codigo();
  if (pedidofechado(common::bnc5(), pedido)) {
    common::exibemensagem(kFechado, 48, s.titulomsg);
    return;
  }
  if (common::confirma(QStringLiteral("Esta Linha Será Excluida?"))) {
    const int item = int(rs[QStringLiteral("NUMERO ITEM")].toInt());
    const ResultadoExclusao r = excluilinha(common::bnc5(), pedido, item, security::direitos());
    if (r == ResultadoExclusao::SemDireito)
      common::exibemensagem(QStringLiteral("Você não esta autorizado a excluir!"), 48, s.titulomsg);
    mostraestoque();
    mostralinhas(false);
    s.etapa = 2;
    Timer1_Timer();
  }
  t1[0]->setFocus();
}

void avulso1::Timer1_Timer() {
  common::Shared& s = common::shared();
  if (s.etapa != 2) return;
  s.etapa = 0;
  // A saved order keeps the total it was saved with.
  if (const auto total = totalpedido(common::bnc5(), codigo(), s.modoavulso1, lenumero(desconto->text())))
    TOTAL->setText(numerotexto(*total));
}

}  // namespace secondline
