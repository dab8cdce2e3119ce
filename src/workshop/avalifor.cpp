/*
 * Records grades given to suppliers for a product on a date, and lists, deletes and prints them.
 * data1 feeds the list of grades and data3 the suppliers' panel. Leaving a box completes the
 * related ones: product name, supplier name or formatted date. A double click on a grade loads it
 * through carrega, which also remembers the row in tela_; the save passes that row on so that a
 * conflict with another user's change can be noticed. Clearing the screen, or deleting a grade,
 * resets tela_ as well.
 */
#include "workshop/avalifor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "registers/form_menus.h"
#include "registers/list_row_record.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/supplier_grade_record.h"

namespace workshop {
namespace {

void audita(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

}  // namespace

avalifor::avalifor() : ui::FormBase(QStringLiteral("avalifor")) {
  // The caption until the first activation, which the opening audit row names.
  setWindowTitle(QStringLiteral("Fornecedores"));
  data1 = new db::DataControl(this);
  data3 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  salvar = registers::itemmenu(opcoes, "salvar", "&Salvar", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opcoes, "excluir", "&Excluir", QKeySequence(Qt::Key_F5));
  QMenu* imprimir = opcoes->addMenu(QStringLiteral("&Imprimir"));
  imprimir->setObjectName(QStringLiteral("imprimir"));
  completo = registers::itemmenu(imprimir, "completo", "Completo");
  periodo = registers::itemmenu(imprimir, "periodo", "Por Período");
  fechar = registers::itemmenu(opcoes, "fechar", "&Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // Numbers the labels Label1, Label2 and so on in order of creation, the legend of the grades
  // included.
  int rotulos = 0;
  const auto rotulo = [&](const char* texto, int linha, int coluna) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), gr);
    l->setText(QString::fromUtf8(texto));
    g->addWidget(l, linha, coluna);
  };
  // Help buttons are numbered in the order they are created, and that number is what mostraajuda
  // receives. It differs from the index of the box: the supplier code is t(5) but its button is 2.
  // A field inserted in between shifts the help numbers of those after it.
  int ajudas = 0;
  const auto ajuda = [&](int linha, int coluna) {
    QPushButton* a = b.add(chelp, ajudas++, gr);
    a->setText(QStringLiteral("?"));
    // Without focus of its own, the button can be clicked without the current box losing focus and
    // running its lookup.
    a->setFocusPolicy(Qt::NoFocus);
    a->setMaximumWidth(28);
    g->addWidget(a, linha, coluna);
  };
  // The help button goes into the column after the box: caixa(2, 60, 1, 3, 4) covers columns 3 to
  // 6 and puts the button in column 7.
  const auto caixa = [&](int i, int tamanho, int linha, int coluna, int largura) {
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(tamanho);
    g->addWidget(e, linha, coluna, 1, largura);
    ajuda(linha, coluna + largura);
  };
  // The fields in the order Enter goes through them.
  rotulo("Cód. Produto", 0, 0);
  caixa(0, 5, 0, 1, 1);
  rotulo("Produto", 0, 3);
  caixa(1, 250, 0, 4, 3);
  rotulo("Fornecedor", 1, 0);
  caixa(5, 5, 1, 1, 1);
  caixa(2, 60, 1, 3, 4);
  rotulo("Data Lançam.", 2, 0);
  caixa(3, 10, 2, 1, 1);
  rotulo("Avaliação", 2, 3);
  c = b.add<QComboBox>(QStringLiteral("c"), gr);
  // carrega selects a grade by its position, so the entries have to stay in the order of
  // conceitos().
  for (const Conceito& k : conceitos()) c->addItem(QString::fromUtf8(k.nota));
  g->addWidget(c, 2, 4);
  ajuda(2, 5);
  rotulo("Obs:", 3, 0);
  // Multi-line, so it cannot belong to the array t of line edits. Its key and focus handlers are
  // connected separately below.
  t4 = b.add<QPlainTextEdit>(QStringLiteral("t(4)"), gr);
  t4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t4->setTabChangesFocus(true);
  t4->setMaximumHeight(60);
  g->addWidget(t4, 3, 1, 1, 6);
  ajuda(3, 7);
  cmd = b.add<QPushButton>(QStringLiteral("cmd"), gr);
  cmd->setText(QStringLiteral("Salvar"));
  g->addWidget(cmd, 4, 6, 1, 2);
  // The legend of the grades.
  for (const Conceito& k : conceitos()) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), gr);
    l->setText(QString::fromUtf8(k.legenda));
    l->setWordWrap(true);
    // rowCount() is the first row below what has been placed so far, so each legend gets its own
    // line and the grid follows them whatever the number of grades.
    g->addWidget(l, g->rowCount(), 0, 1, 8);
  }
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), gr);
  table1->setDataSource(data1);
  g->addWidget(table1, g->rowCount(), 0, 1, 8);
  g->setColumnStretch(4, 1);

  // The suppliers' panel, hidden until the supplier code is left empty.
  panel1 = b.add<ui::FloatingPanel>(QStringLiteral("panel1"), this);
  panel1->setCaption(QStringLiteral("Fornecedores"));
  auto* p = new QVBoxLayout(panel1);
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), panel1);
  table3->setDataSource(data3);
  p->addWidget(table3);
  auto* ordens = new QHBoxLayout;
  b.add(Option1, 0, panel1)->setText(QStringLiteral("Ordem Código"));
  b.add(Option1, 1, panel1)->setText(QStringLiteral("Ordem Alfabetica"));
  // Agrees with the order in which Form_Load first reads the suppliers.
  Option1[0]->setChecked(true);
  ordens->addWidget(Option1[0]);
  ordens->addWidget(Option1[1]);
  p->addLayout(ordens);
  panel1->resize(460, 340);
  panel1->hide();

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &avalifor::t_LostFocus);
  b.onKeyPress(c, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onKeyPress(t4, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onLostFocus(t4, [this] {
    QString texto = t4->toPlainText();
    t4->setPlainText(common::padronizatexto(texto));
  });
  b.onClick(cmd, &avalifor::cmd_Click);
  b.onDblClick(table1, &avalifor::table1_DblClick);
  b.onDblClick(table3, &avalifor::table3_DblClick);
  // Enter on a supplier chooses it, as a double click does.
  b.onKeyDown(table3, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) table3_DblClick();
  });
  b.onClick(Option1, &avalifor::Option1_Click);
  b.onClick(salvar, &avalifor::cmd_Click);
  b.onClick(excluir, &avalifor::excluir_Click);
  b.onClick(completo, &avalifor::completo_Click);
  b.onClick(periodo, &avalifor::periodo_Click);
  b.onClick(fechar, [this] { closeForm(); });
  b.onClick(chelp, [this](int Index) { common::mostraajuda(Index, windowTitle()); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(900, 660);
}

void avalifor::Form_Load() {
  security::frameLoad(*this);
  try {
    listaavaliacoes(*data1);
    listafornecedores(*data3, OrdemFornecedor::Codigo);
  } catch (const std::exception& e) {
    // The number tells which step of this form failed; each guarded step here has its own, from 1
    // to 7.
    registers::avisaerro(1, e);
  }
  common::limpatela(*this);
  // Screen and remembered row are reset together. A row left in tela_ would be passed on with a
  // grade it does not belong to.
  tela_ = {};
}

void avalifor::Form_Activate() {
  setWindowTitle(QStringLiteral("Avaliação de Fornecedores"));
  security::frameActivate(*this, gr);
}

void avalifor::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void avalifor::listatudo() {
  try {
    listaavaliacoes(*data1);
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
  }
}

// Tidies the text of the box just left, then completes what depends on it. Product, supplier and
// date each have a branch; the product name and supplier name boxes are only tidied.
void avalifor::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  common::Shared& s = common::shared();
  try {
    if (Index == 0 && !t[0]->text().isEmpty()) {
      const QString todos = common::configuracoes().configuracao[29].toString();
      s.opcaoform = t[0]->text();
      // A code equal to setting 29 in any letter case takes on the setting's own spelling before
      // the length is tested.
      if (!todos.isEmpty() && s.opcaoform.compare(todos, Qt::CaseInsensitive) == 0) s.opcaoform = todos;
      // One or two characters open the product choice, while a longer code goes straight to the
      // name lookup. The code chosen there is written to the box, so the next test sees it and can
      // fetch its name in the same pass.
      if (s.opcaoform.size() <= 2) {
        t[0]->setText(common::escolheproduto(t[0]));
        t[0]->setFocus();
      }
      if (t[0]->text().size() > 2)
        if (const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), t[0]->text()))
          t[1]->setText(p->produto);
    } else if (Index == 5) {
      if (!t[5]->text().isEmpty()) {
        // This leaves data3 holding only the typed supplier. The full list is read again when the
        // box is left empty, before the panel is shown.
        listafornecedor(*data3, t[5]->text());
        const db::RecordSet& rs = data3->recordset();
        // An unknown supplier code empties the name, so the name of the previous supplier does not
        // remain beside it.
        t[2]->setText(rs.count() > 0 ? db::toText(rs.valueAt(0, 1)) : QString());
      } else {
        listafornecedores(*data3, OrdemFornecedor::Nome);
        // Centres the panel and keeps its corner inside a form smaller than itself. At the initial
        // sizes, 900 by 660 against 460 by 340, it lands at 220, 160.
        panel1->move(qMax(0, (width() - panel1->width()) / 2), qMax(0, (height() - panel1->height()) / 2));
        panel1->show();
        panel1->raise();
        table3->setFocus();
      }
    } else if (Index == 3 && !t[3]->text().isEmpty()) {
      QString data = t[3]->text();
      t[3]->setText(common::formatadata(data));
      // datavalida is the result of the formatadata call just above, so it must be read after it.
      // An invalid date sends the focus back to the box.
      if (!s.datavalida) t[3]->setFocus();
    }
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
}

void avalifor::table3_DblClick() {
  // Brings the record set to the row marked in the grid, so the fields below come from that
  // supplier. Without a row the boxes stay as they are and the panel simply closes.
  if (table3->moveToCurrentRow()) {
    const db::RecordSet& rs = data3->recordset();
    t[5]->setText(rs[QStringLiteral("codigo")].text());
    t[2]->setText(rs[QStringLiteral("fornecedor")].text());
  }
  panel1->hide();
  t[2]->setFocus();
}

void avalifor::Option1_Click(int Index) {
  try {
    listafornecedores(*data3, Index == 0 ? OrdemFornecedor::Codigo : OrdemFornecedor::Nome);
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
  }
}

// Saves the grade on screen, new or loaded. The screen is cleared and the event recorded only once
// the row has been stored; every other way out leaves the entries in place.
void avalifor::cmd_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você não está autorizado a gravar!"), 48, titulo);
    return;
  }
  // An empty date means today, written to the box so that the user sees what is stored.
  if (t[3]->text().isEmpty()) t[3]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  const std::optional<QDateTime> data = common::readDayMonthYear(t[3]->text());
  if (!data) {
    common::exibemensagem(QStringLiteral("Data Invalida!"), 48, titulo);
    return;
  }
  const Avaliacao a{t[5]->text(), t[0]->text(), c->currentText(), data->date(), security::usuario().usuariologado, t[2]->text()};
  // The grade loaded here takes only what its user changed.
  bool falhou = false;
  if (!common::gravaperguntando(
          tela_.forSave(chaveavaliacao(a.produto, a.data)),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            GravacaoAvaliacao g;
            try {
              g = gravaavaliacao(common::bnc6(), a, lido);
            } catch (const std::exception& e) {
              registers::avisaerro(5, e);
              falhou = true;
              return std::nullopt;
            }
            return g.conflito;
          },
          [&] {
            // The grade as stored, found again in the list.
            listatudo();
            db::RecordSet& rs = data1->recordset();
            for (int i = 0; i < rs.count(); ++i)
              if (db::toText(rs.valueAt(i, 1)) == a.produto && db::toDate(rs.valueAt(i, 3)) == a.data) {
                // carrega reads the current row, so the record set has to be moved there first.
                rs.setBookmark(i);
                carrega();
                return;
              }
          }) ||
      falhou)
    return;
  listatudo();
  audita(QStringLiteral("Lançou Avaliacao de Produto:") + a.produto + QStringLiteral(" Fornecedor: ") + a.fornecedor +
             QStringLiteral(", "),
         windowTitle());
  common::limpatela(*this);
  tela_ = {};
  t[0]->setFocus();
}

// Asks twice, then deletes the current row of data1, which the caller must have positioned.
// Recusada means No to the first question and lets table1_DblClick load the row instead. Desistiu
// covers both No to the second question and a failed deletion, after which nothing more should
// happen.
avalifor::Exclusao avalifor::exclui() {
  if (!common::confirma(QStringLiteral("Deseja excluir este registro!"))) return Exclusao::Recusada;
  if (!common::confirma(QStringLiteral("Confirme?"))) return Exclusao::Desistiu;
  db::RecordSet& rs = data1->recordset();
  // Composed before the deletion, while product and supplier can still be read from the row.
  const QString acao = QStringLiteral("Excluiu Produto avaliado: ") + rs[QStringLiteral("PRODUTO")].text() +
                       QStringLiteral(" Fornecedor: ") + rs[QStringLiteral("FORNECEDOR")].text() + QStringLiteral(", ");
  try {
    registers::excluilinhadalista(common::bnc6(), rs, {security::usuario().usuariologado, acao, windowTitle()});
  } catch (const std::exception& e) {
    // Nothing was deleted: nothing is recorded as deleted.
    registers::avisaerro(6, e);
    listatudo();
    return Exclusao::Desistiu;
  }
  listatudo();
  // The remembered row may be the one just deleted, so a later save must not be compared with it.
  tela_ = {};
  return Exclusao::Feita;
}

void avalifor::excluir_Click() {
  // The right is tested first, and the row is made current before exclui reads it.
  if (!security::direitos().podeexcluir || !table1->moveToCurrentRow()) return;
  exclui();
}

void avalifor::table1_DblClick() {
  if (!table1->moveToCurrentRow()) return;
  // Without the right to delete no question is asked and the row is loaded directly. With it, only
  // No to the first question leads on to loading.
  if (security::direitos().podeexcluir && exclui() != Exclusao::Recusada) return;
  carrega();
}

// Copies the current row of data1 to the boxes by column position: 0 supplier code, 1 product, 2
// grade, 3 date, 5 supplier name. The order of columns in the list's query therefore matters.
// Setting text does not run t_LostFocus, so the product name is looked up here.
void avalifor::carrega() {
  const db::RecordSet& rs = data1->recordset();
  t[5]->setText(rs[0].text());
  t[2]->setText(rs[5].text());
  t[0]->setText(rs[1].text());
  try {
    if (const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), t[0]->text())) t[1]->setText(p->produto);
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
  }
  c->setCurrentIndex(lugardoconceito(rs.value(2)));
  // A null date is shown as empty, and a save would then fill in today's.
  t[3]->setText(rs[3].isNull() ? QString() : rs[3].toDate().toString(QStringLiteral("dd/MM/yyyy")));
  // The grade list shows a grade that is none (or null) as one of its own.
  db::LoadedRow lido = db::loadedRow(rs);
  // Notes the text the combo box really displays beside the stored grade, so that the difference
  // between them is not taken for a change by the user. It has to follow the selection above.
  lido.shows(rs.fieldName(2), c->currentText());
  tela_.loaded(chaveavaliacao(rs[1].text(), rs[3].toDate()), lido);
}

// Prints without a selection formula, so the report is not limited to a period.
void avalifor::completo_Click() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Avaliação de Fornecedores");
  r.nomerelatorio = QStringLiteral("avaliafo");
  core::imprimerelatorio();
}

void avalifor::periodo_Click() {
  const common::Shared& s = common::shared();
  // Cancelling leaves before the shared report request is touched. Otherwise the chosen dates are
  // read from the shared state through s.
  if (!common::pegaperiodo()) return;
  const std::optional<QDateTime> inicio = common::readDayMonthYear(s.datainicial);
  const std::optional<QDateTime> fim = common::readDayMonthYear(s.datafinal);
  if (!inicio || !fim) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Avaliação de Fornecedores");
  r.nomerelatorio = QStringLiteral("avaliafo");
  // Both ends are included: a period from 01/03 to 31/03 also selects grades dated 31/03.
  r.formulaselecao2 = QStringLiteral("{AVALIACAO DE FORNECEDOR.DATA LANCAMENTO} >= ") + report::dateLiteral(inicio->date()) +
                      QStringLiteral(" AND {AVALIACAO DE FORNECEDOR.DATA LANCAMENTO} <= ") + report::dateLiteral(fim->date());
  r.formula1.clear();
  core::imprimerelatorio();
}

}  // namespace workshop
