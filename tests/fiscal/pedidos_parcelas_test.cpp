// The note's instalment schedule: the amounts and due dates of C40 with
// the first instalment absorbing the difference, the wallets of a cash
// box, the entry modes, the scale panel, ">>" and "Refazer Parcelamento"
// with its receivables rebuilt in one transaction.

#include <QGroupBox>
#include <QListWidget>
#include <QTimer>

#include "common/keys.h"
#include "company/tax_reform_record.h"
#include "finance/cash_registers_record.h"
#include "fiscal/instalments_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "registers/client_record.h"
#include "support/refused_writes.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"

namespace testpedidos {
namespace {

db::Money M(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

TEST(Parcelas, EachInstalmentIsWholeCentsAndTheFirstTakesTheFractionAndTheDifference) {
  struct Caso {
    const char* total;
    int parcelas;
    const char* base;
    const char* primeira;
  };
  for (const Caso& c : {Caso{"100", 3, "33.33", "33.33"}, Caso{"100.55", 3, "33.33", "33.88"}, Caso{"350.99", 3, "116.67", "117.66"},
                        Caso{"350.99", 7, "50", "50.99"}, Caso{"350.99", 10, "35", "35.99"}, Caso{"100", 1, "100", "100"},
                        Caso{"0.01", 3, "0", "0.01"}, Caso{"-100.25", 2, "-50.5", "-50.25"},
                        // Rounded once to the cent, a half to the even cent.
                        Caso{"1", 8, "0.12", "0.12"}, Caso{"3", 8, "0.38", "0.38"}, Caso{"2", 3, "0.67", "0.67"}}) {
    EXPECT_EQ(fiscal::parcelabase(M(c.total), c.parcelas), M(c.base)) << c.total << " in " << c.parcelas;
    EXPECT_EQ(fiscal::primeiraparcela(M(c.total), c.parcelas), M(c.primeira)) << c.total << " in " << c.parcelas;
  }
  EXPECT_THROW(fiscal::parcelabase(M("100"), 0), db::MoneyError);
  struct Correcao {
    const char* primeira;
    const char* soma;
    const char* total;
    const char* corrigida;
  };
  for (const Correcao& c : {Correcao{"33.33", "99.99", "100", "33.34"},  // the whole difference at once
                            Correcao{"33.88", "100.54", "100.55", "33.89"},
                            Correcao{"117.66", "351", "350.99", "117.65"},  // lowered
                            Correcao{"33.33", "66.66", "100", "66.67"},     // a gap of 33,34
                            Correcao{"33.33", "99.99", "100.004", "33.34"},  // to the total's cent
                            Correcao{"25", "100", "100", "25"}}) {
    EXPECT_EQ(fiscal::corrigeprimeira(M(c.primeira), M(c.soma), M(c.total)), M(c.corrigida)) << c.primeira << " " << c.soma;
  }
  EXPECT_EQ(fiscal::parteinteira(M("-0.5")), M("-1"));
  EXPECT_EQ(fiscal::parteinteira(M("100.9999")), M("100"));
}

class Parcelamento : public Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre", "CARTEIRAS"}});
  }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  qint64 caixa(const QString& descricao, const QString& banco) {
    finance::FichaCaixa cx;
    cx.codigo = QStringLiteral("0");
    cx.descricao = descricao;
    cx.banco = banco;
    for (QString* v : {&cx.saldoinicial, &cx.saldoatual, &cx.saldoinicialtitular, &cx.saldoatualtitular}) *v = QStringLiteral("0");
    return finance::gravacaixa(bnc(), cx, 0, common::empresa().cnpjempresa, true, std::nullopt).codigo;
  }
  void carteira(const QString& banco, const QVariant& codigo, const QVariant& nome) {
    bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], cnpj) VALUES (?, ?, ?, ?)"),
                   {banco, codigo, nome, common::empresa().cnpjempresa});
  }
  // The IBS and CBS of a note of 2027: the CBS rate typed, a nature of
  // taxed sales, and the goods lines of a note of 904,00 (IBS and CBS of
  // 83,76 on top).
  void ibscbsde2027() {
    testsupport::installProgramTables({{"mestre", "BANCOS"}, {"mestre1", "MATERIAIS"}});
    common::bancsenha().execute(QStringLiteral("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = 11.2 WHERE INICIO = ?"),
                                {QDate(2027, 1, 1)});
    insere(bnc(), QStringLiteral("NATUREZAS"),
           {{QStringLiteral("NATUREZA"), QStringLiteral("5102")},
            {QStringLiteral("CST IBS CBS"), QStringLiteral("000")},
            {QStringLiteral("CCLASSTRIB IBS CBS"), QStringLiteral("000001")}});
  }
  struct Linha {
    const char* codigo;
    const char* valor;
    const char* icms;
  };
  static constexpr Linha Linhas[] = {{"P1", "300", "54"}, {"P2", "480", "86.4"}, {"P3", "124", "22.32"}};
  // The note's working lines as the item line writes them (the base their
  // goods' value, the ICMS at 18 %), and its client: in the company's state,
  // a contributor, or a final consumer of another state.
  void linhasde2027(int tipo, bool outroestado) {
    common::shared().tiponota = qint16(tipo);
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    for (const Linha& l : Linhas)
      key(QStringLiteral("BNC1")).execute(
          QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], servico, "
                         "cnpj, QUANTIDADE, [VALOR UNITÁRIO], total, ST, IMPOSTO, bcicm, valoricms, cfop, pICMSUFDest) VALUES "
                         "('000123', ?, ?, 'EXTINTOR', FALSE, ?, 1, ?, ?, '00', 18, ?, ?, '5102', ?)"),
          {tipo, QString::fromLatin1(l.codigo), common::empresa().cnpjempresa, QString::fromLatin1(l.valor),
           QString::fromLatin1(l.valor), QString::fromLatin1(l.valor), QString::fromLatin1(l.icms),
           outroestado ? QVariant(18.0) : QVariant()});
    const QString cliente = outroestado ? QStringLiteral("CMG") : QStringLiteral("CSP");
    if (bnc().query(QStringLiteral("SELECT 1 FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {cliente}).count() == 0)
      clientecompleto(cliente, cliente.mid(1));
    registers::abrecliente(db::sharedRecordSet(QStringLiteral("rsclientes")), bnc(), cliente);
    f->Combo12->clear();
    f->Combo12->addItem(outroestado ? QStringLiteral("9 - Não Contribuinte") : QStringLiteral("1 - Contribuinte ICMS"));
  }
  // Each working line's ICMS base and ICMS, in their order.
  QStringList icmsdaslinhas() {
    const db::RecordSet rs = key(QStringLiteral("BNC1")).query(
        QStringLiteral("SELECT bcicm, valoricms FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    QStringList r;
    for (int i = 0; i < rs.count(); ++i) r << db::toMoney(rs.valueAt(i, 0)).format() + u'/' + db::toMoney(rs.valueAt(i, 1)).format();
    return r;
  }
  void mostraparcelas() { f->SSTab1->setCurrentIndex(2); }
  void reabre() {
    f->closeForm();
    abre(3);
  }
  // The day boxes of instalments 1 to 10 as given (the rest empty), and
  // every amount box at "0" as the totals leave them before the schedule.
  void dias(const QStringList& d) {
    for (int k = 0; k < 10; ++k) {
      f->escreve(fiscal::pedidos::diasparcela[size_t(k)], k < d.size() ? d[k] : QString());
      f->m[fiscal::pedidos::valorparcela[size_t(k)]]->setText(QStringLiteral("0"));
    }
  }
  QString valor(int k) { return f->m[fiscal::pedidos::valorparcela[size_t(k - 1)]]->text(); }
  QString vencimento(int k) { return f->texto(69 + k); }
  QStringList carteiras(int k) {
    QStringList r;
    for (int i = 0; i < f->List1[k - 1]->count(); ++i) r << f->List1[k - 1]->item(i)->text();
    return r;
  }
};

TEST_F(Parcelamento, C40SpreadsTheTotalAndDatesTheInstalmentsInUse) {
  struct Caso {
    QStringList dias;
    int parcelas;
    const char* total;
    QStringList valores;      // instalments 1 to 4
    QStringList vencimentos;  // instalments 1 to 4
  };
  const QString abr = QStringLiteral("14/04/2024"), mai = QStringLiteral("14/05/2024"), jun = QStringLiteral("13/06/2024"),
                jul = QStringLiteral("13/07/2024");
  const Caso casos[] = {
      {{"30", "60", "90"}, 3, "100", {"33,34", "33,33", "33,33", "0,00"}, {abr, mai, jun, ""}},
      {{"30", "60", "90"}, 3, "100.55", {"33,89", "33,33", "33,33", "0,00"}, {abr, mai, jun, ""}},
      {{"30"}, 1, "100", {"100,00", "0,00", "0,00", "0,00"}, {abr, "", "", ""}},
      {{"30", "60"}, 2, "2251", {"1.125,50", "1.125,50", "0,00", "0,00"}, {abr, mai, "", ""}},
      // Instalment 3 unused: 4 is dated but takes no amount, and the first
      // absorbs the whole gap.
      {{"30", "60", "", "120"}, 3, "100", {"66,67", "33,33", "0,00", "0,00"}, {abr, mai, "", jul}},
      // An empty first day box: no due date, the amount all the same.
      {{"", "30"}, 2, "100", {"50,00", "50,00", "0,00", "0,00"}, {"", abr, "", ""}},
  };
  for (const Caso& c : casos) {
    for (int i = 70; i <= 79; ++i) f->escreve(i, QStringLiteral("01/01/2000"));
    dias(c.dias);
    f->C40(c.parcelas, M(c.total));
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(valor(k), c.valores[k - 1]) << c.total << " " << c.dias.join(u',').toStdString() << " instalment " << k;
      EXPECT_EQ(vencimento(k), c.vencimentos[k - 1]) << c.dias.join(u',').toStdString() << " instalment " << k;
    }
    for (int k = 5; k <= 10; ++k) EXPECT_EQ(vencimento(k), QString()) << k;
    // The item line's "Total" shows the note's total, its cents included.
    EXPECT_EQ(f->m[15]->text(), M(c.total).format()) << c.total;
  }
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(Parcelamento, ANoteInInstalmentsStoresWholeCentsThatAddUpToItsTotal) {
  testsupport::installProgramTables({{"mestre", "BANCOS"}});
  f->escreve(11, QStringLiteral("000123"));
  const struct {
    int parcelas;
    const char* primeira;
    const char* demais;
  } casos[] = {{3, "117.65", "116.67"}, {7, "50.99", "50"}, {10, "35.99", "35"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.parcelas);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    QStringList d;
    for (int k = 1; k <= c.parcelas; ++k) d << QString::number(30 * k);
    dias(d);
    f->m[29]->setText(QStringLiteral("350,99"));
    f->C40(c.parcelas, M("350.99"));
    db::Money soma;
    for (int k = 1; k <= 10; ++k) {
      const db::Money v = *db::Money::parseLocal(valor(k));
      EXPECT_EQ(v, v.rounded(2)) << "instalment " << k;
      EXPECT_EQ(v, k == 1 ? M(c.primeira) : k <= c.parcelas ? M(c.demais) : db::Money()) << "instalment " << k;
      soma += v;
    }
    EXPECT_EQ(soma, M("350.99"));

    // The receivables carry the same amounts, and so the slips and the
    // remittance that are made from them.
    f->geracontasreceber(c.parcelas);
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT CODIGO, [VALOR DESTA PARCELA], [VALOR TOTAL A PAGAR] FROM [CONTAS A RECEBER] ORDER BY [DATA VENCIMENTO]"));
    ASSERT_EQ(rs.count(), c.parcelas);
    db::Money contas;
    for (int i = 0; i < rs.count(); ++i) {
      EXPECT_EQ(db::toMoney(rs.valueAt(i, 1)), *db::Money::parseLocal(valor(i + 1))) << db::toText(rs.valueAt(i, 0)).toStdString();
      EXPECT_EQ(db::toMoney(rs.valueAt(i, 2)), db::toMoney(rs.valueAt(i, 1)));
      contas += db::toMoney(rs.valueAt(i, 1));
    }
    EXPECT_EQ(contas, M("350.99"));
  }
}

// From the day the law gives, the customer pays the note's IBS and CBS on
// top: the instalments and the receivables carry them, the note's total
// (and what is computed on it) stays the goods'. So does a series U note,
// and on an NF-e to a final consumer of another state each line's base
// takes off its own interstate share, as the document's item does.
TEST_F(Parcelamento, TheInstalmentsCarryTheIbsAndCbsTheCustomerOwesFrom2027) {
  ibscbsde2027();
  // A company of a state whose ICMS base leaves the IBS and CBS out.
  common::empresa().ufempresa = QStringLiteral("RJ");
  f->escreve(11, QStringLiteral("000123"));
  const struct {
    const char* caso;
    int tipo;
    const char* dia;
    const char* apagar;
    bool outroestado;
  } casos[] = {{"NF-e of 2027", 3, "03/01/2027", "987.76", false},
               {"NF-e of 2026", 3, "15/09/2026", "904", false},
               {"NF-e of 2025", 3, "20/05/2025", "904", false},
               {"series U of 2027", 1, "03/01/2027", "987.76", false},
               {"series U of 2025", 1, "20/05/2025", "904", false},
               {"NF-e of 2027 to a final consumer of another state", 3, "03/01/2027", "976.53", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    common::shared().tiponota = qint16(c.tipo);
    linhasde2027(c.tipo, c.outroestado);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    f->escreve(1, QString::fromLatin1(c.dia));
    dias({QStringLiteral("30"), QStringLiteral("60")});
    f->totaisdanota(1);
    EXPECT_EQ(*db::Money::parseLocal(f->m[29]->text()), M("904"));
    // The note's "Total:" is the document's, what the customer pays.
    EXPECT_EQ(*db::Money::parseLocal(f->LabelApagar->text().mid(3)), M(c.apagar));
    EXPECT_EQ(f->l1->text(), f->LabelApagar->text());
    if (QLatin1String(c.caso) == QLatin1String("NF-e of 2027")) {
      EXPECT_EQ(f->LabelIbsCbs->text(), QStringLiteral("83,76"));
      EXPECT_EQ(f->LabelApagar->text(), QStringLiteral("R$ 987,76"));
    }
    EXPECT_EQ(*db::Money::parseLocal(valor(1)) + *db::Money::parseLocal(valor(2)), M(c.apagar));
    f->geracontasreceber(2);
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT [VALOR DESTA PARCELA], [TOTAL DA NOTA] FROM [CONTAS A RECEBER]"));
    ASSERT_EQ(rs.count(), 2);
    EXPECT_EQ(db::toMoney(rs.valueAt(0, 0)) + db::toMoney(rs.valueAt(1, 0)), M(c.apagar));
    // Each title's TOTAL DA NOTA is the document's.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(db::toMoney(rs.valueAt(i, 1)), M(c.apagar));
  }
}

// Where the company's state answers that the IBS and CBS compose the ICMS
// base (SP, from 2027), the totals bring each line's ICMS to that base
// before they sum it: the lines, the ICMS boxes and what the customer pays
// follow, a second pass and the recalculation keep them, and the lines
// give them back on a date, or once the state's answer in the settings,
// that leaves the IBS and CBS out.
TEST_F(Parcelamento, TheLinesIcmsBaseHoldsTheIbsAndCbsWhereTheCompanysStateSaysSo) {
  ibscbsde2027();
  f->escreve(11, QStringLiteral("000123"));
  linhasde2027(3, false);
  const QStringList semibscbs{"300,00/54,00", "480,00/86,40", "124,00/22,32"};
  const QStringList comibscbs{"327,24/58,90", "523,58/94,24", "135,26/24,35"};
  const auto totais = [&](const char* dia) {
    f->escreve(1, QString::fromLatin1(dia));
    dias({QStringLiteral("30"), QStringLiteral("60")});
    f->totaisdanota(1);
  };
  totais("03/01/2027");
  EXPECT_EQ(icmsdaslinhas(), comibscbs);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("986,08"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("177,49"));
  EXPECT_EQ(f->LabelIbsCbs->text(), QStringLiteral("82,09"));
  EXPECT_EQ(f->LabelApagar->text(), QStringLiteral("R$ 986,09"));
  EXPECT_EQ(*db::Money::parseLocal(valor(1)) + *db::Money::parseLocal(valor(2)), M("986.09"));
  totais("03/01/2027");
  EXPECT_EQ(icmsdaslinhas(), comibscbs);
  // What the customer pays follows the total the recalculation gives, not
  // the one the box held before it.
  const QString apagar = f->LabelApagar->text();
  f->m[29]->setText(QStringLiteral("1,00"));
  h.dialogs().expectQuestion(QStringLiteral("recalcular os impostos ICMS e IPI Baseados nos produtos da Nota??")).answer(ui::vbYes);
  f->recalcule();
  EXPECT_EQ(icmsdaslinhas(), comibscbs);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("986,08"));
  EXPECT_EQ(f->LabelApagar->text(), apagar);

  totais("15/09/2026");
  EXPECT_EQ(icmsdaslinhas(), semibscbs);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("904,00"));
  totais("03/01/2027");
  EXPECT_EQ(icmsdaslinhas(), comibscbs);
  company::ReformaTributaria r = company::lereforma(common::bancsenha());
  for (company::IbsCbsNaBaseIcms& e : r.baseicms)
    if (e.uf == QLatin1String("SP")) e.desde.reset();
  company::gravabaseicms(common::bancsenha(), r.baseicms);
  totais("03/01/2027");
  EXPECT_EQ(icmsdaslinhas(), semibscbs);
  EXPECT_EQ(f->LabelApagar->text(), QStringLiteral("R$ 987,76"));
}

// "Desc Peças" typed on the worked note of 2027 in SP (its ICMS base holds
// the IBS and CBS): each line's base leaves out its share of the discount
// by value (30,00, 48,00, 12,40) once, the totals and a recalculation say
// the same: 887,47 and 159,74, by hand.
TEST_F(Parcelamento, TheProductsDiscountLeavesTheLinesIcmsBase) {
  ibscbsde2027();
  f->escreve(11, QStringLiteral("000123"));
  linhasde2027(3, false);
  const QStringList esperado{"294,52/53,01", "471,22/84,82", "121,73/21,91"};
  f->m[24]->setText(QStringLiteral("90,40"));
  f->escreve(1, QStringLiteral("04/01/2027"));
  dias({QStringLiteral("30"), QStringLiteral("60")});
  f->totaisdanota(1);
  EXPECT_EQ(icmsdaslinhas(), esperado);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("887,47"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("159,74"));
  EXPECT_EQ(f->m[24]->text(), QStringLiteral("90,40"));
  h.dialogs().expectQuestion(QStringLiteral("recalcular os impostos ICMS e IPI Baseados nos produtos da Nota??")).answer(ui::vbYes);
  f->recalcule();
  EXPECT_EQ(icmsdaslinhas(), esperado);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("887,47"));
}

// An NFC-e paid at the counter with 1.000,00 handed over on 986,09: the box
// of the cash handed over shows the change, and the instalment and the
// receivable keep the note's total; the change is no income.
TEST_F(Parcelamento, TheCashHandedOverLeavesTheChangeOutOfTheReceivable) {
  ibscbsde2027();
  f->escreve(11, QStringLiteral("000123"));
  linhasde2027(5, false);
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  f->escreve(1, QStringLiteral("04/01/2027"));
  dias({QStringLiteral("0")});
  f->totaisdanota(1);
  EXPECT_EQ(valor(1), QStringLiteral("986,09"));
  f->m[77]->setText(QStringLiteral("1.000,00"));
  f->m_LostFocus(77);
  EXPECT_EQ(f->LabelTroco->text(), QStringLiteral("Troco R$ 13,91"));
  EXPECT_EQ(valor(1), QStringLiteral("986,09"));
  f->geracontasreceber(1);
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT [VALOR DESTA PARCELA] FROM [CONTAS A RECEBER]"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(db::toMoney(rs.valueAt(0, 0)), M("986.09"));
}

// The same note of 2027 saved and loaded again by its number: the totals
// show what its customer pays, as the totals pass showed it.
TEST_F(Parcelamento, AReloadedNoteShowsWhatItsCustomerPays) {
  ibscbsde2027();
  for (const Linha& l : Linhas)
    insere(bnc(), QStringLiteral("MOVIMENTOS VENDAS"),
           {{QStringLiteral("NUMERO NOTA"), QStringLiteral("000123")},
            {QStringLiteral("status"), true},
            {QStringLiteral("CODIGO DO PRODUTO"), QString::fromLatin1(l.codigo)},
            {QStringLiteral("DESCRIÇÃO"), QStringLiteral("EXTINTOR")},
            {QStringLiteral("servico"), false},
            {QStringLiteral("cnpj"), common::empresa().cnpjempresa},
            {QStringLiteral("QUANTIDADE"), 1},
            {QStringLiteral("VALOR UNITÁRIO"), QString::fromLatin1(l.valor)},
            {QStringLiteral("total"), QString::fromLatin1(l.valor)},
            {QStringLiteral("ST"), QStringLiteral("00")},
            {QStringLiteral("ALICOTA ICMS"), 18},
            {QStringLiteral("bcicm"), QString::fromLatin1(l.valor)},
            {QStringLiteral("valoricms"), QString::fromLatin1(l.icms)},
            {QStringLiteral("cfop"), QStringLiteral("5102")}});
  insere(bnc(), QStringLiteral("NOTAS"),
         {{QStringLiteral("NUMERO DA NOTA"), QStringLiteral("000123")},
          {QStringLiteral("status"), true},
          {QStringLiteral("DATA EMISSAO"), QDateTime(QDate(2027, 1, 3), QTime(0, 0))},
          {QStringLiteral("VALOR TOTAL DA NOTA"), QVariant::fromValue(M("904"))},
          {QStringLiteral("cnpj"), common::empresa().cnpjempresa}});
  sai(11, QStringLiteral("000123"));
  EXPECT_EQ(f->Label9->text(), QStringLiteral("R$ 904,00"));
  EXPECT_EQ(f->LabelIbsCbs->text(), QStringLiteral("83,76"));
  EXPECT_EQ(f->LabelApagar->text(), QStringLiteral("R$ 987,76"));
}

TEST_F(Parcelamento, AnEmissionDateThatIsNoDateIsToldAndTheScheduleGoesOn) {
  f->escreve(1, QStringLiteral("99/99/9999"));
  f->escreve(70, QStringLiteral("01/01/2000"));
  dias({QStringLiteral("30"), QStringLiteral("60")});
  h.dialogs().expectQuestion(QStringLiteral("Erro 13 na Linha: 50 - Tipos incompatíveis"));
  h.dialogs().expectQuestion(QStringLiteral("Erro 13 na Linha: 100 - Tipos incompatíveis"));
  f->C40(2, M("100"));
  EXPECT_EQ(h.dialogs().shown().at(0).title, QStringLiteral("C40"));
  EXPECT_EQ(vencimento(1), QStringLiteral("01/01/2000"));  // the failed step left it
  EXPECT_EQ(valor(1), QStringLiteral("50,00"));
  EXPECT_EQ(valor(2), QStringLiteral("50,00"));
}

TEST_F(Parcelamento, TheScalePanelFillsTheDaysInEqualSteps) {
  mostraparcelas();
  for (bool automatico : {false, true}) {
    iniciadas.clear();
    f->Check->setChecked(automatico);
    f->escreve(12, QStringLiteral("5"));
    h.click(QStringLiteral("CommandXPFree16"));
    EXPECT_TRUE(f->vbActiveContainer4->isVisible());
    EXPECT_EQ(f->texto(12), QString());
    EXPECT_EQ(f->numeroitem, 0);

    // No interval chosen: told, and nothing changes.
    f->Option6[3]->setChecked(true);
    for (int i = 0; i < 6; ++i) f->Option7[i]->setAutoExclusive(false), f->Option7[i]->setChecked(false), f->Option7[i]->setAutoExclusive(true);
    f->escalaparcelas = 0;
    h.dialogs().expectMessage(QStringLiteral("Selecione a Escala para as parcelas.."));
    h.click(QStringLiteral("CommandXPFree17"));
    EXPECT_TRUE(f->vbActiveContainer4->isVisible());
    EXPECT_EQ(f->texto(12), QString());

    f->Option7[4]->setChecked(true);
    EXPECT_EQ(f->escalaparcelas, 30);
    h.click(QStringLiteral("CommandXPFree17"));
    EXPECT_FALSE(f->vbActiveContainer4->isVisible());
    EXPECT_EQ(f->numeroitem, 4);
    const QStringList datas{"14/04/2024", "14/05/2024", "13/06/2024", "13/07/2024"};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(f->texto(fiscal::pedidos::diasparcela[size_t(k - 1)]), QString::number(30 * k)) << k;
      EXPECT_EQ(vencimento(k), datas[k - 1]) << k;
    }
    // An automatic recount empties the days of the instalments not in use.
    for (int k = 5; k <= 10; ++k) {
      EXPECT_EQ(f->texto(fiscal::pedidos::diasparcela[size_t(k - 1)]), automatico ? QString() : QStringLiteral("0")) << k;
      EXPECT_EQ(vencimento(k), QStringLiteral("0")) << k;
    }
    EXPECT_EQ(iniciadas.count(QStringLiteral("Recalcular")), automatico ? 4 : 0);
  }
}

TEST_F(Parcelamento, TheSwitchesChooseWhichBoxesAreTyped) {
  f->CheckboxXPFree2->setChecked(true);
  EXPECT_FALSE(f->t[70]->isReadOnly());
  EXPECT_TRUE(f->t[12]->isReadOnly());
  EXPECT_TRUE(f->t[69]->isReadOnly());
  f->CheckboxXPFree1->setChecked(true);
  EXPECT_FALSE(f->CheckboxXPFree2->isChecked());
  EXPECT_TRUE(f->t[79]->isReadOnly());
  EXPECT_FALSE(f->t[64]->isReadOnly());
  // Unticking applies the switch's own mode again.
  f->CheckboxXPFree2->setChecked(true);
  f->CheckboxXPFree2->setChecked(false);
  EXPECT_FALSE(f->t[70]->isReadOnly());
  EXPECT_TRUE(f->t[12]->isReadOnly());
}

TEST_F(Parcelamento, ACashBoxListsItsBanksWalletsAndGoesToEveryDatedInstalment) {
  const qint64 loja = caixa(QStringLiteral("LOJA"), QStringLiteral("237"));
  const qint64 semcarteira = caixa(QStringLiteral("COFRE"), QStringLiteral("341"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), QStringLiteral("SIMPLES"));
  carteira(QStringLiteral("237"), QStringLiteral("06"), QStringLiteral("REGISTRADA"));
  carteira(QStringLiteral("237"), QStringLiteral("12"), QVariant());  // no name: left out
  reabre();
  mostraparcelas();
  const QString entrada = QString::number(loja) + QStringLiteral("-LOJA");

  // ">>" with a blank first cash box: told, and no combo changes.
  f->c[5]->setCurrentIndex(1);
  h.dialogs().expectMessage(QStringLiteral("Selecione o Primeiro caixa por favor"));
  h.click(QStringLiteral("CommandXPFree15"));
  EXPECT_EQ(f->c[5]->currentIndex(), 1);

  f->c[2]->setCurrentText(entrada);
  EXPECT_EQ(carteiras(1), (QStringList{"06-REGISTRADA", "09-SIMPLES"}));
  EXPECT_EQ(f->List1[0]->currentRow(), 0);

  f->escreve(71, QStringLiteral("14/05/2024"));
  f->escreve(73, QStringLiteral("13/07/2024"));
  f->escreve(72, QStringLiteral("0"));
  h.click(QStringLiteral("CommandXPFree15"));
  for (int k = 2; k <= 10; ++k) EXPECT_EQ(f->c[k + 1]->currentIndex(), k == 2 || k == 4 ? f->c[2]->currentIndex() : 0) << k;
  EXPECT_EQ(carteiras(2), carteiras(1));
  EXPECT_EQ(carteiras(4), carteiras(1));
  EXPECT_EQ(carteiras(3), QStringList());

  // A bank without wallets empties the list; a code without a register row
  // is told and leaves the list.
  f->c[3]->setCurrentText(QString::number(semcarteira) + QStringLiteral("-COFRE"));
  EXPECT_EQ(carteiras(2), QStringList());
  f->c[4]->setCurrentText(entrada);
  bnc().execute(QStringLiteral("DELETE FROM CAIXAS WHERE codigo = ?"), {loja});
  f->c[4]->setCurrentIndex(0);
  h.dialogs().expectQuestion(QStringLiteral("Banco Não Cadastrado!!\rOnde fica: menu Arquivos > Cadastros > Bancos"));
  f->c[4]->setCurrentText(entrada);
  EXPECT_EQ(carteiras(3), (QStringList{"06-REGISTRADA", "09-SIMPLES"}));
}

TEST_F(Parcelamento, TheWalletsKeepToTheCompany) {
  const qint64 loja = caixa(QStringLiteral("LOJA"), QStringLiteral("237"));
  carteira(QStringLiteral("237"), QStringLiteral("09"), QStringLiteral("SIMPLES"));
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], cnpj) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("237"), QStringLiteral("01"), QStringLiteral("OUTRA"), QStringLiteral("99.999.999/0001-99")});
  const QString entrada = QString::number(loja) + QStringLiteral("-LOJA");
  const db::SqlCondition nossa = db::companyFilter(common::empresa().cnpjempresa);
  EXPECT_EQ(fiscal::carteirasdocaixa(bnc(), bnc1(), entrada, nossa), QStringList{QStringLiteral("09-SIMPLES")});
  EXPECT_EQ(fiscal::carteirasdocaixa(bnc(), bnc1(), entrada, {})->size(), 2);
  EXPECT_EQ(fiscal::carteirasdocaixa(bnc(), bnc1(), entrada, db::companyFilter(QStringLiteral("99.999.999/0001-99"))),
            std::nullopt);
  EXPECT_EQ(fiscal::carteirasdocaixa(bnc(), bnc1(), QStringLiteral("LOJA"), nossa), std::nullopt);
}

TEST_F(Parcelamento, TheReceivablesRebuildIsOneTransaction) {
  const auto conta = [&](const QString& codigo) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO) VALUES (?)"), {codigo});
  };
  const auto contas = [&] { return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]"))); };
  conta(QStringLiteral("7/1NFE"));
  const auto apaga = [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {QStringLiteral("7/1NFE")}); };
  EXPECT_THROW(fiscal::refazcontas(
                   bnc(), apaga, [&] { conta(QStringLiteral("7/2NFE")); throw platform::NumberedError(5, QStringLiteral("falhou")); }),
               platform::NumberedError);
  EXPECT_EQ(contas(), 1);
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                                       {QStringLiteral("7/1NFE")})),
            1);
  fiscal::refazcontas(bnc(), apaga, [&] { conta(QStringLiteral("7/1NFE")), conta(QStringLiteral("7/2NFE")); });
  EXPECT_EQ(contas(), 2);
}

TEST_F(Parcelamento, RefazerParcelamentoRebuildsOnlyAProtocolledNoteInProduction) {
  nota("NOTAS", QStringLiteral("000007"), true);
  f->escreve(11, QStringLiteral("000007"));
  f->escreve(12, QStringLiteral("0"));
  f->escreve(7, QStringLiteral("30"));
  f->escreve(40, QStringLiteral("90"));
  f->estado.flagsnatureza = {true, true};
  fiscal::estadofiscal().ambiente = 1;

  // Without protocol: the protocol message, then "Pronto!!".
  h.dialogs().expectQuestion(QStringLiteral("Não é possivel gerar parcelamento de nota fiscal eletronica sem Protocolo!"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
  h.click(QStringLiteral("Command2"));
  EXPECT_TRUE(iniciadas.filter(QStringLiteral("conta")).isEmpty());

  bnc().execute(QStringLiteral("UPDATE NOTAS SET PROTOCOLO = ?"), {QStringLiteral("135240000001")});
  h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
  f->Command2_Click();
  EXPECT_EQ(iniciadas.filter(QStringLiteral("conta")), (QStringList{"apagaconta 3", "geracontasreceber 3"}));
  // The commission entries the removal took are worked out again.
  EXPECT_EQ(iniciadas.filter(QStringLiteral("comissao")), QStringList{"calculacomissaonota"});
  EXPECT_EQ(f->numeroitem, 3);

  // In homologation: only "Pronto!!", nothing made again.
  iniciadas.clear();
  fiscal::estadofiscal().ambiente = 2;
  h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
  f->Command2_Click();
  EXPECT_TRUE(iniciadas.isEmpty());

  // Cancelled with its record: only the cancellation message.
  fiscal::estadofiscal().ambiente = 1;
  f->Option4->setChecked(true);
  f->escreve(63, QStringLiteral("135240000002 15/03/2024 10:00:00"));
  h.dialogs().expectMessage(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
  f->Command2_Click();
  EXPECT_TRUE(iniciadas.isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A note the authority cancelled, reloaded with "Cancelada" turned to
// "Não": the rebuild refuses it as cancelled and makes no receivable.
TEST_F(Parcelamento, RefazerParcelamentoMakesNoReceivableForANoteStoredCancelled) {
  nota("NOTAS", QStringLiteral("000007"), true);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET PROTOCOLO = '135240000001', CANCELADA = TRUE"));
  f->escreve(11, QStringLiteral("000007"));
  f->escreve(12, QStringLiteral("0"));
  f->estado.flagsnatureza = {true, true};
  fiscal::estadofiscal().ambiente = 1;
  f->Option4->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
  f->Command2_Click();
  EXPECT_TRUE(iniciadas.filter(QStringLiteral("conta")).isEmpty()) << iniciadas.join(u',').toStdString();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A note whose use the authority denied sold nothing: the rebuild makes
// no receivable and runs no commission for it.
TEST_F(Parcelamento, RefazerParcelamentoMakesNoReceivableForADeniedNote) {
  nota("NOTAS", QStringLiteral("000007"), true);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET TRANSMITIDA = TRUE, RETER = TRUE, PROTOCOLO = '135240000001', "
                               "autorizacao = ' Denegada:Irregularidade fiscal do destinatário 13524000000115/03/2024'"));
  f->escreve(11, QStringLiteral("000007"));
  f->escreve(12, QStringLiteral("0"));
  f->estado.flagsnatureza = {true, true};
  fiscal::estadofiscal().ambiente = 1;
  h.dialogs().expectQuestion(QStringLiteral("Pronto!!"));
  f->Command2_Click();
  EXPECT_TRUE(iniciadas.filter(QStringLiteral("conta")).isEmpty()) << iniciadas.join(u',').toStdString();
  EXPECT_TRUE(iniciadas.filter(QStringLiteral("comissao")).isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// "Refazer Parcelamento" over receivables the database refuses to write:
// each refusal is told with its number and what failed, in the layer's
// words, and no receivable is left made.
TEST_F(Parcelamento, RefazerParcelamentoTellsARefusedReceivableWithWhatFailed) {
  nota("NOTAS", QStringLiteral("000007"), true);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET PROTOCOLO = ?"), {QStringLiteral("135240000001")});
  f->escreve(11, QStringLiteral("000007"));
  f->escreve(1, QStringLiteral("15/03/2024"));
  f->escreve(12, QStringLiteral("0"));
  f->m[29]->setText(QStringLiteral("100"));
  f->m[18]->setText(QStringLiteral("100"));
  f->estado.flagsnatureza = {true, true};
  fiscal::estadofiscal().ambiente = 1;
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"),
                             {QStringLiteral("INSERT")});
  h.dialogs().setStrict(false);
  h.click(QStringLiteral("Command2"));
  QStringList recusas;
  for (const ui::ShownDialog& d : h.dialogs().shown()) {
    EXPECT_EQ(testsupport::defeitodoaviso(d.text), QString()) << d.text.toStdString();
    if (d.text.contains(QStringLiteral("recusou a gravação de CONTAS A RECEBER"))) recusas << d.text;
  }
  EXPECT_FALSE(recusas.isEmpty());
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]"))), 0);
}

TEST_F(Parcelamento, AFailingRefazerParcelamentoIsToldOnceWithoutPronto) {
  f->escreve(11, QStringLiteral("000007"));
  // The note's header table is gone: its reading fails.
  bnc().database().executeNative(QStringLiteral("DROP TABLE mestre1.notas"));
  h.dialogs().expectQuestion(QStringLiteral("erro "), ui::ScriptedDialogs::Contains);
  f->Command2_Click();
  ASSERT_EQ(h.dialogs().shown().size(), 1);
  EXPECT_EQ(h.dialogs().shown().at(0).title, QStringLiteral("command2"));
  // The number and what failed, in the layer's words.
  const QString dito = h.dialogs().shown().at(0).text;
  EXPECT_TRUE(dito.contains(QStringLiteral("  na linha 0 - A tabela NOTAS não existe"))) << dito.toStdString();
}

TEST_F(Parcelamento, EscInACashBoxOffersToAbandonTheNote) {
  int tecla = 27;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Abandonar Esta Nota")).answer(ui::vbNo);
  f->C_KeyPress(2, tecla);
  EXPECT_EQ(s.resposta, ui::vbNo);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(h.dialogs().shown().at(0).style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
}

TEST_F(Parcelamento, RecalcularDropsTheInstalmentsWithoutDaysAndQueuesARecount) {
  mostraparcelas();
  f->escreve(11, QStringLiteral("100"));
  f->escreve(1, QStringLiteral("15/03/2024"));
  for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
  dias({QString(), QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("abc")});
  for (int k = 1; k <= 4; ++k) f->m[fiscal::pedidos::valorparcela[size_t(k - 1)]]->setText(QStringLiteral("9"));
  f->m[29]->setText(QStringLiteral("120"));
  s.etapa = 0;
  // Called straight, so the 50 ms tick cannot run before the checks.
  f->CommandXPFree14_Click();
  // The first instalment without days takes the whole total; the others
  // without days lose their days and their amounts; those with days stay.
  EXPECT_EQ(f->texto(12), QStringLiteral("0"));
  EXPECT_EQ(valor(1), QStringLiteral("120,00"));
  EXPECT_EQ(f->texto(7) + u'|' + valor(2), QStringLiteral("|0,00"));
  EXPECT_EQ(f->texto(9) + u'|' + valor(3), QStringLiteral("30|9,00"));
  EXPECT_EQ(f->texto(40) + u'|' + valor(4), QStringLiteral("|0,00"));
  EXPECT_EQ(s.etapa, 2);
  EXPECT_TRUE(f->Timer1->isEnabled());
  // The tick recounts: the total over the two instalments with days.
  f->Timer1_Timer();
  EXPECT_EQ(s.etapa, 0);
  EXPECT_EQ(f->numeroitem, 2);
}

}  // namespace
}  // namespace testpedidos
