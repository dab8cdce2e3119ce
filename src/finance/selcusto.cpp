/*
 * Walks the user through three overlapping grids, where a choice in one level queries the next,
 * shows it and grows the window. Each grid has its own data control on the same connection. Enter
 * and double-click run the same _Escolha method; Escape steps back one level, and from the first
 * level closes the form. The result travels through common::shared().codigoescolhido, cleared at
 * load and written just before the form closes, so the caller reads it after that. Form_Load must
 * run before any choice, since it settles at which level the walk ends.
 */
#include "finance/selcusto.h"

#include <QHeaderView>
#include <QLabel>
#include <algorithm>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "security/form_frame.h"

namespace finance {
namespace {

ui::DataGrid* grade(ui::FormBuilder& b, const QString& nome, db::DataControl* dados, const QRect& onde) {
  auto* g = b.add<ui::DataGrid>(nome);
  g->setDataSource(dados);
  g->setGeometry(onde);
  return g;
}

// Holds the starting query over a whole table; the _Escolha methods later swap it for a filtered
// one on the same control, so the grid's binding stays as made here.
db::DataControl* dados(QObject* pai, const QString& fonte) {
  auto* d = new db::DataControl(pai);
  d->setConnectionKey(common::chave::BNC);
  d->setRecordSource(fonte);
  return d;
}

}  // namespace

selcusto::selcusto() : ui::FormBase(QStringLiteral("selcusto")) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString());
  // Wide enough for the third grid, which stands furthest right.
  setFixedWidth(ui::twips(1320 + 7095 + 150));
  data5 = dados(this, QStringLiteral("SELECT * FROM [CENTRO DE CUSTO]"));
  data6 = dados(this, QStringLiteral("SELECT * FROM [NIVEL DE CENTRO DE CUSTO]"));
  data2 = dados(this, QStringLiteral("SELECT * FROM [SECCAO DE CUSTO]"));
  ui::FormBuilder b(*this);
  // Each grid starts further right and lower than the one before, leaving a strip of the earlier
  // level in sight. The bottoms fall at 2055, 3375 and 4695 twips, just inside Altura1, Altura2
  // and Altura3, so a change to a grid's geometry needs its height constant changed too.
  Table4 = grade(b, QStringLiteral("Table4"), data5, {0, 0, ui::twips(7095), ui::twips(2055)});
  table3 = grade(b, QStringLiteral("table3"), data6, {ui::twips(720), ui::twips(1200), ui::twips(6975), ui::twips(2175)});
  tab3 = grade(b, QStringLiteral("tab3"), data2, {ui::twips(1320), ui::twips(2520), ui::twips(7095), ui::twips(2175)});
  table3->hide();
  tab3->hide();
  // An empty register says what to do instead of showing an empty list.
  semcentros = b.add<QLabel>(QStringLiteral("semcentros"));
  semcentros->setWordWrap(true);
  semcentros->setGeometry(ui::twips(120), ui::twips(480), ui::twips(6855), ui::twips(1200));
  semcentros->hide();
  b.onDblClick(Table4, &selcusto::Table4_Escolha);
  b.onDblClick(table3, &selcusto::table3_Escolha);
  b.onDblClick(tab3, &selcusto::tab3_Escolha);
  b.onKeyDown(Table4, &selcusto::Table4_KeyDown);
  b.onKeyDown(table3, &selcusto::table3_KeyDown);
  b.onKeyDown(tab3, &selcusto::tab3_KeyDown);
}

void selcusto::altura(int pixels) { setFixedHeight(pixels); }

void selcusto::Form_Load() {
  // The caption test is on the form that opened the picker, the form in
  // hand while the picker loads.
  const ui::FormBase* chamador = ui::forms().formatual();
  // Decided once here and kept, because it changes what table3_Escolha does with a choice. With no
  // form in hand it is false, and the walk goes down to the third level.
  criarCaixa_ = chamador && chamador->windowTitle() == QLatin1String("Criar Caixa");
  // What closing without a choice leaves: the cash book keeps its box
  // empty, and posts nothing without a cost centre; the other forms write
  // the "." the picker returns into theirs.
  const bool docaixa = chamador && chamador->objectName() == QLatin1String("caixa");
  semcentros->setText(QStringLiteral("Nenhum centro de custo cadastrado: cadastre-os em Centros de Custo. ") +
                      (docaixa ? QStringLiteral("Fechando sem escolher, o Centro de Custo fica vazio, e o lançamento do "
                                                "caixa não é gravado sem um.")
                               : QStringLiteral("Fechando sem escolher, o campo recebe \".\" (sem centro de custo).")));
  security::frameLoad(*this);
  common::shared().codigoescolhido.clear();
  for (db::DataControl* d : {data5, data6, data2}) d->refresh();
  semcentros->setVisible(data5->recordset().count() == 0);
  // The notice lies over the area of Table4, so it has to be on top to be read.
  semcentros->raise();
  Table4->setColumnWidth(1, ui::twips(5000));
  larguras(*tab3, {500, 500, 500, 5000});
  altura(Altura1);
}

void selcusto::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  Table4->setFocus();
}

// Each column at least as wide as its caption, which stays whole.
void selcusto::larguras(QTableView& grade, std::initializer_list<int> twips) {
  int coluna = 0;
  for (int largura : twips) {
    // The width is in pixels after conversion: if 500 twips come to 33 pixels and the caption
    // needs 60, the column gets 60.
    grade.setColumnWidth(coluna, std::max(ui::twips(largura), grade.horizontalHeader()->sectionSizeHint(coluna)));
    ++coluna;
  }
}

void selcusto::Form_Deactivate() { closeForm(); }

// Reads from the control's recordset at the grid's current row, so both must stand in the same
// order. Callers test currentIndex() first, as an invalid index has row -1.
QString selcusto::celula(QTableView& grade, db::DataControl& d, int coluna) const {
  const QModelIndex atual = grade.currentIndex();
  return d.recordset().valueAt(atual.row(), coluna).toString();
}

void selcusto::Table4_Escolha() {
  if (!Table4->currentIndex().isValid()) return;
  data6->setRecordSource(
      QStringLiteral("SELECT [PRIMEIRO NIVEL], NIVEL, HISTORICO FROM [NIVEL DE CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] = ?"),
      {celula(*Table4, *data5, 0)});
  data6->refresh();
  larguras(*table3, {500, 500, 5000});
  table3->show();
  // Cost centres still open from an earlier first level would not belong to the new sub-levels.
  tab3->hide();
  altura(Altura2);
  table3->setFocus();
}

void selcusto::table3_Escolha() {
  if (!table3->currentIndex().isValid()) return;
  // Here the walk ends one level early: column 1 is NIVEL in the query of Table4_Escolha, so that
  // SELECT's column order must hold.
  if (criarCaixa_) {
    common::shared().codigoescolhido = celula(*table3, *data6, 1);
    closeForm();
    return;
  }
  data2->setRecordSource(QStringLiteral("SELECT [PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO] FROM [SECCAO DE CUSTO] "
                                        "WHERE [PRIMEIRO NIVEL] = ? AND NIVEL = ?"),
                         {celula(*table3, *data6, 0), celula(*table3, *data6, 1)});
  data2->refresh();
  larguras(*tab3, {500, 500, 800, 5000});
  tab3->raise();
  tab3->show();
  altura(Altura3);
  tab3->setFocus();
}

void selcusto::tab3_Escolha() {
  if (!tab3->currentIndex().isValid()) return;
  // Column 2 is CODIGO in the query set by table3_Escolha.
  common::shared().codigoescolhido = celula(*tab3, *data2, 2);
  closeForm();
}

void selcusto::Table4_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyReturn) {
    Table4_Escolha();
  } else if (KeyCode == ui::vbKeyEscape) {
    common::shared().codigoescolhido.clear();
    closeForm();
  }
}

void selcusto::table3_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyReturn) {
    table3_Escolha();
  } else if (KeyCode == ui::vbKeyEscape) {
    table3->hide();
    tab3->hide();
    altura(Altura1);
    Table4->setFocus();
  }
}

void selcusto::tab3_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyReturn) {
    tab3_Escolha();
  } else if (KeyCode == ui::vbKeyEscape) {
    table3->show();
    tab3->hide();
    altura(Altura2);
    table3->setFocus();
  }
}

}  // namespace finance
