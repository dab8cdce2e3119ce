// The write-off of the commission form: "&Baixar" (its refusals, the cash
// movement and the marks in one transaction, the write-off of the quote
// lines) and "&Baixar agora" (the procedure of each type).

#include "comisorc_fixture.h"
#include "sales/commission_payment_record.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "sales/procedures.h"
#include "support/audit_rows.h"

namespace {

using db::Money;
using testcomisorc::Separacao;

// Every test starts from a form that could be paid as it stands, so a test changes just the thing
// it is about. The row readers below turn table contents into sorted lists of text, which lets one
// comparison catch a wrong value as well as a missing or extra row.
class Baixa : public Separacao {
 protected:
  void SetUp() override {
    Separacao::SetUp();
    testsupport::installProgramTables({{"mestre", "CAIXA"},
                                       {"mestre1", "saldos"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"ORCAMENTOS", "XPRODUTOS ORC AVULSO"},
                                       {"ORCAMENTOS", "DADOS ORC AVULSOS"}});
    // The fixed time shows up in the expected results: 15/03/2024 is the day written on paid
    // entries, and the day and hour 09 are part of the cash movement's code.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 40)));
    pronta();
  }

  // The notes way, paid out of the cash box to cost centre 1.1 for
  // salesman 00007 in March 2024.
  void pronta() {
    // Called again between cases to put back the fields a case has cleared. It does not touch the
    // user's rights, so a test that took those away has to restore them with direitos.
    f->opr[1]->setChecked(true);
    f->T[0]->setText(QStringLiteral("00007"));
    f->T[1]->setText(QStringLiteral("01/03/2024"));
    f->T[2]->setText(QStringLiteral("31/03/2024"));
    f->T[3]->setText(QStringLiteral("JOAO"));
    f->Check7->setChecked(true);
    f->Check8->setChecked(true);
    f->m->setText(QStringLiteral("150,00"));
    f->Text1->setText(QStringLiteral("1.1"));
    // The list is filled only when empty: repeated calls do not add the cash boxes twice, yet a
    // case that cleared the list gets it back.
    if (f->Combo1->count() == 0) f->Combo1->addItems(sales::caixasabertas(bnc()));
    f->Combo1->setCurrentIndex(0);
  }
  // Chooses the date that places an entry in the period: true goes by the entry's payment date,
  // false by the date of its note. The setting is shared configuration, not part of the form, so
  // it can be switched between two presses.
  void porparcela(bool sim) { common::configuracoes().configuracao[16] = sim; }

  QStringList movimentos() {
    QStringList l;
    for (db::RecordSet rs = bnc1().query(
             QStringLiteral("SELECT CODIGO, [CODIGO DO DESTINO], VALOR, [TIPO DE MOVIMENTO] FROM CAIXA ORDER BY CODIGO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4").arg(rs[0].text(), rs[1].text(), db::toMoney(rs.value(2)).format(), rs[3].text());
    return l;
  }
  // Each entry: code, paid, payment day.
  QStringList entradas() {
    // The date is printed with its time because a write-off stores the day alone: an entry paid at
    // 09:40 must read 00:00. An unpaid entry shows the date it was inserted with, which the
    // write-off replaces.
    QStringList l;
    for (db::RecordSet rs = bnc().query(
             QStringLiteral("SELECT LANCAMENTO, PAGO, [DATA DO PAGAMENTO] FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3")
               .arg(rs[0].text(), db::toFlag(rs.value(1)) ? QStringLiteral("pago") : QStringLiteral("aberto"),
                    db::toDateTime(rs.value(2)).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    return l;
  }
  // Lists just the receivables whose flag is TRUE; a NULL flag and a FALSE one are both left out.
  QStringList marcadas() {
    QStringList l;
    for (db::RecordSet rs =
             bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] WHERE comissaopaga = TRUE ORDER BY CODIGO"));
         !rs.eof(); rs.moveNext())
      l << rs[0].text();
    return l;
  }
  // The payment date is filled in even for an unpaid entry, since selection by instalment depends
  // on it; PAGO alone tells whether the entry is paid.
  void entradaem(const char* vendedor, const char* lancamento, const QDateTime& nota, const QDateTime& pagamento, bool pago,
                 int total = 10) {
    bnc().execute(
        QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA], [DATA DO PAGAMENTO], "
                       "TOTAL, PAGO, cnpj) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(vendedor), QString::fromLatin1(lancamento), nota, pagamento, total, pago, testcomisorc::Empresa});
  }
  // The payment each entry names, by code ("-" for none).
  QStringList pagamentos() {
    // A NULL payment becomes "-", so an entry marked paid without a payment number can be told
    // from one paid by a numbered write-off.
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT LANCAMENTO, pagamento FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO"));
         !rs.eof(); rs.moveNext())
      l << rs[0].text() + u' ' + (db::isNull(rs.value(1)) ? QStringLiteral("-") : rs[1].text());
    return l;
  }
  // The receivable is always inserted as received (PAGO TRUE). The commission flag is a QVariant
  // so that a test can store NULL, by passing {}, as well as false.
  void recebimento(const char* codigo, const char* vendedor, const QDateTime& emissao, const QDateTime& pagamento,
                   const QVariant& comissaopaga) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO DO VENDEDOR], [DATA EMISSAO], PAGO, "
                                 "[DATA DO PAGAMENTO], comissaopaga) VALUES (?, ?, ?, TRUE, ?, ?)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(vendedor), emissao, pagamento, comissaopaga});
  }
  void baixar() {
    // The answer has to be queued before the click, because the question is asked while
    // Command2_Click runs. Use this helper only where the press gets as far as the question.
    h.dialogs().expectQuestion(QStringLiteral("Confirma a Baixa?? Esta ação é irreversivel!")).answer(ui::vbYes);
    f->Command2_Click();
  }
};

// A payment's identity is the number drawn for it: one recorded without
// is refused, and nothing is written.
TEST_F(Baixa, APaymentWithoutItsNumberIsNotRecorded) {
  // Lines and amount are filled in and the number is left alone, so the missing number is what the
  // refusal is about.
  sales::PagamentoComissao p;
  p.linhas = 1;
  p.valor = Money::fromUnits(10);
  EXPECT_THROW(sales::registrapagamento(bnc(), p, QStringLiteral("00007"), QDateTime(QDate(2024, 3, 15), QTime(9, 40)),
                                        sales::OrigemComissoesDeVenda, QString()),
               db::DbError);
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [PAGAMENTOS DE COMISSOES]"))), 0);
}

TEST_F(Baixa, TheWriteOffRefusesWhatItCannotPayAndWritesNothing) {
  // This unpaid entry lies inside the period and is shared by all the cases; finding it still open
  // after each one proves the refusal wrote nothing.
  entradaem("00007", "1/1", QDateTime(QDate(2024, 3, 2), QTime()), QDateTime(QDate(2024, 3, 10), QTime()), false);
  struct Caso {
    const char* mensagem;
    std::function<void()> prepara;
    // True when the refusal comes after the question was answered Yes: the cash box and the cost
    // centre are checked at that later point, the other conditions before anything is asked.
    bool pergunta;
  };
  // The lambdas only describe the change; each runs inside the loop, after the form has been made
  // ready again. The date 31/02/2024 is well formed but does not exist, so it tests the calendar
  // and not just the pattern.
  const Caso casos[] = {
      {"Voce não esta autorizado a Gravar!! ", [&] { direitos(false, true); }, false},
      {"Por Valor marque a opcao Lançar no caixa para baixar esta comissão no saldo selecionado caso não deseje baixar "
       "desmarque o item saldo!",
       [&] { f->Check8->setChecked(false); }, false},
      {"Não Existe Valor a Baixar do Caixa!", [&] { f->m->clear(); }, false},
      {"Falta o Número do Vendedor!", [&] { f->T[0]->clear(); }, false},
      {"Data Inválida!", [&] { f->T[2]->setText(QStringLiteral("31/02/2024")); }, false},
      {"Selecione um Caixa Por Favor!", [&] { f->Combo1->clear(); }, true},
      {"Entre o centro de Custo!", [&] { f->Text1->clear(); }, true},
  };
  for (const Caso& c : casos) {
    // Order matters: rights and form are restored first to undo the previous case, then one thing
    // is broken, and the mark is set last so that mostrou judges this press and not the messages
    // of earlier cases.
    direitos(true, true);
    pronta();
    c.prepara();
    marca();
    if (c.pergunta) h.dialogs().expectQuestion(QStringLiteral("Confirma a Baixa?? Esta ação é irreversivel!")).answer(ui::vbYes);
    f->Command2_Click();
    EXPECT_TRUE(mostrou(QString::fromUtf8(c.mensagem))) << c.mensagem;
    EXPECT_FALSE(mostrou(QStringLiteral("pronto!"))) << c.mensagem;
    // Fails if a queued question was never asked, which would mean that the refusal came too
    // early.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.mensagem;
    EXPECT_TRUE(movimentos().isEmpty()) << c.mensagem;
    EXPECT_EQ(entradas(), QStringList{QStringLiteral("1/1 aberto 10/03/2024 00:00")}) << c.mensagem;
  }
  // A No to the question ends it too.
  direitos(true, true);
  // The last case left the cost centre empty; it is filled again so that the No is the only thing
  // that stops this write-off.
  pronta();
  marca();
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Baixa?? Esta ação é irreversivel!")).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_FALSE(mostrou(QStringLiteral("pronto!")));
  EXPECT_TRUE(movimentos().isEmpty());
}

// Each write-off is a payment of its own: it pays the entries of the
// period unpaid at that moment (and marks their instalments) and posts
// their sum, whatever the hour; a second press finds nothing to pay.
TEST_F(Baixa, EachWriteOffByNotesPaysWhatIsUnpaidThenAndPostsItsSum) {
  porparcela(true);
  const auto dia = [](int d, int hora = 0) { return QDateTime(QDate(2024, 3, d), QTime(hora, 0)); };
  entradaem("00007", "1/1", dia(1), dia(1), false);
  // The period ends on 31/03/2024 with no hour given, so this entry at 16:00 checks that the whole
  // last day counts. With the 10 of 1/1 it gives the 50,00 posted below.
  entradaem("00007", "1/2", dia(1), dia(31, 16), false, 40);                        // late on the last day
  entradaem("00007", "1/3", dia(1), dia(5), true);                                  // paid before: keeps its day
  entradaem("00007", "1/4", dia(1), QDateTime(QDate(2024, 4, 1), QTime()), false);  // out of the period
  entradaem("00002", "2/1", dia(1), dia(5), false);                                 // another salesman's
  // The two receivables to be marked start with NULL and with false, since both must be taken as
  // not yet marked.
  recebimento("1/1", "00007", dia(1), dia(1), {});
  recebimento("1/2", "00007", dia(1), dia(31, 16), false);
  recebimento("2/1", "00002", dia(1), dia(5), {});
  baixar();
  EXPECT_TRUE(mostrou(QStringLiteral("pronto!")));
  // The code is the salesman 00007, the day 15032024, the hour 09 and, after the slash, the
  // payment's number 1. The same number stands on the entries 1/1 and 1/2 below.
  EXPECT_EQ(movimentos(), QStringList{QStringLiteral("000071503202409/1 1.1 50,00 S")});
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("1/1 pago 15/03/2024 00:00"), QStringLiteral("1/2 pago 15/03/2024 00:00"),
                                     QStringLiteral("1/3 pago 05/03/2024 00:00"), QStringLiteral("1/4 aberto 01/04/2024 00:00"),
                                     QStringLiteral("2/1 aberto 05/03/2024 00:00")}));
  EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1/1 1"), QStringLiteral("1/2 1"), QStringLiteral("1/3 -"),
                                       QStringLiteral("1/4 -"), QStringLiteral("2/1 -")}));
  EXPECT_EQ(marcadas(), (QStringList{QStringLiteral("1/1"), QStringLiteral("1/2")}));

  // Pressed again in the same hour: nothing left to pay, nothing posted.
  h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 59)));
  // Without a new mark the "pronto!" of the first press would still be found and the check below
  // would fail.
  marca();
  baixar();
  EXPECT_TRUE(mostrou(sales::NadaAPagar));
  EXPECT_FALSE(mostrou(QStringLiteral("pronto!")));
  EXPECT_EQ(movimentos().size(), 1);

  // Per note, in that hour still: the entry of a note of the period not
  // yet paid is paid and posted as a movement of its own; those paid keep
  // their payment and their day.
  porparcela(false);
  marca();
  baixar();
  EXPECT_TRUE(mostrou(QStringLiteral("pronto!")));
  EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("000071503202409/1 1.1 50,00 S"),
                                       QStringLiteral("000071503202409/2 1.1 10,00 S")}));
  EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1/1 1"), QStringLiteral("1/2 1"), QStringLiteral("1/3 -"),
                                       QStringLiteral("1/4 2"), QStringLiteral("2/1 -")}));
  // The three are 1/1, 1/2 and 1/4; 1/3 keeps its earlier day and 2/1 stays open.
  EXPECT_EQ(entradas().filter(QStringLiteral("15/03/2024")).size(), 3);
  EXPECT_EQ(entradas().filter(QStringLiteral("1/3 pago 05/03/2024")).size(), 1);
}

TEST_F(Baixa, AFailedMarkUndoesTheCashMovementAndNeverSaysPronto) {
  porparcela(true);
  entradaem("00007", "1/1", QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 1), QTime()), false);
  // Only UPDATE is refused, so the entry can still be read and summed and the failure comes when
  // it is marked as paid. The entries are in mestre1 and the cash book in mestre, so the undo has
  // to cover both catalogues.
  testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"),
                             {QStringLiteral("UPDATE")});
  baixar();
  EXPECT_FALSE(mostrou(QStringLiteral("pronto!")));
  bool erro = false;
  for (const ui::ShownDialog& d : h.dialogs().shown())
    erro = erro || d.text.startsWith(QStringLiteral("A baixa não foi feita: "));
  EXPECT_TRUE(erro);
  EXPECT_TRUE(movimentos().isEmpty());
  // The balances must be undone along with the movement, or they would count money that the cash
  // book does not show.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos"))), 0);
  EXPECT_EQ(entradas(), QStringList{QStringLiteral("1/1 aberto 01/03/2024 00:00")});
}

TEST_F(Baixa, ThePostingsNoticeIsToldBeforeTheOutcomeAndItsAuditRowNamesTheForm) {
  porparcela(true);
  const QString pergunta = QStringLiteral("Confirma a Baixa?? Esta ação é irreversivel!");
  // The cases run in this order on the same tables, and the rows of one remain for the next. The
  // refusal set up by the last case is not lifted, so a case that needs the cash book must come
  // before it.
  struct Caso {
    const char* nome;
    const char* lancamento;
    int total;
    bool recusa;        // the cash book refuses the movement
    const char* aviso;  // the notice's start, nullptr for none
    bool pronto;        // paid and posted
  } casos[] = {
      {"posted", "1/1", 150, false, nullptr, true},
      {"zero amount", "1/2", 0, false, "Atenção o valor esta Zero lancamento Não realizado!!", false},
      {"failed posting", "1/3", 150, true, "Erro : ", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case's entry alone is unpaid.
    entradaem("00007", c.lancamento, QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 1), QTime()), false, c.total);
    if (c.recusa) testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre"), QStringLiteral("CAIXA"));
    marca();
    baixar();
    QStringList esperado{pergunta};
    if (c.aviso) esperado << QString::fromUtf8(c.aviso);
    if (c.pronto) esperado << QStringLiteral("pronto!");
    QStringList mostrado;
    // Collects each dialog since the mark, in order, and compares the whole list, so an extra
    // message or a wrong order fails too. A text that begins with the expected notice is cut to
    // that beginning, as the rest may vary.
    for (qsizetype i = marca_; i < h.dialogs().shown().size(); ++i) {
      const QString& texto = h.dialogs().shown()[i].text;
      mostrado << (c.aviso && texto.startsWith(QString::fromUtf8(c.aviso)) ? QString::fromUtf8(c.aviso) : texto);
    }
    EXPECT_EQ(mostrado, esperado);
    // A posting the book did not write pays nothing: the first entry
    // alone is paid.
    EXPECT_EQ(entradas().filter(QStringLiteral(" pago ")), QStringList{QStringLiteral("1/1 pago 15/03/2024 00:00")});
  }
  EXPECT_EQ(movimentos(), QStringList{QStringLiteral("000071503202409/1 1.1 150,00 S")});
  // One row for three presses: neither the zero amount nor the refused posting may leave an audit
  // entry saying that money was posted.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Comissões Sobre Vendas")).filter(QStringLiteral("Lançou no caixa")),
            QStringList{QStringLiteral("Lançou no caixa: 000071503202409/1 - 150")});
}

TEST_F(Baixa, TheOtherTypesPostNothingAndTheQuoteTypeMarksTheQuoteLinesSoldOnANote) {
  // An unpaid entry that the notes type would pay; it must stay open under the two other types.
  entradaem("00007", "1/1", QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 1), QTime()), false);
  const db::Connection& bnc7 = key(QStringLiteral("BNC7"));
  // Two lines of one quote with the same product, differing only in quantity. The note below sold
  // 2, so the line with 2 is marked and the line with 3 is not: quote and product alone are not
  // enough for a match.
  for (const auto& [servico, quantidade] : std::initializer_list<std::pair<const char*, int>>{{"ABC12", 2}, {"ABC12", 3}})
    bnc7.execute(
        QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, QUANTIDADE) VALUES ('0000726001', ?, ?)"),
        {QString::fromLatin1(servico), quantidade});
  bnc().execute(
      QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, [CODIGO PEDIDO]) "
                     "VALUES ('500', 'ABC12', 2, '0000726001')"));
  for (int tipo : {0, 2}) {
    f->opr[tipo]->setChecked(true);
    marca();
    baixar();
    EXPECT_TRUE(mostrou(QStringLiteral("pronto!"))) << tipo;
    EXPECT_TRUE(movimentos().isEmpty()) << tipo;
    EXPECT_EQ(entradas(), QStringList{QStringLiteral("1/1 aberto 01/03/2024 00:00")}) << tipo;
  }
  EXPECT_EQ(
      db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE [COMISSAO PAGA] = TRUE"))), 1);
  EXPECT_EQ(
      db::toDouble(bnc7.scalar(QStringLiteral("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO] WHERE [COMISSAO PAGA] = TRUE"))), 2);
}

TEST_F(Baixa, WriteOffNowRunsTheTypesProcedureWithTheRightAndSaysDoneOnlyWhenItRan) {
  std::vector<QString> rodadas;
  bool falha = false;
  for (const auto& [catalogo, nome] : std::initializer_list<std::pair<const char*, const char*>>{
           {"mestre", "ZERAR_COMISSAO"}, {"mestre1", "ZERAR_COMISSOES_VENDA"}, {"mestre3", "PAGA_COMISSOES"}})
    db::procedures().add(QString::fromLatin1(catalogo), QString::fromLatin1(nome),
                         {{QStringLiteral("@v"), db::ColumnType::Text, 5},
                          {QStringLiteral("@i"), db::ColumnType::DateTime},
                          {QStringLiteral("@f"), db::ColumnType::DateTime}},
                         [&, nome](db::ProcedureCall& call) {
                           if (falha) throw std::runtime_error("falhou");
                           rodadas.push_back(QString::fromLatin1(nome) + u' ' + call[0].text() + u' ' +
                                             call[1].toDate().toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                                             call[2].toDate().toString(QStringLiteral("dd/MM/yyyy")));
                         });
  const QString pergunta = QStringLiteral("Deseja Realmente Baixar Estas Comissões?");
  for (int tipo : {0, 1, 2}) {
    f->opr[tipo]->setChecked(true);
    h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
    f->baixa_Click();
  }
  EXPECT_EQ(rodadas, (std::vector<QString>{QStringLiteral("ZERAR_COMISSAO 00007 01/03/2024 31/03/2024"),
                                           QStringLiteral("ZERAR_COMISSOES_VENDA 00007 01/03/2024 31/03/2024"),
                                           QStringLiteral("PAGA_COMISSOES 00007 01/03/2024 31/03/2024")}));
  const QList<ui::ShownDialog>& d = h.dialogs().shown();
  EXPECT_EQ(
      std::count_if(d.begin(), d.end(), [](const ui::ShownDialog& x) { return x.text == QStringLiteral("Comissões Baixadas!"); }),
      3);

  // Refused without the right, a salesman or a period; No runs nothing; a
  // failing procedure is not reported done.
  rodadas.clear();
  // Four presses follow, each with one obstacle: no right, no salesman, no start date, and no Yes.
  // The form is made ready between them so that the obstacles do not add up.
  direitos(false, true);
  f->baixa_Click();
  direitos(true, true);
  f->T[0]->clear();
  f->baixa_Click();
  pronta();
  f->T[1]->clear();
  f->baixa_Click();
  pronta();
  f->baixa_Click();  // the question's default is No
  EXPECT_TRUE(rodadas.empty());
  // The three earlier successes are still in the list of dialogs, so the mark is needed before
  // checking that the failing run reports none.
  marca();
  falha = true;
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->baixa_Click();
  EXPECT_FALSE(mostrou(QStringLiteral("Comissões Baixadas!")));
}

TEST_F(Baixa, TheProceduresOfWriteOffNowMarkTheirTypesCommissions) {
  // Here the program's own procedures run, so the results are read from the tables.
  sales::registerProcedures(db::procedures());
  porparcela(true);
  const QDateTime dia(QDate(2024, 3, 10), QTime(14, 0));
  entradaem("00007", "1/1", dia, dia, false);
  recebimento("1/1", "00007", dia, dia, {});
  // Issued inside the period but received on 2 April, so it must stay unmarked: for receivables
  // the day of receipt decides.
  recebimento("3/1", "00007", dia, QDateTime(QDate(2024, 4, 2), QTime()), {});
  for (int tipo : {1, 0}) {
    f->opr[tipo]->setChecked(true);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Baixar Estas Comissões?")).answer(ui::vbYes);
    f->baixa_Click();
  }
  // The entry takes the day of the clock, not its own 10/03/2024 14:00. The cash book stays empty,
  // because this button marks commissions without posting a movement.
  EXPECT_EQ(entradas(), QStringList{QStringLiteral("1/1 pago 15/03/2024 00:00")});
  EXPECT_EQ(marcadas(), QStringList{QStringLiteral("1/1")});
  EXPECT_TRUE(movimentos().isEmpty());
}

}  // namespace
