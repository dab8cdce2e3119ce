/*
 * Runs the loan form: it builds the screen, looks up a material and its loans, and saves a loan or
 * its return. Leaving the material box with an order filled in starts procuramaterial, which
 * checks the level and the product, lists the loans in Data1 and either proposes a batch or hands
 * the current row to preenche. An outstanding loan is remembered in tela_ under the key chave()
 * makes from the boxes, and salvar_Click asks tela_ for that row by the same key. The order box
 * must therefore be filled before the material box, and the boxes before the key is taken.
 * Database failures in the handlers are caught there and shown with a step number.
 */
#include "workshop/emprestimo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/hose_test_record.h"
#include "workshop/part_record.h"

namespace workshop {
namespace {

// Also the base to which procuramaterial appends the level's description, so the title is rebuilt
// from it and does not grow from one lookup to the next.
const QString kTitulo = QStringLiteral("Empréstimo");

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// Blank text and text that is not a date both give nullopt, so callers learn just whether there is
// a day. A time in the parsed value is dropped.
std::optional<QDate> diadotexto(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

// Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 gives "0,3", 2.5 gives
// "2,5" and 3.0 gives "3". From 1e15 up the 'g' format turns to exponent notation.
QString textodaquantidade(double q) { return QString::number(q, 'g', 15).replace(u'.', u','); }

}  // namespace

emprestimo::emprestimo() : ui::FormBase(QStringLiteral("emprestimo")) {
  setWindowTitle(kTitulo);
  Data1 = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  mnusalvar = b.action(opcoes, "mnusalvar", "&Salvar", Qt::Key_F2, &emprestimo::salvar_Click);
  imprimir = b.action(opcoes, "imprimir", "Imprimir", Qt::CTRL | Qt::Key_P, &emprestimo::imprimir_Click);
  periodo = b.action(opcoes, "periodo", "Imprimir por Periodo", {}, &emprestimo::periodo_Click);
  sair = b.action(opcoes, "sair", "Sai&r", Qt::Key_F12, [this] { closeForm(); });
  // Help items of this form do nothing.
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  b.action(ajuda, "Conteudo", "Conteúdo", Qt::Key_F1);
  b.action(ajuda, "tarvo", "Sobre", Qt::CTRL | Qt::Key_N);

  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("Estoque Atual"));
  auto* g = new QGridLayout(Frame1);
  // Shared by the caption callback, which captures it by reference, and by the one caption made by
  // hand further down, so label names do not repeat.
  int rotulos = 0;
  // Captions Label1, Label2, ... at the left of their boxes, in the order
  // Enter goes through them.
  const ui::BoxGrid campos{.captions = ui::CaptionAt::Left, .caption = [&](QWidget* pai) {
                             return b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), pai);
                           }};
  // These calls also create the boxes in t and m; m[0] can be read just below because its entry in
  // this list has made it.
  b.captioned(g, Frame1, campos,
              {{"Codigo Retirada", {t, 1}, 11, {0, 0}},
               {"Codigo", {t, 0}, 15, {0, 2}},
               {"Quant", {m, 0}, 0, {0, 4}},
               {"C. de Custo", {t, 8}, 11, {1, 0}},
               {"N. Cilindro", {t, 9}, 11, {1, 2}},
               {"Descrição:", {t, 2}, 0, {2, 0, 5}},
               {"Cliente", {t, 3}, 15, {3, 0}}});
  ui::MaskedEdit* quant = m[0];
  L = b.add<QLabel>(QStringLiteral("L"), Frame1);
  g->addWidget(L, 3, 2, 1, 4);
  b.captioned(g, Frame1, campos, {{"Data do Emprestimo", {t, 4}, 10, {4, 0}}, {"Lote", {t, 7}, 10, {4, 2}}});

  auto* obs = b.add<QGroupBox>(QStringLiteral("Frame2"), Frame1);
  obs->setTitle(QStringLiteral("Observações"));
  auto* go = new QGridLayout(obs);
  // Kept outside the t array because it is a QPlainTextEdit and t holds QLineEdit; handlers
  // attached to t do not reach it and it gets its own below.
  t6 = b.add<QPlainTextEdit>(QStringLiteral("t(6)"), obs);
  // Without this, Tab would be typed into the remarks instead of moving to the next box.
  t6->setTabChangesFocus(true);
  t6->setMaximumHeight(70);
  go->addWidget(t6, 0, 0, 1, 3);
  // Continues the numbering: seven captions and then two more have been made for the grid, so this
  // one becomes Label10.
  auto* l5 = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), obs);
  l5->setText(QStringLiteral("Data da Devolução"));
  go->addWidget(l5, 1, 0);
  QLineEdit* devolucao = b.add(t, 5, obs);
  devolucao->setMaxLength(10);
  go->addWidget(devolucao, 1, 1);
  b.buttons(go, obs, {{salvar, "salvar", "salvar", &emprestimo::salvar_Click, {1, 2}}});
  g->addWidget(obs, 5, 0, 1, 6);

  auto* ver = b.add<QGroupBox>(QStringLiteral("Frame3"), Frame1);
  ver->setTitle(QStringLiteral("Ver Emprestados"));
  auto* gv = new QHBoxLayout(ver);
  b.add(op1, 2, ver)->setText(QStringLiteral("&Todos"));
  b.add(op1, 1, ver)->setText(QStringLiteral("Ñ &Devoldidos"));
  b.add(op1, 0, ver)->setText(QStringLiteral("De&volvidos"));
  // Left to right the buttons are "all", "not returned", "returned", the reverse of their indexes.
  // The filter installed here is what lets eventFilter see their mouse releases.
  for (int i : {2, 1, 0}) {
    gv->addWidget(op1[i]);
    op1[i]->installEventFilter(this);
  }
  // Sets the starting filter without listing anything, since a list refresh comes from a mouse
  // release. The condition buttons below have another parent, so choosing one of them does not
  // uncheck this.
  op1[2]->setChecked(true);
  g->addWidget(ver, 6, 0, 1, 3);
  auto* cond = b.add<QGroupBox>(QStringLiteral("Frame4"), Frame1);
  cond->setTitle(QStringLiteral("Condições"));
  auto* gc = new QHBoxLayout(cond);
  b.add(op, 0, cond)->setText(QStringLiteral("Bom"));
  b.add(op, 1, cond)->setText(QStringLiteral("Novo"));
  b.add(op, 2, cond)->setText(QStringLiteral("&Alienado"));
  for (QRadioButton* r : op) gc->addWidget(r);
  g->addWidget(cond, 6, 3, 1, 3);

  auto* painel = b.add<QGroupBox>(QStringLiteral("Frame5"), Frame1);
  painel->setTitle(QStringLiteral("Material emprestado"));
  auto* gp = new QVBoxLayout(painel);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), painel);
  DataGrid1->setDataSource(Data1);
  gp->addWidget(DataGrid1);
  g->addWidget(painel, 7, 0, 1, 6);
  g->setColumnStretch(5, 1);
  g->setColumnStretch(3, 1);

  // Must come after the last box is added to t, because the loop reaches just the boxes already in
  // the array.
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  security::frameKeys(b, *this, quant);
  // The frame sees the key first; the number filter runs only on a key the frame did not take.
  b.onKeyPress(quant, [this](int& KeyAscii) {
    if (!security::frameKeyPress(*this, KeyAscii)) KeyAscii = common::filtranumero(KeyAscii);
  });
  b.onGotFocus(t, &emprestimo::t_GotFocus);
  b.onLostFocus(t, &emprestimo::t_LostFocus);
  b.onChange(t, &emprestimo::t_Change);
  b.onLostFocus(m, &emprestimo::m_LostFocus);
  b.onKeyPress(t6, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onLostFocus(t6, &emprestimo::t6_LostFocus);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(Frame1);
  resize(820, 640);
  // The quantity lent, as the stock's movements keep it (a double).
  ui::setNumberBox(*m[0], db::ColumnType::Double);
}

// A failure to list is reported and the load goes on, so the boxes are still cleared. tela_ is
// emptied with them: a row remembered for blank boxes would belong to nothing on screen.
void emprestimo::Form_Load() {
  security::frameLoad(*this);
  try {
    listaemprestimosdomaterial(*Data1, QString(), QString(), QString());
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
  common::limpatela(*this);
  tela_ = {};
}

void emprestimo::Form_Activate() { security::frameActivate(*this, Frame1); }

void emprestimo::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

bool emprestimo::eventFilter(QObject* watched, QEvent* event) {
  // Only a choice made with the mouse refreshes the list.
  if (event->type() == QEvent::MouseButtonRelease)
    for (int i = 0; i < 3; ++i)
      if (watched == op1[i] && op1[i]->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // The filter runs before the button handles the release itself, and devolucaoescolhida
        // reads the checked state. Without checking the button here, the list would use the
        // previous choice. A release outside the button's area does nothing.
        op1[i]->setChecked(true);
        op1_MouseUp(i);
      }
  // The event is passed on, so the button still gets its normal click handling.
  return ui::FormBase::eventFilter(watched, event);
}

void emprestimo::t_GotFocus(int Index) {
  // Today is proposed just for an empty loan day, so a day loaded from a loan is kept. It is
  // filled in before the selection below, which then covers the proposed text.
  if (Index == 4 && t[4]->text().isEmpty()) t[4]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

// Keeps the client's name in step with the client box. It depends on the box's text and not on who
// wrote it, so the code taken from an order or from a loaded loan also refreshes the name.
void emprestimo::t_Change(int Index) {
  if (Index != 3) return;
  try {
    L->setText(nomedoclienteemprestimo(common::bnc(), t[3]->text()));
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
  }
}

// Cleans the text that was typed, then does what belongs to the box left: dates are formatted, a
// blank cost centre opens its picker, the order yields the client, and the material starts the
// lookup.
void emprestimo::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 4 || Index == 5) {
    // Read again because the date must be formatted from the standardized text, not from what was
    // typed.
    texto = t[Index]->text();
    t[Index]->setText(common::formatadata(texto));
  }
  if (Index == 8 && t[8]->text().isEmpty()) t[8]->setText(common::escolhecusto());
  if (Index == 1) {
    if (t[1]->text().isEmpty()) {
      t[3]->clear();
      return;
    }
    try {
      // An order that does not exist is cleared and the focus returns, so the client below is
      // taken only from an order that was found.
      if (!existeordem(common::bnc4(), t[1]->text())) {
        aviso(QStringLiteral("Ordem Não Localizada!"));
        t[1]->clear();
        t[1]->setFocus();
        return;
      }
    } catch (const std::exception& e) {
      registers::avisaerro(2, e);
      return;
    }
    // The client's code is the first five characters of the order: "12345-02" gives "12345". A
    // shorter order is copied whole.
    t[3]->setText(t[1]->text().left(5));
  }
  // Without an order the lookup does not start, because the loans are searched by material, client
  // and order together.
  if (Index == 0 && !t[0]->text().isEmpty() && !t[1]->text().isEmpty()) procuramaterial();
}

void emprestimo::t6_LostFocus() {
  // The remarks are cut to 255 characters before being standardized, and the box is rewritten only
  // when the result differs from what it shows.
  QString texto = t6->toPlainText().left(255);
  const QString padrao = common::padronizatexto(texto);
  if (padrao != t6->toPlainText()) t6->setPlainText(padrao);
  if (t[0]->text().isEmpty()) t[0]->setFocus();
}

// Clearing the code matters as much as the message: t_LostFocus skips an empty material box, so
// leaving it again does not repeat the refusal.
void emprestimo::recusamaterial(const QString& mensagem) {
  aviso(mensagem);
  t[0]->clear();
  t[0]->setFocus();
}

// Level, product and loans are checked in that order, and a refusal at one step ends the lookup.
// With no loan found the form is made ready for a new one; otherwise preenche shows the current
// row.
void emprestimo::procuramaterial() {
  const QString codigo = t[0]->text();
  try {
    const NivelMaterial nivel = niveldomaterial(common::bnc1(), codigo);
    switch (nivel.tipo) {
      case NivelMaterial::NaoCadastrado:
        recusamaterial(QStringLiteral("Nível não Cadastrado"));
        return;
      case NivelMaterial::OutroUso:
        setWindowTitle(kTitulo);
        recusamaterial(
            QStringLiteral("Este Nível Não está Destinado a Materiais de Empréstimo\nCrie Um Nível e Cadastre Materiais!"));
        return;
      // A level without a description is still accepted; the title just goes back to its plain
      // form, dropping the text of an earlier material.
      case NivelMaterial::SemDescricao:
        setWindowTitle(kTitulo);
        break;
      case NivelMaterial::Emprestimo:
        setWindowTitle(kTitulo + QStringLiteral(" - ") + nivel.descricao);
        break;
    }
    const std::optional<registers::Produto> material = registers::leproduto(common::bnc(), codigo);
    if (!material) {
      recusamaterial(QStringLiteral("Não Cadastrado!"));
      return;
    }
    // Both texts are provisional: if a loan is found below, preenche replaces them with those
    // stored in the loan.
    t[9]->setText(material->ncm);
    t[2]->setText(material->produto);

    listaemprestimosdomaterial(*Data1, codigo, t[3]->text(), t[1]->text());
    const db::RecordSet& rs = Data1->recordset();
    // The remembered row is dropped before either branch, so a new or returned loan is not saved
    // against the row of the previous lookup. Only preenche sets it again, for an outstanding
    // loan.
    tela_ = {};
    if (rs.count() == 0) {
      m[0]->setEnabled(true);
      t[5]->clear();
      t[4]->clear();
      const std::optional<LoteProposto> lote = loteproposto(common::bnc(), codigo);
      if (!lote) {
        recusamaterial(QStringLiteral("Não Existem Lotes Cadastrados!\nIsto Vai Impossibilitar Salvar Este Lançamento"));
        return;
      }
      // A batch balance below zero is proposed as 0: -2 gives "0", while 2.5 gives "2,5".
      m[0]->setText(textodaquantidade(lote->quantidade > 0 ? lote->quantidade : 0));
      t[7]->setText(lote->lote);
      m[0]->setFocus();
      return;
    }
    preenche(emprestimodalinha(rs));
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
}

// Writes a stored loan into the boxes, then splits on the return day: an outstanding loan is
// locked in quantity and remembered, a returned one loses both days and opens the quantity for a
// new loan.
void emprestimo::preenche(const Emprestimo& e) {
  t[2]->setText(e.descricao);
  t[3]->setText(e.cliente);
  t[4]->setText(e.emprestimo.isValid() ? e.emprestimo.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  t[5]->setText(e.devolucao ? e.devolucao->toString(QStringLiteral("dd/MM/yyyy")) : QString());
  t6->setPlainText(e.observacoes);
  t[9]->setText(e.cilindro);
  t[8]->setText(e.centro);
  t[7]->setText(e.lote);
  m[0]->setText(textodaquantidade(e.quantidade));
  if (!e.devolucao) {
    // Outstanding: ready for the return day; its save writes what its user
    // changed of it.
    m[0]->setEnabled(false);
    t[5]->clear();
    // Must follow the writes above, because chave() reads the client and loan day boxes. Taken
    // earlier, the key would describe the previous contents and not match at the save.
    tela_.loaded(chave(), e.lido);
  } else {
    // Returned: the values stay as the start of a new loan.
    t[5]->clear();
    t[4]->clear();
    m[0]->setEnabled(true);
    m[0]->setFocus();
  }
}

void emprestimo::m_LostFocus(int) {
  // With a loan day already in the box the stock is not compared here.
  if (diadotexto(t[4]->text())) return;
  const std::optional<double> q = quantidadedigitada(m[0]->text());
  if (!q) {
    m[0]->setText(QStringLiteral("0"));
    return;
  }
  if (m[0]->text().trimmed().isEmpty()) m[0]->setText(QStringLiteral("0"));
  try {
    const std::optional<registers::Produto> material = registers::leproduto(common::bnc(), t[0]->text());
    // With 3 in stock and 5 typed, the user is told the balance, the box goes to 0 and gets the
    // focus back. An unknown material passes without a message here; the save refuses it.
    if (material && material->quantidade < *q) {
      aviso(QStringLiteral("Sem quantidade no Estoque\nVerifique se houve a Devolução!\nA Quantidade em Estoque é de.: ") +
            textodaquantidade(material->quantidade));
      m[0]->setText(QStringLiteral("0"));
      m[0]->setFocus();
    }
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
  }
}

QString emprestimo::chave() const {
  // The unit separator keeps the parts apart: without it, "1" followed by "23" and "12" followed
  // by "3" would give the same key. A changed loan day makes a different key.
  return t[0]->text() + QChar(u'\x1f') + t[3]->text() + QChar(u'\x1f') + t[1]->text() + QChar(u'\x1f') + t[4]->text();
}

FiltroDevolucao emprestimo::devolucaoescolhida() const {
  if (op1[0]->isChecked()) return FiltroDevolucao::Devolvidos;
  if (op1[1]->isChecked()) return FiltroDevolucao::NaoDevolvidos;
  return FiltroDevolucao::Todos;
}

void emprestimo::op1_MouseUp(int) {
  try {
    listaemprestimos(*Data1, t[1]->text(), devolucaoescolhida());
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
  }
}

// The right to save, the order, the material, the quantity, the stock and the loan day are checked
// in turn, and the first failure ends the save before anything is written.
void emprestimo::salvar_Click() {
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  if (t[1]->text().isEmpty()) {
    aviso(QStringLiteral("Falta o Número da O.S"));
    t[1]->setFocus();
    return;
  }
  ui::WaitCursor ampulheta;
  if (t[0]->text().isEmpty()) {
    aviso(QStringLiteral("Falta o Código do Equipamento Emprestado!"));
    t[0]->setFocus();
    return;
  }
  if (m[0]->text().trimmed().isEmpty()) m[0]->setText(QStringLiteral("0"));
  const std::optional<double> q = quantidadedigitada(m[0]->text());
  if (!q || *q == 0) {
    aviso(QStringLiteral("Quantidade insuficiente!"));
    m[0]->setFocus();
    return;
  }
  const std::optional<QDate> devolucao = diadotexto(t[5]->text());
  try {
    const std::optional<registers::Produto> material = registers::leproduto(common::bnc(), t[0]->text());
    if (!material) {
      aviso(QStringLiteral("Não Cadastrado!"));
      t[0]->setFocus();
      return;
    }
    // Empty stock blocks a loan but not a return: with 0 on hand, the save goes on if a return day
    // was given.
    if (!devolucao && material->quantidade == 0) {
      aviso(QStringLiteral("Sem quantidade em Estoque para Emprestar!!"));
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
    return;
  }
  const std::optional<QDate> dia = diadotexto(t[4]->text());
  if (!dia) {
    aviso(QStringLiteral("Digite a Data de Lançamento!!"));
    return;
  }

  Emprestimo e;
  e.material = t[0]->text();
  e.ordem = t[1]->text();
  e.descricao = t[2]->text();
  e.cliente = t[3]->text();
  e.emprestimo = *dia;
  e.devolucao = devolucao;
  e.observacoes = t6->toPlainText();
  e.cilindro = t[9]->text();
  e.centro = t[8]->text();
  e.quantidade = *q;
  e.lote = t[7]->text();
  try {
    // The key is taken once, before the save, because the reload callback runs procuramaterial and
    // can rewrite the boxes it is made from.
    const QString k = chave();
    GravacaoEmprestimo g;
    if (!common::gravaperguntando(
            tela_.forSave(k),
            [&](const std::optional<db::LoadedRow>& lido) {
              // g lives outside the callback so that the movement and the saved row can be read
              // afterwards; the callback itself reports just whether there was a conflict.
              g = gravaemprestimo(common::bnc(), common::bnc7(), e, L->text(), ui::clock().today(), lido);
              return g.conflito;
            },
            [&] { procuramaterial(); }))
      return;
    if (g.movimento == MovimentoEmprestimo::SemMaterial) {
      aviso(QStringLiteral("Não Cadastrado!"));
      t[0]->setFocus();
      return;
    }
    // The row just written replaces the one remembered, so a later save under the same key starts
    // from the new values.
    tela_.loaded(k, g.linha);
    listaemprestimosdomaterial(*Data1, e.material, e.cliente, e.ordem);
  } catch (const std::exception& ex) {
    registers::avisaerro(8, ex);
    return;
  }
  // With the quantity at 0 a second press of the save is refused; leaving the material box runs
  // the lookup again and refills it.
  m[0]->setText(QStringLiteral("0"));
  t[0]->setFocus();
}

void emprestimo::imprimir_Click() {
  if (t[1]->text().isEmpty()) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Empréstimos");
  // The print covers the order alone; the returned or not returned choice does not enter this
  // formula, unlike the print by period.
  r.formulaselecao = formulaemprestimosdaordem(t[1]->text());
  r.nomerelatorio = QStringLiteral("empresti");
  core::imprimerelatorio();
}

void emprestimo::periodo_Click() {
  const common::Shared& s = common::shared();
  if (!common::pegaperiodo()) return;
  // Read after pegaperiodo has succeeded, through a reference to the shared values. If either end
  // is blank or not a date, nothing is printed.
  const std::optional<QDate> inicio = diadotexto(s.datainicial);
  const std::optional<QDate> fim = diadotexto(s.datafinal);
  if (!inicio || !fim) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Empréstimos");
  r.formulaselecao = formulaemprestimosdoperiodo(*inicio, *fim, devolucaoescolhida());
  r.nomerelatorio = QStringLiteral("empresti");
  core::imprimerelatorio();
}

}  // namespace workshop
