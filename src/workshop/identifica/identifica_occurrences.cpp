// The identification sheet's panel Panexc "Alterar Status do Cilindro":
// every record of a serial number, in one order or in all, deleted or
// switched between approved and reproved.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/identifica/identifica.h"
#include "workshop/occurrence_record.h"

namespace workshop {
namespace {

// Looks up the records of a serial number in a floating panel and deletes them or switches their
// approval. Leaving the serial box stores the query's result in rsocorrencias, which feeds
// DBGrid1. The grid's double click and Command1_Click read that same set by the grid's row index,
// so the two must be replaced together. Command1_Click takes the marked option, checks the user's
// rights, gathers the records from the selected row, has them changed and runs the query again.
// The lookup also leaves the first five characters of an order number in the shared datainicial.
const db::Connection& bnc() { return db::connections().get(common::chave::BNC); }
const db::Connection& bnc4() { return db::connections().get(common::chave::BNC4); }

// The position is the contract: entry i labels opcv(i), and Command1_Click decides by that index.
// 0 and 1 delete, 2 and 3 switch the approval, and 1 and 2 act on the current record alone.
// Reordering the texts without changing those tests would make a button do something else.
const char* const kOpcoes[4] = {"Excluir Todas as Ocorrências", "Excluir Ocorrência Atual", "Reprovar/Aprovar Cilindro Atual",
                                "Reprovar/Aprovar Todos Acima"};

}  // namespace

// Needs the frame fr(0), its grid layout and the button compo to exist already, since it adds to
// the first two and connects the third. The panel is built hidden, and the handlers are connected
// once all its widgets exist.
void identifica::montaocorrencias(ui::FormBuilder& b) {
  // Beside "Norma", on the last row of "Dados Iniciais".
  QWidget* iniciais = control(QStringLiteral("fr(0)"));
  auto* g = static_cast<QGridLayout*>(iniciais->layout());
  componentes = b.add<QPushButton>(QStringLiteral("componentes"), iniciais);
  componentes->setText(QStringLiteral("&Pesqz/Alterar"));
  // rowCount() - 1 is the last row present at this moment, so rows added to the frame later would
  // leave the button above them.
  g->addWidget(componentes, g->rowCount() - 1, 3);

  Panexc = b.add<ui::FloatingPanel>(QStringLiteral("Panexc"), this);
  Panexc->setCaption(QStringLiteral("Alterar Status do Cilindro"));
  auto* v = new QVBoxLayout(Panexc);
  auto* busca = new QHBoxLayout;
  // Adds a label and a box side by side. The label's number is passed apart from the box's because
  // they run opposite ways: Text1(0), the order, goes with Label3(1), and Text1(1), the serial
  // number, with Label3(0).
  const auto caixa = [&](int i, int rotulo, const char* legenda, int limite) {
    auto* l = b.add<QLabel>(QStringLiteral("Label3(%1)").arg(rotulo), Panexc);
    l->setText(QString::fromUtf8(legenda));
    busca->addWidget(l);
    QLineEdit* e = b.add(Text1, i, Panexc);
    e->setMaxLength(limite);
    busca->addWidget(e);
  };
  caixa(0, 1, "O. Serviço", 15);
  caixa(1, 0, "Nº Serie:", 12);
  v->addLayout(busca);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), Panexc);
  DBGrid1->setColumns({{QStringLiteral("O. S"), QStringLiteral("O. S")},
                       {QStringLiteral("Serviço"), QStringLiteral("Serviço")},
                       {QStringLiteral("Patrimonio"), QStringLiteral("Patrimonio")},
                       {QStringLiteral("numedo de serie"), QStringLiteral("numedo de serie")},
                       {QStringLiteral("Fabricação"), QStringLiteral("Fabricação")},
                       {QStringLiteral("aprovado"), QStringLiteral("aprovado")},
                       {QStringLiteral("Transferido"), QStringLiteral("Transferido")}});
  v->addWidget(DBGrid1, 1);
  lb2 = b.add<QLabel>(QStringLiteral("lb2"), Panexc);
  v->addWidget(lb2);
  auto* opcoes = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    QRadioButton* o = b.add(opcv, i, Panexc);
    o->setText(QString::fromUtf8(kOpcoes[i]));
    // Two buttons to a row: i = 1 lands in row 0, column 1, and i = 2 in row 1, column 0.
    opcoes->addWidget(o, i / 2, i % 2);
  }
  v->addLayout(opcoes);
  auto* botoes = new QHBoxLayout;
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Panexc);
  Command1->setText(QStringLiteral("&Executar"));
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), Panexc);
  Command2->setText(QStringLiteral("&Sair"));
  botoes->addStretch();
  botoes->addWidget(Command1);
  botoes->addWidget(Command2);
  v->addLayout(botoes);
  Panexc->resize(700, 400);
  Panexc->hide();

  b.onClick(componentes, &identifica::componentes_Click);
  // Both buttons open the same panel, but only componentes is disabled while it is open.
  b.onClick(compo, &identifica::componentes_Click);
  b.onGotFocus(Text1, &identifica::Text1_GotFocus);
  b.onKeyPress(Text1, &identifica::Text1_KeyPress);
  b.onLostFocus(Text1, &identifica::Text1_LostFocus);
  b.onClick(Command1, &identifica::Command1_Click);
  b.onClick(Command2, &identifica::Command2_Click);
  b.onDblClick(DBGrid1, &identifica::DBGrid1_DblClick);
}

void identifica::componentes_Click() {
  Panexc->move(ui::twips(1440), ui::twips(480));
  Panexc->show();
  Panexc->raise();
  Text1[0]->setFocus();
  componentes->setEnabled(false);
}

void identifica::Command2_Click() {
  // Closing goes through here for Escape as well as for the button, so that componentes is enabled
  // again each time.
  Panexc->hide();
  componentes->setEnabled(true);
}

void identifica::Text1_GotFocus(int Index) { ui::selectOnFocus(Text1[Index], ui::FocusSelection::UpToMaxLength); }

void identifica::Text1_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    // Enter is turned into a Tab, so the focus moves on and Text1_LostFocus does the search.
    common::enviatecla(ui::vbKeyTab, true);
  } else if (KeyAscii == ui::vbKeyEscape) {
    Command2_Click();
  }
}

void identifica::Text1_LostFocus(int Index) {
  const QString maiusculas = Text1[Index]->text().toUpper();
  if (maiusculas != Text1[Index]->text()) Text1[Index]->setText(maiusculas);
  common::Shared& s = common::shared();
  // Cleared on leaving either box, so a client code from an earlier search does not outlive a
  // change of order.
  s.datainicial.clear();
  if (Index == 0) return;
  s.datainicial = Text1[0]->text().left(5);
  try {
    // With the serial box empty no query is run, and a list from an earlier search stays in
    // rsocorrencias and is used below.
    if (!Text1[1]->text().isEmpty()) {
      rsocorrencias = ocorrencias(bnc4(), Text1[0]->text(), Text1[1]->text());
      DBGrid1->setDataSource(rsocorrencias);
      if (rsocorrencias.count() > 0) DBGrid1->setRow(0);
    }
    // -1 stands for no list yet, and falls into the "not found" message together with an empty
    // result.
    const int linha = rsocorrencias.isOpen() ? DBGrid1->row() : -1;
    if (linha < 0 || linha >= rsocorrencias.count()) {
      common::exibemensagem(QStringLiteral("Não Encontrado!"), 48, s.titulomsg);
    } else if (!db::isNull(rsocorrencias.valueAt(linha, 0))) {
      // The order number of the selected row replaces what was typed, which may be empty. Its
      // first five characters are kept: 0012345 gives 00123.
      s.datainicial = db::toText(rsocorrencias.valueAt(linha, 0)).left(5);
      if (!s.datainicial.isEmpty()) lb2->setText(clientedaordem(bnc(), s.datainicial));
    }
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48, s.titulomsg);
  }
  Text1[0]->setFocus();
}

void identifica::DBGrid1_DblClick() {
  const int linha = DBGrid1->row();
  // The grid's row may be -1 or lie past the end of the set, so it is checked before valueAt is
  // called.
  if (!rsocorrencias.isOpen() || linha < 0 || linha >= rsocorrencias.count()) return;
  try {
    lb2->setText(clientedaordem(bnc(), db::toText(rsocorrencias.valueAt(linha, 0))));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

void identifica::Command1_Click() {
  if (!rsocorrencias.isOpen()) {
    common::exibemensagem(QStringLiteral("Não Existem Dados no Banco!"));
    return;
  }
  if (Text1[0]->text().isEmpty() && Text1[1]->text().isEmpty()) return;
  int opcao = -1;
  // Stops at the first marked button; with none marked opcao stays -1 and the click does nothing.
  for (int i = 0; i < 4 && opcao < 0; ++i)
    if (opcv[i]->isChecked()) opcao = i;
  if (opcao < 0) return;
  const int linha = DBGrid1->row();
  if (linha < 0 || linha >= rsocorrencias.count()) return;
  const security::Direitos& d = security::direitos();
  // Deleting needs podeexcluir and switching the approval needs podegravar, so each pair of
  // options is checked against its own right.
  const bool exclusao = opcao <= 1;
  if (exclusao && !d.podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  if (!exclusao && !d.podegravar) {
    common::exibemensagem(QStringLiteral("Voce não tem permissão para gravar!"));
    return;
  }
  // Only the two deletions ask for confirmation; the approval is switched at once.
  if (opcao == 0 && !common::confirma(QStringLiteral("Confirme?"))) return;
  if (opcao == 1 && !common::confirma(QStringLiteral("confirme Por Favor!!"))) return;
  // The records are gathered before any change, because the requery below replaces the rows they
  // are read from.
  const std::vector<Ocorrencia> lista = ocorrenciasdesde(rsocorrencias, linha, opcao == 1 || opcao == 2);
  const QString& usuario = security::usuario().usuariologado;
  try {
    if (exclusao) {
      // A returned part only adds a message; the list is read again whether or not there is one.
      if (const std::optional<Peca> p = excluiocorrencias(common::bnc(), bnc4(), common::bnc6(), lista, usuario, windowTitle()))
        common::exibemensagem(textosemmovimento(*p));
    } else
      trocaaprovacao(bnc4(), lista, usuario, windowTitle());
    // The list as stored now, on the row it was on.
    rsocorrencias.requery();
    DBGrid1->setDataSource(rsocorrencias);
    // Deleting may have shortened the list: with row 4 selected and four rows left, min(4, 3)
    // selects row 3. An empty list gets no row.
    if (rsocorrencias.count() > 0) DBGrid1->setRow(std::min(linha, rsocorrencias.count() - 1));
  } catch (const std::exception& e) {
    // Nothing was changed: the change runs in one transaction.
    common::exibemensagem(platform::errorText(e));
  }
}

}  // namespace workshop
