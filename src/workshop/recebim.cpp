/*
 * Builds the receiving-inspection form and moves entries between its boxes, its grid and the
 * record functions. A double-click on the grid loads an entry through mostra, which also notes the
 * row in tela_ under the key chave() makes of the boxes. A save rebuilds that key, asks tela_ for
 * the loaded row and hands both to gravarecebimento, so the boxes and tela_ have to change
 * together: whatever clears or refills the boxes resets or reloads tela_ too. Leaving the product
 * code empty opens a picker that fills code and name. After a save or a deletion the grid is read
 * again.
 */
#include "workshop/recebim.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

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
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/form_menus.h"
#include "registers/list_row_record.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/receiving_record.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// An absent quantity shows as an empty box and not as 0, so it is read back as absent at the next
// save.
QString textonumero(const std::optional<double>& n) { return n ? company::textolocal(*n) : QString(); }

// An entry's product, invoice and batch, as the database compares them.
QString chavede(const QString& produto, const QString& nota, const QString& lote) {
  // Upper case makes keys that differ only in case equal. The separator keeps the parts apart:
  // product "A" with note "BC" and product "AB" with note "C" would otherwise give the same key.
  return produto.toUpper() + u'\x1f' + nota.toUpper() + u'\x1f' + lote.toUpper();
}

// The boxes in their tab order: index, label, length.
struct Campo {
  int indice;
  const char* legenda;
  int tamanho;
};
// The position in this table decides the place on the screen and the tab order, while the first
// value is the index in t that the rest of the form uses.
constexpr Campo kCampos[] = {{0, "Cód. Produto", 5},     {1, "Produto", 250},    {2, "Nota Fiscal", 20},
                             {3, "Quantid.", 12},        {4, "Lote", 50},        {5, "Tam. da Amostra", 12},
                             {6, "Quant. Aprovada", 12}, {7, "Data Lançam.", 10}};

// The quantity boxes: empty is no quantity.
constexpr int kQuantidades[] = {3, 5, 6};

}  // namespace

// Creates the controls first and binds the handlers after them, since the bindings need the boxes,
// buttons and menu items to exist. The number boxes come last because they take their limits from
// the named columns.
recebim::recebim() : ui::FormBase(QStringLiteral("recebim")) {
  setWindowTitle(QStringLiteral("Ensaio de Recebimento"));
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salvar = registers::itemmenu(opcoes, "salvar", "&Salvar", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opcoes, "excluir", "&Excluir", QKeySequence(Qt::Key_F5));
  QMenu* imprimir = opcoes->addMenu(QStringLiteral("&Imprimir"));
  imprimir->setObjectName(QStringLiteral("imprimir"));
  comple = registers::itemmenu(imprimir, "comple", "&Completo");
  periodo = registers::itemmenu(imprimir, "periodo", "Por &Período");
  fecha = registers::itemmenu(opcoes, "fecha", "&Fechar", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QVBoxLayout(gr);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  Frame1->setTitle(QStringLiteral("Identificação do Produto"));
  auto* f = new QGridLayout(Frame1);
  // The labels count from 1 while the boxes count from 0, so Label1 stands beside t(0).
  int rotulo = 0;
  for (int i = 0; i < int(std::size(kCampos)); ++i) {
    const Campo& k = kCampos[i];
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulo), Frame1);
    l->setText(QString::fromUtf8(k.legenda));
    QLineEdit* e = b.add(t, k.indice, Frame1);
    e->setMaxLength(k.tamanho);
    // Code and name on the first line, the rest two lines of three.
    const int linha = i < 2 ? 0 : 1 + (i - 2) / 3;
    // Each field takes two grid columns, caption then box. For i = 6 the line is 1 + 4 / 3 = 2 and
    // the column (4 % 3) * 2 = 2, so the box lands in column 3.
    const int coluna = i < 2 ? i * 2 : ((i - 2) % 3) * 2;
    f->addWidget(l, linha, coluna);
    // The product name spans the three columns left beside its caption; the other boxes take one.
    f->addWidget(e, linha, coluna + 1, 1, i == 1 ? 3 : 1);
  }
  b.add(opt, 0, Frame1)->setText(QStringLiteral("Aprovado"));
  b.add(opt, 1, Frame1)->setText(QStringLiteral("Reprovado"));
  auto* opcoesensaio = new QHBoxLayout;
  opcoesensaio->addWidget(opt[0]);
  opcoesensaio->addWidget(opt[1]);
  opcoesensaio->addStretch();
  Command3D1 = b.add<QPushButton>(QStringLiteral("Command3D1"), Frame1);
  Command3D1->setText(QStringLiteral("&Salvar - F2"));
  opcoesensaio->addWidget(Command3D1);
  f->addLayout(opcoesensaio, 3, 0, 1, 6);
  g->addWidget(Frame1);

  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  Frame2->setTitle(QStringLiteral("Produtos Lançados"));
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Frame2);
  table1->setDataSource(data1);
  table1->setColumns({{QStringLiteral("PRODUTO"), QStringLiteral("Produto")},
                      {QStringLiteral("NOME DO PRODUTO"), QStringLiteral("Nome"), 260},
                      {QStringLiteral("NOTA FISCAL"), QStringLiteral("Nota Fiscal")},
                      {QStringLiteral("QUANTIDADE RECEBIDA"), QStringLiteral("Recebida")},
                      {QStringLiteral("LOTE"), QStringLiteral("Lote")},
                      {QStringLiteral("TAMANHO DA AMOSTRA"), QStringLiteral("Amostra")},
                      {QStringLiteral("QUANTIDADE APROVADA"), QStringLiteral("Aprovada")},
                      {QStringLiteral("DATA DO LANCAMENTO"), QStringLiteral("Data"), 0, QStringLiteral("dd/mm/yyyy")},
                      {QStringLiteral("APROVADO NO ENSAIO"), QStringLiteral("Aprovado"), 0, {}, ui::DataGrid::yesNo},
                      {QStringLiteral("USUARIO DO LANCAMENTO"), QStringLiteral("Usuário")}});
  (new QVBoxLayout(Frame2))->addWidget(table1);
  g->addWidget(Frame2, 1);

  // The picker's parent is the form and not gr, so it can float over both frames and is centred on
  // the form's own size.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Produtos"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), vbActiveContainer1);
  DBGrid1->setDataSource(data2);
  DBGrid1->setColumns({{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("Código")},
                       {QStringLiteral("PRODUTO E PECAS"), QStringLiteral("Produto"), 420}});
  (new QVBoxLayout(vbActiveContainer1))->addWidget(DBGrid1);
  vbActiveContainer1->resize(600, 320);
  vbActiveContainer1->hide();

  // A short box shows its whole length.
  for (QLineEdit* e : t)
    if (e->maxLength() <= 20) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength(), u'0')) + 16);
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onKeyPress(opt, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onLostFocus(t, &recebim::t_LostFocus);
  b.onClick(Command3D1, &recebim::Command3D1_Click);
  b.onDblClick(table1, &recebim::table1_DblClick);
  b.onKeyDown(DBGrid1, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) preencheproduto(KeyCode);
  });
  // A double-click passes the Enter key code, because preencheproduto ignores other keys.
  b.onDblClick(DBGrid1, [this] { preencheproduto(ui::vbKeyReturn); });
  b.onClick(salvar, &recebim::Command3D1_Click);
  // The menu item runs the double-click handler, so it too loads the grid's current entry into the
  // boxes before asking about the deletion.
  b.onClick(excluir, &recebim::table1_DblClick);
  b.onClick(comple, &recebim::comple_Click);
  b.onClick(periodo, &recebim::periodo_Click);
  b.onClick(fecha, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1000, 600);
  // The quantities received, sampled and approved, as their columns hold them.
  for (const auto& [i, coluna] :
       {std::pair{3, "QUANTIDADE RECEBIDA"}, std::pair{5, "TAMANHO DA AMOSTRA"}, std::pair{6, "QUANTIDADE APROVADA"}})
    ui::setNumberBox(*t[i], QStringLiteral("mestre5"), QStringLiteral("PLANILHA DE ENSAIO DE RECEBIMENTO"),
                     QString::fromLatin1(coluna));
}

void recebim::Form_Load() {
  listarecebidos();
  security::frameLoad(*this);
  common::limpatela(*this);
  // The boxes have just been cleared, so no loaded row may stay behind for a later save to be
  // compared with.
  tela_ = {};
}

void recebim::Form_Activate() {
  setWindowTitle(QStringLiteral("Ensaio de Recebimento"));
  security::frameActivate(*this, gr);
}

void recebim::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void recebim::Form_Unload(int&) { security::frameUnload(*this); }

void recebim::listarecebidos() {
  try {
    listarecebimentos(*data1);
  } catch (const std::exception& e) {
    // The number tells which step failed: 1 the list of entries, 2 the picker, 3 the save, 4 the
    // deletion. Keep them distinct, as the message is built from it.
    registers::avisaerro(1, e);
  }
}

// Normalises the text of the box that was left, then handles two boxes further: an empty product
// code opens the picker and ends there, and the date box must hold a valid date before the focus
// may leave it.
void recebim::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 0 && t[0]->text().isEmpty()) {
    // The product picker lists the materials register.
    try {
      listamateriais(*data2);
    } catch (const std::exception& e) {
      registers::avisaerro(2, e);
      return;
    }
    // Centres the picker: on a form 1000 wide a panel 600 wide starts at 200. The lower bound of 0
    // keeps its top left corner visible when the form is smaller than the panel.
    vbActiveContainer1->move(qMax(0, (width() - vbActiveContainer1->width()) / 2),
                             qMax(0, (height() - vbActiveContainer1->height()) / 2));
    vbActiveContainer1->show();
    vbActiveContainer1->raise();
    DBGrid1->setFocus();
    return;
  }
  if (Index != 7) return;
  if (t[7]->text().isEmpty()) {
    avisa(QStringLiteral("Data em Branco!\nImpossível Prosseguir!"));
    t[7]->setFocus();
    return;
  }
  QString data = t[7]->text();
  t[7]->setText(common::formatadata(data));
  // datavalida is shared state, so it has to be read right after formatadata and before another
  // date is checked.
  if (!common::shared().datavalida) t[7]->setFocus();
}

// Takes the picker's current row into the form. moveToCurrentRow has to succeed before the record
// set is read, so an empty picker changes nothing; columns 0 and 1 are code and name in the order
// listamateriais selects them.
void recebim::preencheproduto(int KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn || !DBGrid1->moveToCurrentRow()) return;
  const db::RecordSet& rs = data2->recordset();
  t[0]->setText(rs[0].text());
  t[1]->setText(rs[1].text());
  vbActiveContainer1->hide();
  t[2]->setFocus();
}

// Checks the right to save, gathers the boxes into a Recebimento and writes it. Each early return
// comes before the write, and the list is read again only once the save went through.
void recebim::Command3D1_Click() {
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você Não Está Autorizado a Gravar!"));
    return;
  }
  Recebimento r;
  r.produto = t[0]->text();
  r.nome = t[1]->text();
  r.notafiscal = t[2]->text();
  r.lote = t[4]->text();
  // A quantity is a number or nothing: a text that reads as none is
  // refused, so no made-up figure is stored.
  std::optional<double>* quantidades[] = {&r.quantidade, &r.amostra, &r.aprovada};
  for (int k = 0; k < 3; ++k) {
    QLineEdit* caixa = t[kQuantidades[k]];
    // An empty box leaves the optional without a value, which is stored as null and not as 0.
    if (caixa->text().trimmed().isEmpty()) continue;
    *quantidades[k] = company::numerolocal(caixa->text());
    if (!*quantidades[k]) {
      avisa(QStringLiteral("Verifique os Campos!"));
      caixa->setFocus();
      return;
    }
  }
  // A text that cannot be read as a date leaves r.data invalid, and gravarecebimento then writes
  // null.
  if (const std::optional<QDateTime> d = common::readDayMonthYear(t[7]->text())) r.data = d->date();
  r.aprovado = opt[0]->isChecked();
  // The entry loaded here takes only what its user changed.
  const QString k = chave();
  std::optional<db::LoadedRow> carregado = tela_.forSave(k);
  try {
    // The first function tries the save and reports a conflict; the second reloads the stored
    // entry into the boxes. A false result means the save was not carried out, so the list is left
    // alone.
    if (!common::gravaperguntando(
            std::move(carregado),
            [&](const std::optional<db::LoadedRow>& lido) {
              const GravacaoRecebimento g = gravarecebimento(common::bnc6(), r, security::usuario().usuariologado, lido);
              // Without a conflict the written row becomes the loaded one, so a second save in a
              // row is compared with this one and not with the older state.
              if (!g.conflito) tela_.loaded(k, g.linha);
              return g.conflito;
            },
            [&] {
              // The list is read afresh so that mostra shows the stored values. The entry is
              // searched by key, since its position may have changed; if it is gone the boxes stay
              // as they are.
              listarecebidos();
              db::RecordSet& rs = data1->recordset();
              for (int i = 0; i < rs.count(); ++i) {
                rs.setBookmark(i);
                if (const Recebimento e = recebimentode(rs); chavede(e.produto, e.notafiscal, e.lote) == k) {
                  mostra(rs);
                  return;
                }
              }
            }))
      return;
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
    return;
  }
  listarecebidos();
}

QString recebim::chave() const { return chavede(t[0]->text(), t[2]->text(), t[4]->text()); }

// Fills the boxes from the current row and records that row as loaded.
void recebim::mostra(const db::RecordSet& rs) {
  const Recebimento r = recebimentode(rs);
  const QString valores[] = {r.produto,
                             r.nome,
                             r.notafiscal,
                             textonumero(r.quantidade),
                             r.lote,
                             textonumero(r.amostra),
                             textonumero(r.aprovada),
                             r.data.isValid() ? r.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
  for (int i = 0; i < 8; ++i) t[i]->setText(valores[i]);
  opt[r.aprovado ? 0 : 1]->setChecked(true);
  // This must follow the filling of the boxes, because chave() reads product, invoice and batch
  // from them.
  tela_.loaded(chave(), db::loadedRow(rs));
}

// Loads the row in every case and goes on to delete only with the right and two confirmations. A
// user who may not delete, or who answers no, is left with the entry ready for editing.
void recebim::table1_DblClick() {
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = data1->recordset();
  mostra(rs);
  if (!security::direitos().podeexcluir || !common::confirma(QStringLiteral("Deseja Excluir?")) ||
      !common::confirma(QStringLiteral("Confirme?")))
    return;
  try {
    registers::excluilinhadalista(common::bnc6(), rs,
                                  registers::excluiu(security::usuario().usuariologado, t[0]->text(), windowTitle()));
    // The deleted row no longer counts as loaded, though its text stays in the boxes.
    tela_ = {};
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
  }
  listarecebidos();
}

// No selection formula is set here, which is what sets this print apart from periodo_Click.
void recebim::comple_Click() {
  common::limparelatorio();
  common::relatorio().titulorelatorio = QStringLiteral("Relatório de Recebimento");
  common::relatorio().nomerelatorio = QStringLiteral("aferirec");
  core::imprimerelatorio();
}

void recebim::periodo_Click() {
  common::Shared& s = common::shared();
  if (!common::pegaperiodo()) return;
  const std::optional<QDateTime> inicio = common::readDayMonthYear(s.datainicial);
  const std::optional<QDateTime> fim = common::readDayMonthYear(s.datafinal);
  // Both dates must be readable before the wait cursor is set, so this return leaves no cursor to
  // restore.
  if (!inicio || !fim) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Recebimento");
  r.nomerelatorio = QStringLiteral("aferirec");
  r.formulaselecao = selecaoperiodorecebimento(inicio->date(), fim->date());
  core::imprimerelatorio();
  security::ponteiropadrao();
}

}  // namespace workshop
