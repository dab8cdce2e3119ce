/*
 * Builds the "Contas Fixas" entry form, gathers what was typed into one SerieFixa and hands it to
 * lancaserie. The choice in tipo steers the form: it picks suppliers or clients for the origin
 * list and the name lookup, and the form whose right to save is checked. Leaving a text box
 * normalises it and, for the origin and the cost centre, looks the code up and fills another box.
 * The origin panel shows one data control, data1, whose query listaorigens and T_LostFocus replace
 * in turn. OK runs its checks before the series, and clears the screen only after an uninterrupted
 * run.
 */
#include "finance/contasext/contasext.h"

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
#include <cmath>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "finance/cost_centre_record.h"
#include "finance/payable_record.h"
#include "finance/receivable_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "registers/supplier_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace finance {
namespace {

// The position here is the index in op: monta writes the captions from this table and serie reads
// the days back from it, so op[2] is both "30 Dias" and 30. Both loops count to 6 and must follow
// a change of length.
const int kIntervalos[] = {7, 15, 30, 45, 60, 90};

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// The origins as the list shows them, codigo and nome: suppliers for
// payables, otherwise clients; and the column of their code.
QString origens(bool apagar) {
  // Column 0 must stay the code, because DBGrid1_DblClick reads it by position. The text ends
  // after the table name so that callers can append a WHERE or an ORDER BY.
  return apagar ? QStringLiteral("SELECT CODIGO AS codigo, FORNECEDOR AS nome FROM [CADASTRO DE FORNECEDOR]")
                : QStringLiteral("SELECT [CODIGO DO CLIENTE] AS codigo, CLIENTE AS nome FROM [CADASTRO DE CLIENTES]");
}
// The real column name, brackets included, since it is pasted into a WHERE or an ORDER BY of the
// matching query.
QString codigodaorigem(bool apagar) { return apagar ? QStringLiteral("CODIGO") : QStringLiteral("[CODIGO DO CLIENTE]"); }

}  // namespace

// monta has to run before the handlers are tied, because it creates the boxes and buttons they are
// tied to. The menu bar is also attached after it, since layout() is null until monta has made the
// QVBoxLayout.
contasext::contasext() : ui::FormBase(QStringLiteral("contasext")) {
  setWindowTitle(QStringLiteral("Contas Fixas"));
  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  b.action(opcoes, QStringLiteral("Sai"), QStringLiteral("Sai&r"), Qt::Key_F12, [this] { closeForm(); });
  security::frameHelpMenu(*this, barra);
  monta(b);
  qobject_cast<QVBoxLayout*>(layout())->setMenuBar(barra);
  b.onGotFocus(T, &contasext::T_GotFocus);
  b.onLostFocus(T, &contasext::T_LostFocus);
  b.onGotFocus(M, [this](int i) { ui::selectOnFocus(M[i], ui::FocusSelection::WholeText); });
  b.onKeyPress(M, &contasext::M_KeyPress);
  b.onKeyPress(T, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onClick(sair, &contasext::sair_Click);
  b.onClick(tipo, &contasext::tipo_Click);
  b.onClick(Option1, &contasext::Option1_Click);
  b.onDblClick(DBGrid1, &contasext::DBGrid1_DblClick);
}

void contasext::monta(ui::FormBuilder& b) {
  auto* l0 = new QVBoxLayout(this);
  auto* gr = new QGroupBox(this);
  l0->addWidget(gr, 0, Qt::AlignCenter);
  auto* g = new QGridLayout(gr);
  // The order of this table is the order of the rows on screen, while i is the index in T that the
  // handlers use. So T[3], the description, stands on the second row, and T[1], the issue date, on
  // the fifth.
  const struct {
    int i;
    const char* legenda;
    int limite, largura;
  } textos[] = {{0, "Origem", 5, 6},     {3, "Descrição", 40, 30}, {4, "C. Custo", 10, 10},
                {5, "Historico", 40, 30}, {1, "Emissão", 10, 10},  {2, "Vencimento", 10, 10}};
  int linha = 0;
  for (const auto& x : textos) {
    g->addWidget(new QLabel(QString::fromUtf8(x.legenda), gr), linha, 0);
    QLineEdit* e = b.add(T, x.i, gr);
    e->setMaxLength(x.limite);
    e->setMinimumWidth(ui::boxWidthForChars(*e, x.largura));
    g->addWidget(e, linha++, 1);
  }
  // Not for typing: T_LostFocus fills it with the historico of the cost centre entered in T[4].
  T[5]->setEnabled(false);
  // The amount, M[1], goes above the quantity, M[0], so the indexes run backwards here.
  for (int i : {1, 0}) {
    g->addWidget(new QLabel(i == 1 ? QStringLiteral("Valor") : QStringLiteral("Quantas Vezes??"), gr), linha, 0);
    ui::MaskedEdit* e = b.add(M, i, gr);
    // The times the title repeats: a count, no column's, as whole as a title's number.
    if (i == 1)
      ui::setNumberBox(*e, ui::NumberBox::Amount);
    else
      ui::setNumberBox(*e, db::ColumnType::Int32);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 12));
    g->addWidget(e, linha++, 1);
  }

  // Qt makes radio buttons with the same parent exclusive. Each set of options therefore needs a
  // group box of its own, or choosing an interval would undo the choice of type.
  auto* tipos = new QGroupBox(gr);
  auto* lt = new QHBoxLayout(tipos);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* r = b.add(tipo, i, tipos);
    r->setText(i == 0 ? QStringLiteral("A Pagar") : QStringLiteral("A Receber"));
    lt->addWidget(r);
  }
  g->addWidget(tipos, 0, 2, 1, 2);
  auto* intervalos = new QGroupBox(gr);
  auto* li = new QGridLayout(intervalos);
  for (int i = 0; i < 6; ++i) {
    QRadioButton* r = b.add(op, i, intervalos);
    r->setText(QStringLiteral("%1 Dias").arg(kIntervalos[i]));
    li->addWidget(r, i / 3, i % 3);
  }
  g->addWidget(intervalos, 1, 2, 2, 2);
  for (int i = 0; i < 2; ++i) {
    QCheckBox* c = b.add(ch, i, gr);
    c->setText(i == 0 ? QStringLiteral("Manter o Dia") : QStringLiteral("Somente Para Este ano"));
    g->addWidget(c, 3 + i, 2, 1, 2);
  }
  auto* anos = new QGroupBox(QStringLiteral("Lançar c/ Ano"), gr);
  auto* la = new QHBoxLayout(anos);
  int n = 0;
  // The loop runs over the addresses of the members, so the new buttons are stored in ch1 to ch4
  // themselves; the counter gives them the matching object names.
  for (QRadioButton** r : {&ch1, &ch2, &ch3, &ch4}) {
    *r = b.add<QRadioButton>(QStringLiteral("ch%1").arg(++n), anos);
    la->addWidget(*r);
  }
  g->addWidget(anos, 5, 2, 1, 2);
  auto* letras = new QGroupBox(QStringLiteral("Lançamento Final:"), gr);
  auto* ll = new QGridLayout(letras);
  for (int i = 0; i < 12; ++i) {
    QRadioButton* r = b.add(Option2, i, letras);
    // Index 0 gives "A" and index 11 gives "L"; serie takes the letter back from this caption.
    r->setText(QString(QChar(u'A' + i)));
    ll->addWidget(r, i / 6, i % 6);
  }
  g->addWidget(letras, 6, 2, 2, 2);
  for (int i = 0; i < 2; ++i) {
    QPushButton* p = b.add(sair, i, gr);
    p->setText(i == 0 ? QStringLiteral("OK") : QStringLiteral("Sair"));
    g->addWidget(p, 8, i);
  }

  data1 = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC);
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), gr);
  auto* gp = new QGridLayout(vbActiveContainer1);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), vbActiveContainer1);
  DBGrid1->setDataSource(data1);
  DBGrid1->setMinimumHeight(150);
  gp->addWidget(DBGrid1, 0, 0, 1, 2);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* r = b.add(Option1, i, vbActiveContainer1);
    r->setText(i == 0 ? QStringLiteral("Ordem Numerica") : QStringLiteral("Ordem Alfabetica"));
    gp->addWidget(r, 1, i);
  }
  // Hidden until T_LostFocus finds the origin box empty.
  vbActiveContainer1->hide();
}

// The year options' captions from this year on; no rights of its own.
void contasext::Form_Load() {
  security::frameLoad(*this);
  const int ano = ui::clock().today().year();
  int n = 0;
  // Only two digits are kept: from 2024 the captions are 24, 25, 26 and 27, and from 2098 they are
  // 98, 99, 00 and 01. serie passes the caption on as the year.
  for (QRadioButton* r : {ch1, ch2, ch3, ch4}) r->setText(QString::number(ano + n++).right(2));
  vbActiveContainer1->hide();
  listaorigens(false);
}

// Sets a fresh query with no WHERE, so it also undoes the single-row restriction T_LostFocus
// leaves on data1. Anything but a checked "A Pagar" lists clients.
void contasext::listaorigens(bool alfabetica) {
  const bool apagar = tipo[0]->isChecked();
  try {
    data1->setRecordSource(origens(apagar) + QStringLiteral(" ORDER BY ") +
                           (alfabetica ? (apagar ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE")) : codigodaorigem(apagar)));
    data1->refresh();
  } catch (const db::DbError& e) {
    aviso(e.description());
  }
}

void contasext::tipo_Click(int) { listaorigens(false); }

void contasext::Option1_Click(int Index) { listaorigens(Index == 1); }

// The listed origin's code into the origin box; the panel goes.
void contasext::DBGrid1_DblClick() {
  const db::RecordSet& rs = data1->recordset();
  // The row is checked at both ends, so a double click with no valid row only closes the panel.
  // Setting T[0] does not look up the name; that happens when T[0] next loses focus.
  const int linha = DBGrid1->row();
  if (linha >= 0 && linha < rs.count()) T[0]->setText(db::toText(rs.valueAt(linha, 0)));
  vbActiveContainer1->hide();
}

// The form writes no "Saiu " row.
void contasext::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void contasext::T_GotFocus(int Index) { ui::selectOnFocus(T[Index], ui::FocusSelection::WholeText); }

void contasext::T_LostFocus(int Index) {
  // The box is rewritten first, so the tests and lookups below work on the normalised text and not
  // on what was typed.
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
  try {
    if (Index == 0 && T[0]->text().isEmpty()) {
      // No origin: the list to pick one from.
      vbActiveContainer1->setCaption(tipo[0]->isChecked() ? QStringLiteral("Cadastro de Fornecedor")
                                                          : QStringLiteral("Cadastro de Clientes"));
      vbActiveContainer1->show();
      vbActiveContainer1->raise();
      DBGrid1->setFocus();
    } else if (Index == 0) {
      // The origin named, and the list left on its row alone.
      T[0]->setText(registers::zeros(T[0]->text(), 5));
      // An unknown code leaves nome empty, and T[3] is then emptied as well. A code that is found
      // replaces whatever description was there.
      const bool apagar = tipo[0]->isChecked();
      QString nome;
      if (apagar) {
        if (const std::optional<registers::Fornecedor> f = registers::lefornecedor(common::bnc(), T[0]->text()))
          nome = (*f)[registers::Fornecedor::Nome];
      } else if (const std::optional<registers::Cliente> c = registers::lecliente(common::bnc(), T[0]->text())) {
        nome = c->cliente;
      }
      // The code goes in as a parameter, never as part of the SQL text. It is the padded text just
      // put in T[0], the same one used for the lookup above.
      data1->setRecordSource(origens(apagar) + QStringLiteral(" WHERE ") + codigodaorigem(apagar) + QStringLiteral(" = ?"),
                             {T[0]->text()});
      data1->refresh();
      T[3]->setText(nome);
    } else if (Index == 1 || Index == 2) {
      QString data = T[Index]->text();
      T[Index]->setText(common::formatadata(data));
    } else if (Index == 4) {
      // An empty cost centre asks for one through escolhecusto. If the box is still empty, or
      // holds a lone point, nothing is looked up and T[5] keeps its text.
      if (T[4]->text().isEmpty()) T[4]->setText(common::escolhecusto());
      if (T[4]->text().isEmpty() || T[4]->text() == QStringLiteral(".")) return;
      if (const std::optional<CentroDeCusto> c = lecentrodecusto(common::bnc(), T[4]->text())) {
        T[5]->setText(c->historico);
      } else {
        // An unknown cost centre is wiped and the focus brought back; if the box is left empty
        // again, escolhecusto is asked.
        T[4]->clear();
        T[4]->setFocus();
      }
    }
  } catch (const db::DbError& e) {
    aviso(e.description());
  }
}

// One decimal comma, one point before any comma, digits; Esc closes.
void contasext::M_KeyPress(int Index, int& KeyAscii) {
  const QString texto = M[Index]->text();
  if (KeyAscii == ',' || KeyAscii == '.') {
    // Setting KeyAscii to 0 drops the key. After "1.234" a comma is taken, after "12,5" both a
    // second comma and a point are refused.
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == '.' && texto.contains(u','))) KeyAscii = 0;
    return;
  }
  // Esc skips the number filter so that frameKeyPress still receives it.
  if (KeyAscii != ui::vbKeyEscape) KeyAscii = common::filtranumero(KeyAscii);
  security::frameKeyPress(*this, KeyAscii);
}

// Reads the screen as it stands and checks nothing; sair_Click does the checking. Dates travel as
// text.
SerieFixa contasext::serie() const {
  SerieFixa s;
  s.apagar = tipo[0]->isChecked();
  s.origem = T[0]->text();
  s.descricao = T[3]->text();
  s.centrocusto = T[4]->text();
  s.emissao = T[1]->text();
  s.vencimento = T[2]->text();
  s.valor = valorcaixa(M[1]->clipText());
  // The entries are numbered up to the quantity less one, rounded half to even.
  const double quantidade = registers::numerodotexto(M[0]->clipText());
  // Worked through: 2,5 gives 1,5, rounded to 2, so 3 entries; 3,5 gives 2,5, also rounded to 2,
  // so again 3. A quantity of 0,3 gives -0,7, rounded to -1, so 0, which sair_Click refuses.
  s.quantidade = quantidade > 0 ? int(std::nearbyint(quantidade - 1)) + 1 : 0;
  // With no option checked the field keeps the value SerieFixa starts with; the same holds for the
  // year and the letter below.
  for (int i = 0; i < 6; ++i)
    if (op[i]->isChecked()) s.intervalo = kIntervalos[i];
  s.manterdia = ch[0]->isChecked();
  s.somenteesteano = ch[1]->isChecked();
  for (QRadioButton* r : {ch1, ch2, ch3, ch4})
    if (r->isChecked()) s.ano = r->text();
  for (int i = 0; i < 12; ++i)
    if (Option2[i]->isChecked()) s.letra = Option2[i]->text();
  return s;
}

void contasext::sair_Click(int Index) {
  if (Index == 1) {
    closeForm();
    return;
  }
  if (T[4]->text().isEmpty()) {
    aviso(QStringLiteral("Selecione um centro de Custo por Favor!"));
    T[0]->setFocus();
    return;
  }
  if (T[0]->text().isEmpty()) {
    aviso(QStringLiteral("Selecione uma Origem/Destino!"));
    T[0]->setFocus();
    return;
  }
  // Taken once, so the zero question, the rights check and the writing see the same values.
  const SerieFixa s = serie();
  if (s.quantidade <= 0) {
    aviso(QStringLiteral("A Quantidade de Parcelas Não Foi Especificada!"));
    M[0]->setFocus();
    return;
  }
  // The question is asked only for a zero amount, and its default button is the second, No, so a
  // careless Enter does not go on.
  if (s.valor == db::Money() &&
      ui::dialogs().msgBox(QStringLiteral("O Valor Deve Ser Um valor Estimado ou Exato Deseja Continuar Com Zero mesmo?"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) != ui::vbYes)
    return;
  // The right to save of the form the entries belong to.
  if (!security::direitosDe(s.apagar ? QStringLiteral("apagar") : QStringLiteral("contasR")).podegravar) {
    aviso(QStringLiteral("Você não esta autorizado a gravar!"));
    return;
  }
  ResultadoSerie r;
  try {
    r = lancaserie(common::bnc(), s, common::empresa().cnpjempresa, ui::clock().today());
  } catch (const db::DbError& e) {
    aviso(e.description());
    return;
  }
  // A refusal is told by its own message and ends here, with the screen left filled in.
  if (r.recusa != RecusaSerie::Nenhuma) {
    aviso(mensagemrecusaserie(r.recusa));
    return;
  }
  for (const QString& codigo : r.existentes)
    aviso(QStringLiteral("Conta  ") + codigo + QStringLiteral(" Já Lançada Impossivel Alterar por Este Módulo!!"));
  // An interrupted series gets no "Terminado!" message, and the typed values stay on screen.
  if (r.interrompida) return;
  aviso(QStringLiteral("Terminado!") + QChar(13) + QStringLiteral("Lançamentos Efetuados!"));
  common::limpatela(*this);
}

}  // namespace finance
