// The note form's panels and item grid: the service kinds' OK, the ST
// cells, deleting a line with its twins, giving a line its lot, and the
// nature panel's choices and its ways to the natures register.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "fiscal/item_row_record.h"
#include "fiscal/note_items_record.h"
#include "fiscal/note_opening_record.h"
#include "pedidos_items_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/nature_record.h"
#include "registers/product_record.h"
#include "registers/service_record.h"

namespace testpedidos {
namespace {

// The natures register, which the form opens by name.
class Registro : public ui::FormBase {
 public:
  // An empty form is enough: the tests only ask whether a form of this name got loaded.
  Registro() : ui::FormBase(QStringLiteral("naturezas")) {}
};

// Fixture for the panel and grid tests. The usual path is to write rows with item() or natureza(),
// place the form on one with nalinha() or nanatureza(), call the handler, and read the rows back
// with itens().
class Paineis : public Itens {
 protected:
  void SetUp() override {
    Itens::SetUp();
    ui::forms().registerForm(QStringLiteral("naturezas"), [] { return std::make_unique<Registro>(); });
    // The handlers take the note from t(11), and item() writes rows for the same number 7, so the
    // two must agree.
    f->escreve(11, QStringLiteral("7"));
  }
  // The connection with the note's working rows; the registers (natures, lots, tax situations) are
  // reached through bnc().
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // A working row of note 7, a goods note unless tipo says otherwise.
  void item(const QString& codigo, const QString& descricao, double quantidade, const QVariantMap& mais = {}) {
    QVariantMap c{{QStringLiteral("NUMERO NOTA"), QStringLiteral("7")},
                  {QStringLiteral("TIPO"), 3},
                  {QStringLiteral("CODIGO DO PRODUTO"), codigo},
                  {QStringLiteral("DESCRIÇÃO"), descricao},
                  {QStringLiteral("QUANTIDADE"), quantidade},
                  {QStringLiteral("cnpj"), common::empresa().cnpjempresa}};
    // Inserting under an existing key replaces its value, so a test can override a default such as
    // TIPO or cnpj as well as add columns.
    for (auto it = mais.begin(); it != mais.end(); ++it) c.insert(it.key(), it.value());
    QStringList nomes, marcas;
    QVariantList valores;
    // One pass fills the three lists, which keeps names, marks and values in the same order. The
    // brackets are needed for column names with spaces or accents.
    for (auto it = c.begin(); it != c.end(); ++it) {
      nomes << u'[' + it.key() + u']';
      marcas << QStringLiteral("?");
      valores << it.value();
    }
    bnc1().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')),
                   valores);
  }
  // The grid over note 7, on line `linha`, in a column other than the ST.
  void nalinha(int linha) {
    // Loads the grid's recordset from the table. Rows inserted or changed by SQL do not show in
    // the grid until this runs, so call it after them.
    fiscal::itensdanota(*f->Movimentos, QStringLiteral("7"), 3);
    ui::DataGrid* g = f->grd[0];
    // Column 3 is the ST, where a double-click does not ask about deleting; column 1 avoids that.
    g->setCurrentIndex(g->model()->index(linha, 1));
  }
  // The working rows, one text each: code, description, quantity, then the columns asked.
  QStringList itens(const QString& colunas = QStringLiteral("ST, IMPOSTO, LOTE, cfop")) {
    // Four fixed columns come first: note, type, code and quantity. Callers that want only the
    // columns asked for cut them off with section(u' ', 4). Ordering by id keeps the order of
    // insertion, so a position in the result matches the order of the item() calls.
    db::RecordSet rs = bnc1().query(QStringLiteral("SELECT [NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], QUANTIDADE, %1 "
                                                   "FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id")
                                        .arg(colunas));
    QStringList linhas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList l;
      // A null prints as "-", which keeps it distinct from an empty text or a zero.
      for (int i = 0; i < rs.fieldCount(); ++i) l << (rs[i].isNull() ? QStringLiteral("-") : rs[i].text());
      linhas << l.join(u' ');
    }
    return linhas;
  }
  // Saves through the register's own record instead of raw SQL. The three flags are taxable, posts
  // to accounts, and entry, in that order.
  void natureza(const QString& codigo, const QString& descricao, bool tributavel, bool contas, bool entrada) {
    registers::Natureza n;
    n.natureza = codigo;
    n.descricao = descricao;
    n.tributavel = tributavel;
    n.lancarcontas = contas;
    n.entrada = entrada;
    registers::gravanatureza(bnc(), n);
  }
  // The panel shown on the nature of that code.
  void nanatureza(const QString& codigo) {
    // Showing comes first because the list is read as the panel shows; before that the recordset
    // may not have the nature wanted.
    f->PANNATURA->show();
    db::RecordSet& rs = f->DATA2->recordset();
    // Column 0 is the nature's code. A code that is not in the list moves nothing.
    for (int i = 0; i < rs.count(); ++i)
      if (rs.valueAt(i, 0).toString() == codigo) f->table1->setRow(i);
  }
};

// Leaving t(10) with a service code opens the panel, and OK turns the ticked kinds into the line:
// their names go before the description and their values add up to the price, 30 + 40 = 70,00. The
// seventh box instead swaps the service for its related material, with that material's code, price
// and taxes.
TEST_F(Paineis, TheServiceKindsComposeTheLineOrMakeItTheRelatedMaterial) {
  testsupport::umproduto(QStringLiteral("00050"), QStringLiteral("EXTINTOR NOVO"), [](registers::FichaProduto& p) {
    p.unitario = QStringLiteral("100");
    p.ipi = QStringLiteral("10");
    p.cest = QStringLiteral("0100100");
  });
  testsupport::umproduto(QStringLiteral("00051"), QStringLiteral("EXTINTOR ST"), [](registers::FichaProduto& p) {
    p.unitario = QStringLiteral("100");
    p.substituicao = true;
  });
  // Only the first two kinds have a price, so a kind beyond them shows up as 0,00.
  const auto servico = [](const char* codigo, const char* relacionado) {
    testsupport::umservico(QString::fromLatin1(codigo), QStringLiteral("EXTINTOR PQS"), [&](registers::FichaServico& v) {
      v.valor[0] = QStringLiteral("30");
      v.valor[1] = QStringLiteral("40");
      v.relacionado = QString::fromLatin1(relacionado);
    });
  };
  // The four services cover the outcomes of the related box: a plain material, a code not in the
  // register, no code, and a material under ICMS-ST.
  servico("10001", "00050");
  servico("10002", "99999");
  servico("10003", "");
  servico("10004", "00051");
  // These give the ST case its numbers: 2 x 100 = 200, plus 30% is a base of 260,00; 18% of it is
  // 46,80, less the 12% credit on 200, which is 24,00, leaves 22,80.
  f->estado.aliquotas.aliquotaicmsst = 18;
  f->estado.aliquotas.fatoricmsst = 30;
  f->estado.aliquotas.creditoicms = 12;
  const struct {
    const char* nome;
    const char* servico;
    // Positions in the caixas array below, counted from 0: 5 is the box of "kind 6" and 6 is the
    // related material.
    std::initializer_list<int> caixas;
    bool epp;
    const char* descricao;  // t(19)
    const char* codigo;     // t(10)
    const char* unitario;   // m(16) and m(66), "55" before
    const char* ipi;        // m(38) m(37) m(39), "5 0,00 0,00" before
    const char* st;         // m(34) m(35) m(36), "0 0,00 0,00" before
    const char* mensagem;
  } casos[] = {
      {"one kind", "10001", {0}, false, "Inspeção EXTINTOR PQS", "10001", "30,00", "5 0,00 0,00", "0 0,00 0,00", nullptr},
      {"two kinds", "10001", {0, 1}, false, "Insp/Rec EXTINTOR PQS", "10001", "70,00", "5 0,00 0,00", "0 0,00 0,00", nullptr},
      {"kind 6", "10001", {0, 5}, false, "Troca EXTINTOR PQS", "10001", "0,00", "5 0,00 0,00", "0 0,00 0,00", nullptr},
      {"none",
       "10001",
       {},
       false,
       " EXTINTOR PQS",
       "10001",
       "0,00",
       "5 0,00 0,00",
       "0 0,00 0,00",
       "Escolha Um Itém Na Lista Por Favor"},
      {"related", "10001", {6}, false, "EXTINTOR PQS (NOVO)", "00050", "100,00", "10 200,00 20,00", "0 0,00 0,00", nullptr},
      {"one kind after a related line",
       "10001",
       {0},
       false,
       "Inspeção EXTINTOR PQS",
       "10001",
       "30,00",
       "5 0,00 0,00",
       "0 0,00 0,00",
       nullptr},
      {"related, small business",
       "10001",
       {6},
       true,
       "EXTINTOR PQS (NOVO)",
       "00050",
       "100,00",
       "5 200,00 10,00",
       "0 0,00 0,00",
       nullptr},
      {"related with ICMS-ST",
       "10004",
       {6},
       false,
       "EXTINTOR PQS (NOVO)",
       "00051",
       "100,00",
       "0 0,00 0,00",
       "18 260,00 22,80",
       nullptr},
      {"missing related",
       "10002",
       {6},
       false,
       "EXTINTOR PQS (NOVO)",
       "",
       "0,00",
       "5 0,00 0,00",
       "0 0,00 0,00",
       "Este Serviço Possui Código Relacionado. Mas o Código Não no Cadastro de Materiais"},
      {"no related", "10003", {6}, false, "EXTINTOR PQS (NOVO)", "10003", "55,00", "5 0,00 0,00", "0 0,00 0,00", nullptr},
  };
  // The order matters: the case table addresses the boxes by position.
  QCheckBox* const caixas[] = {f->ch0, f->CH1, f->CH2, f->CH3, f->CH4, f->CH5, f->CH6};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // For a small business the material's IPI rate is not taken: the 5 already in the box stays
    // and gives 10,00 on 200,00, where the material's 10 gives 20,00.
    common::empresa().empresaepp = c.epp;
    sai(10, QString::fromLatin1(c.servico));
    ASSERT_TRUE(f->panserv->isVisible());
    for (int i : c.caixas) caixas[i]->setChecked(true);
    // Starting values unlike the results, so a box that OK leaves alone can be told from one it
    // writes. Both prices keep their 55 only when the service has no related code.
    campos({{6, "2"}, {16, "55"}, {66, "55"}, {38, "5"}, {37, "0"}, {39, "0"}, {34, "0"}, {35, "0"}, {36, "0"}});
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    // The "none" case follows one with two boxes ticked and still counts as no choice, so ticks
    // must not carry over from one service to the next.
    f->Ok_Click();
    EXPECT_EQ(f->texto(19), QString::fromUtf8(c.descricao));
    EXPECT_EQ(f->texto(10), QString::fromLatin1(c.codigo));
    EXPECT_EQ(mt(16) + u'|' + mt(66), QString::fromLatin1(c.unitario) + u'|' + QString::fromLatin1(c.unitario));
    EXPECT_EQ(mt(38) + u' ' + mt(37) + u' ' + mt(39), QString::fromLatin1(c.ipi));
    EXPECT_EQ(mt(34) + u' ' + mt(35) + u' ' + mt(36), QString::fromLatin1(c.st));
    // Without a kind the panel stays for one to be ticked.
    const bool fica = QLatin1String(c.nome) == QLatin1String("none");
    EXPECT_EQ(f->panserv->isVisible(), fica);
    // The related material also brings its CEST code into t(30).
    if (QLatin1String(c.codigo) == QLatin1String("00050")) {
      EXPECT_EQ(f->texto(30), QStringLiteral("0100100"));
    }
    // A related code that is not registered clears the product and returns to t(10) for another
    // one; the other accepted cases go on to the quantity.
    if (QLatin1String(c.nome) == QLatin1String("missing related")) {
      EXPECT_EQ(s.textoaux + f->texto(21), QString());
      EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));
    } else if (!fica) {
      EXPECT_EQ(h.focusedName(), QStringLiteral("m(6)"));
    }
    // The "none" case leaves the panel open; hidden here, the next case's ASSERT proves that
    // leaving t(10) opened it anew.
    f->panserv->hide();
  }
}

// Ticking c1 copies its text, 20, into both price boxes; the no-charge box then zeroes them and
// unticks c1. m(0) is only reformatted, from 7,5 to 7,50.
TEST_F(Paineis, TheNoChargeBoxZeroesBothPricesOfTheExtraService) {
  campos({{0, "7,5"}});
  f->c1->setText(QStringLiteral("20"));
  f->c1->setChecked(true);
  // An ASSERT, because zeroes further down would prove nothing if the prices had not been set
  // first.
  ASSERT_EQ(mt(16) + u' ' + mt(66), QStringLiteral("20,00 20,00"));
  f->Check3D1->setChecked(true);
  EXPECT_EQ(QStringList({mt(16), mt(66), mt(0)}).join(u' '), QStringLiteral("0,00 0,00 7,50"));
  EXPECT_FALSE(f->c1->isChecked());
  EXPECT_EQ(f->Check3D1->text(), QStringLiteral("Check4"));
}

TEST_F(Paineis, TheStOfALineIsCheckedAndItsRateKeptUnderATaxedNature) {
  // Situation 00 carries the rate 18, which a line should take in place of its own 12 when the
  // nature is taxed.
  registers::gravasituacao(bnc(), {QStringLiteral("00"), QStringLiteral("TRIB"), QStringLiteral("TRIBUTADA"), QStringLiteral("18")});
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 1, {{QStringLiteral("IMPOSTO"), 12}});
  item(QStringLiteral("10001"), QStringLiteral("RECARGA"), 1, {{QStringLiteral("ST"), QStringLiteral("00")}});
  const struct {
    int linha;
    const char* st;
    bool tributada;
    const char* mensagem;
    const char* fica;  // ST, IMPOSTO of the line
  } casos[] = {
      {0, "99", true, "Situação Tributaria não existe!!", "- 12"},
      {0, "00", false, nullptr, "00 12"},  // an untaxed nature keeps the tax
      {0, "00", true, nullptr, "00 18"},
      {1, "00", true, nullptr, "- -"},  // a service line carries none
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.st);
    // Puts the goods line back to no ST and a tax of 12, so that one case's result does not feed
    // the next.
    bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET ST = NULL, IMPOSTO = 12 WHERE [CODIGO DO PRODUTO] = '00050'"));
    nalinha(c.linha);
    f->estado.flagsnatureza[0] = c.tributada;
    if (c.mensagem) h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));
    int Cancel = 0;
    f->grd_BeforeColEdit(0, 3, Cancel);
    // Works because the goods line is number 0 and the service line number 1: the edit is
    // cancelled (1) only on the service line.
    EXPECT_EQ(Cancel, c.linha);
    // The after-edit handler follows only an edit that was allowed. For the service line the
    // before-edit handler alone must have cleared the "00" it was inserted with, since "-" is
    // expected.
    if (Cancel == 0) f->grd_AfterColEdit(0, 3, QString::fromLatin1(c.st));
    EXPECT_EQ(itens(QStringLiteral("ST, IMPOSTO")).value(c.linha).section(u' ', 4), QString::fromLatin1(c.fica));
  }
  // Typed into the cell, the same road.
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET ST = NULL, IMPOSTO = 12 WHERE [CODIGO DO PRODUTO] = '00050'"));
  nalinha(0);
  QAbstractItemModel* modelo = f->grd[0]->model();
  // Goes through the grid's model instead of calling the handlers. The nature is still flagged as
  // taxed from the last case, so the rate becomes 18 again.
  EXPECT_TRUE(modelo->setData(modelo->index(0, 3), QStringLiteral("00"), Qt::EditRole));
  EXPECT_EQ(itens(QStringLiteral("ST, IMPOSTO")).value(0).section(u' ', 4), QStringLiteral("00 18"));
  // Column 9 shows the tax, so the grid itself has the new rate and not just the table.
  EXPECT_EQ(modelo->index(0, 9).data().toString(), QStringLiteral("18"));
}

// Twins are rows that agree with the chosen one in note, type, company, code and quantity. The
// first two rows do and go together; the other three each differ in one point, quantity, type or
// company, and must stay.
TEST_F(Paineis, YesDeletesTheLineWithItsTwinsOfTheNoteAndCompany) {
  common::empresa().numeroempresas = 2;
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 2, {{QStringLiteral("servico"), false}});
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 2, {{QStringLiteral("servico"), false}});
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 3, {{QStringLiteral("servico"), false}});
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 2, {{QStringLiteral("TIPO"), 1}});
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 2, {{QStringLiteral("cnpj"), QStringLiteral("22.222.222/0001-22")}});
  const QStringList antes = itens(QStringLiteral("cnpj"));
  // No on a line that keeps its lot only clears the entry line.
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET LOTE = 'L1'"));
  nalinha(0);
  campos({{6, "4"}, {16, "9"}});
  f->escreve(10, QStringLiteral("00050"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbNo);
  f->grd_DblClick(0);
  EXPECT_EQ(f->texto(10) + u'|' + mt(6) + u'|' + mt(16) + u'|' + f->texto(20) + u'|' + f->texto(19), QStringLiteral("|0|0,00|0|"));
  EXPECT_EQ(itens(QStringLiteral("cnpj")), antes);

  // The line that remains takes the note's freight of its box whole.
  campos({{11, "10,00"}});
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbYes);
  int enter = 13;
  // Enter on the grid takes the same path as a double-click.
  f->grd_KeyPress(0, enter);
  EXPECT_EQ(itens(QStringLiteral("cnpj")), (QStringList{antes[2], antes[3], antes[4]}));
  // One line of the note is left in this type and company, so no division takes place: the whole
  // 10,00, or 1000 cents, lands on it.
  EXPECT_EQ(db::toMoney(bnc1().scalar(QStringLiteral("SELECT vfrete FROM [MOVIMENTO VENDAS NOTAS] WHERE QUANTIDADE = 3"))),
            db::Money::fromCents(1000));
  EXPECT_EQ(s.etapa, 2);
  EXPECT_TRUE(f->Timer1->isEnabled());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));
  // The table still has three rows, but the reloaded grid shows only the one of this type and
  // company.
  EXPECT_EQ(f->Movimentos->recordset().count(), 1);

  // On the ST column, or with no line, nothing is asked.
  f->grd[0]->setCurrentIndex(f->grd[0]->model()->index(0, 3));
  // The ST column belongs to cell editing, so a double-click there must not start a deletion.
  f->grd_DblClick(0);
  f->grd[0]->setCurrentIndex({});
  f->grd_DblClick(0);
  EXPECT_EQ(itens(QStringLiteral("cnpj")).size(), 3);
}

// Answering No to the deletion of a line without a lot opens a prompt for one. The lot must exist
// for the line's product and its earliest row must cover the quantity; otherwise the line stays
// without a lot.
TEST_F(Paineis, ALineWithoutALotTakesOneWithStockEnoughByItsEarliestRow) {
  for (const char* p : {"00050", "00051"}) testsupport::produtonomeado(QString::fromLatin1(p));
  // The earlier row of L1 is inserted second, so the entry date has to decide and not the
  // insertion order. Together the rows hold 6 units, yet 6 is refused: stock is not added up
  // across rows.
  bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                               "VALUES ('L1', '00050', 1, ?), ('L1', '00050', 5, ?), ('L2', '00051', 9, ?)"),
               {QDateTime(QDate(2024, 2, 1), QTime(8, 0)), QDateTime(QDate(2024, 1, 1), QTime(8, 0)),
                QDateTime(QDate(2024, 1, 1), QTime(8, 0))});
  const QString pergunta =
      QStringLiteral("Este produto esta Sem o Número do Lote!\rEntre o Número do Lote!\rDeixe em Branco Para Cancelar");
  const struct {
    double quantidade;
    const char* lote;
    const char* mensagem;
    const char* fica;  // the line's lot
  } casos[] = {
      {5, "", nullptr, "-"},
      {5, "L9", "Lote Não Cadastadro!", "-"},
      {5, "L2", "Lote Não Cadastadro!", "-"},  // another product's
      {6, "L1", "Não Tem Quantidade suficiente Neste lote!\rEste Lote Possui 5 Unidades", "-"},
      {5, "L1", nullptr, "L1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lote);
    // A fresh line for each case, because a lot given to it would stop the prompt from coming up
    // again.
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), c.quantidade);
    nalinha(0);
    // Filled beforehand so that the clearing of t(20) after an unknown lot can be seen.
    f->escreve(20, QStringLiteral("X"));
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbNo);
    h.dialogs().expectInput(pergunta).answer(QString::fromLatin1(c.lote));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->grd_DblClick(0);
    EXPECT_EQ(itens(QStringLiteral("LOTE")).value(0).section(u' ', 4), QString::fromLatin1(c.fica));
    // Whatever the answer about the lot, the line's quantity has been brought into the entry box.
    EXPECT_EQ(mt(6), QString::number(c.quantidade));
    if (QString::fromUtf8(c.mensagem ? c.mensagem : "") == QStringLiteral("Lote Não Cadastadro!")) {
      EXPECT_EQ(f->texto(20), QString());
      EXPECT_EQ(h.focusedName(), QStringLiteral("t(20)"));
    }
  }
  // The grid shows the lot given.
  EXPECT_EQ(f->grd[0]->model()->index(0, 7).data().toString(), QStringLiteral("L1"));
}

// A choice in the panel's grid writes the nature's code to the note's goods lines of this company,
// replacing a cfop already there, then reloads the grid and starts the recount. An untaxed nature
// zeroes their tax and the rate as well.
TEST_F(Paineis, AGridChoiceSetsTheFlagsEveryCfopAndRecomputes) {
  common::empresa().numeroempresas = 2;
  natureza(QStringLiteral("5102"), QStringLiteral("VENDA"), false, true, false);
  natureza(QStringLiteral("3102"), QStringLiteral("COMPRA EXTERIOR"), true, false, true);
  // One line has a cfop and one a blank, to show that both are overwritten; the third and fourth,
  // of another type and another company, must come through unchanged.
  item(QStringLiteral("00050"), QStringLiteral("A"), 1, {{QStringLiteral("IMPOSTO"), 18}, {QStringLiteral("cfop"), QStringLiteral("6102")}});
  item(QStringLiteral("00051"), QStringLiteral("B"), 1, {{QStringLiteral("IMPOSTO"), 12}, {QStringLiteral("cfop"), QString()}});
  item(QStringLiteral("00052"), QStringLiteral("C"), 1, {{QStringLiteral("IMPOSTO"), 4}, {QStringLiteral("TIPO"), 1}});
  item(QStringLiteral("00053"), QStringLiteral("D"), 1,
       {{QStringLiteral("IMPOSTO"), 5}, {QStringLiteral("cnpj"), QStringLiteral("22.222.222/0001-22")}});
  f->estado.aliquotas.aliquotaicms = 18;

  // Enter on an untaxed nature: no import, the items' tax zeroed and their CFOP set.
  nanatureza(QStringLiteral("5102"));
  // Cleared after the panel is shown, since opening it records an entry of its own that would
  // spoil the comparison below.
  iniciadas.clear();
  int enter = 13;
  f->table1_KeyPress(enter);
  EXPECT_EQ(f->texto(13) + u'|' + f->texto(29), QStringLiteral("5102|VENDA"));
  EXPECT_FALSE(f->estado.flagsnatureza[0]);
  EXPECT_TRUE(f->estado.flagsnatureza[1]);
  EXPECT_FALSE(f->estado.naturezaentrada);
  EXPECT_DOUBLE_EQ(f->estado.aliquotas.aliquotaicms, 0);
  EXPECT_FALSE(f->Check4->isChecked());
  EXPECT_FALSE(f->PANNATURA->isVisible());
  EXPECT_EQ(itens(QStringLiteral("IMPOSTO, cfop")),
            (QStringList{"7 3 00050 1 0 5102", "7 3 00051 1 0 5102", "7 1 00052 1 4 -", "7 3 00053 1 5 -"}));
  EXPECT_EQ(f->Movimentos->recordset().count(), 2);
  EXPECT_EQ(iniciadas, RecontaNfe);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));

  // A taxed import by double-click ticks the import box and keeps the tax.
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET IMPOSTO = 7"));
  // The untaxed choice above left the rate at 0; it is set again to show that a taxed one does not
  // change it.
  f->estado.aliquotas.aliquotaicms = 18;
  nanatureza(QStringLiteral("3102"));
  f->table1_DblClick();
  EXPECT_TRUE(f->Check4->isChecked());
  EXPECT_TRUE(f->estado.flagsnatureza[0]);
  EXPECT_TRUE(f->estado.naturezaentrada);
  EXPECT_DOUBLE_EQ(f->estado.aliquotas.aliquotaicms, 18);
  EXPECT_EQ(itens(QStringLiteral("IMPOSTO, cfop")),
            (QStringList{"7 3 00050 1 7 3102", "7 3 00051 1 7 3102", "7 1 00052 1 7 -", "7 3 00053 1 7 -"}));

  // The same by Enter leaves the import box as it was.
  f->Check4->setChecked(false);
  nanatureza(QStringLiteral("3102"));
  f->table1_KeyPress(enter);
  EXPECT_FALSE(f->Check4->isChecked());

  // A note without items: no CFOP, but reloaded and recomputed.
  f->escreve(11, QStringLiteral("8"));
  iniciadas.clear();
  nanatureza(QStringLiteral("5102"));
  f->table1_KeyPress(enter);
  EXPECT_EQ(f->Movimentos->recordset().count(), 0);
  EXPECT_EQ(iniciadas, RecontaNfe);
}

// The OK button is a different path from the grid: it fills in the nature and zeroes the tax boxes
// whether or not the nature is taxed, but does not set the cfop, tick the import box or start a
// recount.
TEST_F(Paineis, OkRunsZerarImpostoForAnUntaxedNatureAndZeroesTheTaxBoxes) {
  QStringList procedimentos;
  // Stands in for the stored procedure and only records the note number it receives, so the items
  // keep their tax of 18 in this test.
  db::procedures().add(QStringLiteral("mestre"), QStringLiteral("ZERAR_IMPOSTO"), {{QStringLiteral("numero"), db::ColumnType::Text, 20}},
                       [&](db::ProcedureCall& c) { procedimentos << c.value(0).toString(); });
  natureza(QStringLiteral("3102"), QStringLiteral("COMPRA EXTERIOR"), false, true, true);
  natureza(QStringLiteral("5102"), QStringLiteral("VENDA"), true, false, false);
  item(QStringLiteral("00050"), QStringLiteral("A"), 1, {{QStringLiteral("IMPOSTO"), 18}, {QStringLiteral("cfop"), QStringLiteral("6102")}});
  f->estado.aliquotas.aliquotaicms = 18;
  for (const char* codigo : {"3102", "5102"}) {
    SCOPED_TRACE(codigo);
    campos({{1, "100"}, {74, "100"}, {73, "4"}, {0, "18"}, {9, "5"}, {7, "18"}});
    iniciadas.clear();
    nanatureza(QString::fromLatin1(codigo));
    f->perf_Click();
    EXPECT_EQ(f->texto(13), QString::fromLatin1(codigo));
    // Five of the six boxes go to zero; m(7) keeps its 18.
    EXPECT_EQ(QStringList({mt(1), mt(74), mt(73), mt(0), mt(9), mt(7)}).join(u' '), QStringLiteral("0,00 0,00 0 0,00 0,00 18"));
    EXPECT_FALSE(f->Check4->isChecked());
    // The rate in the form's state stays too, even for the untaxed 3102, where a grid choice would
    // zero it.
    EXPECT_DOUBLE_EQ(f->estado.aliquotas.aliquotaicms, 18);
    EXPECT_TRUE(iniciadas.isEmpty());
    EXPECT_FALSE(f->PANNATURA->isVisible());
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));
  }
  // One call for two choices: the procedure runs for the untaxed nature and not for the taxed one.
  EXPECT_EQ(procedimentos, QStringList{"7"});
  EXPECT_EQ(itens(QStringLiteral("IMPOSTO, cfop")), QStringList{"7 3 00050 1 18 6102"});

  // With no nature in the list a choice does nothing.
  bnc().execute(QStringLiteral("DELETE FROM NATUREZAS"));
  f->PANNATURA->hide();
  // The list is empty, so this only shows the panel and no row gets selected.
  nanatureza(QStringLiteral("3102"));
  f->escreve(13, QString());
  f->perf_Click();
  f->table1_DblClick();
  EXPECT_EQ(f->texto(13), QString());
  // The panel closes on a real choice; without one it remains open.
  EXPECT_TRUE(f->PANNATURA->isVisible());
}

TEST_F(Paineis, TheListIsReadAsThePanelShowsInEitherOrderAndAgainAfterTheRegister) {
  // The code saved first sorts last by code but first by description, so the two orders give
  // opposite lists and neither can be mistaken for the other.
  natureza(QStringLiteral("6102"), QStringLiteral("ANULACAO"), true, true, false);
  natureza(QStringLiteral("5102"), QStringLiteral("VENDA"), true, true, false);
  const auto lista = [this] {
    QStringList codigos;
    db::RecordSet& rs = f->DATA2->recordset();
    for (int i = 0; i < rs.count(); ++i) codigos << rs.valueAt(i, 0).toString();
    return codigos.join(u' ');
  };
  f->PANNATURA->show();
  EXPECT_EQ(lista(), QStringLiteral("5102 6102"));
  // Option1 orders by description and Option2 by code; changing between them reads the list again
  // without closing the panel or choosing a nature.
  f->Option1->setChecked(true);
  EXPECT_EQ(lista(), QStringLiteral("6102 5102"));
  f->Option2->setChecked(true);
  EXPECT_EQ(lista(), QStringLiteral("5102 6102"));
  EXPECT_TRUE(f->PANNATURA->isVisible());
  EXPECT_EQ(f->texto(13), QString());

  // "..." opens the register and reads the list again.
  natureza(QStringLiteral("1102"), QStringLiteral("COMPRA"), true, false, true);
  f->Command1_Click();
  EXPECT_NE(ui::forms().loaded(QStringLiteral("naturezas")), nullptr);
  EXPECT_EQ(lista().split(u' ').size(), 3);
  EXPECT_TRUE(f->natur());
}

// A note whose cost boxes hold nothing (a new one) has no costs to share:
// Yes deletes the line all the same.
TEST_F(Paineis, YesDeletesTheLineOfANoteWhoseCostBoxesAreEmpty) {
  // Two different products, so one line remains after the deletion and the sharing of costs has a
  // line to work on.
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 2, {{QStringLiteral("servico"), false}});
  item(QStringLiteral("00051"), QStringLiteral("MANGUEIRA"), 1, {{QStringLiteral("servico"), false}});
  // The boxes hold empty text, not 0,00, so the handler must cope with something that does not
  // convert to a number.
  for (int i : {11, 12, 13}) f->m[i]->setText(QString());
  nalinha(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbYes);
  f->grd_DblClick(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(QStringLiteral("vfrete")).size(), 1);
}

// Goes through the widgets' signals and clicks instead of calling the handlers, so it covers the
// connections that the other tests pass by.
TEST_F(Paineis, TheGridsAndButtonsReachTheirHandlers) {
  natureza(QStringLiteral("5949"), QStringLiteral("REMESSA"), true, false, false);
  item(QStringLiteral("00050"), QStringLiteral("EXTINTOR"), 1, {{QStringLiteral("IMPOSTO"), 18}});
  nanatureza(QStringLiteral("5949"));
  emit f->table1->doubleClicked(f->table1->currentIndex());
  EXPECT_EQ(itens(QStringLiteral("IMPOSTO, cfop")), QStringList{"7 3 00050 1 18 5949"});
  nanatureza(QStringLiteral("5949"));
  // The double-click above already wrote 5949; blanked, the box shows whether the button wrote it
  // again.
  f->escreve(13, QString());
  h.click(QStringLiteral("perf"));
  EXPECT_EQ(f->texto(13), QStringLiteral("5949"));
  nalinha(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbYes);
  emit f->grd[0]->doubleClicked(f->grd[0]->currentIndex());
  EXPECT_TRUE(itens().isEmpty());
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("EXTINTOR PQS"));
  sai(10, QStringLiteral("10001"));
  // No kind is ticked, so this message is the sign that the click reached the OK handler.
  h.dialogs().expectMessage(QStringLiteral("Escolha Um Itém Na Lista Por Favor"));
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(f->panserv->isVisible());
}

TEST_F(Paineis, TheQuoteAndSalesmanCaptionsUnlockTheirBoxesAndThePanelFoldsTheWorklist) {
  f->t[0]->setEnabled(false);
  f->t[4]->setEnabled(false);
  // Caption 5 is the control case: a double-click on it must leave both boxes locked.
  f->l[5]->setText(QStringLiteral("CLIENTE"));
  f->l_DblClick(5);
  EXPECT_FALSE(f->t[0]->isEnabled() || f->t[4]->isEnabled());
  f->l_DblClick(2);
  EXPECT_TRUE(f->t[4]->isEnabled());
  EXPECT_FALSE(f->t[0]->isEnabled());
  // A real mouse event on the label, where the calls above go straight to the handler, so the link
  // from label to handler is covered too.
  QTest::mouseDClick(f->l[0], Qt::LeftButton);
  h.settle();
  EXPECT_TRUE(f->t[0]->isEnabled());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  EXPECT_EQ(f->l[0]->text() + f->l[2]->text(), QStringLiteral("Orçamento:Vendedor"));

  f->abregrfd();
  f->PANNATURA->show();
  QMouseEvent movimento(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // Sent directly because a Qt widget gets moves without a pressed button only while mouse
  // tracking is on. The move over the panel narrows the worklist opened above and hides its label.
  QApplication::sendEvent(f->PANNATURA, &movimento);
  EXPECT_EQ(f->grfd->width(), ui::twips(2535));
  EXPECT_FALSE(f->Label28->isVisibleTo(f->grfd));
}

// The main window, whose menu item grants the natures register.
class Inicio : public ui::FormBase {
 public:
  // The right is read from a menu item of this name on the main window: disabled means not
  // granted. As a child of the form the action can be found there and is deleted with it.
  Inicio() : ui::FormBase(QStringLiteral("inicio")) {
    auto* item = new QAction(this);
    item->setObjectName(QStringLiteral("nat"));
    item->setEnabled(false);
  }
};

TEST_F(Paineis, WithoutTheRightF3TellsAndTheButtonDoesNothing) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Inicio>(); });
  // The window has to be loaded, not just registered, before the handlers look for its menu item.
  ASSERT_NE(ui::forms().get(QStringLiteral("inicio")), nullptr);
  natureza(QStringLiteral("5102"), QStringLiteral("VENDA"), true, true, false);
  // One message for two calls: nat_Click tells the user, while the button returns silently.
  h.dialogs().expectMessage(QStringLiteral("Você Não tem Permissão para Cadastrar Naturezas de Operação"));
  f->nat_Click();
  f->Command1_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("naturezas")), nullptr);
  // A nature exists, yet the list is empty: without the right the button does not read it either.
  EXPECT_EQ(f->DATA2->recordset().count(), 0);
}

}  // namespace
}  // namespace testpedidos
