// The entry line "Lançar Itens": its boxes, the look-up of a typed code
// in the client's list and the registers, the prefix panel, and the price
// and discount boxes.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/amount_boxes.h"
#include "registers/register_values.h"
#include "sales/avulsos/avulsos.h"
#include "sales/item_price_record.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"

namespace sales {

namespace {

// Decodes the literal as UTF-8, which the accented captions need, and hands the label to its
// parent widget, which deletes it.
QLabel* rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

// A null setting comes back as an empty string, which testaprefixo takes as "no prefix set". The
// position is used as an index as it stands, so it must lie inside the settings; the callers here
// pass 27 to 29.
QString configuracao(int posicao) {
  const QVariant& v = common::configuracoes().configuracao[size_t(posicao)];
  return db::isNull(v) ? QString() : db::toText(v);
}

}  // namespace

// Builds the group box and returns it for the caller to place. The boxes enter t1 and M under
// fixed indices, and the handlers below choose their work by those indices, so an index may not
// change without them.
QWidget* avulsos::montalinhas() {
  ui::FormBuilder b(*this);
  Frame7 = b.add<QGroupBox>(QStringLiteral("Frame7"), gr);
  Frame7->setTitle(QStringLiteral("Lançar Itens"));
  auto* l = new QGridLayout(Frame7);
  l->setContentsMargins(4, 4, 4, 4);
  l->setVerticalSpacing(2);

  auto* linha1 = new QGridLayout;
  // Listed in display order, not index order: t1[3] stands last, after t1[4] and t1[5]. largura is
  // the greatest text length, not a width in pixels.
  const struct {
    int indice, largura, esticar;
    const char* legenda;
    const char* dica;
  } caixas[] = {{0, 5, 0, "Código", "Digite ou selecione um Codigo do serviço ou produto"},
                {1, 32767, 0, "Quant", "Digite a Quantidade"},
                {2, 250, 6, "Descrição", "Digite a descrição com até 250 digitos"},
                {4, 10, 0, "Unidade", ""},
                {5, 9, 0, "NCM", ""},
                {3, 20, 1, "Req/Medidas", "numero do pedido ou requisição do cliente"}};
  int coluna = 0;
  for (const auto& c : caixas) {
    linha1->addWidget(rotulo(c.legenda, Frame7), 0, coluna);
    QLineEdit* e = b.add(t1, c.indice, Frame7);
    e->setMaxLength(c.largura);
    e->setToolTip(QString::fromUtf8(c.dica));
    // The quantity's 32767 is no real limit but what a QLineEdit allows by default; a box fitted
    // to that length would be far too wide, so it gets a fixed width.
    if (c.indice == 1)
      e->setFixedWidth(60);
    else
      ui::fitBoxToLength(*e);
    linha1->addWidget(e, 1, coluna);
    linha1->setColumnStretch(coluna++, c.esticar);
  }
  l->addLayout(linha1, 0, 0, 1, 2);

  auto* linha2 = new QHBoxLayout;
  // The first number is again the index in M. M[1], the subtotal, ends the row, and leaving it is
  // what saves the line through M_LostFocus.
  const struct {
    int indice;
    const char* legenda;
    const char* dica;
  } valores[] = {{4, "Original", "Valor Original na tabela de preços"},
                 {0, "Unitário", "Valor negociado"},
                 {5, "Ipi", "percentual do IPI se haver"},
                 {2, "Desc.", "Desconto negociado em %"},
                 {1, "Sub Total", "Calculo do Subtotal"}};
  for (const auto& v : valores) {
    linha2->addWidget(rotulo(v.legenda, Frame7));
    QLineEdit* e = b.add(M, v.indice, Frame7);
    e->setToolTip(QString::fromUtf8(v.dica));
    e->setFixedWidth(100);
    linha2->addWidget(e);
  }
  // Hidden but still in use: procuracodigo puts the product's cost here.
  QLineEdit* custo = b.add(M, 7, Frame7);
  custo->hide();
  // The money boxes alone are set as amounts; M[5] and M[2] hold percentages and are left out.
  ui::setNumberBoxes({M[4], M[0], M[1], custo}, ui::NumberBox::Amount);
  linha2->addStretch();
  CommandXPFree11 = b.add<QPushButton>(QStringLiteral("CommandXPFree11"), Frame7);
  CommandXPFree11->setText(QStringLiteral("Lançar Despesa"));
  linha2->addWidget(CommandXPFree11);
  Command13 = b.add<QPushButton>(QStringLiteral("Command13"), Frame7);
  Command13->setText(QStringLiteral("Copiar"));
  Command13->setToolTip(QStringLiteral("Copiar Conteúdo da GRADE Para Area de Transferência"));
  linha2->addWidget(Command13);
  l->addLayout(linha2, 1, 0, 1, 2);

  // Only the connection is set here. The grid has no rows to show until apontalinhas gives this
  // control its query and refreshes it.
  orcam1 = new db::DataControl(this);
  orcam1->setObjectName(QStringLiteral("orcam(1)"));
  orcam1->setConnectionKey(QStringLiteral("BNC7"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), Frame7);
  DBGrid1->setToolTip(QStringLiteral("Itens do Orçamento Para excluir ou alterar basta dar dois cliques sobre a linha deseja."));
  DBGrid1->setMinimumHeight(80);
  DBGrid1->setDataSource(orcam1);
  const QString moeda = ui::DataGrid::Amount;
  // The first name of each pair is a field of the query set in apontalinhas, so a field renamed
  // there must be renamed here too.
  DBGrid1->setColumns({{QStringLiteral("SERVICO"), QStringLiteral("Código")},
                       {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant")},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                       {QStringLiteral("unidade"), QStringLiteral("Unid")},
                       {QStringLiteral("ncm"), QStringLiteral("NCM")},
                       {QStringLiteral("REQUISICAO"), QStringLiteral("Req/Ped")},
                       {QStringLiteral("ORIGINAL"), QStringLiteral("Vl Orig"), 0, moeda},
                       {QStringLiteral("UNITARIO"), QStringLiteral("Vl Unit"), 0, moeda},
                       {QStringLiteral("IPI"), QStringLiteral("Ipi")},
                       {QStringLiteral("DESCONTO"), QStringLiteral("Desc")},
                       {QStringLiteral("SUBTOTAL"), QStringLiteral("Sub-Total"), 0, moeda}});
  l->addWidget(DBGrid1, 2, 0, 1, 2);
  l->setRowStretch(2, 1);
  return Frame7;
}

// --- The entry line's boxes -----------------------------------------------------------

void avulsos::t1_GotFocus(int Index) { ui::selectOnFocus(t1[Index], ui::FocusSelection::WholeText); }

// Esc closes the form from any of these boxes except the code box, where it falls through to the
// test for 13 and does nothing. Enter is passed on as key 9, the Tab code, so that it moves to the
// next box.
void avulsos::t1_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == 27 && Index != 0) {
    panserv->hide();
    closeForm();
    return;
  }
  if (KeyAscii != 13) return;
  if (Index == 0 && t1[0]->text().isEmpty()) {
    pan7->raise();
    pan7->show();
    PCT[0]->setFocus();
  }
  common::enviatecla(9, true);
}

// The text is trimmed and put in capitals before the look-up, because the prefix tests compare
// with a capital L: " l0001 " becomes "L0001" first.
void avulsos::t1_LostFocus(int Index) {
  common::shared().textoaux.clear();
  t1[Index]->setText(t1[Index]->text().trimmed().toUpper());
  if (Index == 0) {
    procuracodigo();
  } else if (Index == 2) {
    QString d = t1[2]->text();
    // The acute accent takes more than one byte in UTF-8, so the list holds strings rather than
    // single characters.
    for (const char* c : {"'", "´", "\""}) d.remove(QString::fromUtf8(c));
    t1[2]->setText(d);
  }
}

// Unticking the option at once lets the same one be chosen again next time; the test on the first
// line ends a call made for an unticked box. A prefix chosen here lands in the code box, and when
// that box is left testaprefixo takes it up.
void avulsos::PCT_Click(int Index) {
  if (!PCT[Index]->isChecked()) return;
  PCT[Index]->setChecked(false);
  const int posicoes[] = {27, 28, 29};
  // Index 3 has no setting and gives the fixed code L0001. It is tested first, so posicoes, which
  // has three entries, is not read at 3.
  t1[0]->setText(Index == 3 ? QStringLiteral("L0001") : configuracao(posicoes[Index]));
  pan7->raise();
  pan7->hide();
  t1[0]->setFocus();
}

// The first three captions join the configured prefix and a fixed ending: with "20" in setting 29,
// PCT[2] reads "20- Produtos". It must run again if those settings change.
void avulsos::legendaslinhas() {
  const char* sufixos[] = {"- Serviços", "- Extras", "- Produtos"};
  for (int i = 0; i < 3; ++i) PCT[i]->setText(configuracao(27 + i) + QString::fromUtf8(sufixos[i]));
  PCT[3]->setText(QStringLiteral("L- Livres"));
  // The boxes keep their captions of the form's design.
  ui::resumeNext([&] {
    const TiposServico tipos = tiposdeservico(common::bnc());
    for (int i = 0; i < 7; ++i) {
      const QString& nome = tipos.nome[i];
      // The ampersand makes the digit the box's shortcut. A first name "CORTE" gives "&1-Corte":
      // number, first letter as stored, the rest in small letters. An empty name gives an empty
      // caption.
      CH[i]->setText(nome.isEmpty() ? QString() : QStringLiteral("&%1-").arg(i + 1) + nome.left(1) + nome.mid(1).toLower());
    }
  });
}

// Looks in the products, then the services, then the extra services; the first register that has
// the code wins and ends the search. Besides filling boxes it sets two flags used later:
// encontrado, whether the item may have a discount, read by precounitario, and marcador, whether
// it pays commission, stored by salvalinha.
void avulsos::procuracodigo() {
  const QString codigo = t1[0]->text();
  const auto naoachou = [this] {
    // A code no register knows leaves no permission of an earlier item behind.
    encontrado = false;
    marcador = false;
  };
  // Fewer than five characters cannot be a full code, so the registers are not asked; testaprefixo
  // checks whether it is a two-character prefix.
  if (codigo.size() < 5) {
    naoachou();
    testaprefixo();
    return;
  }
  // The look-up shows nothing of its own: the line keeps what it held.
  ui::resumeNext([&] {
    const QString cliente = t[0]->text();
    // Read once for all three registers, which use it differently: a product takes its price and
    // description, a service only skips the client's discount, an extra service takes only the
    // description.
    const std::optional<ItemDaLista> lista = itemdalista(common::bnc(), cliente, codigo);
    if (const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), codigo)) {
      // The name needs a placeholder, since salvalinha refuses a line without a description.
      t1[2]->setText(p->produto.isEmpty() ? QStringLiteral("SEM NOME") : p->produto);
      M[4]->setText(textomoeda(p->unitario));
      M[0]->setText(M[4]->text());
      t1[4]->setText(p->unidade);
      t1[5]->setText(p->ncm);
      M[7]->setText(textomoeda(p->custo));
      // The list price goes into both the unit and the original box, so the two agree and
      // precounitario starts from equal prices.
      if (lista) {
        M[0]->setText(textomoeda(lista->preco));
        t1[2]->setText(lista->descricao.value_or(QStringLiteral("SEM Descrição")));
        M[4]->setText(textomoeda(lista->preco));
      }
      encontrado = p->podedesconto;
      marcador = p->pagacomissao;
      return;
    }
    if (const std::optional<registers::Servico> s = registers::leservico(common::bnc(), codigo)) {
      encontrado = s->podedesconto;
      marcador = s->pagacomissao;
      // The shared cost and text are emptied before the panel opens, so that nothing of an earlier
      // service is carried into this one.
      common::shared().custoservicos = db::Money();
      common::shared().textoaux.clear();
      for (QCheckBox* c : CH)
        if (c->isChecked()) c->setChecked(false);
      // A disabled box cannot take the focus, so when marcar is set the focus goes to CH[1]
      // instead.
      CH[0]->setEnabled(!s->marcar);
      panserv->show();
      panserv->raise();
      (CH[0]->isEnabled() ? CH[0] : CH[1])->setFocus();
      // The client's own discount is applied to the price now in M[0], and only when the client
      // has no list entry for this code and the box holds a number.
      if (!lista)
        if (const std::optional<double> u = registers::numerocaixa(M[0]->text()))
          M[0]->setText(precodocliente(db::Money::fromDouble(*u)));
      return;
    }
    if (const std::optional<registers::ServicoExtra> e = registers::leservicoextra(common::bnc(), codigo)) {
      QCheckBox* precos[] = {C1, C2, c3};
      for (QCheckBox* c : precos) c->setChecked(false);
      t1[2]->setText(e->servico);
      // The three prices of the extra service become the captions of C1, C2 and c3, for the user
      // to tick one.
      for (int i = 0; i < 3; ++i) precos[i]->setText(textonumero(e->valor[size_t(i)]));
      if (lista) t1[2]->setText(lista->descricao.value_or(QString()));
      encontrado = e->podedesconto;
      marcador = e->pagacomissao;
      panserv1->raise();
      panserv1->show();
      for (QCheckBox* c : precos) c->setChecked(false);
      Check3D1->setChecked(false);
      C1->setFocus();
      return;
    }
    // Reached only when none of the three registers has the code, as each branch above returns.
    naoachou();
  });
}

// Acts only on exactly two characters not starting with L; other short codes stay as typed.
// opcaoform tells the chooser what to offer: "1" services, "2" products, "3" extras, or the typed
// prefix itself. The tests run one after another, so if two settings hold the same prefix the
// later test wins.
void avulsos::testaprefixo() {
  const QString codigo = t1[0]->text();
  if (codigo.startsWith(u'L') || codigo.size() != 2) return;
  common::Shared& s = common::shared();
  const QString servicos = configuracao(27), extras = configuracao(28), produtos = configuracao(29);
  // An unknown prefix is passed on only when all three settings are filled. With one empty,
  // opcaoform keeps the value it had.
  const bool todos = !servicos.isEmpty() && !extras.isEmpty() && !produtos.isEmpty();
  if (codigo == produtos) s.opcaoform = QStringLiteral("2");
  if (todos && codigo != servicos && codigo != extras && codigo != produtos) s.opcaoform = codigo;
  if (codigo == servicos) s.opcaoform = QStringLiteral("1");
  if (codigo == extras) s.opcaoform = QStringLiteral("3");
  // Five characters is the length procuracodigo takes as a full code, so the rest of the choice is
  // cut off. The focus goes back to the box, and leaving it runs the look-up on the chosen code.
  t1[0]->setText(common::escolheproduto(t1[0]).left(5));
  t1[0]->setFocus();
}

// --- The price and discount boxes ----------------------------------------------------

void avulsos::M_GotFocus(int Index) {
  ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText);
  // Keeps the discount as it stood on entry; with setting 15 on, salvalinha puts acumulado2 back
  // into the box.
  if (Index == 2) acumulado2 = M[2]->text();
}

void avulsos::M_KeyPress(int Index, int& KeyAscii) {
  // KeyAscii is a reference, so the zero reaches the caller in place of the Esc.
  if (KeyAscii == 27) {
    KeyAscii = 0;
    desconto->setFocus();
    return;
  }
  KeyAscii = registers::filtravalor(M[Index]->text(), KeyAscii);
  if (KeyAscii == 13) common::enviatecla(9, true);
}

// Each price box has its own consequence: leaving the subtotal saves the line, leaving the unit
// price works out the discount, and leaving the discount works out the unit price. Boxes not named
// here do nothing.
void avulsos::M_LostFocus(int Index) {
  try {
    if (Index == 1) {
      salvalinha();
    } else if (Index == 6) {
      common::shared().etapa = 4;
      Timer1_Timer();
    } else if (Index == 0) {
      precounitario();
    } else if (Index == 2) {
      // precounitario may rewrite M[2] later, so with setting 15 on the discount as the user left
      // it is kept here for salvalinha.
      if (db::toFlag(common::configuracoes().configuracao[15])) acumulado2 = M[2]->text();
      const double d = valorcaixa(M[2]);
      // An empty, zero or negative discount leaves both prices as they are.
      if (M[2]->text().isEmpty() || d <= 0) return;
      const db::Money original = dinheirocaixa(M[4]);
      // The discount is counted from the original price while there is one. With 100 in M[4], 90
      // in M[0] and a discount of 10, the base is 100, so leaving the box twice does not take the
      // discount twice.
      const PrecoDoItem p = precodoitem(original > db::Money() ? original : dinheirocaixa(M[0]), d, valorcaixa(t1[1]));
      M[0]->setText(textomoeda(p.unitario));
      M[1]->setText(textomoeda(p.subtotal));
    }
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o erro: 5 ") + QString::fromUtf8(e.what()) + QStringLiteral(" na linha: 0"),
                         ui::vbExclamation, QStringLiteral("M_LOSTFOCUS"));
  }
}

// Quantity 1 is only a filler, since the subtotal of the result is dropped.
QString avulsos::precodocliente(db::Money preco) const { return textomoeda(precodoitem(preco, descontocliente, 1).unitario); }

// Works back from a typed unit price to the discount it means, then tests that discount against
// the item's permission and the configured ceiling. A refusal clears the discount and returns the
// focus to the price.
void avulsos::precounitario() {
  if (t1[0]->text().trimmed().isEmpty()) t1[0]->setText(QStringLiteral("0"));
  const db::Money unitario = dinheirocaixa(M[0]), original = dinheirocaixa(M[4]);
  // A zero price says nothing about a discount, so the other boxes stay untouched.
  if (unitario == db::Money()) return;
  M[2]->setText(textonumero(descontodopreco(original, unitario)));
  if (t1[1]->text().isEmpty()) t1[1]->setText(QStringLiteral("0"));
  // The unit price already has the discount in it, so 0 is passed; passing M[2] would take it off
  // a second time.
  M[1]->setText(textomoeda(precodoitem(unitario, 0, valorcaixa(t1[1])).subtotal));
  if (M[2]->text().isEmpty()) M[2]->setText(QStringLiteral("0"));
  // Without an original price there is nothing to measure a discount against. Setting it to zero
  // also passes the permission test below, which needs d above 0.
  if (original == db::Money()) {
    M[4]->setText(QStringLiteral("0"));
    M[2]->setText(QStringLiteral("0"));
  }
  const double d = valorcaixa(M[2]);
  if (d > 0 && !encontrado) {
    common::exibemensagem(
        QStringLiteral("Este Itém Não Pode Ter Desconto!\rVeja no cadastro deste item a opção PODE DAR DESCONTO"), 48);
    M[2]->setText(QStringLiteral("0"));
    M[0]->setText(M[4]->text());
    M[0]->setFocus();
    return;
  }
  const QString c = t1[0]->text();
  // Codes starting with 1, 6 or L, and those under five characters, use the ceiling in setting 8,
  // the rest that in setting 6: "L0001" reads 8, "20001" reads 6.
  const bool servicos = c.startsWith(u'1') || c.startsWith(u'6') || c.startsWith(u'L') || c.size() < 5;
  const QVariant& teto = common::configuracoes().configuracao[servicos ? 8 : 6];
  // A null ceiling means no limit.
  if (db::isNull(teto)) return;
  // The ceiling itself is allowed: with 10 configured, 10 passes and 10.5 is refused.
  if (d > db::toDouble(teto)) {
    common::exibemensagem(QStringLiteral("Desconto Não autorizado!"), 48);
    M[2]->setText(QStringLiteral("0"));
    // A product goes back to its original price; for the service codes the typed price stays and
    // only the discount is cleared.
    if (!servicos) M[0]->setText(M[4]->text());
    M[0]->setFocus();
  }
}

}  // namespace sales
