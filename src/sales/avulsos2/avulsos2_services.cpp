// The panels of the topic quote's item row: the service kinds of a service
// item (panserv), the three prices of an extra service (panserv1) and the
// quick code choices "Selecione" (pancc(7)).

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"
#include "registers/service_pricing.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/item_price_record.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"

namespace sales {

namespace {

// The mark VERIFICA takes for boxes 1 to 5 when ticked, and each box's kind column.
constexpr int kEscolha[] = {1, 1, 2, 3, 4};
constexpr int kTipo[] = {1, 3, 5, 7, 9};

}  // namespace

// Builds the three panels hidden and wires their boxes. They share one position in GR, so the
// openers raise the panel they show to bring it above the others.
void avulsos2::montapaineis(ui::FormBuilder& b) {
  const auto painel = [&](const char* nome, const char* titulo, int largura, int altura) {
    auto* p = b.add<ui::FloatingPanel>(QString::fromLatin1(nome), GR);
    p->setCaption(QString::fromUtf8(titulo));
    p->resize(largura, altura);
    p->move(16, 300);
    p->hide();
    return p;
  };
  panserv = painel("panserv", "Serviços", 820, 80);
  auto* ls = new QHBoxLayout(panserv);
  ls->setContentsMargins(4, 24, 4, 4);
  const char* legendas[] = {"&1-Inspeção", "&2-Recarga", "&3-Teste", "&4-Pintura", "&5-Decapagem", "&6-Novo", "&7-Novo"};
  for (int i = 0; i < 7; ++i) {
    // The first box is named "ch0" in lower case and the others "CH1" to "CH6". Qt object names
    // are case-sensitive, so a lookup by name must keep that spelling.
    CH[i] = b.add<QCheckBox>(i == 0 ? QStringLiteral("ch0") : QStringLiteral("CH%1").arg(i), panserv);
    CH[i]->setText(QString::fromUtf8(legendas[i]));
    ls->addWidget(CH[i]);
    b.onChange(CH[i], [this, i] { CH_Click(i); });
  }
  OK = b.add<QPushButton>(QStringLiteral("OK"), panserv);
  OK->setText(QStringLiteral("Ok"));
  ls->addWidget(OK);
  b.onClick(OK, &avulsos2::Ok_Click);

  panserv1 = painel("panserv1", "Valores", 360, 80);
  auto* lv = new QHBoxLayout(panserv1);
  lv->setContentsMargins(4, 24, 4, 4);
  // Pairs the address of each member with its object name and caption, so that one loop can create
  // and store all four. The three price captions are replaced by abrevalores when the panel opens.
  const struct {
    QCheckBox** caixa;
    const char *nome, *legenda;
  } valores[] = {{&c1, "c1", "4,5"}, {&C2, "C2", "3,5"}, {&c3, "c3", "2,5"}, {&Check3D1, "Check3D1", "&Zerar"}};
  for (const auto& v : valores) {
    *v.caixa = b.add<QCheckBox>(QString::fromLatin1(v.nome), panserv1);
    (*v.caixa)->setText(QString::fromUtf8(v.legenda));
    lv->addWidget(*v.caixa);
  }
  for (QCheckBox* c : {c1, C2, c3}) b.onChange(c, [this, c] { c_Click(c); });
  b.onChange(Check3D1, &avulsos2::Check3D1_Click);
  Command3D1 = b.add<QPushButton>(QStringLiteral("Command3D1"), panserv1);
  Command3D1->setText(QStringLiteral("Ok"));
  lv->addWidget(Command3D1);
  b.onClick(Command3D1, &avulsos2::Command3D1_Click);

  pancc7 = painel("pancc(7)", "Selecione", 520, 80);
  auto* lc = new QHBoxLayout(pancc7);
  lc->setContentsMargins(4, 24, 4, 4);
  for (int i = 0; i < 4; ++i) lc->addWidget(b.add(PCT, i, pancc7));
  // Only a tick counts as a choice. pct_Click unticks the box itself, and without this test that
  // change would run the choice a second time.
  b.onChange(PCT, [this](int Index) {
    if (PCT[Index]->isChecked()) pct_Click(Index);
  });
}

void avulsos2::legendaspaineis() {
  // The entries 27, 28 and 29 shown here are the codes pct_Click writes into the item row, so the
  // two lists must stay in the same order.
  const auto& c = common::configuracoes().configuracao;
  PCT[0]->setText(QStringLiteral("&1-") + db::toText(c[27]) + QStringLiteral("- Serviços"));
  PCT[1]->setText(QStringLiteral("&2-") + db::toText(c[28]) + QStringLiteral("- Extras"));
  PCT[2]->setText(QStringLiteral("&3-") + db::toText(c[29]) + QStringLiteral("- Produtos"));
  PCT[3]->setText(QStringLiteral("&4-L- Livres"));
  // The boxes keep their design captions.
  ui::resumeNext([&] {
    // The names are read before a caption is touched, so a failing read leaves all seven as they
    // were.
    const TiposServico tipos = tiposdeservico(common::bnc());
    for (int i = 0; i < 7; ++i) {
      const QString& nome = tipos.nome[i];
      // The second name, stored as "RECARGA", becomes "&2-Recarga". A kind without a name gets a
      // blank caption.
      CH[i]->setText(nome.isEmpty() ? QString() : QStringLiteral("&%1-").arg(i + 1) + nome.left(1) + nome.mid(1).toLower());
    }
  });
}

// The service panel opened for the service of the item row.
void avulsos2::abreservicos(bool marcar) {
  common::Shared& s = common::shared();
  s.custoservicos = db::Money();
  s.textoaux.clear();
  for (QCheckBox* c : CH)
    if (c->isChecked()) c->setChecked(false);
  // Unticking the boxes runs CH_Click, which works on this shared text and calls VERIFICA, so both
  // values are cleared once more and the panel starts from nothing.
  s.custoservicos = db::Money();
  s.textoaux.clear();
  // With marcar set the first box cannot be ticked. The focus below then goes to the second, since
  // a disabled box does not accept it.
  CH[0]->setEnabled(!marcar);
  panserv->show();
  panserv->raise();
  if (isVisible()) (CH[0]->isEnabled() ? CH[0] : CH[1])->setFocus();
}

// The captions carry the prices themselves: c_Click later reads the amount back from the text of
// the ticked box, so they must remain plain numbers.
void avulsos2::abrevalores(const registers::ServicoExtra& e) {
  QCheckBox* caixas[] = {c1, C2, c3};
  for (int i = 0; i < 3; ++i) caixas[i]->setText(textonumero(e.valor[size_t(i)]));
  panserv1->show();
  panserv1->raise();
  for (QCheckBox* c : {c1, C2, c3, Check3D1}) c->setChecked(false);
  if (isVisible()) c1->setFocus();
}

void avulsos2::t1_KeyPress(int Index, int& KeyAscii) {
  // Esc closes the whole form from any box of the item row except the code box.
  if (KeyAscii == 27 && Index != 0) {
    panserv->hide();
    closeForm();
    return;
  }
  if (KeyAscii != 13) return;
  if (Index == 0 && t1[0]->text().isEmpty()) {
    pancc7->show();
    pancc7->raise();
    if (isVisible()) PCT[0]->setFocus();
  }
  // Enter is swallowed here because a Tab keystroke is sent in its place.
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
}

// Turns a tick into a mark and a kind for VERIFICA, with mark 0 for an unticked box. It also runs
// when code changes a box, so a handler that unticks others re-enters it.
void avulsos2::CH_Click(int Index) {
  common::Shared& s = common::shared();
  const bool marcado = CH[Index]->isChecked();
  try {
    // This form's M(7) is the quantity, not a cost box.
    if (Index <= 4) {
      // Ticking the third box passes mark 2 with kind 5; unticking it passes 0 with the same kind.
      registers::VERIFICA(marcado ? kEscolha[Index] : 0, kTipo[Index], *t1[0], false);
    } else if (Index == 5) {
      if (marcado)
        registers::VERIFICA(5, 1, *t1[0], false);
      else
        s.textoaux.clear();
    } else if (marcado) {
      // The seventh box excludes the others. Each unticking runs this handler for that box and may
      // change the shared text, so "SIM" is written after the loop.
      for (int i = 0; i < 6; ++i)
        if (CH[i]->isChecked()) CH[i]->setChecked(false);
      registers::VERIFICA(6, 11, *t1[0], false);
      s.textoaux = QStringLiteral("SIM");
    } else {
      registers::VERIFICA(0, 11, *t1[0], false);
      s.textoaux.clear();
    }
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48, QStringLiteral("VERIFICA"));
  }
}

void avulsos2::Ok_Click() {
  common::Shared& s = common::shared();
  // "SIM" next to a slash means the seventh box was combined with another mark. The choice is
  // refused, and the text is cleared after the unticking, whose handlers can write to it.
  if (s.textoaux.contains(QLatin1String("SIM/"), Qt::CaseInsensitive) ||
      s.textoaux.contains(QLatin1String("/SIM"), Qt::CaseInsensitive)) {
    common::exibemensagem(QStringLiteral("Por Favor Existe uma marcação Errada Verifique"), 48);
    for (QCheckBox* c : CH)
      if (c->isChecked()) c->setChecked(false);
    s.textoaux.clear();
    return;
  }
  std::optional<registers::Servico> sv;
  // A failed read leaves sv empty and is treated below like a code that was not found.
  ui::resumeNext([&] { sv = registers::leservico(common::bnc(), t1[0]->text()); });
  // The code changed since the panel opened: no values of another service.
  if (!sv) {
    panserv->hide();
    return;
  }
  const QString discriminacao = sv->discriminacao;
  // Exactly "SIM" selects the new-item path. Any other text is the list of marks and goes in front
  // of the description, with the accumulated service cost as the price.
  if (s.textoaux != QLatin1String("SIM")) {
    t1[2]->setText(discriminacao.isEmpty() ? QString() : s.textoaux + u' ' + discriminacao);
    m[9]->setText(textonumero(sv->custo));
    m[0]->setText(textonumero(s.custoservicos));
    m[4]->setText(m[0]->text());
    // With nothing marked the panel stays open for another try, as this return comes before the
    // hide.
    if (s.textoaux.isEmpty()) {
      common::exibemensagem(QStringLiteral("Escolha Um Itém Na Lista Por Favor"), 48);
      return;
    }
  } else {
    t1[2]->setText(discriminacao.isEmpty() ? QString() : discriminacao + QStringLiteral(" (NOVO)"));
    const QString relacionado = sv->relacionado;
    if (!relacionado.isEmpty()) {
      // The related product takes the place of the service in the row. If it cannot be read, its
      // code still stays and the price falls back to the accumulated service cost; if it can, a
      // missing unit price counts as zero.
      t1[0]->setText(relacionado);
      std::optional<registers::Produto> p;
      ui::resumeNext([&] { p = registers::leproduto(common::bnc(), relacionado); });
      if (!p) {
        m[0]->setText(textonumero(s.custoservicos));
        m[4]->setText(m[0]->text());
      } else {
        t1[2]->setText(p->produto);
        m[9]->setText(textonumero(p->custo));
        m[4]->setText(textonumero(precodoitem(p->unitario.value_or(db::Money()), valorbase, 1).unitario));
        m[0]->setText(m[4]->text());
      }
    }
  }
  // The focus moves before the panel is hidden; otherwise Qt would itself pass it on from the
  // vanishing button.
  if (m[7]->isVisible()) m[7]->setFocus();
  panserv->hide();
}

// Makes the price boxes and the zero box exclude one another. The unticked ones come back through
// their handlers and leave at the first test, so they do not overwrite the price.
void avulsos2::c_Click(QCheckBox* caixa) {
  if (!caixa->isChecked()) return;
  for (QCheckBox* c : {c1, C2, c3, Check3D1})
    if (c != caixa && c->isChecked()) c->setChecked(false);
  // The price is the caption of the box: "3,5" puts 3.5 into both value boxes.
  m[0]->setText(textonumero(valortexto(caixa->text())));
  m[4]->setText(m[0]->text());
  if (Command3D1->isVisible()) Command3D1->setFocus();
}

void avulsos2::Check3D1_Click() {
  if (!Check3D1->isChecked()) return;
  m[0]->setText(QStringLiteral("0"));
  m[4]->setText(QStringLiteral("0"));
  for (QCheckBox* c : {c1, C2, c3})
    if (c->isChecked()) c->setChecked(false);
  if (Command3D1->isVisible()) Command3D1->setFocus();
}

// Only closes the panel; the price was already written when a box was ticked.
void avulsos2::Command3D1_Click() {
  panserv1->hide();
  if (m[7]->isVisible()) m[7]->setFocus();
}

void avulsos2::pct_Click(int Index) {
  const auto& c = common::configuracoes().configuracao;
  // Unticked at once so that the same choice can be made again, since a box left ticked would
  // report no new tick.
  PCT[Index]->setChecked(false);
  const QVariant codigos[] = {c[27], c[28], c[29], QStringLiteral("L0001")};
  t1[0]->setText(db::toText(codigos[Index]));
  pancc7->raise();
  pancc7->hide();
  if (t1[0]->isVisible()) t1[0]->setFocus();
}

}  // namespace sales
