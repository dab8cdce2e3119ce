#include "finance/custo/custo.h"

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
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/twips.h"
#include "registers/step_error.h"
#include "security/form_frame.h"

namespace finance {
namespace {

db::DataControl* dados(QObject* pai) {
  auto* d = new db::DataControl(pai);
  d->setConnectionKey(common::chave::BNC);
  return d;
}

}  // namespace

custo::custo() : ui::FormBase(QStringLiteral("custo")) {
  setWindowTitle(Legenda);
  dadosnivel1 = dados(this);
  dadosnivel2 = dados(this);
  dadoscentros = dados(this);
  data3 = dados(this);
  data4 = dados(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  ormes = b.action(opc, QStringLiteral("ormes"), QStringLiteral("Montar Orçamento do Mês"), Qt::Key_F4, &custo::ormes_Click);
  sair = b.action(opc, QStringLiteral("sair"), QStringLiteral("Sa&ir"), Qt::Key_F12, [this] { closeForm(); });
  security::frameHelpMenu(*this, barra);

  monta(b);
  montapainel(b);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);

  b.onGotFocus(T, &custo::T_GotFocus);
  b.onKeyPress(T, &custo::T_KeyPress);
  b.onKeyDown(T, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(T, &custo::T_LostFocus);
  b.onClick(Command1, &custo::Command1_Click);
  b.onClick(Command2, &custo::Command2_Click);
  b.onClick(Command3, &custo::Command3_Click);
  b.onDblClick(table3, &custo::table3_DblClick);
  b.onDblClick(table2, &custo::table2_DblClick);
  b.onDblClick(table1, &custo::table1_DblClick);
  for (ui::DataGrid* lista : {table3, table2, table1}) b.onKeyDown(lista, &custo::tabela_KeyDown);
  b.onClick(c1, &custo::c1_Click);
  b.onClick(c, &custo::c_Click);
  b.onGotFocus(m, &custo::m_GotFocus);
  b.onKeyPress(m, &custo::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
}

void custo::monta(ui::FormBuilder& b) {
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* lg = new QVBoxLayout(gr);
  // One level's frame: its two boxes under their captions, the save button
  // and three help buttons, then its list.
  const struct {
    QGroupBox*& quadro;
    const char *nome, *titulo, *legendacodigo;
    int codigo;
    QPushButton*& salva;
    const char *nomesalva, *legendasalva;
    ui::DataGrid*& lista;
    const char* nomelista;
    db::DataControl* fonte;
  } niveis[] = {
      {Frame1, "Frame1", "", "Nivel", 0, Command1, "Command1", "&Salvar", table3, "table3", dadosnivel1},
      {Frame2, "Frame2", "Sub-Niveis", "Seg. Nivel", 2, Command2, "Command2", "S&alvar", table2, "table2", dadosnivel2},
      {Frame3, "Frame3", "Centro de Custo", "Código", 4, Command3, "Command3", "Salva&r", table1, "table1", dadoscentros},
  };
  int ajuda = 0;
  for (const auto& n : niveis) {
    auto* q = n.quadro = b.add<QGroupBox>(QString::fromLatin1(n.nome), gr);
    q->setTitle(QString::fromUtf8(n.titulo));
    auto* g = new QGridLayout(q);
    g->addWidget(new QLabel(QString::fromUtf8(n.legendacodigo), q), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Histórico"), q), 0, 1);
    QLineEdit* cod = b.add(T, n.codigo, q);
    cod->setMinimumWidth(ui::boxWidthForChars(*cod, 12));
    g->addWidget(cod, 1, 0);
    QLineEdit* desc = b.add(T, n.codigo + 1, q);
    desc->setMaxLength(35);
    desc->setMinimumWidth(ui::boxWidthForChars(*desc, 35));
    g->addWidget(desc, 1, 1);
    n.salva = b.add<QPushButton>(QString::fromLatin1(n.nomesalva), q);
    n.salva->setText(QString::fromLatin1(n.legendasalva));
    g->addWidget(n.salva, 1, 2);
    auto* botoes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i, ++ajuda) {
      QPushButton* p = b.add(chelp, ajuda, q);
      p->setText(QStringLiteral("?"));
      p->setFixedWidth(24);
      botoes->addWidget(p);
    }
    g->addLayout(botoes, 1, 3);
    n.lista = b.add<ui::DataGrid>(QString::fromLatin1(n.nomelista), q);
    n.lista->setDataSource(n.fonte);
    n.lista->setMinimumHeight(88);
    g->addWidget(n.lista, 3, 0, 1, 4);
    lg->addWidget(q);
  }
  // The sub-level's kind, under its boxes.
  auto* tipos = new QHBoxLayout;
  int i = 0;
  for (const char* tipo : {"Custo Fixo", "Não Fixo", "C. Produção"}) {
    QRadioButton* r = b.add(op, i++, Frame2);
    r->setText(QString::fromUtf8(tipo));
    tipos->addWidget(r);
  }
  tipos->addStretch();
  op[1]->setChecked(true);
  qobject_cast<QGridLayout*>(Frame2->layout())->addLayout(tipos, 2, 0, 1, 4);
}

void custo::Form_Load() {
  security::frameLoad(*this);
  common::limpatela(*this);
  try {
    listaprimeirosniveis(*dadosnivel1);
    listasubniveis(*dadosnivel2, std::nullopt);
    listacentros(*dadoscentros, std::nullopt, std::nullopt);
    m[1]->setText(faltantedomes(common::bnc(), ui::clock().today()));
    listaorcamento(*data3, ui::clock().today());
    listasubnivel(*data4, std::nullopt);
  } catch (const std::exception& e) {
    registers::avisaerro(10, e);
  }
  pan[0]->move(ui::twips(1080), ui::twips(840));
}

void custo::Form_Activate() {
  setWindowTitle(QStringLiteral("Centro de Custo"));
  security::frameActivate(*this, gr);
}

void custo::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void custo::T_GotFocus(int Index) {
  ui::selectOnFocus(T[Index], ui::FocusSelection::WholeText);
  if (Index != 6) pan[0]->hide();
}

void custo::T_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape && Index == 6) {
    KeyAscii = 0;
    T[0]->setFocus();
    return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

void custo::tabela_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyEscape) closeForm();
}

void custo::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
  const QString codigo = T[Index]->text();
  const db::Connection& bnc = common::bnc();
  try {
    if (Index == 0 && !codigo.isEmpty()) {
      const std::optional<PrimeiroNivel> n = leprimeironivel(bnc, codigo);
      nivel1_.loaded(codigo, n ? n->lido : db::LoadedRow{});
      if (n) {
        listaprimeirosniveis(*dadosnivel1, codigo);
        T[1]->setText(n->descricao);
        T[1]->setEnabled(false);
        listasubniveis(*dadosnivel2, codigo);
        centrosdoprimeirosubnivel(codigo);
        T[2]->setFocus();
      } else {
        T[1]->setEnabled(true);
        T[1]->clear();
        T[1]->setFocus();
        listasubniveis(*dadosnivel2, codigo);
        listaprimeirosniveis(*dadosnivel1);
      }
    } else if (Index == 2 && !codigo.isEmpty()) {
      listasubnivel(*dadosnivel2, codigo);
      const std::optional<SubNivel> n = lesubnivel(bnc, codigo);
      nivel2_.loaded(codigo, n ? n->lido : db::LoadedRow{});
      if (n) {
        if (linhaescolhida(*table3)) T[1]->setText(campo(*table3, 1));
        T[3]->setText(n->historico);
        mostratipo(n->tipo);
      } else {
        T[4]->clear();
      }
      listacentros(*dadoscentros, T[0]->text(), codigo, true);
    } else if (Index == 4 && !codigo.trimmed().isEmpty()) {
      listacentro(*dadoscentros, codigo);
      const std::optional<CentroDeCusto> c = lecentrodecusto(bnc, codigo);
      centro_.loaded(codigo, c ? c->lido : db::LoadedRow{});
      T[5]->setText(c ? c->historico : QString());
    } else if (Index == 6 && !codigo.isEmpty()) {
      listasubnivel(*data4, codigo);
      if (const std::optional<SubNivel> n = lesubnivel(bnc, codigo)) {
        lb->setText(n->historico);
      } else {
        common::exibemensagem(QStringLiteral("Não Cadastrado"));
        T[6]->clear();
        T[6]->setFocus();
        listasubnivel(*data4, std::nullopt);
      }
    }
  } catch (const std::exception& e) {
    registers::avisaerro(20 + Index, e);
  }
}

void custo::centrosdoprimeirosubnivel(const QString& primeironivel) {
  const db::RecordSet& subniveis = dadosnivel2->recordset();
  listacentros(*dadoscentros, primeironivel,
               subniveis.count() > 0 ? std::optional<QString>(subniveis.valueAt(0, 1).toString()) : std::nullopt);
}

void custo::mostratipo(TipoNivel tipo) {
  op[tipo == TipoNivel::CustoFixo ? 0 : tipo == TipoNivel::CustoProducao ? 2 : 1]->setChecked(true);
}

TipoNivel custo::tipomarcado() const {
  if (op[0]->isChecked()) return TipoNivel::CustoFixo;
  return op[2]->isChecked() ? TipoNivel::CustoProducao : TipoNivel::NaoFixo;
}

bool custo::pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

bool custo::linhaescolhida(ui::DataGrid& lista) {
  if (!lista.recordset() || lista.recordset()->count() == 0) return false;
  if (lista.row() < 0) lista.setRow(0);
  return true;
}

QString custo::campo(ui::DataGrid& lista, int coluna) {
  return lista.recordset()->valueAt(lista.row(), coluna).toString();
}

}  // namespace finance
