// The floating panels of the entry line: the prefix panel, the service
// panel that composes a service line from its kinds of work, and the
// extra-service panel that picks one of its three prices.

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/register_values.h"
#include "registers/service_pricing.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "security/form_frame.h"

namespace sales {

namespace {

// The choice a ticked box hands to the pricing routine, and its kind code.
constexpr int kEscolha[] = {1, 1, 2, 3, 4};
// Runs parallel to kEscolha by box index: box 2 gives choice 2 and kind 5. Only indexes 0 to 4 are
// valid; CH_Click passes the codes of boxes 5 and 6 itself.
constexpr int kTipo[] = {1, 3, 5, 7, 9};

}  // namespace

// Builds the panels and also wires the entry line. t1, M, desconto, DBGrid1, Command13 and
// CommandXPFree11 are used here without being created, so they must exist before this call.
void avulsos::montapaineislinhas() {
  ui::FormBuilder b(*this);

  pan7 = painel(b, "pan7", "Prefixos", 220, 150);
  // This panel, panserv and panserv1 share the same position, so two of them shown together would
  // overlap.
  pan7->move(16, 380);
  auto* l7 = new QVBoxLayout(pan7);
  l7->setContentsMargins(4, 24, 4, 4);
  for (int i = 0; i < 4; ++i) l7->addWidget(b.add(PCT, i, pan7));

  panserv = painel(b, "panserv", "Serviços", 760, 80);
  panserv->move(16, 380);
  auto* ls = new QHBoxLayout(panserv);
  ls->setContentsMargins(4, 24, 4, 4);
  const char* legendas[] = {"&1-Inspeção", "&2-Recarga", "&3-Teste", "&4-Pintura", "&5-Decapagem", "&6-Novo", "&7-Novo"};
  for (int i = 0; i < 7; ++i) {
    CH[i] = b.add<QCheckBox>(QStringLiteral("CH%1").arg(i), panserv);
    CH[i]->setText(QString::fromUtf8(legendas[i]));
    ls->addWidget(CH[i]);
    b.onChange(CH[i], [this, i] { CH_Click(i); });
  }
  OK = b.add<QPushButton>(QStringLiteral("OK"), panserv);
  OK->setText(QStringLiteral("Ok"));
  ls->addWidget(OK);
  b.onClick(OK, &avulsos::Ok_Click);

  panserv1 = painel(b, "panserv1", "Preços", 420, 80);
  panserv1->move(16, 380);
  auto* le = new QHBoxLayout(panserv1);
  le->setContentsMargins(4, 24, 4, 4);
  C1 = b.add<QCheckBox>(QStringLiteral("C1"), panserv1);
  C2 = b.add<QCheckBox>(QStringLiteral("C2"), panserv1);
  c3 = b.add<QCheckBox>(QStringLiteral("c3"), panserv1);
  Check3D1 = b.add<QCheckBox>(QStringLiteral("Check3D1"), panserv1);
  // These three share one handler, which tells them apart by the pointer captured. Check3D1 has
  // its own because it stands for a price of zero and not for the price in its caption.
  for (QCheckBox* c : {C1, C2, c3}) {
    c->setMinimumWidth(90);
    le->addWidget(c);
    b.onChange(c, [this, c] { C_Click(c); });
  }
  le->addWidget(Check3D1);
  b.onChange(Check3D1, &avulsos::Check3D1_Click);
  Command3D1 = b.add<QPushButton>(QStringLiteral("Command3D1"), panserv1);
  Command3D1->setText(QStringLiteral("OK"));
  le->addWidget(Command3D1);
  b.onClick(Command3D1, &avulsos::Command3D1_Click);

  Group2 = painel(b, "Group2", "Lançar Despesa ", 560, 280);
  Group2->move(16, 64);
  auto* lg = new QGridLayout(Group2);
  lg->setContentsMargins(4, 24, 4, 4);
  lg->addWidget(new QLabel(QStringLiteral("Descrição:"), Group2), 0, 0);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), Group2);
  Text1->setMaxLength(250);
  lg->addWidget(Text1, 0, 1, 1, 3);
  lg->addWidget(new QLabel(QStringLiteral("Valor:"), Group2), 1, 0);
  lg->addWidget(b.add(mm, 0, Group2), 1, 1);
  ui::setNumberBox(*mm[0], ui::NumberBox::Amount);
  lg->addWidget(new QLabel(QStringLiteral("Quantidade:"), Group2), 1, 2);
  lg->addWidget(b.add(mm, 1, Group2), 1, 3);
  despesas = new db::DataControl(this);
  // Only the connection is chosen here; the grid has no rows to show until a record source is set.
  despesas->setConnectionKey(QStringLiteral("BNC7"));
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), Group2);
  DataGrid2->setDataSource(despesas);
  DataGrid2->setColumns({{QStringLiteral("descricao"), QStringLiteral("Descrição"), 300},
                         {QStringLiteral("quantidade"), QStringLiteral("Quantidade")},
                         {QStringLiteral("custo"), QStringLiteral("Valor"), 0, QStringLiteral("###,##0.00")}});
  lg->addWidget(DataGrid2, 2, 0, 1, 4);
  CommandXPF10 = b.add<QPushButton>(QStringLiteral("CommandXPF10"), Group2);
  CommandXPF10->setText(QStringLiteral("OK"));
  lg->addWidget(CommandXPF10, 3, 3);

  b.onGotFocus(t1, &avulsos::t1_GotFocus);
  b.onKeyPress(t1, &avulsos::t1_KeyPress);
  b.onLostFocus(t1, &avulsos::t1_LostFocus);
  // M[3] and M[7] are left out because code fills them: the average discount comes from
  // Timer1_Timer, the cost from the panels. M[6] gets only its leaving handler here.
  for (int i : {0, 1, 2, 4, 5}) {
    b.onGotFocus(M[i], [this, i] { M_GotFocus(i); });
    b.onKeyPress(M[i], [this, i](int& k) { M_KeyPress(i, k); });
    b.onLostFocus(M[i], [this, i] { M_LostFocus(i); });
  }
  b.onLostFocus(M[6], [this] { M_LostFocus(6); });
  b.onKeyDown(t1, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  for (int i : {0, 1, 2, 4, 5}) b.onKeyDown(M[i], [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  security::frameSelectOnFocus(b, desconto, ui::FocusSelection::WholeText);
  // The expense boxes: the description upper-cased on leaving, Enter moving on.
  const auto enter = [](int& KeyAscii) {
    // Enter (13) is turned into a Tab (9), which moves to the next box.
    if (KeyAscii == 13) common::enviatecla(9, true);
  };
  security::frameSelectOnFocus(b, Text1);
  b.onLostFocus(Text1, [this] { Text1->setText(Text1->text().toUpper()); });
  b.onKeyPress(Text1, enter);
  b.onGotFocus(mm, [this](int i) { ui::selectOnFocus(mm[i], ui::FocusSelection::WholeText); });
  b.onKeyPress(mm, [enter](int, int& KeyAscii) { enter(KeyAscii); });
  b.onKeyPress(desconto, &avulsos::desconto_KeyPress);
  b.onLostFocus(desconto, &avulsos::desconto_LostFocus);
  b.onChange(PCT, &avulsos::PCT_Click);
  b.onDblClick(DBGrid1, &avulsos::DBGrid1_DblClick);
  b.onClick(Command13, &avulsos::Command13_Click);
  b.onClick(CommandXPFree11, &avulsos::CommandXPFree11_Click);
  b.onClick(CommandXPF10, &avulsos::CommandXPF10_Click);
  b.onDblClick(DataGrid2, &avulsos::DataGrid2_DblClick);
  // Edits of the listed columns go through alteracela, which receives the row, the field name and
  // the typed text. A column has to be named here to be editable by this route.
  DBGrid1->setEditableBy({QStringLiteral("DESCRICAO"), QStringLiteral("unidade"), QStringLiteral("ncm"),
                          QStringLiteral("REQUISICAO"), QStringLiteral("ORIGINAL"), QStringLiteral("UNITARIO"),
                          QStringLiteral("IPI"), QStringLiteral("DESCONTO"), QStringLiteral("SUBTOTAL")},
                         [this](int row, const QString& campo, const QString& texto) { return alteracelula(row, campo, texto); });
}

// --- The service panel -----------------------------------------------------------------

void avulsos::CH_Click(int Index) {
  // textoaux carries the chosen kinds from here to Ok_Click. Exactly "SIM" marks a new item; other
  // text names the work and ends up in front of the description.
  common::Shared& s = common::shared();
  // A cost left by an earlier choice must not stay with the new one; only a related product found
  // in Ok_Click fills it again.
  M[7]->setText(QStringLiteral("0"));
  const bool marcado = CH[Index]->isChecked();
  try {
    if (Index <= 4) {
      // Unticking calls the same routine with choice 0 for the same kind, so one path serves both
      // ways.
      registers::VERIFICA(marcado ? kEscolha[Index] : 0, kTipo[Index], *t1[0]);
    } else if (Index == 5) {
      if (marcado)
        registers::VERIFICA(5, 1, *t1[0]);
      else
        s.textoaux.clear();
    } else if (marcado) {
      // Box 6 excludes the other six, but only in this direction: one ticked afterwards leaves box
      // 6 on, and Ok_Click then refuses a text in which SIM is joined to another kind.
      for (int i = 0; i < 6; ++i)
        if (CH[i]->isChecked()) CH[i]->setChecked(false);
      registers::VERIFICA(6, 11, *t1[0]);
      // Set last, so that it replaces whatever the unticking and VERIFICA left in the shared text.
      s.textoaux = QStringLiteral("SIM");
    } else {
      registers::VERIFICA(0, 11, *t1[0]);
      s.textoaux.clear();
    }
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(platform::errorText(e), ui::vbExclamation, QStringLiteral("VERIFICA"));
  }
}

void avulsos::Ok_Click() {
  common::Shared& s = common::shared();
  // A slash beside SIM means it was combined with other work. SIM alone has no slash and passes.
  if (s.textoaux.contains(QStringLiteral("SIM/")) || s.textoaux.contains(QStringLiteral("/SIM"))) {
    common::exibemensagem(QStringLiteral("Por Favor Existe uma marcação Errada Verifique"), 48);
    for (QCheckBox* c : CH)
      if (c->isChecked()) c->setChecked(false);
    // Cleared after the boxes, because CH_Click also writes to this text.
    s.textoaux.clear();
    return;
  }
  // The panel goes on after a failing read; the line keeps what it got.
  bool semtipo = false;  // no kind of service chosen: the panel stays open
  // A return inside the block leaves only the block, which is why semtipo carries the refusal out
  // to the code after it.
  ui::resumeNext([&] {
    const QString codigo = t1[0]->text();
    const db::Connection& bnc = common::bnc();
    const std::optional<ItemDaLista> lista = itemdalista(bnc, t[0]->text(), codigo);
    if (lista) {
      // Adds the client's list prices of the ticked boxes among the first five, a missing price
      // counting as zero: 10,00 and 5,00 give 15,00. Without a list row, custoservicos keeps the
      // value it already had.
      db::Money soma;
      for (int i = 0; i < 5; ++i)
        if (CH[i]->isChecked()) soma += lista->servicos[i].value_or(db::Money());
      s.custoservicos = soma;
    }
    int marcados = 0, unico = -1;
    for (int i = 0; i < 7; ++i)
      if (CH[i]->isChecked()) {
        ++marcados;
        unico = i;
      }
    // With a single box the text is replaced by that kind's registered name, or by SIM for box 6.
    // With several, the text built up while ticking stands.
    if (marcados == 1) {
      s.textoaux = tiposdeservico(bnc).nome[unico];
      if (unico == 6) s.textoaux = QStringLiteral("SIM");
    }
    const std::optional<registers::Servico> sv = registers::leservico(bnc, codigo);
    const QString discriminacao = sv ? sv->discriminacao : QString();
    const QString custo = textonumero(s.custoservicos);
    if (s.textoaux != QLatin1String("SIM")) {
      // The description from the client's list takes precedence over the register's. A list row
      // without one empties the box, even when the register had a text.
      t1[2]->setText(discriminacao.isEmpty() ? QString() : s.textoaux + u' ' + discriminacao);
      if (lista) {
        const QString d = lista->descricao.value_or(QString());
        t1[2]->setText(d.isEmpty() ? QString() : s.textoaux + u' ' + d);
      }
      M[0]->setText(custo);
      M[4]->setText(custo);
      M[7]->setText(QStringLiteral("0"));
      // No kind was chosen. The price boxes are already filled by now, but the panel stays open
      // for another try.
      if (s.textoaux.isEmpty()) {
        common::exibemensagem(QStringLiteral("Escolha Um Itém Na Lista Por Favor"), 48);
        semtipo = true;
        return;
      }
    } else {
      t1[2]->setText(discriminacao.isEmpty() ? QString() : discriminacao + QStringLiteral(" (NOVO)"));
      const QString relacionado = sv ? sv->relacionado : QString();
      // "0" and "-1" both stand for no related product. The stored value is handed to
      // esquecerelacionado and the price boxes stay as they are.
      if (relacionado.trimmed() == QLatin1String("0") || relacionado.trimmed() == QLatin1String("-1")) {
        esquecerelacionado(bnc, codigo);
      } else if (!relacionado.isEmpty()) {
        // The line changes over to the related product's code, and its price, name and cost
        // replace the service's. If that product is not found, the sum of the services serves as
        // the price and the cost is 0.
        t1[0]->setText(relacionado);
        if (const std::optional<registers::Produto> p = registers::leproduto(bnc, relacionado)) {
          M[0]->setText(textomoeda(p->unitario));
          M[4]->setText(M[0]->text());
          t1[2]->setText(p->produto);
          M[7]->setText(textomoeda(p->custo));
        } else {
          M[0]->setText(custo);
          M[4]->setText(custo);
          M[7]->setText(QStringLiteral("0"));
        }
      }
    }
    t1[1]->setFocus();
    // An item outside the client's list has its price passed through precodocliente. This comes
    // last so that it works on whichever price was set above; M[4] is not rewritten and keeps the
    // earlier one.
    if (!lista) M[0]->setText(precodocliente(dinheirocaixa(M[0])));
  });
  if (semtipo) return;
  panserv->raise();
  panserv->hide();
}

// --- The extra-service prices ----------------------------------------------------------

void avulsos::C_Click(QCheckBox* caixa) {
  // Unticking does nothing, so the boxes cleared by the loop below cannot overwrite the price
  // being set.
  if (!caixa->isChecked()) return;
  for (QCheckBox* c : {C1, C2, c3, Check3D1})
    if (c != caixa && c->isChecked()) c->setChecked(false);
  // The price is read from the box's caption, so whatever sets the captions must keep them
  // readable as amounts.
  M[0]->setText(textonumero(valortexto(caixa->text())));
  M[4]->setText(M[0]->text());
  M[7]->setText(QStringLiteral("0"));
  if (Command3D1->isVisible()) Command3D1->setFocus();
}

// Chooses a price of zero and clears the three priced boxes, the counterpart of C_Click.
void avulsos::Check3D1_Click() {
  if (!Check3D1->isChecked()) return;
  M[0]->setText(QStringLiteral("0"));
  M[4]->setText(QStringLiteral("0"));
  for (QCheckBox* c : {C1, C2, c3})
    if (c->isChecked()) c->setChecked(false);
  if (Command3D1->isVisible()) Command3D1->setFocus();
}

// A price on the client's list overrides the one ticked, in both M[0] and M[4]. Otherwise the
// ticked price goes through precodocliente and only M[0] changes. After an error the message is
// shown, and the panel still closes.
void avulsos::Command3D1_Click() {
  try {
    if (const std::optional<ItemDaLista> lista = itemdalista(common::bnc(), t[0]->text(), t1[0]->text())) {
      M[0]->setText(textomoeda(lista->preco));
      M[4]->setText(M[0]->text());
    } else {
      M[0]->setText(precodocliente(dinheirocaixa(M[0])));
    }
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(platform::errorText(e), ui::vbExclamation, QStringLiteral("Command3D1"));
  }
  panserv1->hide();
  t1[1]->setFocus();
}

}  // namespace sales
