/*
 * Builds and runs the form where an employee's training sheet, trainings and evaluations are
 * entered, listed, deleted and printed. Leaving the code box runs procura, which fills the
 * employee's data and points the two grids at that employee's rows. Command3D1 saves the sheet and
 * then the training, while leaving the evaluation's date box saves the evaluation. A row picked in
 * a grid is either deleted or copied to the boxes. In the second case treino_ or avaliacao_
 * remembers the row as read, so that a later save can tell what the user changed.
 */
#include "staff/treina.h"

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
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "staff/employee_record.h"
#include "staff/form_parts.h"
#include "staff/training_record.h"

namespace staff {
namespace {

// A training's or an evaluation's row: the employee and the day.
QString chavedodia(qint64 funcionario, const QDate& dia) {
  // Employee 12 on 5 March 2024 gives "12 2024-03-05". The same text is built when a row is shown
  // and when it is saved, which ties a remembered row to its own employee and day.
  return QString::number(funcionario) + u' ' + dia.toString(Qt::ISODate);
}

const QString ImpossivelProsseguir = QStringLiteral("\nImpossível Prosseguir!");

}  // namespace

treina::treina() : ui::FormBase(QStringLiteral("treina")) {
  setWindowTitle(QStringLiteral("Selecione o Funcionario"));
  data1 = new db::DataControl(this);
  avalia = new db::DataControl(this);
  dadostreina = new db::DataControl(this);
  // The two list functions set this key again for avalia and dadostreina, but data1 gets it
  // nowhere else.
  for (db::DataControl* d : {data1, avalia, dadostreina}) d->setConnectionKey(common::chave::BNC6);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salva = b.action(opcoes, QStringLiteral("salva"), QStringLiteral("&Salvar"), QKeySequence(Qt::Key_F2), &treina::salva_Click);
  exclui = b.action(opcoes, QStringLiteral("exclui"), QStringLiteral("&Excluir"), QKeySequence(Qt::Key_F5), &treina::exclui_Click);
  imprimi = b.action(opcoes, QStringLiteral("imprimi"), QStringLiteral("&Imprimir Ficha de Treinamento"),
                     QKeySequence(Qt::CTRL | Qt::Key_P), &treina::imprimi_Click);
  avali = b.action(opcoes, QStringLiteral("avali"), QStringLiteral("Imprimir Ficha de Avalização"),
                   QKeySequence(Qt::CTRL | Qt::Key_A), &treina::avali_Click);
  opcoes->addSeparator();
  fecha = b.action(opcoes, QStringLiteral("fecha"), QStringLiteral("&Fechar"), QKeySequence(Qt::Key_F12), [this] { closeForm(); });

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  // One entry of a frame: the index of the box, its label and its maximum length.
  struct Caixa {
    int indice;
    const char* rotulo;
    int limite;
    bool varias = false;  // several lines
  };
  // Builds a frame with three label and box pairs to a line. The fifth entry has linha 4, so its
  // label goes to row 1, column 2 and its box to column 3. The grid layout is handed back through
  // grade, so that the caller can add buttons and a data grid around the pairs.
  const auto quadro = [&](const char* nome, const char* titulo, std::initializer_list<Caixa> caixas, QGridLayout*& grade) {
    auto* f = b.add<QGroupBox>(QString::fromLatin1(nome), gr);
    f->setTitle(QString::fromUtf8(titulo));
    grade = new QGridLayout(f);
    int linha = 0;
    for (const Caixa& k : caixas) {
      QWidget* e = nullptr;
      if (k.varias) {
        // The two multi-line boxes live in t5 and t13, outside the array t, which holds line
        // edits. An index other than 5 lands in t13, so a third such box would need its own case.
        // QPlainTextEdit has no maximum length, so limite is not applied here.
        auto* varias = b.add<QPlainTextEdit>(QStringLiteral("t(%1)").arg(k.indice), f);
        // Tab moves to the next box instead of being typed into the text.
        varias->setTabChangesFocus(true);
        varias->setMinimumHeight(54);
        varias->setMaximumHeight(72);
        (k.indice == 5 ? t5 : t13) = varias;
        e = varias;
      } else {
        QLineEdit* linhaunica = b.add(t, k.indice, f);
        linhaunica->setMaxLength(k.limite);
        e = linhaunica;
      }
      auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(k.indice + 1), f);
      l->setText(QString::fromUtf8(k.rotulo));
      grade->addWidget(l, linha / 3, (linha % 3) * 2);
      grade->addWidget(e, linha / 3, (linha % 3) * 2 + 1);
      ++linha;
    }
    return f;
  };
  QGridLayout *g1 = nullptr, *g2 = nullptr, *g3 = nullptr;
  QGroupBox* dados = quadro("Frame1", "Dados do Funcionário",
                            {{0, "Cód.", 5}, {1, "Funcionário", 80}, {2, "Data Adm.", 10}, {3, "Cargo:", 30},
                             {4, "Local de trabalho:", 30}, {5, "Atividades", 200, true}},
                            g1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), dados);
  CommandXPFree1->setText(QStringLiteral("..."));
  CommandXPFree1->setToolTip(QStringLiteral("Cadastrar novo Funcionario"));
  // The pairs fill columns 0 to 5, which leaves column 6 free for the buttons.
  g1->addWidget(CommandXPFree1, 0, 6);
  g1->addWidget(botaoajuda(b, chelp, 0, dados), 1, 6);
  // The employee's name, admission, post, workplace and activities are not typed here: procura
  // fills them from the employee's record.
  for (int i = 1; i <= 4; ++i) t[i]->setEnabled(false);
  t5->setEnabled(false);

  QGroupBox* treinos = quadro("Frame2", "Treinamento Efetuado",
                              {{12, "Data", 10}, {15, "Eficácia", 50}, {16, "Responsável:", 50}, {13, "Assunto", 0, true}}, g2);
  Command3D1 = b.add<QPushButton>(QStringLiteral("Command3D1"), treinos);
  Command3D1->setText(QStringLiteral("Salvar"));
  g2->addWidget(Command3D1, 1, 5);
  g2->addWidget(botaoajuda(b, chelp, 2, treinos), 0, 6);
  DBGrid3 = b.add<ui::DataGrid>(QStringLiteral("DBGrid3"), treinos);
  DBGrid3->setDataSource(dadostreina);
  // The four boxes above take rows 0 and 1, so the data grid starts at row 2. A seventh box in the
  // frame would collide with it.
  g2->addWidget(DBGrid3, 2, 0, 1, 6);

  QGroupBox* avaliacoes = quadro("Frame3", "Avaliação Trimestral (digite aqui os dados da avaliação mensal)",
                                 {{6, "Pontualidade", 20}, {7, "Assiduidade", 20}, {8, "Relacionamento", 20},
                                  {9, "Desempenho", 20}, {10, "Promoções", 250}, {11, "Data", 10}},
                                 g3);
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), avaliacoes);
  DBGrid2->setDataSource(avalia);
  g3->addWidget(DBGrid2, 2, 0, 1, 6);
  g3->addWidget(botaoajuda(b, chelp, 1, avaliacoes), 0, 6);

  auto* v = new QVBoxLayout(gr);
  v->addWidget(dados);
  v->addWidget(treinos, 1);
  v->addWidget(avaliacoes, 1);

  Panel3D1 = b.add<ui::FloatingPanel>(QStringLiteral("Panel3D1"), this);
  Panel3D1->setCaption(QStringLiteral("Selecione o Funcionario"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), Panel3D1);
  DBGrid1->setDataSource(data1);
  auto* painel = new QVBoxLayout(Panel3D1);
  painel->addWidget(DBGrid1);
  const char* ordens[] = {"Ordem Numerica", "Ordem Alfabética"};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(Option1, i, Panel3D1);
    o->setText(QString::fromUtf8(ordens[i]));
    painel->addWidget(o);
  }
  // Checked before the handlers are bound below, so Option1_Click does not run a query while the
  // form is being built.
  Option1[0]->setChecked(true);
  Panel3D1->resize(460, 320);
  Panel3D1->hide();

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  // Enter breaks the line of the subject; Esc still closes the form.
  b.onKeyPress(t13, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyEscape) security::frameKeyPress(*this, KeyAscii);
  });
  // Bound after the frames are built, since the handlers work on boxes that quadro creates. The
  // index passed to t_LostFocus is the one given in the frame lists.
  b.onLostFocus(t, &treina::t_LostFocus);
  b.onLostFocus(t13, &treina::t13_LostFocus);
  ligaajuda(b, *this, chelp);
  b.onDblClick(DBGrid1, &treina::DBGrid1_DblClick);
  b.onClick(Option1, &treina::Option1_Click);
  b.onClick(Command3D1, &treina::Command3D1_Click);
  b.onClick(CommandXPFree1, &treina::CommandXPFree1_Click);
  b.onDblClick(DBGrid2, &treina::DBGrid2_DblClick);
  b.onClick(DBGrid3, &treina::DBGrid3_Click);

  auto* tudo = new QVBoxLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(gr);
  resize(1000, 660);
}

void treina::Form_Load() {
  common::shared().ajudaexibida = false;
  // The service is an optional hook, so it is tested before the call.
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::limpatela(*this);
  // Code 0 gives both grids a source before an employee is chosen; the selection panel first asks
  // for codes above 0.
  listaavaliacoes(*avalia, 0);
  listatreinamentos(*dadostreina, 0);
}

void treina::Form_Activate() {
  setWindowTitle(QStringLiteral("Cadastro de Funcionarios"));
  security::frameActivate(*this, gr);
}

void treina::Form_Unload(int&) { common::barraprincipal(true); }

// Read from the box at each call and not kept, so saves, deletes and reports use the number shown
// at that moment.
qint64 treina::codigo() const { return codigodigitado(t[0]->text()); }

// The text is normalized first and then handled by box: 0 looks up the employee, 2 and 12 are
// dates to format, and 11 saves the evaluation. The other boxes just keep the normalized text.
void treina::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 0) {
    procura();
  } else if ((Index == 2 || Index == 12) && !t[Index]->text().isEmpty()) {
    texto = t[Index]->text();
    t[Index]->setText(common::formatadata(texto));
    // The box had text before formatting, so being empty now means that formatadata did not accept
    // it; the focus goes back for another try.
    if (Index == 12 && t[12]->text().isEmpty()) t[12]->setFocus();
  } else if (Index == 11) {
    // The evaluation's frame has no save button: leaving its date box does the work of F2. An
    // empty date is let through by salva_Click without a message.
    salva_Click();
  }
}

void treina::t13_LostFocus() {
  QString texto = t13->toPlainText();
  const QString padrao = common::padronizatexto(texto);
  // Written back just when it differs, because setPlainText moves the cursor and clears the undo
  // history.
  if (padrao != t13->toPlainText()) t13->setPlainText(padrao);
}

void treina::procura() {
  // The remembered rows belong to the previous lookup and must be dropped before another
  // employee's data comes in.
  treino_ = {};
  avaliacao_ = {};
  // An empty code opens the selection panel instead of a lookup. The function ends there, so the
  // boxes and both grids keep what they had.
  if (t[0]->text().trimmed().isEmpty()) {
    data1->setRecordSource(QStringLiteral("SELECT * FROM [CADASTRO FUNCIONAL] WHERE CODIGO > 0"));
    data1->refresh();
    Panel3D1->raise();
    Panel3D1->show();
    return;
  }
  data1->setRecordSource(QStringLiteral("SELECT * FROM [CADASTRO FUNCIONAL] WHERE CODIGO = ?"), {codigo()});
  data1->refresh();
  if (const std::optional<Funcionario> f = lefuncionario(common::bnc6(), codigo())) {
    t[1]->setText(f->USUARIO);
    t[2]->setText(textodata(f->admissao));
    t[3]->setText(f->CARGO);
    t[4]->setText(f->LOTACAO);
    // Cut to 200 characters, the limit given for this box in the frame list, which the widget
    // itself does not enforce.
    t5->setPlainText(f->atividades.left(200));
  } else {
    avisa(QStringLiteral("Não Cadastrado!"));
    common::limpatela(*this);
    t[0]->setFocus();
  }
  // Done whether or not the employee was found, so the grids do not go on showing the rows of the
  // previous one.
  listaavaliacoes(*avalia, codigo());
  listatreinamentos(*dadostreina, codigo());
}

void treina::DBGrid1_DblClick() {
  const QModelIndex atual = DBGrid1->currentIndex();
  if (atual.isValid()) {
    db::RecordSet& rs = data1->recordset();
    // The row number of the grid serves as the bookmark, so the grid must show the rows in the
    // record set's order.
    rs.setBookmark(atual.row());
    if (!rs.eof()) {
      t[0]->setText(rs[0].text());
      // The focus is put in the code box so that leaving it runs procura; the lookup is not called
      // from here.
      t[0]->setFocus();
    }
  }
  Panel3D1->hide();
}

void treina::Option1_Click(int) {
  // The state of the first button decides, not the index passed in, so both buttons can share this
  // handler.
  data1->setRecordSource(Option1[0]->isChecked() ? QStringLiteral("SELECT * FROM [CADASTRO FUNCIONAL] ORDER BY CODIGO")
                                                 : QStringLiteral("SELECT * FROM [CADASTRO FUNCIONAL] ORDER BY [NOME FUNCIONARIO]"));
  data1->refresh();
}

void treina::salva_Click() {
  // Returns silently, because this also runs when the user merely tabs through an empty date box.
  if (t[0]->text().trimmed().isEmpty() || t[11]->text().trimmed().isEmpty()) return;
  QString texto = t[11]->text();
  t[11]->setText(common::formatadata(texto));
  // The day is read from the box after formatting, not from the raw text. An invalid one sends the
  // focus back without a message.
  const QDate dia = diadacaixa(t[11]);
  if (!dia.isValid()) {
    t[11]->setFocus();
    return;
  }
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você Não tem autorização para Salvar!"));
    return;
  }
  // The values follow the field order of Avaliacao: five texts, then the day. The texts share one
  // type, so reordering the fields would swap them without a compile error.
  const Avaliacao avaliacao{t[6]->text(), t[7]->text(), t[8]->text(), t[9]->text(), t[10]->text(), dia};
  // An evaluation loaded here takes only what its user changed.
  const QString chave = chavedodia(codigo(), dia);
  bool gravada = false;
  // Two results are kept apart: escrita tells whether the write ran without failing, and gravada
  // is the answer of gravaperguntando. The first callback saves and reports a conflict; the second
  // reads the stored row again and shows it. The list moves on just when both results are true.
  const bool escrita = common::escreveavisando(QStringLiteral("A avaliação não foi gravada: "), [&] {
    gravada = common::gravaperguntando(
        avaliacao_.forSave(chave),
        [&](const std::optional<db::LoadedRow>& lido) {
          // The object exists in both cases, but its address is passed just when a row was
          // remembered. Without one the save gets nullptr and writes the values without comparing.
          LinhaCarregada carregada{lido.value_or(db::LoadedRow())};
          gravaavaliacao(common::bnc6(), codigo(), avaliacao, security::usuario().usuariologado, lido ? &carregada : nullptr);
          // The remembered row becomes the one now stored. Otherwise a second save in a row would
          // be compared with the values from before the first.
          if (!carregada.conflito && lido) avaliacao_.loaded(chave, carregada.agora);
          return carregada.conflito;
        },
        [&] {
          db::RecordSet rs = common::bnc6().query(
              QStringLiteral("SELECT * FROM [AVALIACAO TRIMESTRAL] WHERE FUNCIONARIO = ? AND [DATA DE LANCAMENTO] = ?"),
              {codigo(), dia});
          // The row may have been deleted in the meantime; the boxes then keep what the user
          // typed.
          if (rs.count() == 0) return;
          rs.moveFirst();
          mostraavaliacao(rs);
        });
  });
  if (!escrita || !gravada) return;
  // The list narrows to the day just saved; the next lookup brings back all of the employee's
  // rows.
  listaavaliacoes(*avalia, codigo(), dia);
}

// Reads by column position, so it depends on the column order of AVALIACAO TRIMESTRAL under SELECT
// *: 0 to 4 are the marks, 6 the day and 7 the employee. Mark 0 goes to t[6] and mark 4 to t[10].
void treina::mostraavaliacao(const db::RecordSet& rs) {
  const QDate dia = rs[6].toDate();
  for (int i = 0; i < 5; ++i) t[6 + i]->setText(rs[i].text());
  t[11]->setText(textodata(dia));
  // The key comes from the row itself, not from the code box, so it names the employee the row
  // really belongs to.
  avaliacao_.loaded(chavedodia(rs[7].toInt(), dia), db::loadedRow(rs));
}

// Also reads by position, with another layout: 0 is the employee, 1 the day, 2 the subject, 6 goes
// to t[15] and 7 to t[16]. A column inserted into the table would shift these.
void treina::mostratreino(const db::RecordSet& rs) {
  const QDate dia = rs[1].toDate();
  t[12]->setText(textodata(dia));
  t13->setPlainText(rs[2].text());
  t[15]->setText(rs[6].text());
  t[16]->setText(rs[7].text());
  treino_.loaded(chavedodia(rs[0].toInt(), dia), db::loadedRow(rs));
}

void treina::Command3D1_Click() {
  if (t[0]->text().trimmed().isEmpty()) return;
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você Não tem autorização para Salvar!"));
    return;
  }
  // Taken once, so the sheet and the training carry the same date even if the save runs past
  // midnight.
  const QDate hoje = ui::clock().today();
  const QString& usuario = security::usuario().usuariologado;
  // The sheet is written before the training's boxes are checked, so a click with an empty
  // training date still stores the sheet. If this write fails, the training is not tried.
  if (!common::escreveavisando(QStringLiteral("A ficha não foi gravada: "), [&] {
        gravaficha(common::bnc6(), {codigo(), t[1]->text(), diadacaixa(t[2]), t[3]->text(), t[4]->text(), t5->toPlainText()},
                   usuario, hoje);
      }))
    return;
  if (t[12]->text().trimmed().isEmpty()) {
    avisa(QStringLiteral("O Campo Data Esta em Branco!") + ImpossivelProsseguir);
    t[12]->setFocus();
    return;
  }
  const QDate dia = diadacaixa(t[12]);
  if (!dia.isValid()) {
    avisa(QStringLiteral("O Campo Data é Inválido!") + ImpossivelProsseguir);
    t[12]->setFocus();
    return;
  }
  // Day and subject are required; the boxes for EFICACIA and RESPONSAVEL may stay empty.
  if (t13->toPlainText().trimmed().isEmpty()) {
    avisa(QStringLiteral("O Campo Assunto do Treinamento Esta em Branco!") + ImpossivelProsseguir);
    t13->setFocus();
    return;
  }
  const Treinamento treino{dia, t13->toPlainText(), t[15]->text(), t[16]->text()};
  // A training loaded here takes only what its user changed.
  const QString chave = chavedodia(codigo(), dia);
  bool gravado = false;
  // Works as the evaluation's save does: a conflict is returned to gravaperguntando, and the
  // second callback puts the stored row in the boxes.
  const bool escrita = common::escreveavisando(QStringLiteral("O treinamento não foi gravado: "), [&] {
    gravado = common::gravaperguntando(
        treino_.forSave(chave),
        [&](const std::optional<db::LoadedRow>& lido) {
          LinhaCarregada carregada{lido.value_or(db::LoadedRow())};
          gravatreinamento(common::bnc6(), codigo(), treino, usuario, hoje, lido ? &carregada : nullptr);
          if (!carregada.conflito && lido) treino_.loaded(chave, carregada.agora);
          return carregada.conflito;
        },
        [&] {
          db::RecordSet rs = common::bnc6().query(
              QStringLiteral("SELECT * FROM [TREINAMENTO EFETUADO] WHERE FUNCIONARIO = ? AND [DATA DO TREINAMENTO] = ?"),
              {codigo(), dia});
          if (rs.count() == 0) return;
          rs.moveFirst();
          mostratreino(rs);
        });
  });
  if (!escrita || !gravado) return;
  listatreinamentos(*dadostreina, codigo(), dia);
  // Leaving the code box again runs procura, which restores the full lists and forgets the
  // remembered training.
  t[0]->setFocus();
}

// One gesture serves two ends: yes to the question deletes the row, no loads it into the boxes for
// editing.
void treina::DBGrid2_DblClick() {
  const QModelIndex atual = DBGrid2->currentIndex();
  if (!atual.isValid()) return;
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  db::RecordSet& rs = avalia->recordset();
  rs.setBookmark(atual.row());
  if (rs.eof()) return;
  // Employee and day are taken from the row before the question, so the delete does not depend on
  // what the boxes hold.
  const QDate dia = rs[6].toDate();
  const qint64 funcionario = rs[7].toInt();
  if (common::confirma(QStringLiteral("Deseja Excluir?"))) {
    if (!common::escreveavisando(QStringLiteral("A avaliação não foi excluída: "),
                                 [&] { excluiavaliacao(common::bnc6(), funcionario, dia); }))
      return;
    // The remembered evaluation may be the one just deleted, so it is dropped before the list is
    // read again.
    avaliacao_ = {};
    avalia->refresh();
    return;
  }
  mostraavaliacao(rs);
}

// The same choice as in the evaluations' grid, but on a single click and with the training table's
// column positions.
void treina::DBGrid3_Click() {
  const QModelIndex atual = DBGrid3->currentIndex();
  if (!atual.isValid()) return;
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  db::RecordSet& rs = dadostreina->recordset();
  rs.setBookmark(atual.row());
  if (rs.eof()) return;
  const qint64 funcionario = rs[0].toInt();
  const QDate dia = rs[1].toDate();
  if (common::confirma(QStringLiteral("Deseja Excluir?"))) {
    if (!common::escreveavisando(QStringLiteral("O treinamento não foi excluído: "),
                                 [&] { excluitreinamento(common::bnc6(), funcionario, dia); }))
      return;
    treino_ = {};
    dadostreina->refresh();
    return;
  }
  mostratreino(rs);
}

void treina::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Você Não tem autorização para Excluir"));
    return;
  }
  if (t[0]->text().trimmed().isEmpty()) return;
  // The sheet is looked for before asking, because excluiregistrosdofuncionario deletes nothing
  // without one. With no sheet the question does not appear.
  if (temficha(common::bnc6(), codigo()) && common::confirma(QStringLiteral("Deseja Excluir?"))) {
    if (!common::escreveavisando(QStringLiteral("Os registros do funcionário não foram excluídos: "),
                                 [&] { excluiregistrosdofuncionario(common::bnc6(), codigo()); }))
      return;
    treino_ = {};
    avaliacao_ = {};
    // The grids still point at the deleted employee, so reading them again empties them.
    avalia->refresh();
    dadostreina->refresh();
    common::limpatela(*this);
  }
  t[0]->setFocus();
}

// The request is shared state that imprimerelatorio reads without parameters, so the order
// matters: clear the old one, ask for the period, fill in the fields, then print. Giving up on the
// period, or a date that cannot be read, ends here with nothing printed.
void treina::imprime(bool avaliacoes) {
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  const common::Shared& s = common::shared();
  // pegaperiodo leaves the period as text in the shared state, so both ends are parsed here.
  const std::optional<QDateTime> inicio = common::readDayMonthYear(s.datainicial);
  const std::optional<QDateTime> fim = common::readDayMonthYear(s.datafinal);
  if (!inicio || !fim) return;
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = avaliacoes ? QStringLiteral("treinaf1") : QStringLiteral("treinafi");
  r.titulorelatorio = avaliacoes ? QStringLiteral("Avaliações Trimestrais") : QStringLiteral("Treinamentos");
  r.formulaselecao = avaliacoes ? formulaavaliacoes(codigo(), inicio->date(), fim->date())
                                : formulatreinamentos(codigo(), inicio->date(), fim->date());
  core::imprimerelatorio();
}

void treina::imprimi_Click() { imprime(false); }
void treina::avali_Click() { imprime(true); }

void treina::CommandXPFree1_Click() {
  // Cleared first, so a code chosen earlier is not still in the shared state when cadfun opens.
  common::shared().codigoselecionado.clear();
  ui::forms().show(QStringLiteral("cadfun"), ui::ShowMode::Free);
}

}  // namespace staff
