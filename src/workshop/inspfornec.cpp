/*
 * Keeps the receiving inspection of a supplier's purchase note: a header found by note number and
 * supplier code, and the components tested under it. Work follows the focus: leaving the supplier
 * code looks up supplier, note and stored header, leaving the header's responsible saves the
 * header, and leaving the component's responsible stores one component. tela_ remembers the header
 * row as it was read, so that a save can tell what the user changed. mostracomponentes refreshes
 * both grids after a lookup, a save or a deletion. The two print commands fill the shared report
 * request, one for this note and one for a period.
 */
#include "workshop/inspfornec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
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
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/amount_boxes.h"
#include "registers/form_menus.h"
#include "registers/list_row_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/batch_receiving_record.h"
#include "workshop/component_report_record.h"
#include "workshop/discharge_test_record.h"
#include "workshop/supplier_grade_record.h"

namespace workshop {
namespace {

const QString kDia = QStringLiteral("dd/MM/yyyy");

// The counterpart of diadotexto: a missing date becomes an empty box, and an empty box becomes a
// missing date again.
QString textodia(const std::optional<QDate>& d) { return d ? d->toString(kDia) : QString(); }

// A header's note and supplier, as the database compares them.
QString chavenota(const QString& nota, const QString& fornecedor) { return nota.toUpper() + u'\x1f' + fornecedor.toUpper(); }
// Gives no date for text that cannot be read as day, month and year. Blank text is tested on its
// own, so an empty box never yields a date, whatever the reader returns for it.
std::optional<QDate> diadotexto(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d || texto.trimmed().isEmpty()) return std::nullopt;
  return d->date();
}
// Text that is not a number, an empty box included, counts as 0.
double numerodacaixa(const QString& texto) { return lenumero(texto).value_or(0); }

void mensagem(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

}  // namespace

inspfornec::inspfornec() : ui::FormBase(QStringLiteral("inspfornec")) {
  setWindowTitle(QStringLiteral("Fornecedores"));
  // The numbers do not follow the grids: DATA1 feeds the supplier picker TABLE2, DATA2 the
  // component grid DBGrid2 and DATA3 the header grid DBGrid1. The form is their parent and deletes
  // them.
  DATA1 = new db::DataControl(this);
  DATA2 = new db::DataControl(this);
  DATA3 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salvar = registers::itemmenu(opc, "salvar", "&Salvar", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opc, "excluir", "&Excluir", QKeySequence(Qt::Key_F5));
  opc->addSeparator()->setObjectName(QStringLiteral("a"));
  imprimir = registers::itemmenu(opc, "imprimir", "&Imprimir Este Lançamento", QKeySequence(Qt::CTRL | Qt::Key_P));
  porper = registers::itemmenu(opc, "porper", "Imprimir por periodo");
  opc->addSeparator()->setObjectName(QStringLiteral("b"));
  fechar = registers::itemmenu(opc, "fechar", "&Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  int rotulos = 0;
  // Names the labels Label1, Label2 and so on in the order of the calls, so a label added in the
  // middle renumbers those after it.
  const auto rotulo = [&](QWidget* pai, QGridLayout* g, const char* texto, int linha, int coluna) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), pai);
    l->setText(QString::fromUtf8(texto));
    g->addWidget(l, linha, coluna);
    return l;
  };
  // Creates box i of t; the handlers and the save routines know the boxes by this number and not
  // by position. Numbers 12 and 13 have no box, so code must not count through t as if it had no
  // gaps. largura is the number of grid columns the box covers.
  const auto caixa = [&](QWidget* pai, QGridLayout* g, int i, int tamanho, int linha, int coluna, int largura = 1) {
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(tamanho);
    g->addWidget(e, linha, coluna, 1, largura);
    return e;
  };

  // The header: labels above their boxes.
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // Listed in the order shown on screen, which differs from the box numbers.
  const struct {
    int indice, tamanho;
    const char* rotulo;
  } primeira[] = {{0, 13, "Nota Fiscal"},  {4, 5, "Cod Forn"},    {1, 10, "Data Emissão"},
                  {2, 10, "Data Entrada"}, {14, 10, "Data Insp"}, {3, 35, "Responsável"}};
  int coluna = 0;
  for (const auto& p : primeira) {
    rotulo(gr, g, p.rotulo, 0, coluna);
    caixa(gr, g, p.indice, p.tamanho, 1, coluna, p.indice == 3 ? 2 : 1);
    // Box 3 covers two columns, so the counter moves on by two after it. The first five boxes
    // stand in columns 0 to 4 and the responsible in 5 and 6, which leaves column 7 free for the
    // quantity.
    coluna += p.indice == 3 ? 2 : 1;
  }
  rotulo(gr, g, "Fornecedores", 2, 0);
  caixa(gr, g, 5, 60, 3, 0, 3);
  rotulo(gr, g, "Lote", 2, 3);
  caixa(gr, g, 11, 10, 3, 3);
  rotulo(gr, g, "Endereço", 2, 4);
  caixa(gr, g, 6, 60, 3, 4, 3);
  QLabel* quantidade = rotulo(gr, g, "Quantidade", 2, 7);
  b.add(M, 0, gr);
  g->addWidget(M[0], 3, 7);
  // The quantity is hidden but still in use: buscanota puts the stored value in M[0] and
  // salvar_Click writes it back, so removing the box would lose it.
  quantidade->hide();
  M[0]->hide();
  // Emission date, entry date and lot come from the purchase note through buscanota and are not
  // typed here.
  for (int i : {1, 2, 11}) t[i]->setEnabled(false);

  auto* quadro1 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  auto* q1 = new QVBoxLayout(quadro1);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), quadro1);
  DBGrid1->setDataSource(DATA3);
  DBGrid1->setMaximumHeight(90);
  q1->addWidget(DBGrid1);

  // The component entry.
  auto* comp = b.add<QGroupBox>(QStringLiteral("Frame3"));
  auto* gc = new QGridLayout(comp);
  rotulo(comp, gc, "Componente", 0, 0);
  c1 = b.add<QComboBox>(QStringLiteral("c1"), comp);
  c1->setEditable(true);
  // The order of this list matters: c1_LostFocus picks the test pressure in c by the position of
  // the component here.
  c1->addItems(componentesrecebimento());
  gc->addWidget(c1, 1, 0, 1, 2);
  rotulo(comp, gc, "Tam. Amost.", 0, 2);
  b.add(M, 1, comp);
  gc->addWidget(M[1], 1, 2);
  auto* resultado = b.add<QGroupBox>(QStringLiteral("Frame4"), comp);
  resultado->setTitle(QStringLiteral("Resultado"));
  auto* gres = new QVBoxLayout(resultado);
  // Both buttons have the same parent, so Qt unticks one when the other is ticked. Button 0 is
  // approved, and gravacomponente reads that one alone.
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(OP, i, resultado);
    o->setText(i == 0 ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
    gres->addWidget(o);
  }
  OP[0]->setChecked(true);
  gc->addWidget(resultado, 0, 3, 4, 1);
  rotulo(comp, gc, "Insp. Dim.", 0, 4);
  caixa(comp, gc, 8, 10, 1, 4);
  rotulo(comp, gc, "Certificado", 0, 5);
  caixa(comp, gc, 9, 10, 1, 5, 2);

  rotulo(comp, gc, "Pressão Ens.", 2, 0);
  c = b.add<QComboBox>(QStringLiteral("c"), comp);
  c->setEditable(true);
  c->addItems(pressoesensaio());
  gc->addWidget(c, 3, 0);
  rotulo(comp, gc, "Press Res.", 2, 1);
  caixa(comp, gc, 7, 15, 3, 1);
  rotulo(comp, gc, "Quant Aprov", 2, 2);
  b.add(M, 2, comp);
  gc->addWidget(M[2], 3, 2);
  rotulo(comp, gc, "Insp Vis", 2, 4);
  rotulo(comp, gc, "Resultado", 2, 5);
  // ch[1] is the visual inspection and ch[0] the result. They are created in the order in which
  // they stand, columns 4 and 5, and both start ticked, the state gravacomponente restores after
  // each component.
  for (int i : {1, 0}) {
    QCheckBox* x = b.add(ch, i, comp);
    x->setText(i == 1 ? QStringLiteral("Sim") : QStringLiteral("Aprov."));
    x->setChecked(true);
    gc->addWidget(x, 3, i == 1 ? 4 : 5);
  }
  rotulo(comp, gc, "Responsável", 2, 6);
  caixa(comp, gc, 10, 35, 3, 6);
  gc->setColumnStretch(0, 2);
  gc->setColumnStretch(6, 1);

  auto* inspecoes = b.add<QGroupBox>(QStringLiteral("Frame5"));
  inspecoes->setTitle(QStringLiteral("Inspeções"));
  auto* q5 = new QVBoxLayout(inspecoes);
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), inspecoes);
  DBGrid2->setDataSource(DATA2);
  q5->addWidget(DBGrid2);

  // The supplier picker.
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), this);
  pan->setCaption(QStringLiteral("Fornecedores"));
  auto* p = new QVBoxLayout(pan);
  TABLE2 = b.add<ui::DataGrid>(QStringLiteral("TABLE2"), pan);
  TABLE2->setDataSource(DATA1);
  p->addWidget(TABLE2);
  auto* ordens = new QHBoxLayout;
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), pan);
  Option1->setText(QStringLiteral("Ordem Código"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), pan);
  Option2->setText(QStringLiteral("Ordem Alfabetica"));
  // Ticked before the click handlers are attached; it agrees with Form_Load, which lists the
  // suppliers by code.
  Option1->setChecked(true);
  ordens->addWidget(Option1);
  ordens->addWidget(Option2);
  p->addLayout(ordens);
  pan->resize(460, 340);
  pan->hide();

  // The order carries the work: the supplier code loads the header, box 3 saves it before the
  // component entry begins, M[1] is filled before M[2] compares the two, and box 10 comes last
  // because leaving it stores the component.
  setTabOrder(t[0], t[4]);
  setTabOrder(t[4], t[14]);
  setTabOrder(t[14], t[3]);
  setTabOrder(t[3], c1);
  setTabOrder(c1, M[1]);
  setTabOrder(M[1], c);
  setTabOrder(c, t[7]);
  setTabOrder(t[7], M[2]);
  setTabOrder(M[2], t[8]);
  setTabOrder(t[8], t[9]);
  setTabOrder(t[9], t[10]);
  // These can be reached with the mouse but not with Tab, since they are filled by the lookup or
  // start with the usual answer.
  for (QWidget* w : std::initializer_list<QWidget*>{t[5], t[6], ch[0], ch[1], OP[0], OP[1]}) w->setFocusPolicy(Qt::ClickFocus);

  for (QLineEdit* x : t) security::frameKeys(b, *this, x);
  b.onLostFocus(t, &inspfornec::t_LostFocus);
  for (ui::MaskedEdit* x : M) {
    security::frameSelectOnFocus(b, x);
    b.onKeyDown(x, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  }
  b.onKeyPress(M, &inspfornec::M_KeyPress);
  b.onLostFocus(M[2], &inspfornec::M2_LostFocus);
  for (QComboBox* x : {c1, c})
    b.onKeyPress(x, [](int& KeyAscii) {
      // Enter acts as Tab, so it also sets off the lost-focus work of the combo. Setting KeyAscii
      // to 0 uses the key up, so that the combo does not handle it as well.
      if (KeyAscii == ui::vbKeyReturn) {
        common::enviatecla(ui::vbKeyTab, true);
        KeyAscii = 0;
      }
    });
  b.onLostFocus(c1, &inspfornec::c1_LostFocus);
  b.onLostFocus(c, &inspfornec::c_LostFocus);
  b.onDblClick(TABLE2, &inspfornec::TABLE2_DblClick);
  b.onKeyDown(TABLE2, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) TABLE2_DblClick();
  });
  // Tests the button's state so that the suppliers are listed again only for the order that is now
  // chosen.
  b.onClick(Option1, [this] {
    if (Option1->isChecked()) listafornecedores(*DATA1, OrdemFornecedor::Codigo);
  });
  b.onClick(Option2, [this] {
    if (Option2->isChecked()) listafornecedores(*DATA1, OrdemFornecedor::Nome);
  });
  b.onClick(DBGrid2, &inspfornec::DBGrid2_Click);
  b.onClick(salvar, &inspfornec::salvar_Click);
  b.onClick(excluir, &inspfornec::excluir_Click);
  b.onClick(imprimir, &inspfornec::imprimir_Click);
  b.onClick(porper, &inspfornec::porper_Click);
  b.onClick(fechar, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  layout->addWidget(quadro1);
  layout->addWidget(comp);
  layout->addWidget(inspecoes, 1);
  resize(1100, 680);
  ui::setNumberBox(*M[2], QStringLiteral("mestre5"), QStringLiteral("CONTROLE1"), QStringLiteral("QUANTIDADE APROVADA"));
}

// Opens the form empty: the grids are listed for a blank note and supplier, which gives them their
// sources before any lookup. An error there is shown and the form still opens.
void inspfornec::Form_Load() {
  security::frameLoad(*this);
  try {
    listafornecedores(*DATA1, OrdemFornecedor::Codigo);
    listacomponentesinspecao(*DATA2, QString(), QString());
    listainspecao(*DATA3, QString(), QString());
  } catch (const std::exception& e) {
    // The number tells which step failed; the methods of this form use 1 to 7, a different one
    // each.
    registers::avisaerro(1, e);
  }
  common::limpatela(*this);
  // Goes with the clearing of the boxes: a row still remembered here would belong to a header no
  // longer on the screen.
  tela_ = {};
  for (int i : {1, 2, 11}) t[i]->setEnabled(false);
}

void inspfornec::Form_Activate() { security::frameActivate(*this, gr); }

void inspfornec::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Lists again from the note and supplier now in t[0] and t[4], so callers must run it while those
// boxes still hold the key they mean.
void inspfornec::mostracomponentes() {
  try {
    listacomponentesinspecao(*DATA2, t[0]->text(), t[4]->text());
    listainspecao(*DATA3, t[0]->text(), t[4]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
  }
}

// Runs for every box of t. The text is normalised first, then dates are checked, and only then
// does the box start its own step, so those steps read clean text.
void inspfornec::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if ((Index == 1 || Index == 2 || Index == 14) && !t[Index]->text().isEmpty()) {
    QString dia = t[Index]->text();
    t[Index]->setText(common::formatadata(dia));
    // formatadata reports through this shared flag, so it has to be read before another date is
    // formatted. A bad date sends the focus back to the box and skips the steps below.
    if (!common::shared().datavalida) {
      t[Index]->setFocus();
      return;
    }
  }
  // Leaving one of these boxes is enough to run its step, whether or not its text changed.
  if (Index == 3)
    salvar_Click();
  else if (Index == 4)
    buscanota();
  else if (Index == 10)
    gravacomponente();
}

// Looks up the supplier, then the purchase note, then a stored header, and stops at the first one
// missing of the first two. Those early exits do not refresh the grids, which keep showing what
// they had.
void inspfornec::buscanota() {
  t[4]->setText(formatacodigo(t[4]->text()));
  const QString codigo = t[4]->text();
  try {
    // No code opens the picker instead. Choosing there fills the box and puts the focus back in
    // it, so leaving it again comes here with a code.
    if (codigo.isEmpty()) {
      // Centres the panel, but never at a negative position: on a form 1100 wide the panel of 460
      // starts at 320, and on one of 400 it starts at 0 and not at -30.
      pan->move(qMax(0, (width() - pan->width()) / 2), qMax(0, (height() - pan->height()) / 2));
      pan->show();
      pan->raise();
      TABLE2->setFocus();
      return;
    }
    const std::optional<FornecedorRecebimento> f = lefornecedorrecebimento(common::bnc(), codigo);
    if (!f) {
      mensagem(QStringLiteral("Fornecedor Não Cadastrado!"));
      t[4]->clear();
      t[4]->setFocus();
      return;
    }
    t[5]->setText(f->nome);
    t[6]->setText(f->endereco);
    // The supplier's name and address are already shown at this point, but the lookup of the note
    // needs both halves of the key.
    if (t[0]->text().isEmpty()) {
      mensagem(QStringLiteral("Entre o Número da Nota por Favor"));
      return;
    }
    // An inspection needs a purchase note already on record for this supplier. Without one the
    // user is told to enter it first and nothing more is loaded.
    const std::optional<NotaRecebida> nota = lenotarecebida(common::bnc(), t[0]->text(), codigo);
    if (!nota) {
      mensagem(QStringLiteral("Nota Não Cadastrada Por Favor va em Notas de compras e Lançe a Nota"));
      return;
    }
    // Filled from the purchase note first; when a header is already stored, its own lot and dates
    // replace these below.
    t[11]->setText(nota->lote);
    t[1]->setText(textodia(nota->emissao));
    t[2]->setText(textodia(nota->recebimento));
    for (int i : {1, 2, 11}) t[i]->setEnabled(false);
    // The header as read, or none stored: the boxes open a new one.
    db::LoadedRow lido;
    // Besides the values, the read hands back the row itself in lido, which the later save
    // compares with.
    if (const std::optional<InspecaoRecebimento> i = leinspecao(common::bnc6(), t[0]->text(), codigo, &lido)) {
      // The key ignores case and keeps a separator between its parts, so note 12 of supplier 3 is
      // not taken for note 1 of supplier 23.
      tela_.loaded(chavenota(t[0]->text(), codigo), lido);
      t[1]->setText(textodia(i->dataemissao));
      t[2]->setText(textodia(i->dataentrada));
      t[3]->setText(i->responsavel);
      t[4]->setText(i->codigofornecedor);
      t[5]->setText(i->nomefornecedor);
      t[6]->setText(i->endereco);
      t[11]->setText(i->lote);
      M[0]->setText(textonumero(i->quantidade));
      t[14]->setText(textodia(i->datainspecao));
    } else {
      // No header is stored yet, so the next save starts a new one. The defaults fill only gaps: a
      // lot from the note and an inspection date already in the box are kept.
      tela_.opened(chavenota(t[0]->text(), codigo));
      if (nota->lote.isEmpty()) t[11]->setText(QStringLiteral("Sem Lote"));
      if (t[14]->text().isEmpty()) t[14]->setText(ui::clock().today().toString(kDia));
    }
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
  // Also reached after an error in the lookup, so the grids are listed again for the key in the
  // boxes.
  mostracomponentes();
}

// Takes the first column of the chosen row as the supplier code. Without a row the box keeps its
// text, but the panel closes all the same. The focus goes to the code box because leaving it is
// what runs the lookup.
void inspfornec::TABLE2_DblClick() {
  if (TABLE2->moveToCurrentRow()) t[4]->setText(DATA1->recordset()[0].text());
  pan->hide();
  t[4]->setFocus();
}

// Runs from the menu and on leaving box 3. It collects the header, saves it against the row
// remembered in tela_ and refreshes the grids.
void inspfornec::salvar_Click() {
  InspecaoRecebimento i;
  i.notafiscal = t[0]->text();
  i.dataemissao = diadotexto(t[1]->text());
  i.dataentrada = diadotexto(t[2]->text());
  i.responsavel = t[3]->text();
  i.codigofornecedor = t[4]->text();
  i.nomefornecedor = t[5]->text();
  i.endereco = t[6]->text();
  i.lote = t[11]->text();
  // The hidden quantity box; empty for a new header, which stores 0.
  i.quantidade = numerodacaixa(M[0]->text());
  i.datainspecao = diadotexto(t[14]->text());
  const security::Direitos& d = security::direitos();
  try {
    // The header loaded here takes only what its user changed.
    const QString k = chavenota(i.notafiscal, i.codigofornecedor);
    // Declared outside the save callback because its message and its row are needed after the
    // callback has ended.
    GravacaoInspecao g;
    // The first callback saves and returns whether the stored row conflicts with the one loaded
    // here; the second reads the header again through buscanota. A false result ends the save,
    // leaving tela_ as it stands at that point.
    if (!common::gravaperguntando(
            tela_.forSave(k),
            [&](const std::optional<db::LoadedRow>& lido) {
              // The user's rights go along with the data, and a refusal comes back as g.gravado
              // false with the text to show.
              g = gravainspecao(common::bnc6(), i, d.podegravar, d.podealterar, lido);
              return g.conflito;
            },
            [&] { buscanota(); }))
      return;
    if (!g.gravado) {
      mensagem(g.mensagem);
      return;
    }
    // The row just written becomes the one the next save compares with. Keeping the old one would
    // make a second save in a row see the user's own first save as someone else's change.
    tela_.loaded(k, g.linha);
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
  }
  mostracomponentes();
}

void inspfornec::c1_LostFocus() {
  // An exact match of the whole text; a typed component that is not in the list gives -1.
  const int posicao = c1->findText(c1->currentText(), Qt::MatchExactly);
  // Components at positions 1 to 7 take the pressure at the same position in c, so position 3
  // selects entry 3. Position 0, those from 8 on and typed names select entry 0. A pressure chosen
  // earlier is replaced each time c1 is left.
  c->setCurrentIndex(posicao >= 1 && posicao <= 7 ? posicao : 0);
}

void inspfornec::c_LostFocus() {
  // Longer typed text is cut to 15 characters; gravacomponente cuts again, in case it runs before
  // this box has lost the focus.
  if (c->currentText().size() > 15) c->setEditText(c->currentText().left(15));
}

// Judges the sample from its size in M[1] and the approved quantity in M[2], with blanks turned
// into 0 first. It overwrites the Aprovado or Reprovado ticked before, but the user can still
// click the other one afterwards, before leaving box 10.
void inspfornec::M2_LostFocus() {
  if (M[2]->text().isEmpty()) M[2]->setText(QStringLiteral("0"));
  if (M[1]->text().isEmpty()) M[1]->setText(QStringLiteral("0"));
  OP[aprovadonaamostra(numerodacaixa(M[1]->text()), numerodacaixa(M[2]->text())) ? 0 : 1]->setChecked(true);
}

void inspfornec::M_KeyPress(int Index, int& KeyAscii) { registers::teclavalor(*this, *M[Index], KeyAscii); }

// Stores one component under the note and supplier of the header, then empties the entry for the
// next one. A missing responsible, a refusal or an error returns before that, so what was typed
// stays on screen.
void inspfornec::gravacomponente() {
  if (t[10]->text().isEmpty()) {
    mensagem(QStringLiteral("Entre o Nome do responsavel!"));
    t[10]->setFocus();
    return;
  }
  // The dimensional inspection is stored as a number, so a blank is shown as the 0 it will be
  // saved as.
  if (t[8]->text().isEmpty()) t[8]->setText(QStringLiteral("0"));
  ComponenteInspecionado k;
  k.notafiscal = t[0]->text();
  k.equipamento = c1->currentText();
  k.pressaoensaio = c->currentText().left(15);
  k.pressaoresistencia = t[7]->text();
  k.inspecaodimensional = numerodacaixa(t[8]->text());
  // Box 1 is the visual inspection and box 0 the result, the reverse of what their numbers
  // suggest.
  k.inspecaovisual = ch[1]->isChecked();
  k.resultado = ch[0]->isChecked();
  k.certificado = t[9]->text();
  k.responsavel = t[10]->text();
  k.tamanhoamostra = numerodacaixa(M[1]->text());
  k.quantidadeaprovada = numerodacaixa(M[2]->text());
  k.aprovado = OP[0]->isChecked();
  k.fornecedor = t[4]->text();
  const security::Direitos& d = security::direitos();
  try {
    // The namespace is needed: this method has the same name as the function that stores the
    // component, and the plain name would find the method.
    const GravacaoInspecao g = workshop::gravacomponente(common::bnc6(), k, d.podegravar, d.podealterar);
    if (!g.gravado) {
      mensagem(g.mensagem);
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
    return;
  }
  mostracomponentes();
  // Puts the component entry back to its starting state and leaves the header alone, so the next
  // component of the same note can be typed at once from c1.
  for (int i : {7, 8, 9, 10}) t[i]->clear();
  M[1]->setText(QStringLiteral("0"));
  M[2]->setText(QStringLiteral("0"));
  OP[0]->setChecked(true);
  c1->setCurrentIndex(0);
  c->setCurrentIndex(0);
  ch[0]->setChecked(true);
  ch[1]->setChecked(true);
  c1->setFocus();
}

// Deletes the inspection after checking the right, that a header is stored and two confirmations.
// A missing header ends it without a message, with the focus on the note number.
void inspfornec::excluir_Click() {
  if (!security::direitos().podeexcluir) {
    mensagem(QStringLiteral("Vc não tem autorização para Excluir!"));
    return;
  }
  // Copied before the questions, so the check, the deletion and the audit entry name the same note
  // and supplier.
  const QString nota = t[0]->text(), fornecedor = t[4]->text();
  try {
    if (!leinspecao(common::bnc6(), nota, fornecedor)) {
      t[0]->setFocus();
      return;
    }
    if (!common::confirma(QStringLiteral("Confirma a Exclusão?"))) {
      t[0]->setFocus();
      return;
    }
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    // The audit entry is written only when the deletion reports that it removed something.
    if (excluiinspecao(common::bnc6(), nota, fornecedor))
      security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + nota + QStringLiteral(", "),
                            windowTitle(), QStringLiteral("false"));
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
    return;
  }
  // Must run before the boxes are cleared, because it reads the key from them: the grids then show
  // what is left for that note and supplier.
  mostracomponentes();
  common::limpatela(*this);
  tela_ = {};
  t[0]->setFocus();
}

// A plain click on a row offers to delete that component. moveToCurrentRow comes first because the
// deletion works on the record the set stands on; without a current row nothing happens.
void inspfornec::DBGrid2_Click() {
  if (!DBGrid2->moveToCurrentRow()) return;
  if (!security::direitos().podeexcluir) {
    mensagem(QStringLiteral("Vc não tem autorização para Excluir!"));
    return;
  }
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  try {
    registers::excluilinhadalista(DATA2->recordset());
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
  }
  // Runs after an error too, so the grid shows what the database really holds.
  mostracomponentes();
}

void inspfornec::imprimir_Click() {
  common::limparelatorio();
  // The report selects by note number and entry date, so without a readable date in box 2 there is
  // nothing to select by.
  const std::optional<QDate> recebimento = diadotexto(t[2]->text());
  if (!recebimento) {
    mensagem(QStringLiteral("Nota sem Data de Entrada, Impossivel Imprimir!"));
    return;
  }
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("ensareceb");
  r.titulorelatorio = QStringLiteral("Relatorio de Ensaio de Recebimento");
  r.formulaselecao = formulainspecao(t[0]->text(), *recebimento);
  core::imprimerelatorio();
}

void inspfornec::porper_Click() {
  // A reference, not a copy: the dates are read from it after pegaperiodo has run, so they are
  // those of the period just given.
  const common::Shared& s = common::shared();
  if (!common::pegaperiodo()) return;
  const std::optional<QDate> inicio = diadotexto(s.datainicial), fim = diadotexto(s.datafinal);
  // A limit that cannot be read as a date ends the print without a message.
  if (!inicio || !fim) return;
  // Cleared only once the period is known, so giving up leaves the report request as it was.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("ensareceb");
  r.titulorelatorio = QStringLiteral("Relatorio de Ensaio de Recebimento");
  r.formulaselecao = formulaperiodoinspecao(*inicio, *fim);
  core::imprimerelatorio();
}

}  // namespace workshop
