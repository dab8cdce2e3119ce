/*
 * Runs the form that posts parts and extra services to an order. Leaving the order box checks the
 * order and fills both lists; leaving the code box fetches the description, price and commission
 * flag. The last two have no box: they wait in valortemp and pagacomissao until the save reads
 * them, so the code lookup has to come before the save. Choices made in the floating panels return
 * through escolhe. listas reloads the grids and chaves_ together, because a double click finds the
 * key of a posting by its row position.
 */
#include "workshop/anotarpecas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/attributed_service_record.h"
#include "workshop/hydro_record.h"
#include "workshop/part_record.h"

namespace workshop {

namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, ui::vbExclamation, common::shared().titulomsg); }

// With naoPadrao the No button becomes the default, so a stray Enter does not confirm. The
// deletion questions use it; the save question leaves Yes as the default.
bool pergunta(const QString& texto, bool naoPadrao) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | (naoPadrao ? ui::vbDefaultButton2 : 0),
                              common::shared().titulomsg) == ui::vbYes;
}

QString configuracao(int i) { return db::toText(common::configuracoes().configuracao[size_t(i)]); }

}  // namespace

anotarpecas::anotarpecas() : ui::FormBase(QStringLiteral("anotarpecas")) {
  setWindowTitle(QStringLiteral("Lançar Peças"));
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  cmd0 = registers::itemmenu(opc, "cmd0", "&Salvar", QKeySequence(Qt::Key_F2));
  opc->addSeparator();
  // Called between the two items so that the report entries stand between Salvar and Fechar; it
  // adds the separator before Fechar itself.
  montarelatorios(opc);
  cmd1 = registers::itemmenu(opc, "cmd1", "Fechar", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* grade = new QGridLayout(gr);
  // Each field takes two grid rows, the label on linha and the box on linha + 1. campo(4,
  // "Cilindro", 8, 2, 2) puts the label at row 2 and the box at row 3 of column 2. A tamanho of 0
  // keeps the box's default length limit.
  auto campo = [&](int i, const char* legenda, int tamanho, int linha, int coluna, int largura = 1) {
    QLineEdit* e = b.add(t, i, gr);
    if (tamanho) e->setMaxLength(tamanho);
    grade->addWidget(new QLabel(QString::fromUtf8(legenda), gr), linha, coluna);
    grade->addWidget(e, linha + 1, coluna, 1, largura);
    return e;
  };
  campo(1, "Nº O.S", 12, 0, 0);
  // Read only because procuraordem derives the client from the order number.
  campo(3, "Cliente", 15, 0, 1)->setReadOnly(true);
  CLIENTE = b.add<QLabel>(QStringLiteral("CLIENTE"), gr);
  grade->addWidget(CLIENTE, 1, 2, 1, 3);
  campo(0, "Código", 5, 2, 0);
  ui::MaskedEdit* quant = b.add(m, 0, gr);
  grade->addWidget(new QLabel(QStringLiteral("Quant"), gr), 2, 1);
  grade->addWidget(quant, 3, 1);
  campo(4, "Cilindro", 8, 2, 2);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  campo(5, "Cod. Serv", 15, 2, 3);
  campo(2, "Descrição", 0, 2, 4, 2);
  grade->addWidget(CommandXPFree1, 3, 6);
  auto* quadro = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  auto* ql = new QVBoxLayout(quadro);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), quadro);
  ql->addWidget(table1);

  // The grid pointer comes in by reference so that the member is set here. The handlers below
  // capture its value, which is why it must be assigned before they are connected.
  auto painel = [&](const char* nome, const char* legenda, const char* grid, ui::DataGrid*& g) {
    auto* p = b.add<ui::FloatingPanel>(QString::fromLatin1(nome));
    p->setCaption(QString::fromUtf8(legenda));
    auto* l = new QVBoxLayout(p);
    g = b.add<ui::DataGrid>(QString::fromLatin1(grid), p);
    l->addWidget(g);
    p->resize(420, 260);
    p->hide();
    b.onDblClick(g, [this, g] { escolhe(g); });
    // Enter on a row chooses it just as a double click does.
    b.onKeyPress(g, [this, g](int& KeyAscii) {
      if (KeyAscii == ui::vbKeyReturn) escolhe(g);
    });
    return p;
  };
  pan1 = painel("pan(1)", "Cilindros", "table2", table2);
  pan2 = painel("pan(2)", "Ordens em Aberto", "DBGrid3", DBGrid3);
  pn = painel("pn", "Escolha o Serviço", "tab3", tab3);

  // The six text boxes share the frame's key handling. The quantity box belongs to the array m, so
  // its focus selection and keys are connected separately below.
  for (int i = 0; i < 6; ++i) security::frameKeys(b, *this, t[i]);
  security::frameSelectOnFocus(b, quant, ui::FocusSelection::WholeText);
  b.onKeyPress(m, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(t, &anotarpecas::t_LostFocus);
  b.onClick(CommandXPFree1, &anotarpecas::CommandXPFree1_Click);
  // The menu's Salvar and the Ok button run the same handler, so a check added there covers both.
  b.onClick(cmd0, &anotarpecas::CommandXPFree1_Click);
  b.onClick(cmd1, &anotarpecas::cmd1_Click);
  b.onDblClick(table1, &anotarpecas::table1_DblClick);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  layout->addWidget(quadro, 1);
  resize(1000, 600);
  // The quantity of the part, as the stock's movements keep it (a double).
  ui::setNumberBox(*m[0], db::ColumnType::Double);
}

void anotarpecas::Form_Load() {
  security::frameLoad(*this);
  listas();
  pan1->move(ui::twips(2040), ui::twips(1320));
  pan2->move(ui::twips(960), ui::twips(460));
  pn->move(ui::twips(120), ui::twips(1320));
}

void anotarpecas::Form_Activate() {
  setWindowTitle(QStringLiteral("Lançar Peças"));
  security::frameActivate(*this, gr);
  // Only an empty order box takes the focus; returning to the form in the middle of an order
  // leaves the cursor where it was.
  if (t[1]->text().isEmpty()) {
    t[1]->setEnabled(true);
    t[1]->setFocus();
  }
}

void anotarpecas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void anotarpecas::cmd1_Click() {
  common::shared().opcaoform.clear();
  common::shared().codigoselecionado.clear();
  ui::forms().unload(objectName());
}

void anotarpecas::listas() {
  db::RecordSet postados;
  db::RecordSet unidades;
  // Cleared before the queries, so a failed reload cannot leave the keys of the earlier order in
  // place for a deletion to use.
  chaves_.clear();
  ui::resumeNext([&] {
    postados = lancamentosdaordem(common::bnc4(), t[1]->text());
    unidades = unidadesdaordem(common::bnc4(), t[1]->text());
    // Relies on lancamentosdaordem selecting the key as its first column. Keys are added in row
    // order, so chaves_[2] belongs to the third row of table1.
    for (int i = 0; i < postados.count(); ++i) chaves_.push_back(db::toInteger(postados.valueAt(i, 0)));
  });
  // Set outside the guarded block, so the grids are replaced even after a failed query, then with
  // the empty sets declared above.
  table1->setDataSource(postados);
  table2->setDataSource(unidades);
  // Only the cylinder is displayed, but escolhe also reads CODIGO EXTINTOR from the same record
  // set, so the query has to supply both.
  table2->setColumns({{QStringLiteral("Cilindro"), QStringLiteral("Cilindro")}});
}

void anotarpecas::mostra(ui::FloatingPanel* painel, ui::DataGrid* grade) {
  painel->show();
  painel->raise();
  grade->setFocus();
}

void anotarpecas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  // An empty cylinder box offers the order's units, provided there are some. Typing "." passes
  // without the panel, and the save skips the unit check for it too.
  if (Index == 4 && t[4]->text().isEmpty() && table2->recordset() && table2->recordset()->count() > 0) {
    mostra(pan1, table2);
    return;
  }
  if (Index == 0) procuracodigo();
  if (Index == 1) procuraordem();
}

// Handles two kinds of code. Two characters equal to setting 28 or 29 open a list to choose from,
// extra services for 28 and materials for 29; five characters are looked up directly. Other
// lengths change nothing beyond the upper case.
void anotarpecas::procuracodigo() {
  const QString codigo = t[0]->text().toUpper();
  t[0]->setText(codigo);
  ui::resumeNext([&] {
    if (codigo.size() == 2 && (codigo == configuracao(28) || codigo == configuracao(29))) {
      const db::RecordSet l = listadeescolha(common::bnc(), codigo == configuracao(28));
      if (l.count() == 0) {
        aviso(QStringLiteral("Não Existem Extras Serviços Cadastrados"));
        t[0]->clear();
        t[0]->setFocus();
        return;
      }
      tab3->setDataSource(l);
      tab3->setColumns(
          {{QStringLiteral("codigo"), QStringLiteral("Código")}, {QStringLiteral("servico"), QStringLiteral("Descrição")}});
      // The list supplies code and description but no price. escolhe puts the focus back in the
      // code box, and leaving it again with the five-character code comes through here and fetches
      // price and flag.
      mostra(pn, tab3);
      return;
    }
    if (codigo.size() != 5) return;
    const std::optional<ItemLancado> item = lecodigolancado(common::bnc(), codigo);
    if (!item) {
      // Neither an unknown service nor an unknown part keeps the price and
      // flag of the item before it.
      aviso(codigo.startsWith(u'6') ? QStringLiteral("Não Cadastrado!") : QStringLiteral("Produto Não Cadastrado!"));
      valortemp = db::Money();
      pagacomissao = false;
      t[0]->setFocus();
      return;
    }
    t[2]->setText(item->descricao);
    // Kept for the save, which does not read the register again.
    valortemp = item->valor;
    pagacomissao = item->comissao;
  });
}

void anotarpecas::procuraordem() {
  const QString ordem = t[1]->text();
  ui::resumeNext([&] {
    // An empty order box is a request for the list of open orders, not an error.
    if (ordem.isEmpty()) {
      DBGrid3->setDataSource(ordensabertas(common::bnc4()));
      DBGrid3->setColumns({{QStringLiteral("NUMERO RETIRADA"), QStringLiteral("Nr O.Ret")},
                           {QStringLiteral("DATA EMISSAO"), QStringLiteral("Emissão"), 0, QStringLiteral("dd/mm/yyyy")},
                           {QStringLiteral("DATA RETIRADA"), QStringLiteral("Dt Retirada"), 0, QStringLiteral("dd/mm/yyyy")},
                           {QStringLiteral("DATA ENTRADA"), QStringLiteral("Dt Entrada"), 0, QStringLiteral("dd/mm/yyyy")}});
      mostra(pan2, DBGrid3);
      return;
    }
    // The first five characters of the order number are the client's code: order "012340007" gives
    // client "01234".
    t[3]->setText(ordem.left(5));
    const auto o = leordem(common::bnc4(), ordem);
    // A missing order and a finished one both stop here, and o tells which message applies.
    // Clearing the box before refocusing it means that leaving it again opens the list of open
    // orders.
    if (!o || o->finalizada) {
      aviso(o ? QStringLiteral("Ordem Já Encerrada, Impossivel lançar peças!") : QStringLiteral("Ordem Não Cadastrada!"));
      t[1]->clear();
      t[1]->setFocus();
      return;
    }
    const auto nome = registers::nomedocliente(common::bnc(), t[3]->text());
    if (!nome) {
      aviso(QStringLiteral("Cliente não Cadastrado!\rImpossivel Continuar!"));
      t[1]->clear();
      t[3]->clear();
      t[1]->setFocus();
      return;
    }
    CLIENTE->setText(*nome);
    // Comes last, after order and client have both been accepted, so a rejected order does not
    // replace the lists on screen.
    listas();
  });
}

// Shared by the three panels, with the grid telling which boxes to fill. Without a valid row no
// box changes, but the panel still closes and the focus returns to the box that opened it.
void anotarpecas::escolhe(ui::DataGrid* grade) {
  const db::RecordSet* rs = grade->recordset();
  const int linha = grade->row();
  if (rs && linha >= 0 && linha < rs->count()) {
    auto v = [&](const char* c) { return db::toText(rs->valueAt(linha, rs->fieldIndex(QString::fromUtf8(c)))); };
    if (grade == DBGrid3) {
      t[1]->setText(v("NUMERO RETIRADA"));
    } else if (grade == table2) {
      t[4]->setText(v("Cilindro"));  // NUMERO NO CLIENTE, as the unit list names it
      t[5]->setText(v("CODIGO EXTINTOR"));
    } else {
      // Both lists of listadeescolha name their columns codigo and servico, so one branch serves
      // services and materials.
      t[0]->setText(v("codigo"));
      t[2]->setText(v("servico"));
    }
  }
  ui::FloatingPanel* painel = grade == DBGrid3 ? pan2 : grade == table2 ? pan1 : pn;
  painel->hide();
  (grade == DBGrid3 ? t[1] : grade == table2 ? t[4] : t[0])->setFocus();
}

// Checks run from the right to save, through cylinder, quantity and description, to the
// confirmation. Each failing check returns before anything is written, and those tied to a box put
// the focus there.
void anotarpecas::CommandXPFree1_Click() {
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não tem autorização para Salvar!"));
    return;
  }
  const QString ordem = t[1]->text(), cilindro = t[4]->text();
  if (!cilindro.isEmpty() && cilindro != QLatin1String(".")) {
    // A lookup that fails lets the entry go on as typed.
    bool naordem = true;
    ui::resumeNext([&] {
      const auto servico = servicodaunidade(common::bnc4(), ordem, cilindro);
      listas();
      naordem = servico.has_value();
      // The unit's own service code replaces whatever was typed. A typed code survives only with
      // an empty or "." cylinder, or when the lookup fails.
      if (servico) t[5]->setText(*servico);
    });
    if (!naordem) {
      aviso(QStringLiteral("Este Cilindro Não Esta Registrado Na Ordem de Serviço Deste Cliente!"));
      t[4]->clear();
      t[4]->setFocus();
      return;
    }
  }
  if (m[0]->text().trimmed().isEmpty()) m[0]->setText(QStringLiteral("0"));
  // Text that is not a number counts as 0, like a blank box, so both end in the zero quantity
  // message.
  const double q = quantidadedigitada(m[0]->text()).value_or(0);
  if (q == 0) {
    aviso(QStringLiteral("Impossivel Salvar Quantidade Zero"));
    m[0]->setFocus();
    return;
  }
  if (t[2]->text().isEmpty()) {
    aviso(QStringLiteral("Entre a Descrição!"));
    t[2]->setFocus();
    return;
  }
  if (q < 0) return;
  if (!pergunta(QStringLiteral("Confirme!"), false)) {
    t[1]->setFocus();
    return;
  }
  // The values are matched to LancamentoAtribuido by position. Most are strings, so two swapped
  // ones would still compile and be stored in the wrong columns.
  const LancamentoAtribuido l{ordem,     t[5]->text(), cilindro, t[0]->text(),         t[2]->text(),
                              valortemp, t[3]->text(), q,        pagacomissao.toBool()};
  try {
    lancaservico(common::bnc4(), l, ui::clock().today());
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(platform::errorText(e), ui::vbExclamation, common::shared().titulomsg);
    // The boxes keep their content after a failed posting so it can be tried again, and no audit
    // event is written.
    return;
  }
  listas();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Lançou ") + ordem + QStringLiteral(", "),
                        windowTitle(), QStringLiteral("false"));
  // Order, cylinder and service code stay filled, ready for the next part of the same cylinder.
  t[0]->clear();
  t[2]->clear();
  m[0]->setText(QStringLiteral("0"));
  valortemp = db::Money();
  t[0]->setFocus();
}

// Deletes or loads the posting under the cursor. A user with the right to delete is asked first:
// No to the first question loads the row for editing, while No to the second ends without doing
// either. Without that right the row is loaded at once.
void anotarpecas::table1_DblClick() {
  const int linha = table1->row();
  const bool temlinha = linha >= 0 && linha < int(chaves_.size());
  if (security::direitos().podeexcluir && pergunta(QStringLiteral("Deseja Excluir!"), true)) {
    if (!pergunta(QStringLiteral("Confirme?"), true) || !temlinha) return;
    try {
      excluilancamento(common::bnc4(), chaves_[size_t(linha)]);
    } catch (const std::exception& e) {
      ui::dialogs().msgBox(platform::errorText(e), ui::vbExclamation, common::shared().titulomsg);
      return;
    }
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu ") + t[1]->text() + QStringLiteral(", "),
                          windowTitle(), QStringLiteral("false"));
    // Row positions shift after a deletion, so grid and keys are read again before another double
    // click can use them.
    listas();
    t[0]->setFocus();
    return;
  }
  if (!temlinha) return;
  const db::RecordSet* rs = table1->recordset();
  auto v = [&](const char* c) { return db::toText(rs->valueAt(linha, rs->fieldIndex(QString::fromUtf8(c)))); };
  t[0]->setText(v("CODIGO PECA"));
  // A stored 2.5 goes into the quantity box as 2,5.
  m[0]->setText(v("quantidade").replace(u'.', u','));
  t[4]->setText(v("CILINDRO"));
  t[5]->setText(v("CODIGO EXTINTOR"));
  t[2]->setText(v("NOME DA PEÇA"));
  // The posting's own price is taken up for saving again. Leaving the code box with a registered
  // five-character code afterwards replaces it with the register's price.
  valortemp = db::toMoney(rs->valueAt(linha, rs->fieldIndex(QStringLiteral("VALOR DA PEÇA"))));
  t[0]->setFocus();
}

}  // namespace workshop
