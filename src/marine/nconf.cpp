/*
 * Runs the screen for the non-conformity report of one liferaft, found by the ship, raft and
 * service order numbers held in estrada(). Loading the form asks for that report to be opened,
 * puts its header in Data1 and lists its items through Data2. A double click copies an item into
 * the boxes and its row into tela_; Command1_Click saves against that row, or as a new item when
 * tela_ is empty. The opening date is stored as soon as its box is left, apart from the items. The
 * prints only fill the shared report request, so each sets or clears the formulas that another may
 * have left there.
 */
#include "marine/nconf.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "platform/numbered_error.h"
#include "marine/estrada.h"
#include "marine/nonconformity_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace marine {
namespace {

QString hoje() { return ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")); }

// Gives no date for text that cannot be read, so callers also use it as their validity test; any
// time of day is dropped.
std::optional<QDate> datade(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

// Callers take 0 as "no report number" and stop there.
int numerode(const QString& texto) { return int(company::numeroinicial(texto)); }

// A null column becomes empty text, so the boxes and the emptiness tests need no case of their own
// for null.
QString textode(const QVariant& v) { return db::isNull(v) ? QString() : v.toString(); }

// An item as the report knows it: its type and serial number.
QString chaveitem(const QString& tipo, const QString& serie) { return tipo + u'/' + serie; }

// "No" is the default button, so pressing Enter by habit does not confirm a deletion.
bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

}  // namespace

Nconf::Nconf() : ui::FormBase(QStringLiteral("Nconf")) {
  setWindowTitle(QStringLiteral("Relatório de Não Conformidades"));
  // Data1 serves two queries in turn during Form_Load, first the ship and then the report header;
  // Data2 only lists items.
  Data1 = new db::DataControl(this);
  Data1->setConnectionKey(common::chave::BNC5);
  Data2 = new db::DataControl(this);
  Data2->setConnectionKey(common::chave::BNC5);
  ui::FormBuilder b(*this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  auto acao = [&](const char* nome, const char* texto, const QKeySequence& atalho) {
    QAction* a = opcoes->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(atalho);
    // The action is added to the form as well as to the menu, so its shortcut is also registered
    // on the form itself.
    addAction(a);
    return a;
  };
  exclui = acao("exclui", "Exclui Relatorio", QKeySequence(Qt::Key_F5));
  periodo = acao("periodo", "Imprimir Relatório por periodo", QKeySequence());
  branco = acao("branco", "Imprimir Relatório em Branco", QKeySequence());
  imprime = acao("imprime", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  fechar = acao("fechar", "Fechar", QKeySequence(Qt::Key_F12));

  // Counts on across both frames, so label names stay unique: Label1 to Label6 in Frame1, Label7
  // to Label13 in Frame2.
  int rotulo = 1;
  struct Caixa {
    int indice;
    const char* legenda;
    int limite;
    int largura;  // characters shown
  };
  // Lays the boxes out in rows of the given number of columns, each label above its box. In
  // Frame2, with 5 columns, the seventh entry has i = 6: 6 / 5 = 1 puts its label in row 2 and its
  // box in row 3, and 6 % 5 = 1 gives the column. The index in the list, not the position, chooses
  // the box in t.
  auto caixas = [&](QGroupBox* quadro, QGridLayout* g, std::initializer_list<Caixa> lista, int colunas) {
    int i = 0;
    for (const Caixa& c : lista) {
      auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(rotulo++), quadro);
      l->setText(QString::fromUtf8(c.legenda));
      QLineEdit* e = b.add(t, c.indice, quadro);
      e->setMaxLength(c.limite);
      e->setMinimumWidth(e->fontMetrics().averageCharWidth() * c.largura + 12);
      g->addWidget(l, (i / colunas) * 2, i % colunas);
      g->addWidget(e, (i / colunas) * 2 + 1, i % colunas);
      ++i;
    }
  };
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("Dados do Cliente"));
  auto* g1 = new QGridLayout(Frame1);
  caixas(Frame1, g1,
         {{7, "N.Relatorio", 10, 10},
          {8, "Cliente", 10, 8},
          {9, "Nome Cliente", 80, 36},
          {10, "Navio", 10, 8},
          {11, "Nome Navio", 80, 30},
          {12, "Data Abertura", 10, 10}},
         6);
  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  Frame2->setTitle(QStringLiteral("Não Conformes"));
  auto* g2 = new QGridLayout(Frame2);
  caixas(Frame2, g2,
         {{0, "Tipo Equip", 10, 10},
          {1, "Capac.", 5, 6},
          {2, "Num. Fabrc", 15, 15},
          {5, "Data da Ação", 10, 10},
          {6, "Responsável", 50, 24},
          {3, "Defeito Encontrado", 200, 40},
          {4, "Ações Corretivas", 200, 40}},
         5);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Frame2);
  Command1->setText(QStringLiteral("Ok"));
  // The last row of boxes fills only columns 0 and 1 of row 3, so the button fits at its far end.
  g2->addWidget(Command1, 3, 4);

  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"));
  Table1->setDataSource(Data2);

  auto* v = new QVBoxLayout(this);
  v->setMenuBar(barra);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addWidget(Table1, 1);

  // The tab order follows the indices, not the layout: defect and actions (3, 4) come before date
  // and person (5, 6), although they are drawn below them. Boxes 8 to 11 are left out; Form_Load
  // fills them from the ship and client.
  QList<QWidget*> ordem{t[7], t[12]};
  for (int i = 0; i <= 6; ++i) ordem << t[i];
  ordem << Command1;
  for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  FormBase* f = this;
  b.onKeyPress(t, [f](int, int& KeyAscii) { security::frameKeyPress(*f, KeyAscii); });
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t, &Nconf::t_GotFocus);
  b.onLostFocus(t, &Nconf::t_LostFocus);
  b.onClick(Command1, &Nconf::Command1_Click);
  b.onDblClick(Table1, &Nconf::Table1_DblClick);
  b.onClick(exclui, &Nconf::exclui_Click);
  b.onClick(periodo, &Nconf::periodo_Click);
  b.onClick(branco, &Nconf::branco_Click);
  b.onClick(imprime, &Nconf::imprime_Click);
  b.onClick(fechar, [this] { closeForm(); });
  resize(1060, 600);
}

// Fills the screen from the numbers in estrada(), which the caller must have set. A ship that is
// not found leaves its name and client boxes open for typing.
void Nconf::Form_Load() {
  common::limpatela(*this);
  // No item is loaded yet; a row kept from an earlier use would make the first save look like a
  // change to it.
  tela_ = {};
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou : "), windowTitle(), QStringLiteral("false"));
  const EstradaBalsa& e = estrada();
  t[10]->setText(QString::number(e.numeronavio));
  t[10]->setEnabled(false);
  Data1->setRecordSource(QStringLiteral("SELECT * FROM [NAVIOS DE CLIENTES] WHERE [numero navio] = ?"), {e.numeronavio});
  Data1->refresh();
  QString cliente;
  // Refers to Data1's own record set, so the ship's values are read out here, before Data1 is
  // pointed at the report header below.
  db::RecordSet& navio = Data1->recordset();
  if (navio.count() > 0) {
    const QString nome = textode(navio.value(QStringLiteral("navio")));
    t[11]->setText(nome.isEmpty() ? QStringLiteral("Sem nome") : nome);
    t[11]->setEnabled(false);
    cliente = textode(navio.value(QStringLiteral("cliente")));
    t[8]->setText(cliente);
    if (!cliente.isEmpty()) {
      db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
      registers::abrecliente(rsclientes, common::bnc(), cliente);
      // Client code and name are locked as soon as the ship has a client code, even if the
      // client's record is not found and the name stays empty.
      t[8]->setEnabled(false);
      t[9]->setEnabled(false);
      if (rsclientes.count() > 0) t[9]->setText(textode(rsclientes.value(QStringLiteral("CLIENTE"))));
    }
  }
  RelatorioNaoConforme novo;
  novo.ordem = e.ordemlista;
  novo.cliente = cliente;
  novo.navio = e.numeronavio;
  novo.balsa = e.numerobalsa;
  // The names come from the boxes, so the report gets "Sem nome" for an unnamed ship.
  novo.nomecliente = t[9]->text();
  novo.nomenavio = t[11]->text();
  novo.abertura = ui::clock().today();
  // A report that could not be added leaves its opening date empty: the
  // items' list is shown all the same.
  RelatorioNaoConforme r;
  // On failure r keeps its default, invalid date, and the rest of the form still loads.
  try {
    r = abrerelatorionc(common::bnc5(), novo);
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O relatório de não conformidades desta balsa não foi aberto: ") + platform::errorText(x));
  }
  const db::SqlCondition cabecalho = cabecalhodabalsanc(e.numeronavio, e.numerobalsa, e.ordemlista);
  Data1->setRecordSource(QStringLiteral("SELECT * FROM [RELATORIO Não CONFORMES] WHERE ") + cabecalho.sql +
                             QStringLiteral(" ORDER BY [Ordem de Servico]"),
                         cabecalho.params);
  Data1->refresh();
  t[7]->setText(QString::number(e.ordemlista));
  // Shows the date that came back from abrerelatorionc, not the one proposed in novo.
  t[12]->setText(r.abertura.isValid() ? r.abertura.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  listaitens(e.ordemlista);
}

// Ship and raft always come from estrada(); only the order number is the caller's, and it may be
// the number typed in box 7.
void Nconf::listaitens(int ordem) {
  const EstradaBalsa& e = estrada();
  const db::SqlCondition itens = itensdabalsanc(e.numeronavio, e.numerobalsa, ordem);
  Data2->setRecordSource(QStringLiteral("SELECT * FROM [PRODUTOS Não CONFORMES] WHERE ") + itens.sql, itens.params);
  Data2->refresh();
}

void Nconf::t_GotFocus(int Index) {
  // Defaults go only into empty boxes, so going back into a filled one changes nothing.
  if ((Index == 5 || Index == 12) && t[Index]->text().isEmpty()) t[Index]->setText(hoje());
  if (Index == 6 && t[6]->text().isEmpty()) t[6]->setText(security::usuario().usuariologado);
  // Comes after the defaults so that the text just put in is selected too and typing replaces it.
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

// Normalises the box left. For the opening date it goes on to store the date and list the items
// again.
void Nconf::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  QString normal = common::padronizatexto(texto);
  if (Index == 5 || Index == 12) normal = common::formatadata(normal);
  t[Index]->setText(normal);
  if (Index != 12) return;
  const std::optional<QDate> abertura = datade(normal);
  if (!abertura) {
    common::exibemensagem(QStringLiteral("Entre a data de abertura"));
    // The box is emptied before the focus returns to it, so t_GotFocus finds it empty and offers
    // today's date.
    t[12]->clear();
    t[12]->setFocus();
    return;
  }
  const int numero = numerode(t[7]->text());
  if (numero == 0) return;
  // Without a header row there is nothing to update, so the date stays on screen and only the list
  // is read again.
  if (Data1->recordset().count() > 0) {
    try {
      gravaaberturanc(common::bnc5(), estrada().numeronavio, estrada().numerobalsa, estrada().ordemlista, *abertura);
    } catch (const std::exception& x) {
      common::exibemensagem(QStringLiteral("A data de abertura não foi gravada: ") + platform::errorText(x));
      return;
    }
    Data1->refresh();
  }
  listaitens(numero);
}

// Saves the item in the boxes once the opening date, report number and action date are all usable.
// A refusal or failure leaves the typed text in place.
void Nconf::Command1_Click() {
  if (!datade(t[12]->text())) {
    common::exibemensagem(QStringLiteral("Entre a data de abertura!!"));
    t[12]->setFocus();
    return;
  }
  const int numero = numerode(t[7]->text());
  if (numero == 0) return;
  if (!datade(t[5]->text())) {
    common::exibemensagem(QStringLiteral("Entre a Data da Ação!!"));
    return;
  }
  if (!podegravar()) return;
  // The values are matched to the members by position, so boxes 0 to 6 must keep the order in
  // which ItemNaoConforme declares its members.
  ItemNaoConforme item{t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text(), t[4]->text(), t[5]->text(), t[6]->text()};
  const EstradaBalsa& e = estrada();
  const int ordem = e.ordemlista;
  // The item loaded takes only what the user changed.
  const QVariant carregado = tela_.row.value(QStringLiteral("id")).value_or(QVariant());
  try {
    if (!common::gravaperguntando(
            tela_.forSave(chaveitem(item.tipo, item.serie)),
            [&](const std::optional<db::LoadedRow>& lido) {
              return gravaitemnc(common::bnc5(), e.numeronavio, e.numerobalsa, ordem, numero, item, lido).conflito;
            },
            [&] { recarrega(carregado); }))
      return;
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O equipamento não foi gravado: ") + platform::errorText(x));
    return;
  }
  // The boxes are emptied for the next item.
  tela_ = {};
  listaitens(ordem);
  for (int i = 0; i <= 4; ++i) t[i]->clear();
  // The date and person of the action start again from today and the logged user, while boxes 0 to
  // 4 start empty.
  t[5]->setText(hoje());
  t[6]->setText(security::usuario().usuariologado);
}

// Loads the clicked item for editing, then offers to delete it if the user may. Without that
// right, or on "No", the item simply stays in the boxes.
void Nconf::Table1_DblClick() {
  db::RecordSet& rs = Data2->recordset();
  if (rs.count() == 0 || !Table1->currentIndex().isValid()) return;
  rs.setBookmark(Table1->currentIndex().row());
  mostra(rs);
  if (!security::direitos().podeexcluir) return;
  if (!pergunta(QStringLiteral("Deseja Excluir este Equipamento??"))) return;
  try {
    // Deletes by the row's id; type and serial number are only its key on screen.
    excluiitemnc(common::bnc5(), int(db::toInteger(rs.value(QStringLiteral("id")))));
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O equipamento não foi excluído: ") + platform::errorText(x));
    return;
  }
  // The boxes keep the deleted item's text, but no longer as a loaded row, so pressing "Ok" would
  // save it as a new item.
  tela_ = {};
  Data2->refresh();
}

// The boxes show the item the list stands on, as the list read it.
void Nconf::mostra(const db::RecordSet& rs) {
  // Listed in the order of boxes 0 to 6, the same order Command1_Click uses to build the item;
  // moving a name here would put its value in another box.
  const char* const colunas[] = {"tipo equipamento", "capacidade", "numero serie", "defeito encontrado",
                                 "acoes corretivas", "data acao",  "responsavel"};
  for (int i = 0; i <= 6; ++i) t[i]->setText(textode(rs.value(QString::fromLatin1(colunas[i]))));
  // The key is built from the boxes just filled, so type "A" with serial "12" gives "A/12", the
  // form in which Command1_Click asks for it.
  tela_.loaded(chaveitem(t[0]->text(), t[2]->text()), db::loadedRow(rs));
}

// Lists the items again and shows the item of that row as stored; an item
// no longer there leaves the boxes as typed, as a new item.
void Nconf::recarrega(const QVariant& id) {
  tela_ = {};
  listaitens(estrada().ordemlista);
  db::RecordSet& rs = Data2->recordset();
  for (int i = 0; i < rs.count(); ++i) {
    rs.setBookmark(i);
    // A null id belongs to an item that was never loaded and matches no row. Both sides are
    // converted to integers, so the type in which the id was stored does not matter.
    if (!db::isNull(id) && db::toInteger(rs.value(QStringLiteral("id"))) == db::toInteger(id)) {
      mostra(rs);
      return;
    }
  }
}

// Deletes the whole report of this ship, raft and order after confirmation, then closes the form,
// whose boxes still describe the deleted report. If the deletion fails, the form stays open.
void Nconf::exclui_Click() {
  if (!security::direitos().podeexcluir) return;
  if (!pergunta(QStringLiteral("Confirme!!"))) return;
  const EstradaBalsa& e = estrada();
  try {
    excluirelatorionc(common::bnc5(), e.numeronavio, e.numerobalsa, e.ordemlista);
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O relatório de não conformidades não foi excluído: ") + platform::errorText(x));
    return;
  }
  Data1->refresh();
  Data2->refresh();
  common::exibemensagem(QStringLiteral("Será necessario Sair desta Tela!!"));
  closeForm();
}

// Prints the report numbered in box 7, asking for a number only when that box is empty. An answer
// that yields 0 cancels the print.
void Nconf::imprime_Click() {
  if (!podeimprimir()) return;
  int numero = 0;
  if (!t[7]->text().isEmpty())
    numero = numerode(t[7]->text());
  else
    numero =
        numerode(ui::dialogs().inputBox(QStringLiteral("Entre o Número do Relatório a Imprimir!!"), common::shared().titulomsg));
  if (numero == 0) {
    common::exibemensagem(QStringLiteral("Ação Cancelada!!"), 48, QString());
    return;
  }
  common::ReportRequest& r = common::relatorio();
  // periodo_Click leaves its heading in the shared request, so it is removed before this report
  // runs.
  r.formula1.clear();
  r.nomerelatorio = QStringLiteral("RELNCONF");
  // With number 120 the selection ends in "= 120", unquoted, because the field is compared as a
  // number.
  r.formulaselecao = QStringLiteral("{RELATORIO Não CONFORMES.Ordem de Servico} = %1").arg(numero);
  core::imprimerelatorio();
}

void Nconf::branco_Click() {
  if (!podeimprimir()) return;
  common::ReportRequest& r = common::relatorio();
  // The blank form needs neither filter nor heading, so whatever an earlier print left in the
  // request is cleared.
  r.formulaselecao.clear();
  r.formula1.clear();
  r.nomerelatorio = QStringLiteral("RELNCOF1");
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Imprimiu invoice: %1").arg(estrada().ordemlista),
                        windowTitle(), QStringLiteral("false"));
  core::imprimerelatorio();
}

// The period's dates reach the formula as DATE(…) of the dates read, and
// the heading as a quoted literal of the texts typed.
void Nconf::periodo_Click() {
  if (!podeimprimir()) return;
  // Asks for the period and leaves its two dates in the shared data, from which they are read
  // below; a false answer stops before the report request is touched.
  if (!common::pegaperiodo()) {
    common::exibemensagem(QStringLiteral("Cancelado!!"));
    return;
  }
  const common::Shared& s = common::shared();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("RELNCGER");
  // A text that does not read as a date reaches formulaperiodonc as an invalid QDate, not as an
  // empty optional.
  r.formulaselecao = formulaperiodonc(datade(s.datainicial).value_or(QDate()), datade(s.datafinal).value_or(QDate()));
  r.formula1 = QStringLiteral("PERI =") +
               report::textLiteral(QStringLiteral("Período Inicial.: %1 até ..: %2").arg(s.datainicial, s.datafinal));
  core::imprimerelatorio();
}

}  // namespace marine
