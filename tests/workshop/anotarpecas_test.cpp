// Extra services and parts posted per cylinder: which posting a new one
// overwrites, the code lookups, the rights and the audit row.

#include "workshop/anotarpecas.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/attributed_service_record.h"
#include "workshop/forms.h"
#include "workshop/schema.h"

namespace {

// The first five digits are the customer code: lancamento() takes kOrdem.left(5), which gives
// "00012", the code SetUp registers for ACME. Changing one means changing the other.
const QString kOrdem = QStringLiteral("00012000001");

// Each test starts from one customer with one order, two cylinders on it, one product, one extra
// service and full rights. Tests either call workshop::lancaservico directly or drive the open
// form through h, and both kinds read the result back with postados().
class Lancar : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The three schemas have to be installed before the rows and rights further down, which are
    // written to their tables.
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
    });
    workshop::registerForms(ui::forms());
    // This is the same day the direct tests pass as hoje.
    h.clock().setNow(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
    testsupport::umproduto(QStringLiteral("00101"), QStringLiteral("VALVULA"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("15");
      p.pagacomissao = true;
    });
    // The description is left empty on purpose: CodeLookups expects "Produto Sem Descrição" for
    // 60001, along with the 40 and the commission set here.
    testsupport::umextra(QStringLiteral("60001"), {}, [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("40");
      e.pagarcomissao = true;
    });
    testsupport::umaordem(kOrdem, QStringLiteral("00012"));
    // Both cylinders carry service code 10025, so C1 and C2 differ only by their number, and an
    // overwrite that ignored the cylinder would show up.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [CODIGO EXTINTOR]) VALUES "
                                "(?, 'C1', '10025'), (?, 'C2', '10025')"),
                 {kOrdem, kOrdem});
    // Entries 28 and 29 hold the codes that open a list instead of looking up an item. With these
    // values, 77 lists the extra services and 88 the materials.
    common::configuracoes().configuracao[28] = QStringLiteral("77");
    common::configuracoes().configuracao[29] = QStringLiteral("88");
    direitos(true, true);
  }

  // The grant is stored first and the rights are loaded after it, so a test can call this again
  // while the form is open and have the next click judged by the new rights.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("anotarpecas"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("anotarpecas"));
  }

  // Only the cylinder, the code and the quantity vary between calls; a test that needs another
  // service code changes the returned value. The list is positional, so its order must follow the
  // fields of LancamentoAtribuido.
  workshop::LancamentoAtribuido lancamento(const char* cilindro, const char* codigo, double q) {
    return {kOrdem,
            QStringLiteral("10025"),
            QString::fromLatin1(cilindro),
            QString::fromLatin1(codigo),
            QStringLiteral("X"),
            db::Money::fromUnits(5),
            kOrdem.left(5),
            q,
            false};
  }
  // CILINDRO and quantidade of the order's postings, in the order stored.
  std::vector<std::pair<QString, double>> postados() {
    // Pairs are kept as they come, duplicates included. An extra row or a different order
    // therefore fails a comparison just as a wrong quantity does.
    std::vector<std::pair<QString, double>> l;
    db::RecordSet rs = workshop::lancamentosdaordem(key(QStringLiteral("BNC4")), kOrdem);
    for (int i = 0; i < rs.count(); ++i) {
      rs.setBookmark(i);
      l.push_back({rs["CILINDRO"].text(), rs["quantidade"].toDouble()});
    }
    return l;
  }
};

TEST_F(Lancar, PostingOverwritesOnlyTheSamePosting) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  const QDate hoje(2024, 5, 20);
  struct Passo {
    const char* cilindro;
    const char* codigo;
    double q;
    // Expected return of lancaservico: true when an existing posting was written over, false when
    // a row was added.
    bool sobrescreve;
    std::vector<std::pair<QString, double>> depois;
  } passos[] = {
      {"C1", "00101", 1, false, {{"C1", 1}}},
      {"C1", "00101", 3, true, {{"C1", 3}}},
      {"C2", "00101", 2, false, {{"C1", 3}, {"C2", 2}}},
      // The order as a whole never takes over a cylinder's posting.
      {"", "00101", 4, false, {{"C1", 3}, {"C2", 2}, {"", 4}}},
      {"", "00101", 5, true, {{"C1", 3}, {"C2", 2}, {"", 5}}},
      {".", "00101", 6, false, {{"C1", 3}, {"C2", 2}, {"", 5}, {".", 6}}},
      {".", "00101", 7, true, {{"C1", 3}, {"C2", 2}, {"", 5}, {".", 7}}},
      {"C1", "60001", 1, false, {{"C1", 3}, {"C2", 2}, {"", 5}, {".", 7}, {"C1", 1}}},
  };
  // The steps build on each other, and depois is the whole list after each one, so they can't be
  // reordered alone. In the second step C1 goes from 1 to 3, not to 4: the quantity is replaced,
  // not added. The last step gives C1 a second row, because 60001 is another code.
  for (const Passo& p : passos) {
    SCOPED_TRACE(std::string(p.cilindro) + " " + p.codigo);
    EXPECT_EQ(workshop::lancaservico(bnc4, lancamento(p.cilindro, p.codigo, p.q), hoje), p.sobrescreve);
    EXPECT_EQ(postados(), p.depois);
  }
  // Same order, cylinder and code as the first posting, so the service code alone must keep the
  // two apart.
  workshop::LancamentoAtribuido outro = lancamento("C1", "00101", 9);
  outro.servico = QStringLiteral("10099");
  EXPECT_FALSE(workshop::lancaservico(bnc4, outro, hoje)) << "another service code is another posting";
  // The record set is not moved, so the checks below look at the row it opens on, not at every
  // posting.
  const db::RecordSet rs = workshop::lancamentosdaordem(bnc4, kOrdem);
  EXPECT_FALSE(rs["baixado"].toBool());
  EXPECT_FALSE(rs["transferido"].toBool());
  EXPECT_EQ(rs["LOTE"].text(), QString());
}

// A posting written over after a quote took it stays taken, so the quote
// does not bill it twice; two stations posting one service at once (the
// first held open) leave one row.
TEST_F(Lancar, APostingWrittenOverStaysOneEntryAndKeepsItsTransfer) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  const QDate hoje(2024, 5, 20);
  ASSERT_FALSE(workshop::lancaservico(bnc4, lancamento("C1", "00101", 1), hoje));
  // There is no WHERE because a single posting exists at this point; the update plays the part of
  // the quote taking it.
  bnc4.execute(QStringLiteral("UPDATE [SERVICOS ATRIBUIDOS] SET transferido = TRUE"));
  ASSERT_TRUE(workshop::lancaservico(bnc4, lancamento("C1", "00101", 2), hoje));
  EXPECT_EQ(postados(), (std::vector<std::pair<QString, double>>{{"C1", 2}}));
  EXPECT_TRUE(workshop::lancamentosdaordem(bnc4, kOrdem)["transferido"].toBool());

  // The part above runs on every backend. Elsewhere than Postgres the test ends here as passed,
  // not as skipped.
  if (backend() != db::Backend::Postgres) return;
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  db::Database& d = *outra->database();
  {
    // The first station's insert stays uncommitted while the second posts the same service. The
    // commit must wait until esperabloqueio has seen the second one blocked; otherwise the two
    // would merely run one after the other. Once released, the second has to find the row with 3
    // and write 4 over it, leaving one C2 row.
    db::Transaction segura(d);
    ASSERT_FALSE(workshop::lancaservico(outra->get(QStringLiteral("BNC4")), lancamento("C2", "00101", 3), hoje));
    testsupport::SegundaEstacao junto([&] { workshop::lancaservico(bnc4, lancamento("C2", "00101", 4), hoje); });
    EXPECT_TRUE(junto.esperabloqueio(d));
    segura.commit();
  }
  EXPECT_EQ(postados(), (std::vector<std::pair<QString, double>>{{"C1", 2}, {"C2", 4}}));
}

TEST_F(Lancar, CodeLookups) {
  auto& f = static_cast<workshop::anotarpecas&>(h.open(QStringLiteral("anotarpecas")));
  struct Caso {
    const char* codigo;
    const char* mensagem;  // "" for none
    const char* descricao;
    double valor;
    bool comissao;
    bool lista;
  } casos[] = {
      {"00101", "", "VALVULA", 15, true, false},
      {"60001", "", "Produto Sem Descrição", 40, true, false},
      {"69999", "Não Cadastrado!", "", 0, false, false},
      {"00999", "Produto Não Cadastrado!", "", 0, false, false},
      {"77", "", "", 0, false, true},
      {"88", "", "", 0, false, true},
      {"123", "", "", 0, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Leftovers are planted before each lookup, so a failed one must really reset them: 69999 has
    // to turn 99 into 0 and the commission into false.
    f.t[2]->clear();
    f.valortemp = db::Money::fromUnits(99);
    f.pagacomissao = true;
    f.pn->hide();
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f.t[0]->setText(QString::fromLatin1(c.codigo));
    f.t_LostFocus(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f.pn->isVisible(), c.lista);
    // List codes and codes that are not five characters long fill nothing that is checked. For
    // "123" the test ends with no message and no panel.
    if (c.lista || QByteArray(c.codigo).size() != 5) continue;
    EXPECT_EQ(f.t[2]->text(), QString::fromUtf8(c.descricao));
    EXPECT_DOUBLE_EQ(f.valortemp.toDouble(), c.valor);
    EXPECT_EQ(f.pagacomissao.toBool(), c.comissao);
  }
  // The list code 88 listed the materials.
  EXPECT_EQ(db::toText(f.tab3->recordset()->valueAt(0, 0)), QStringLiteral("00101"));
}

TEST_F(Lancar, PostingNeedsTheRightAndIsAudited) {
  auto& f = static_cast<workshop::anotarpecas&>(h.open(QStringLiteral("anotarpecas")));
  f.t[1]->setText(kOrdem);
  f.t_LostFocus(1);
  EXPECT_EQ(f.CLIENTE->text(), QStringLiteral("ACME"));
  f.t[0]->setText(QStringLiteral("00101"));
  f.t_LostFocus(0);
  f.m[0]->setText(QStringLiteral("2"));
  f.t[4]->setText(QStringLiteral("C2"));

  // The rights are withdrawn with the form already filled in. Only the refusal is expected, with
  // no "Confirme!" before it.
  direitos(false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Salvar!"));
  f.CommandXPFree1_Click();
  EXPECT_TRUE(postados().empty());

  // Nothing is typed again, so the refused attempt must have left the boxes as they were.
  direitos(true, false);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  f.CommandXPFree1_Click();
  EXPECT_EQ(postados(), (std::vector<std::pair<QString, double>>{{"C2", 2}}));
  // The test never fills t[5]; 10025 is the service code stored for cylinder C2.
  EXPECT_EQ(f.t[5]->text(), QStringLiteral("10025"));
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Lançar Peças")).contains(QStringLiteral("Lançou ") + kOrdem + ", "));
  // After posting, the code is cleared but the cylinder stays, ready for another part on the same
  // one.
  EXPECT_TRUE(f.t[0]->text().isEmpty());
  EXPECT_EQ(f.t[4]->text(), QStringLiteral("C2"));

  // Without the delete right a double click only reloads the row.
  f.table1->setRow(0);
  f.table1_DblClick();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00101"));
  EXPECT_EQ(postados().size(), 1u);
  direitos(true, true);
  // Deleting asks two questions, in this order, and both are answered yes here.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f.table1->setRow(0);
  f.table1_DblClick();
  EXPECT_TRUE(postados().empty());
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Lançar Peças")).contains(QStringLiteral("Excluiu ") + kOrdem + ", "));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Lancar, EnterInAPanelTakesItsCurrentRow) {
  auto& f = static_cast<workshop::anotarpecas&>(h.open(QStringLiteral("anotarpecas")));
  // The open orders, the order's cylinders and the list of codes 77.
  testsupport::umextra(QStringLiteral("60002"), QStringLiteral("LIMPEZA"));
  struct Caso {
    const char* campo;  // the box left to open the panel
    const char* texto;
    // Pointers to members let one loop drive three different grids and panels.
    ui::DataGrid* workshop::anotarpecas::*grade;
    ui::FloatingPanel* workshop::anotarpecas::*painel;
    int alvo;  // the box that takes the row
    const char* valor;
  } casos[] = {
      {"t(1)", "", &workshop::anotarpecas::DBGrid3, &workshop::anotarpecas::pan2, 1, "00012000001"},
      {"t(4)", "", &workshop::anotarpecas::table2, &workshop::anotarpecas::pan1, 4, "C1"},
      {"t(0)", "77", &workshop::anotarpecas::tab3, &workshop::anotarpecas::pn, 0, "60001"},
  };
  // The order must be loaded before the cylinder panel is tried. The first case empties t[1], and
  // its Enter puts the order number back, so that case has to stay ahead of the one for t(4).
  f.t[1]->setText(kOrdem);
  f.t_LostFocus(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    // Takes the single digit between the parentheses: "t(4)" gives 4.
    const int i = QString::fromLatin1(c.campo).mid(2, 1).toInt();
    f.t[i]->setText(QString::fromLatin1(c.texto));
    f.t_LostFocus(i);
    ui::DataGrid* g = f.*c.grade;
    ASSERT_TRUE((f.*c.painel)->isVisible());
    // Key presses name no target, so the grid needs the focus first.
    g->setFocus();
    g->setRow(0);
    // Emptied so that the value checked later can only come from the chosen row; in the last case
    // the box still holds "77".
    f.t[c.alvo]->clear();
    h.pressKey(Qt::Key_Down);  // other keys move through the list
    EXPECT_TRUE((f.*c.painel)->isVisible());
    // Down may have moved the current row, and the expected values belong to row 0: C1, not C2.
    g->setRow(0);
    h.pressEnter();
    EXPECT_FALSE((f.*c.painel)->isVisible());
    EXPECT_EQ(f.t[c.alvo]->text(), QString::fromLatin1(c.valor));
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(%1)").arg(c.alvo));
  }
}

}  // namespace
