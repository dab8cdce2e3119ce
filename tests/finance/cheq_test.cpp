// The cheques form: the party looked up by its code, the number checked
// for the party, the save with its posting at once, the settlement from
// the list, deletion and the filters; a cheque is paid only when its
// movement is in the book, and a failure leaves neither.

#include "finance/cheq/cheq.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "company/schema.h"
#include "finance/cash_book_record.h"
#include "finance/cheque_record.h"
#include "finance/cost_centre_record.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/posts_fixture.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_stations.h"
#include "support/key_turns.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using db::Money;

const QString kSemCaixa = QStringLiteral("Por Favor Selecione em Qual Caixa Deseja Lançar!");

class Cheques : public testsupport::DbTest {
 protected:
  FormHarness h;
  finance::cheq* f = nullptr;
  qint64 loja = 0;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    finance::registerForms(ui::forms());
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    loja = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 100, 40, ?) "
                       "RETURNING codigo"),
        {common::empresa().cnpjempresa}));
    finance::gravacentrodecusto(bnc(), {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("3.1"), QStringLiteral("VENDAS")},
                                true);
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("POSTO DO ZE LTDA"));
    postos::umposto(QStringLiteral("00012"), QStringLiteral("POSTO DO ZE"));
    testsupport::concede(QStringLiteral("cheq"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  void abre() {
    f = static_cast<finance::cheq*>(&h.open(QStringLiteral("cheq")));
    security::carregapermissoes(QStringLiteral("cheq"));
  }
  // The boxes of a cheque, the party already looked up or not.
  void digita(const char* parte, const char* numero, const char* valor) {
    f->t[0]->setText(QString::fromLatin1(parte));
    f->t[13]->setText(QString::fromLatin1(numero));
    f->M[5]->setText(QString::fromLatin1(valor));
    f->t[15]->setText(QStringLiteral("1234-5"));
    f->t[10]->setText(QStringLiteral("ITAU"));
    f->t[20]->setText(QStringLiteral("15042026"));
  }
  db::RecordSet cheques() {
    return bnc5().query(
        QStringLiteral("SELECT [NUMERO DO CHEQUE], VALOR, pago, POSTO, caixa, saldo, [nome cliente], [BOM PARA], [CODIGO DO CLIENTE] "
                       "FROM CHEQUES ORDER BY [NUMERO DO CHEQUE]"));
  }
  int movimentos() { return int(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")))); }
  Money saldo(const char* coluna) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [%1] FROM caixas WHERE codigo = ?").arg(QString::fromLatin1(coluna)),
                                    {loja}));
  }
  // A cheque of post 00012, good for the day of April its number gives.
  void umcheque(const char* numero, const QVariant& pago, const char* valor = "50") {
    bnc5().execute(QStringLiteral("INSERT INTO CHEQUES (POSTO, [NUMERO DO CHEQUE], VALOR, [CODIGO DO CLIENTE], pago, saldo, "
                                  "[nome cliente], [BOM PARA]) VALUES (TRUE, ?, ?, '00012', ?, 0, 'POSTO DO ZE', ?)"),
                   {QString::fromLatin1(numero), QVariant::fromValue(*Money::parse(QString::fromLatin1(valor))), pago,
                    QDate(2026, 4, QString::fromLatin1(numero).toInt())});
  }
  // A double click on the column of that name in the list's row.
  void cliqueduplo(int linha, const char* coluna) {
    for (int c = 0; c < f->DBGrid1->model()->columnCount(); ++c)
      if (f->DBGrid1->fieldOf(c).compare(QString::fromLatin1(coluna), Qt::CaseInsensitive) == 0) {
        f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(linha, c));
        f->DBGrid1_DblClick();
        return;
      }
    ADD_FAILURE() << "no column " << coluna;
  }
  void centro(const char* escolhido) {
    h.dialogs().expectModal(QStringLiteral("selcusto")).then([escolhido](ui::FormBase& p) {
      common::shared().codigoescolhido = QString::fromLatin1(escolhido);
      p.close();
    });
  }
};

// The party code gets its zeros and the name of the register chosen; the
// list shows the party's cheques, and a number it holds already is
// refused on leaving the number box.
TEST_F(Cheques, ThePartyIsLookedUpAndANumberOfItsIsRefused) {
  umcheque("9", false);
  abre();
  for (const bool postos : {false, true}) {
    SCOPED_TRACE(postos);
    f->opc[postos ? 0 : 1]->setChecked(true);
    f->Label1->setText(QStringLiteral("Caixa:"));
    f->t[0]->setText(QStringLiteral("12"));
    f->t_LostFocus(0);
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
    EXPECT_EQ(f->Label1->text(), postos ? QStringLiteral("POSTO DO ZE") : QStringLiteral("POSTO DO ZE LTDA"));
    EXPECT_EQ(f->data7->recordset().count(), 1);
    EXPECT_EQ(f->cheque->recordset().count(), 1);
  }
  // An unknown party keeps the label.
  f->t[0]->setText(QStringLiteral("77"));
  f->t_LostFocus(0);
  EXPECT_EQ(f->Label1->text(), QStringLiteral("POSTO DO ZE"));
  EXPECT_EQ(f->cheque->recordset().count(), 0);

  f->t[0]->setText(QStringLiteral("00012"));
  f->t[13]->setText(QStringLiteral("9"));
  h.dialogs().expectMessage(QStringLiteral("Cheque Já lançado!"));
  f->t_LostFocus(13);
  EXPECT_EQ(f->t[13]->text(), QString());
  // Another party may hold the same number.
  f->t[0]->setText(QStringLiteral("00013"));
  f->t[13]->setText(QStringLiteral("9"));
  f->t_LostFocus(13);
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("9"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Enter in the empty party box calls the pick list; a row picked fills
// the box. The list holds the posts until the clients' option is chosen.
TEST_F(Cheques, ThePickListFillsThePartyBox) {
  testsupport::umcliente(QStringLiteral("00020"), QStringLiteral("OUTRO CLIENTE"));
  abre();
  EXPECT_EQ(f->data7->recordset().count(), 1);
  int tecla = ui::vbKeyReturn;
  f->t_KeyPress(0, tecla);
  EXPECT_FALSE(f->pan->isHidden());
  f->opc[1]->setChecked(true);
  f->opc_Click(1);
  ASSERT_EQ(f->data7->recordset().count(), 2);
  f->DBGrid2->setCurrentIndex(f->DBGrid2->model()->index(1, 0));
  f->DBGrid2_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00020"));
  EXPECT_TRUE(f->pan->isHidden());
}

// The boxes take digits and one decimal mark; "12,5" is accepted.
TEST_F(Cheques, TheKeyFilterTakesDigitsAndOneDecimalMark) {
  abre();
  const struct {
    const char* antes;
    int tecla;
    bool passa;
  } casos[] = {{"12", ',', true}, {"12,", '5', true}, {"12,5", ',', false}, {"12,5", '.', false},
               {"12", '.', true},  {"12.", '.', false}, {"12", 'a', false},  {"12", '-', false}};
  // Each box typed into, as it holds the text while its user is in it.
  for (const bool valor : {false, true}) {
    QLineEdit* caixa = valor ? static_cast<QLineEdit*>(f->M[5]) : f->t[13];
    caixa->setFocus();
    h.settle();
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.antes) + char(c.tecla) + (valor ? " valor" : " numero"));
      int tecla = c.tecla;
      caixa->setText(QString::fromLatin1(c.antes));
      if (valor)
        f->M_KeyPress(5, tecla);
      else
        f->t_KeyPress(13, tecla);
      EXPECT_EQ(tecla != 0, c.passa);
    }
    caixa->clear();
  }
}

// A new cheque is saved open with what the boxes hold; saved again it
// takes the new amount and keeps its POSTO and pago; an amount that is
// none writes nothing.
TEST_F(Cheques, ACheckedChequeIsSavedAndChangedInPlace) {
  abre();
  for (const char* valor : {"", "0"}) {
    digita("00012", "100", valor);
    h.dialogs().expectMessage(QStringLiteral("Cheque Sem Valor impossivel lançar!"));
    f->CommandXPFree1_Click();
  }
  EXPECT_EQ(cheques().count(), 0);

  f->opc[1]->setChecked(true);
  digita("00012", "100", "12,5");
  f->Check1->setChecked(true);
  f->CommandXPFree1_Click();
  db::RecordSet rs = cheques();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["VALOR"].toMoney(), *Money::parse(u"12.5"));
  EXPECT_FALSE(rs["pago"].isNull());
  EXPECT_FALSE(rs["pago"].toBool());
  EXPECT_FALSE(rs["POSTO"].toBool());
  EXPECT_EQ(rs["caixa"].toInt(), loja);
  EXPECT_EQ(rs["saldo"].toInt(), 1);
  EXPECT_EQ(rs["nome cliente"].text(), QStringLiteral("Caixa:"));
  EXPECT_EQ(rs["BOM PARA"].toDate(), QDate(2026, 4, 15));
  EXPECT_EQ(f->cheque->recordset().count(), 1);
  EXPECT_EQ(movimentos(), 0);

  f->opc[0]->setChecked(true);
  f->M[5]->setText(QStringLiteral("1234,5"));
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("1.234,50"));
  f->Check1->setChecked(false);
  f->CommandXPFree1_Click();
  rs = cheques();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["VALOR"].toMoney(), *Money::parse(u"1234.5"));
  EXPECT_FALSE(rs["pago"].toBool());
  EXPECT_FALSE(rs["POSTO"].toBool());
  EXPECT_EQ(rs["saldo"].toInt(), 0);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cheques")).count(QStringLiteral("Salvou Cheque 100, ")), 2);
}

// A deposited cheque is money in the book: saved again with a new amount
// or good-for date it stays as it is, and the user is told; saved with
// the same ones it takes the rest (its register, its balance).
TEST_F(Cheques, ADepositedChequeKeepsItsAmountAndDate) {
  abre();
  f->opc[1]->setChecked(true);
  digita("00012", "100", "12,5");
  f->Check1->setChecked(true);
  f->Check3->setChecked(true);
  f->CommandXPFree1_Click();
  ASSERT_TRUE(cheques()["pago"].toBool());
  ASSERT_EQ(movimentos(), 1);
  f->Check3->setChecked(false);
  const struct {
    const char* caso;
    const char* valor;
    const char* bompara;
    bool recusa;
  } casos[] = {{"a new amount", "1234,5", "15/04/2026", true},
               {"a new good-for date", "12,5", "20/04/2026", true},
               {"the same ones", "12,5", "15/04/2026", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f->M[5]->setText(QString::fromLatin1(c.valor));
    f->t[20]->setText(QString::fromLatin1(c.bompara));
    f->Check1->setChecked(c.recusa);
    f->Check2->setChecked(!c.recusa);
    if (c.recusa) h.dialogs().expectMessage(QStringLiteral("Este cheque já foi depositado: ficou como estava."));
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const db::RecordSet rs = cheques();
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs["VALOR"].toMoney(), *Money::parse(u"12.5"));
    EXPECT_EQ(rs["BOM PARA"].toDate(), QDate(2026, 4, 15));
    EXPECT_TRUE(rs["pago"].toBool());
    EXPECT_EQ(rs["saldo"].toInt(), c.recusa ? 1 : 0);
  }
  EXPECT_EQ(movimentos(), 1);
}

// "Lançar no Caixa Agora": the balance ticked is moved, the company's with
// both; without a balance or a register nothing is posted and the cheque
// stays open; a posting the book already holds settles it too.
TEST_F(Cheques, ASaveWithThePostingAtOnce) {
  abre();
  const struct {
    const char* numero;
    bool empresa, banco, comcaixa;
    const char* mensagem;
    bool pago;
    int saldo;
    Money empresas, bancos;
    bool auditado;
  } casos[] = {
      {"1", true, true, true, nullptr, true, 1, Money::fromUnits(110), Money::fromUnits(40), true},
      {"2", false, true, true, nullptr, true, 0, Money::fromUnits(110), Money::fromUnits(50), true},
      {"3", false, false, true, "Por Favor Selecione em Qual Saldo Deseja Somar!", false, 0, Money::fromUnits(110),
       Money::fromUnits(50), false},
      {"4", true, false, false, "Por Favor Selecione em Qual Caixa Deseja Lançar!", false, 1, Money::fromUnits(110),
       Money::fromUnits(50), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    digita("00012", c.numero, "10");
    f->Check1->setChecked(c.empresa);
    f->Check2->setChecked(c.banco);
    f->Check3->setChecked(true);
    f->Combo1->setCurrentIndex(c.comcaixa ? 0 : -1);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const db::RecordSet rs = bnc5().query(QStringLiteral("SELECT pago, saldo FROM CHEQUES WHERE [NUMERO DO CHEQUE] = ?"),
                                          {QString::fromLatin1(c.numero)});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs["pago"].toBool(), c.pago);
    EXPECT_EQ(rs["saldo"].toInt(), c.saldo);
    EXPECT_EQ(saldo("Saldo Atual titular"), c.empresas);
    EXPECT_EQ(saldo("saldo Atual"), c.bancos);
    EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cheques"))
                  .count(QStringLiteral("Salvou Cheque %1, ").arg(QString::fromLatin1(c.numero))),
              c.auditado ? 1 : 0);
  }
  db::RecordSet m = bnc1().query(QStringLiteral("SELECT [CODIGO DO DESTINO] FROM caixa"));
  ASSERT_EQ(m.count(), 2);
  EXPECT_EQ(m["CODIGO DO DESTINO"].text(), QStringLiteral("00012"));

  // Saved again with the posting, cheque 1 finds its movement in the book:
  // it stays paid, nothing is added, and the user is told (typed, not
  // loaded: asked first).
  digita("00012", "1", "10");
  f->Check1->setChecked(true);
  f->Combo1->setCurrentIndex(0);
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(finance::avisojalancado(QStringLiteral("1/00012"), QStringLiteral("00012")));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(movimentos(), 2);
  EXPECT_EQ(saldo("Saldo Atual titular"), Money::fromUnits(110));
}

// A posting the register refuses leaves the cheque saved and open, with
// the posting's notice.
TEST_F(Cheques, ARefusedPostingLeavesTheChequeOpen) {
  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDate(2026, 1, 1)});
  abre();
  EXPECT_EQ(f->Combo1->count(), 0);
  f->Combo1->addItem(QStringLiteral("%1-LOJA").arg(loja));
  f->Combo1->setCurrentIndex(0);
  digita("00012", "7", "10");
  f->Check1->setChecked(true);
  f->Check3->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const db::RecordSet rs = cheques();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_FALSE(rs["pago"].toBool());
  EXPECT_EQ(movimentos(), 0);
}

// The settlement from the list: no cost centre leaves the cheque open; No
// to the posting pays it without a movement; Yes posts it to the cost
// centre chosen; a paid cheque, or one whose mark is empty, is left alone.
TEST_F(Cheques, TheSettlementFromTheList) {
  umcheque("1", false);
  umcheque("2", false);
  umcheque("3", false, "25");
  umcheque("4", true);
  umcheque("5", QVariant(QMetaType::fromType<bool>()));
  umcheque("6", false);
  abre();
  ASSERT_EQ(f->cheque->recordset().count(), 6);
  const auto pago = [&](const char* numero) {
    return bnc5().scalar(QStringLiteral("SELECT pago FROM CHEQUES WHERE [NUMERO DO CHEQUE] = ?"), {QString::fromLatin1(numero)});
  };

  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
  centro("");
  cliqueduplo(0, "pago");
  EXPECT_FALSE(db::toFlag(pago("1")));

  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
  centro("3.1");
  h.dialogs().expectQuestion(QStringLiteral("Lançar no Caixa?")).answer(ui::vbNo);
  cliqueduplo(1, "pago");
  EXPECT_TRUE(db::toFlag(pago("2")));
  EXPECT_EQ(movimentos(), 0);

  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
  centro("3.1");
  h.dialogs().expectQuestion(QStringLiteral("Lançar no Caixa?"));  // Yes is the default
  cliqueduplo(2, "pago");
  EXPECT_TRUE(db::toFlag(pago("3")));
  const db::RecordSet m = bnc1().query(QStringLiteral("SELECT CODIGO, [CODIGO DO DESTINO], VALOR FROM caixa"));
  ASSERT_EQ(m.count(), 1);
  // The movement names the cheque whole: its number and its party.
  EXPECT_EQ(m["CODIGO"].text(), QStringLiteral("3/00012"));
  EXPECT_EQ(m["CODIGO DO DESTINO"].text(), QStringLiteral("3.1"));
  EXPECT_EQ(m["VALOR"].toMoney(), Money::fromUnits(25));
  // The cheque's balance 0 is the bank's.
  EXPECT_EQ(saldo("saldo Atual"), Money::fromUnits(65));
  EXPECT_EQ(saldo("Saldo Atual titular"), Money::fromUnits(100));

  cliqueduplo(3, "pago");
  cliqueduplo(4, "pago");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::isNull(pago("5")));

  // Without a register chosen the cheque is paid with no movement.
  f->Combo1->setCurrentIndex(-1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
  centro("3.1");
  h.dialogs().expectQuestion(QStringLiteral("Lançar no Caixa?"));
  h.dialogs().expectMessage(kSemCaixa);
  cliqueduplo(5, "pago");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(pago("6")));
  EXPECT_EQ(movimentos(), 1);
}

// A cheque deposited once is in the book once: settled under cost centre
// 3.1, returned (marked not paid, as the posts register does) and settled
// again under 3.2, its 50 stay one movement and the register moves by 50;
// two parties' cheques of one number are two deposits. The register's
// balance is the hand sum of the book after each settlement.
TEST_F(Cheques, ACheckReturnedAndDepositedAgainIsInTheBookOnce) {
  umcheque("1", false);
  bnc5().execute(QStringLiteral("INSERT INTO CHEQUES (POSTO, [NUMERO DO CHEQUE], VALOR, [CODIGO DO CLIENTE], pago, saldo, "
                                "[nome cliente]) VALUES (TRUE, '1', 30, '00013', FALSE, 0, 'OUTRO POSTO')"));
  abre();
  const auto confere = [&](int quantos, int banco) {
    EXPECT_EQ(movimentos(), quantos);
    const Money soma = db::toMoney(bnc1().scalar(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM caixa")));
    EXPECT_EQ(saldo("saldo Atual") - Money::fromUnits(40), soma);
    EXPECT_EQ(saldo("saldo Atual"), Money::fromUnits(banco));
  };
  const auto baixa = [&](const char* parte, const char* custo, const QString& aviso = QString()) {
    f->cheque->refresh();
    db::RecordSet& rs = f->cheque->recordset();
    int linha = 0;
    for (rs.moveFirst(); !rs.eof() && rs[QStringLiteral("CODIGO DO CLIENTE")].text() != QLatin1String(parte); rs.moveNext()) ++linha;
    ASSERT_FALSE(rs.eof());
    h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
    centro(custo);
    h.dialogs().expectQuestion(QStringLiteral("Lançar no Caixa?"));
    if (!aviso.isEmpty()) h.dialogs().expectQuestion(aviso);
    cliqueduplo(linha, "pago");
  };
  baixa("00012", "3.1");
  confere(1, 90);
  // Returned: open again.
  testsupport::escrevefinais(database(), [&] {
    bnc5().execute(QStringLiteral("UPDATE CHEQUES SET pago = FALSE WHERE [CODIGO DO CLIENTE] = '00012'"));
  });
  baixa("00012", "3.2", finance::avisojalancado(QStringLiteral("1/00012"), QStringLiteral("3.1")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(bnc5().scalar(QStringLiteral("SELECT pago FROM CHEQUES WHERE [CODIGO DO CLIENTE] = '00012'"))));
  confere(1, 90);
  // The other party's cheque 1, under the same cost centre.
  baixa("00013", "3.1");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  confere(2, 120);
}

// A settlement whose posting the register refuses leaves the cheque open.
TEST_F(Cheques, ASettlementWhosePostingIsRefusedStaysOpen) {
  umcheque("1", false);
  abre();
  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDate(2026, 1, 1)});
  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
  centro("3.1");
  h.dialogs().expectQuestion(QStringLiteral("Lançar no Caixa?"));
  h.dialogs().expectQuestion(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"));
  cliqueduplo(0, "pago");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(db::toFlag(bnc5().scalar(QStringLiteral("SELECT pago FROM CHEQUES"))));
  EXPECT_EQ(movimentos(), 0);
}

// A cheque whose mark cannot be written: the save and the settlement
// leave neither the cheque's change nor a movement, nor a balance moved.
TEST_F(Cheques, AFailedMarkLeavesChequeAndMovementUntouched) {
  umcheque("1", false);
  abre();
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("CHEQUES"), {QStringLiteral("UPDATE")});

  h.dialogs().expectQuestion(QStringLiteral("Deseja Baixar este Cheque Agora?")).answer(ui::vbYes);
  centro("3.1");
  h.dialogs().expectQuestion(QStringLiteral("Lançar no Caixa?"));
  h.dialogs().expectMessage(QString(), ui::ScriptedDialogs::Contains);
  cliqueduplo(0, "pago");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(db::toFlag(bnc5().scalar(QStringLiteral("SELECT pago FROM CHEQUES"))));

  digita("00012", "2", "10");
  f->Check1->setChecked(true);
  f->Check3->setChecked(true);
  h.dialogs().expectMessage(QString(), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cheques().count(), 1);
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(saldo("Saldo Atual titular"), Money::fromUnits(100));
  EXPECT_EQ(saldo("saldo Atual"), Money::fromUnits(40));
}

// Another column loads the cheque into the boxes; two Yes delete it and
// leave its movement in the book.
TEST_F(Cheques, ALoadedChequeIsDeletedAfterTwoYes) {
  umcheque("1", true, "12.5");
  bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], VALOR, cnpj) VALUES ('1', '3.1', 12.5, ?)"),
                 {common::empresa().cnpjempresa});
  abre();
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Cheque!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  cliqueduplo(0, "VALOR");
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("1"));
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("12,50"));
  EXPECT_EQ(f->t[20]->text(), QStringLiteral("01/04/2026"));
  EXPECT_EQ(cheques().count(), 1);

  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Cheque!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  cliqueduplo(0, "BANCO");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cheques().count(), 0);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cheques")).count(QStringLiteral("Excluiu Cheque 1, ")), 1);
  // Deposited, it went as the cheque's deletion takes it, and is recorded so.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre4"), QStringLiteral("CHEQUES"),
                                   QStringLiteral("exclusão do cheque")),
            1);
}

// A cheque loaded from the list writes only what its user changed:
// another station's change to another field is kept without a question;
// the same field changed both ways is asked about, and No shows it as
// stored.
TEST_F(Cheques, ASaveWritesOnlyWhatItsUserChangedOfTheChequeItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return bnc5().scalar(QStringLiteral("SELECT [%1] FROM CHEQUES").arg(QString::fromUtf8(nome))).toString();
  };
  umcheque("1", false);
  abre();
  f->opc[0]->setChecked(true);
  f->t[0]->setText(QStringLiteral("12"));
  f->t_LostFocus(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Cheque!")).answer(ui::vbNo);
  cliqueduplo(0, "VALOR");
  ASSERT_EQ(f->t[13]->text(), QStringLiteral("1"));

  outraestacao("UPDATE CHEQUES SET BANCO = 'BRADESCO'");
  f->t[15]->setText(QStringLiteral("999-9"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("CONTA CORRENTE"), QStringLiteral("999-9"));
  EXPECT_EQ(coluna("BANCO"), QStringLiteral("BRADESCO"));

  outraestacao("UPDATE CHEQUES SET [CONTA CORRENTE] = '111-1'");
  f->t[15]->setText(QStringLiteral("222-2"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Conta Corrente."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("CONTA CORRENTE"), QStringLiteral("111-1"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("111-1"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("BRADESCO"));
  EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM CHEQUES")).toInt(), 1);
}

// "Pagos" and "Abertos" take the cheques of every party; an empty mark is
// listed only under "Todos".
TEST_F(Cheques, TheFilters) {
  umcheque("1", true);
  umcheque("2", false);
  umcheque("3", QVariant(QMetaType::fromType<bool>()));
  abre();
  const int esperados[] = {3, 1, 1};
  for (int i : {1, 2, 0}) {
    f->opt[i]->setChecked(true);
    f->opt_Click(i);
    EXPECT_EQ(f->cheque->recordset().count(), esperados[i]) << i;
  }
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cheques")).count(QStringLiteral("Acessou,")), 1);
}

// Two stations saving the same numbers for one party store each once.
TEST_F(Cheques, TwoStationsNeverStoreOneNumberTwiceForOneParty) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  constexpr int Vezes = 12;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC5"), [](const db::Connection& c, int) {
    for (int vez = 0; vez < Vezes; ++vez) {
      finance::FichaCheque ch;
      ch.parte = QStringLiteral("00012");
      ch.numero = QString::number(vez);
      ch.valor = QStringLiteral("10");
      if (finance::gravacheque(c, c, c, QStringLiteral("Cheques"), ch, false, true).recusa != finance::RecusaCheque::Nenhuma)
        ADD_FAILURE() << "refused";
    }
  }));
  EXPECT_EQ(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM CHEQUES"))), Vezes);
}

// Cheques an earlier version stored twice (one number, party and account):
// the schema update keeps a deposited twin over the open ones of its
// figures, else the first one stored; cheques of another account stay.
TEST_F(Cheques, ChequesStoredTwiceBecomeOneAtTheUpdate) {
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre4"), QStringLiteral("CHEQUES"));
  testsupport::semchaveunica(database(), t);
  const struct {
    const char *numero, *conta;
    int valor;
    bool pago;
  } guardados[] = {{"1", "A", 10, false}, {"1", "A", 10, true}, {"2", "A", 20, false}, {"2", "A", 20, false}, {"2", "B", 20, false}};
  for (const auto& g : guardados)
    bnc5().execute(QStringLiteral("INSERT INTO CHEQUES (POSTO, [NUMERO DO CHEQUE], VALOR, [CONTA CORRENTE], [CODIGO DO CLIENTE], pago) "
                                  "VALUES (TRUE, ?, ?, ?, '00012', ?)"),
                   {QString::fromLatin1(g.numero), g.valor, QString::fromLatin1(g.conta), g.pago});
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&t});
    const db::Rows r = database().select(QStringLiteral("mestre4"), QStringLiteral("SELECT [__chave], [NUMERO DO CHEQUE] || "
                                                                                   "[CONTA CORRENTE], pago FROM CHEQUES ORDER BY [__chave]"));
    QStringList l;
    for (size_t i = 0; i < size_t(r.rowCount); ++i)
      l << db::toText(r.values[i * 3]) + u' ' + db::toText(r.values[i * 3 + 1]) +
               (db::toFlag(r.values[i * 3 + 2]) ? QStringLiteral(" pago") : QString());
    EXPECT_EQ(l, (QStringList{QStringLiteral("2 1A pago"), QStringLiteral("3 2A"), QStringLiteral("5 2B")}));
  }
}

// Two and eight stations saving one new cheque (one number, party and
// account) while the first one's write is held open, through the form's
// save or any road on the layer's turn of the cheque's key: the others
// wait for that turn, then find its row and rewrite it; one cheque.
TEST_F(Cheques, StationsSavingOneNewChequeAtOnceLeaveOneRow) {
  for (const int estacoes : {2, 8, 3}) {
    SCOPED_TRACE(estacoes);
    const bool pelaform = estacoes != 3;
    finance::FichaCheque ch;
    ch.parte = QStringLiteral("00012");
    ch.numero = QStringLiteral("77%1").arg(estacoes);
    ch.conta = QStringLiteral("1234-5");
    ch.valor = QStringLiteral("10");
    const auto salva = [&](const db::Connection& c) {
      EXPECT_EQ(finance::gravacheque(c, c, c, QStringLiteral("Cheques"), ch, false, true).recusa, finance::RecusaCheque::Nenhuma);
    };
    const auto primeira = [&] {
      if (pelaform) return salva(bnc5());
      EXPECT_TRUE(db::insertIfAbsent(
          bnc5(), QStringLiteral("CHEQUES"),
          {QStringLiteral("[NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ? AND [CONTA CORRENTE] = ?"), {ch.numero, ch.parte, ch.conta}},
          {{QStringLiteral("NUMERO DO CHEQUE"), ch.numero}, {QStringLiteral("CODIGO DO CLIENTE"), ch.parte},
           {QStringLiteral("CONTA CORRENTE"), ch.conta}, {QStringLiteral("VALOR"), 5}, {QStringLiteral("pago"), false}}));
    };
    testsupport::comaprimeiraaberta(testDatabase(), estacoes, {QStringLiteral("BNC5")}, primeira,
                                    [&](db::ConnectionSet& set, int) { salva(set.get(QStringLiteral("BNC5"))); });
    EXPECT_EQ(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE [NUMERO DO CHEQUE] = ?"), {ch.numero})),
              1);
  }
}

}  // namespace
