/*
 * Runs the register of extra services: boxes for one service, a grid of them all, and a floating
 * panel that attaches products as components. Leaving the code box looks the code up, and mostra
 * fills the boxes and records the row in tela_, which saving and deleting later use to detect
 * another station's change. Saving goes through salva_Click, deletion through a double click on
 * the main grid. The panel works on codigopainel_, the code it was opened with, and not on the
 * code box. Database errors end in avisaerro with a step number.
 */
#include "registers/extras.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/extra_service_record.h"
#include "registers/form_menus.h"
#include "registers/item_picker_record.h"
#include "registers/service_components_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// A null price shows as an empty cell, which keeps it apart from a stored zero.
QString reais(const QVariant& v) {
  return v.isNull() ? QString() : QStringLiteral("R$ ") + ui::DataGrid::formatted(v, QStringLiteral("###,##0.00"));
}

}  // namespace

extras::extras() : ui::FormBase(QStringLiteral("extras")) {
  setWindowTitle(QStringLiteral("Selecione Serviços e Produtos"));
  resize(1000, 620);
  data1 = new db::DataControl(this);
  dat0 = new db::DataControl(this);
  data4 = new db::DataControl(this);
  for (db::DataControl* d : {data1, dat0, data4}) d->setConnectionKey(common::chave::BNC);

  auto* barra = new QMenuBar(this);
  QMenu* arq = barra->addMenu(QStringLiteral("&Opções"));
  arq->setObjectName(QStringLiteral("arq"));
  salva = itemmenu(arq, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  atcomp = itemmenu(arq, "atcomp", "Atribuir componente");
  arq->addSeparator()->setObjectName(QStringLiteral("q"));
  sai = itemmenu(arq, "sai", "Sai&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* campos = new QGridLayout(gr);
  // Labels, texts and amounts are placed by grid row and column, each label one row above its box.
  // The index passed is the one the event handlers receive, so renumbering a box changes what the
  // handlers do.
  const auto rotulo = [&](int i, const char* texto, int linha, int col) {
    QLabel* l = b.add(L, i, gr);
    l->setText(QString::fromUtf8(texto));
    campos->addWidget(l, linha, col);
  };
  // The limit caps what can be typed: 5 characters for the code, 250 for the descriptions, 9 for
  // the NCM.
  const auto texto = [&](int i, int limite, int linha, int col, int largura) {
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(limite);
    campos->addWidget(e, linha, col, 1, largura);
  };
  const auto valor = [&](int i, int linha, int col) {
    ui::MaskedEdit* m = b.add(M, i, gr);
    m->setAlignment(Qt::AlignRight);
    campos->addWidget(m, linha, col);
  };
  rotulo(0, "Código", 0, 0);
  texto(0, 5, 1, 0, 1);
  rotulo(1, "Descrição", 0, 1);
  texto(1, 250, 1, 1, 5);
  rotulo(2, "1º Valor", 2, 0);
  valor(0, 3, 0);
  rotulo(3, "2º Valor", 2, 1);
  valor(1, 3, 1);
  rotulo(4, "3º Valor", 2, 2);
  valor(2, 3, 2);
  rotulo(5, "% Lucro", 2, 3);
  valor(3, 3, 3);
  rotulo(13, "Custo", 2, 4);
  valor(4, 3, 4);
  ui::setNumberBox(*M[3], QStringLiteral("mestre1"), QStringLiteral("SERVICO EXTRA"), QStringLiteral("LUCRO"));
  ui::setNumberBoxes({M[0], M[1], M[2], M[4]}, ui::NumberBox::Amount);  // the three prices and the cost
  rotulo(6, "Descrição Inglês", 4, 0);
  texto(2, 250, 5, 0, 4);
  rotulo(7, "NCM", 4, 4);
  texto(3, 9, 5, 4, 1);
  ch1 = b.add<QCheckBox>(QStringLiteral("ch1"), gr);
  ch1->setText(QStringLiteral("Pagar Comissão"));
  ch2 = b.add<QCheckBox>(QStringLiteral("ch2"), gr);
  ch2->setText(QStringLiteral("Desc. Autorizado"));
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  Check1->setText(QStringLiteral("Disponivel na Internet"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  campos->addWidget(ch1, 6, 0, 1, 2);
  campos->addWidget(ch2, 6, 2, 1, 2);
  campos->addWidget(Check1, 7, 0, 1, 2);
  campos->addWidget(CommandXPFree1, 7, 5);

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"));
  GroupXPFree2->setTitle(QStringLiteral("Serviços Cadastrados"));
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), GroupXPFree2);
  table1->setDataSource(data1);
  // The flag columns go through yesNo, so that the grid shows a word and not the raw value.
  const auto sim = [](const QString& campo, const char* titulo) {
    return ui::GridColumn{.field = campo, .caption = QString::fromUtf8(titulo), .text = &ui::DataGrid::yesNo};
  };
  table1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                      {QStringLiteral("SERVICO"), QStringLiteral("Descrição")},
                      {.field = QStringLiteral("VALOR 1"), .caption = QStringLiteral("Valor 1"), .text = reais},
                      {.field = QStringLiteral("VALOR 2"), .caption = QStringLiteral("Valor 2"), .text = reais},
                      {.field = QStringLiteral("VALOR 3"), .caption = QStringLiteral("Valor 3"), .text = reais},
                      sim(QStringLiteral("PAGAR COMISSAO"), "Pg Com"),
                      sim(QStringLiteral("PODE DAR DESCONTO"), "Desconto"),
                      {QStringLiteral("LUCRO"), QStringLiteral("Lucro")},
                      {QStringLiteral("CUSTO"), QStringLiteral("Custo")},
                      {QStringLiteral("DESCRICAO INGLES"), QStringLiteral("Inglês")},
                      sim(QStringLiteral("web"), "Internet")});

  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), this);
  pan->setCaption(QStringLiteral("Selecione Serviços e Produtos"));
  auto* grupo3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), pan);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), grupo3);
  table2->setDataSource(dat0);
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), grupo3);
  table3->setDataSource(data4);
  auto* itens = b.add<QGroupBox>(QStringLiteral("Frame3D1"), pan);
  itens->setTitle(QStringLiteral("Itens"));
  // op has the single index 1, so op[1] is its first and only button. In opv, 0 is recharge and 1
  // is test; table3_DblClick reads opv[0] alone.
  b.add(op, 1, itens)->setText(QStringLiteral("Produtos"));
  op[1]->setChecked(true);
  auto* fr = b.add<QGroupBox>(QStringLiteral("FR"), itens);
  b.add(opv, 0, fr)->setText(QStringLiteral("Recarga"));
  b.add(opv, 1, fr)->setText(QStringLiteral("Teste"));
  pan->resize(760, 480);
  // Starts hidden; atcomp_Click fills it, centres it and shows it.
  pan->hide();

  b.onKeyPress(t, &extras::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  // Going back to the code box may mean another service, so the panel with the former one's
  // components is put away.
  b.onGotFocus(t, [this](int Index) {
    if (Index == 0) pan->hide();
    ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
  });
  b.onLostFocus(t, &extras::t_LostFocus);
  b.onKeyPress(M, &extras::M_KeyPress);
  b.onGotFocus(M, [this](int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); });
  b.onDblClick(L, &extras::L_DblClick);
  b.onClick(salva, &extras::salva_Click);
  // The "Ok" button and the F2 menu item share one handler, so both pass the same checks.
  b.onClick(CommandXPFree1, &extras::salva_Click);
  b.onClick(atcomp, &extras::atcomp_Click);
  b.onClick(sai, [this] { closeForm(); });
  b.onDblClick(table1, &extras::table1_DblClick);
  b.onDblClick(table3, &extras::table3_DblClick);
  b.onDblClick(table2, &extras::table2_DblClick);

  (new QVBoxLayout(GroupXPFree2))->addWidget(table1);
  auto* g3 = new QHBoxLayout(grupo3);
  g3->addWidget(table2, 1);
  g3->addWidget(table3, 1);
  auto* f = new QVBoxLayout(fr);
  f->addWidget(opv[0]);
  f->addWidget(opv[1]);
  auto* i = new QHBoxLayout(itens);
  i->addWidget(op[1]);
  i->addWidget(fr);
  i->addStretch();
  auto* p = new QVBoxLayout(pan);
  p->addWidget(grupo3, 1);
  p->addWidget(itens);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  layout->addWidget(GroupXPFree2, 1);
}

void extras::Form_Load() {
  security::frameLoad(*this);
  // The first list that fails skips the ones after it, but the form still opens, with its boxes
  // cleared below.
  try {
    listaitens(*data4, {.lista = ConsultaItens::Lista::Produtos, .porcodigo = true});
    listacomponentes(*dat0, t[0]->text());
    listaextras(*data1);
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
  common::limpatela(*this);
}

void extras::Form_Activate() {
  // This title also names the screen in the audit entry that table1_DblClick writes, so changing
  // it changes the log.
  setWindowTitle(QStringLiteral("Cadastro de Serviços -") + common::empresa().cnpjempresa);
  security::frameActivate(*this);
}

void extras::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Catches its own errors, so a list that cannot be read does not interrupt the handler that asked
// for it. A finished save still clears the boxes.
void extras::lista() {
  try {
    listaextras(*data1);
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
}

// Leaves the code box alone: callers have already put the code there. Boxes and snapshot are set
// together, because a save compares the two; boxes filled without the snapshot would pass for the
// user's changes.
void extras::mostra(const FichaExtra& f) {
  tela_.loaded(f.codigo, f.lido.value_or(db::LoadedRow{}));
  t[1]->setText(f.servico);
  for (int i = 0; i < 3; ++i) M[i]->setText(f.valor[i]);
  ch1->setChecked(f.pagarcomissao);
  ch2->setChecked(f.podedardesconto);
  M[3]->setText(f.lucro);
  M[4]->setText(f.custo);
  t[2]->setText(f.descricaoingles);
  t[3]->setText(f.ncm);
  Check1->setChecked(f.web);
}

void extras::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void extras::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  // Standardized before the lookup, which reads the code back from the box, so search and save use
  // the same spelling.
  t[Index]->setText(common::padronizatexto(texto));
  if (Index != 0) return;
  // A code without a row keeps the values shown, to be saved under it.
  try {
    // A row found replaces what the boxes showed. Without one, tela_ notes the code as opened with
    // no row, so the snapshot of the service shown before is not used for it.
    if (const std::optional<FichaExtra> f = leextra(common::bnc(), t[0]->text()))
      mostra(*f);
    else
      tela_.opened(t[0]->text());
  } catch (const std::exception& e) {
    avisaerro(3, e);
  }
  lista();
}

void extras::M_KeyPress(int Index, int& KeyAscii) { teclavalor(*this, *M[Index], KeyAscii); }

void extras::L_DblClick(int Index) {
  // Only the label of the code box reacts, emptying the description and the first price.
  if (Index != 0) return;
  t[1]->clear();
  M[0]->clear();
}

void extras::salva_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  // Checked before anything is written; a refused code is cleared and the focus returns to its
  // box, while the other boxes keep their contents.
  if (!codigoextravalido(t[0]->text())) {
    common::exibemensagem(QStringLiteral("Impossivel salvar Código Incorreto!"));
    t[0]->clear();
    t[0]->setFocus();
    return;
  }
  // An empty amount is saved as 0, and the box shows that 0 even if the save then fails.
  for (ui::MaskedEdit* m : M)
    if (m->text().isEmpty()) m->setText(QStringLiteral("0"));
  // Filled by position, so the order must follow the fields of FichaExtra. Fields of the same
  // type, such as lucro and custo, could be swapped without the compiler noticing.
  FichaExtra f{t[0]->text(),       t[1]->text(),     {M[0]->text(), M[1]->text(), M[2]->text()},
               ch1->isChecked(),   ch2->isChecked(), M[3]->text(),
               M[4]->text(),       t[2]->text(),     t[3]->text(),
               Check1->isChecked()};
  // A service loaded here takes only what its user changed.
  f.lido = tela_.forSave(f.codigo);
  try {
    // Two callbacks drive the save. The first writes with the snapshot it is handed, which may
    // differ from the one taken above, and reports a conflict as a claim or success as nullopt.
    // The second reloads the stored row into the boxes. A false result leaves the handler here,
    // before the boxes are cleared.
    if (!common::gravaperguntando(
            f.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              f.lido = lido;
              const db::RowClaim c = gravaextra(common::bnc(), f);
              if (c.free()) return std::nullopt;
              return c;
            },
            [&] {
              // If the row no longer exists, the boxes stay as they are.
              if (const std::optional<FichaExtra> guardado = leextra(common::bnc(), f.codigo)) mostra(*guardado);
            }))
      return;
  } catch (const std::exception& e) {
    // Nothing was written; the boxes stay for another try.
    avisaerro(4, e);
    return;
  }
  lista();
  for (int i = 0; i < 4; ++i) {
    t[i]->clear();
    M[i]->setText(QStringLiteral("0"));
  }
  // The loaded row goes with the cleared boxes, so the next code typed does not start from this
  // one's snapshot.
  tela_ = {};
  t[0]->setFocus();
}

void extras::table1_DblClick() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não esta Autorizado a Excluir"));
    return;
  }
  // Places the record set on the row clicked; without it the next line would read some other
  // service.
  if (!table1->moveToCurrentRow()) return;
  // A copy, because the list is read again before the code is last used.
  const FichaExtra f = fichaextra(data1->recordset());
  t[0]->setText(f.codigo);
  // The boxes show the service from here on, even when the user then answers no.
  mostra(f);
  // The panel shows another service's components: it goes.
  if (f.codigo != codigopainel_) pan->hide();
  const QString titulo = common::shared().titulomsg;
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  // Two questions in a row, both with "No" as the default button, so pressing Enter twice deletes
  // nothing.
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir Este Item?"), pergunta, titulo) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), pergunta, titulo) != ui::vbYes) return;
  try {
    // The list's row as it was read, unless changed or deleted since.
    const common::FimExclusao fim = common::excluiperguntando(
        tela_.forSave(f.codigo),
        [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
          const db::RowClaim c = excluiextra(common::bnc(), f.codigo, lido);
          if (c.free()) return std::nullopt;
          return c;
        },
        [&] { lista(); });
    // Logged after excluiextra has committed, and only for a deletion that this user really made.
    if (fim == common::FimExclusao::Excluido)
      security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + f.codigo + QStringLiteral(", "),
                            windowTitle(), QStringLiteral("false"));
    // Unless the row was kept, its snapshot no longer describes anything stored and is dropped.
    if (fim != common::FimExclusao::Mantido) tela_ = {};
  } catch (const std::exception& e) {
    avisaerro(5, e);
  }
  lista();
}

void extras::atcomp_Click() {
  if (t[0]->text().trimmed().isEmpty()) return;
  // Copied so that the panel stays with this service whatever the code box shows later; adding and
  // removing components both use the copy.
  codigopainel_ = t[0]->text();
  try {
    listacomponentes(*dat0, codigopainel_);
    listaitens(*data4, {.lista = ConsultaItens::Lista::Produtos, .porcodigo = true});
  } catch (const std::exception& e) {
    avisaerro(6, e);
  }
  // Centres the panel and keeps it from starting off the form. At 1000 by 620 with a panel of 760
  // by 480 it lands at 120, 70; on a form 700 wide the difference is negative and the left edge
  // stays at 0.
  pan->move(qMax(0, (width() - pan->width()) / 2), qMax(0, (height() - pan->height()) / 2));
  pan->show();
  pan->raise();
}

void extras::table3_DblClick() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  if (!table3->moveToCurrentRow()) return;
  const db::RecordSet& rs = data4->recordset();
  // Taken by position: column 0 is the product's code and column 1 its description, so this
  // depends on the column order of the query behind listaitens.
  const QString produto = rs[0].text();
  if (produto.isEmpty()) return;
  try {
    // Only onto the service whose components the panel shows.
    if (!adicionacomponente(common::bnc(), codigopainel_, produto, rs[1].text(), opv[0]->isChecked()))
      common::exibemensagem(QStringLiteral("Já Cadastrado!"));
    // Read again even when the product was already there, so the left grid shows the current
    // components.
    listacomponentes(*dat0, codigopainel_);
  } catch (const std::exception& e) {
    avisaerro(7, e);
  }
}

void extras::table2_DblClick() {
  // Without the right to delete, the double click does nothing and gives no message, unlike the
  // main grid.
  if (!security::direitos().podeexcluir || !table2->moveToCurrentRow()) return;
  // Read before the question is asked, so the product deleted is the one that was clicked.
  const QString produto = dat0->recordset()["PRODUTO"].text();
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           QStringLiteral("Atenção")) != ui::vbYes)
    return;
  try {
    excluicomponente(common::bnc(), codigopainel_, produto);
    // Repeats the query that listacomponentes last set, which is still the one for codigopainel_.
    dat0->refresh();
  } catch (const std::exception& e) {
    avisaerro(8, e);
  }
}

}  // namespace registers
