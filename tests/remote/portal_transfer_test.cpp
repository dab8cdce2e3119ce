// The portal transfer: each section's rows column by column, a second send
// replacing the first, the equipment register's new and known items, and a
// failure anywhere leaving the portal as it was.

#include <gtest/gtest.h>

#include "portal_fixture.h"
#include "workshop/hose_test_record.h"

namespace testportal {
namespace {

using remote::Desfecho;

// The date the portal's rows carry where the workshop has none; number columns get NULL instead.
const QDateTime kVazia(QDate(1900, 1, 1), QTime(0, 0));
// Positions in the request's secoes array, so the order of the names matters: Pecas is index 4,
// and so(Pecas) asks for the fifth section.
enum { Cabecalho, Andamento, Servicos, Mangueiras, Pecas, PecasMangueira };
std::array<bool, 6> so(int secao) {
  // The empty braces set all six flags to false before the one asked for is turned on.
  std::array<bool, 6> s{};
  s[size_t(secao)] = true;
  return s;
}

class Transferencia : public Portal {
 protected:
  // A unit of the order's equipment, as the identification form leaves it,
  // under the order (made here, finalised, when not made yet).
  void unidade(const QString& fabricante, const QString& tipo, const QVariantMap& extra = {}) {
    // The order is made once, by the first unit. A test that needs its own header has to call
    // ordem() before any unidade().
    if (db::toInteger(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOrdem})) == 0)
      ordem();
    QVariantMap v{{"ORDEM RETIRADA", kOrdem},
                  {"NUMERO FABRICANTE", fabricante},
                  {"TIPO", tipo},
                  {"CAPACIDADE NORMAL", 4.0},
                  {"UNIDADE", "KG"},
                  {"TARA", 1.5},
                  {"PERDA MASSA", 0.0}};
    // Extra values overwrite the defaults as well as adding columns: H-1 below passes an empty
    // QVariant for TARA and so is stored without a tare.
    for (auto i = extra.begin(); i != extra.end(); ++i) v[i.key()] = i.value();
    linha(QStringLiteral("BNC4"), QStringLiteral("NOVA HIDRO"), v);
  }
  // Writes the hose test alone and makes no order row; the hose section sent by itself is expected
  // to conclude without one.
  void mangueira(const QString& identificacao, bool aprovada, double nominal = 15.5) {
    workshop::TesteMangueira t;
    t.osnumero = kOrdem;
    t.identificacao = identificacao;
    t.tipo = QStringLiteral("2");
    t.comprimentonominal = nominal;
    t.resultadofinal = aprovada;
    t.proximomanutencao = QStringLiteral("03/2025");
    workshop::gravatestemangueira(common::bnc5(), t);
  }
  db::RecordSet item(const QString& patrimonio, const QString& tipo) {
    // An item is looked up by number and type together, because the register may hold one number
    // under two types, as F-1 is under CO2 and AP further down.
    return noportal(QStringLiteral("SELECT * FROM MATERIAIS WHERE PATRIMONIO = ? AND TIPO = ? ORDER BY id"), {patrimonio, tipo});
  }
};

// Compares the column maps with both declarations and touches no rows. A column added to a map or
// to a portal table has to be added to the other, and its count here raised.
TEST_F(Transferencia, EachMapHoldsItsPortalTableAndNamesTheWorkshopsColumns) {
  db::Schema s;
  remote::declaraportal(s);
  const struct {
    const char* tabela;
    const char* local;  // the workshop's catalog of the table of the same name
    std::span<const remote::ColunaPortal> mapa;
    size_t colunas;
    // Only EPI is expected here: the portal's parts table has it, the workshop's does not, and the
    // parts test finds it arriving as empty text.
    QStringList faltam;  // local columns the workshop's table does not have
  } casos[] = {{"ORDEM", "mestre3", remote::colunasordem(), 34, {}},
               {"ANDAMENTO", "mestre3", remote::colunasandamento(), 58, {}},
               {"PECAS", "mestre3", remote::colunaspecas(), 15, {"EPI"}},
               {"PECAS TESTE DE MANGUEIRA", "mestre4", remote::colunaspecasmangueira(), 28, {}},
               {"TESTE DE MANGUEIRA", "mestre4", remote::colunastestemangueira(), 35, {}},
               {"NOVA HIDRO", "mestre3", remote::colunasnovahidro(), 84, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    EXPECT_EQ(c.mapa.size(), c.colunas);
    const db::TableDef* t = s.find(QString::fromLatin1(registers::CatalogoPortal), QString::fromUtf8(c.tabela));
    ASSERT_NE(t, nullptr);
    // For ORDEM this means 34 mapped columns and 35 declared ones.
    EXPECT_EQ(t->columns.size(), c.colunas + 1);  // and its key
    const db::TableDef& local = db::declaredTable(QString::fromLatin1(c.local), QString::fromUtf8(c.tabela));
    QStringList faltam;
    // Columns of the form Chave are left out of the check, as they need no workshop column of the
    // same name. Any other local name that cannot be found is collected, so a failure lists all of
    // them at once.
    for (const remote::ColunaPortal& m : c.mapa)
      if (m.forma != remote::Forma::Chave && !local.column(QString::fromUtf8(m.local))) faltam << QString::fromUtf8(m.local);
    EXPECT_EQ(faltam, c.faltam);
  }
}

TEST_F(Transferencia, TheHeaderArrivesColumnByColumnAndASecondSendReplacesTheFirst) {
  ordem([](workshop::CabecalhoOrdem& c) {
    c.veiculo = QStringLiteral("FIORINO");
    c.observacao = QStringLiteral("CAIXA D'AGUA");
    // The date is typed as text with the day first, so it must arrive as 10 January and not as 1
    // October.
    c.entrada = QStringLiteral("10/01/2024");
  });
  const remote::ResultadoPortal r = envia(pedido(so(Cabecalho)));
  EXPECT_EQ(r.desfecho, Desfecho::Concluida) << r.mensagem.toStdString();
  EXPECT_EQ(r.mensagem, QStringLiteral("Pronto Transferido..!"));
  db::RecordSet rs = noportal(QStringLiteral("SELECT * FROM ORDEM"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NUMERO RETIRADA"].text(), kOrdem);
  EXPECT_EQ(rs["VEICULO"].text(), QStringLiteral("FIORINO"));
  // The apostrophe has to reach the portal unchanged.
  EXPECT_EQ(rs["OBSERVACAO"].text(), QStringLiteral("CAIXA D'AGUA"));
  EXPECT_EQ(rs["DATA ENTRADA"].toDateTime(), QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
  EXPECT_EQ(rs["DATA FINALIZACAO"].toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(17, 0)));
  // The order has no invoice date, so the portal gets the empty date and not NULL.
  EXPECT_EQ(rs["DATA NOTA"].toDateTime(), kVazia);
  // Flags travel as the words True and False in text columns, not as numbers or booleans.
  EXPECT_EQ(rs["producao p1"].text(), QStringLiteral("False"));
  EXPECT_TRUE(rs["SIGLA"].text().isEmpty());
  // The company comes from the login that envia builds, the region and city from the request; none
  // of the three is set on the order above.
  EXPECT_EQ(rs["empresa"].toInt(), 12);
  EXPECT_EQ(rs["regiao"].toInt(), 3);
  EXPECT_EQ(rs["cidade"].toInt(), 7);

  EXPECT_EQ(envia(pedido(so(Cabecalho))).desfecho, Desfecho::Concluida);
  EXPECT_EQ(linhas(QStringLiteral("ORDEM")), 1);
  remote::PedidoPortal outra = pedido(so(Cabecalho));
  // Replacement is limited to the same city. The header sent for city 7 stays, and the one for
  // city 8 is added beside it, which makes two.
  outra.cidade = 8;
  EXPECT_EQ(envia(outra).desfecho, Desfecho::Concluida);
  EXPECT_EQ(linhas(QStringLiteral("ORDEM")), 2);
}

TEST_F(Transferencia, AnUnfinishedOrderIsRefusedBeforeThePortalLosesItsHeader) {
  ordem();
  ASSERT_EQ(envia(pedido()).desfecho, Desfecho::Concluida);
  // No condition is needed, since this test has a single order.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = NULL"));
  const remote::ResultadoPortal r = envia(pedido());
  EXPECT_EQ(r.desfecho, Desfecho::Recusada);
  EXPECT_EQ(r.mensagem, QStringLiteral("Ordem de serviço ainda Não finalizada, impossivel transferir!!"));
  // The count is still 1 because the refusal comes before the old header is removed. Removing
  // first would leave the portal without this order.
  EXPECT_EQ(linhas(QStringLiteral("ORDEM")), 1);
  // The progress alone, and a consult-only client, go unfinished.
  EXPECT_EQ(envia(pedido(so(Andamento))).desfecho, Desfecho::Concluida);
  // With restrito true even the full request, header included, is let through unfinished.
  EXPECT_EQ(envia(pedido(), true).desfecho, Desfecho::Concluida);
}

TEST_F(Transferencia, TheProgressSendsTheFirstRowByItsKeyWithUnreleasedStagesEmpty) {
  ordem();  // and its progress row
  // Only one stage is filled in, on the progress row with the lowest id. The stages left alone
  // show what the portal gets for them.
  key(QStringLiteral("BNC4"))
      .execute(
          QStringLiteral("UPDATE ANDAMENTO SET Triagem = 'JOAO', [Data Triagem] = ? WHERE id = (SELECT MIN(id) FROM ANDAMENTO)"),
          {QDateTime(QDate(2024, 1, 3), QTime(9, 0))});
  ASSERT_EQ(envia(pedido(so(Andamento))).desfecho, Desfecho::Concluida);
  db::RecordSet rs = noportal(QStringLiteral("SELECT * FROM ANDAMENTO"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["Triagem"].text(), QStringLiteral("JOAO"));
  EXPECT_EQ(rs["Data Triagem"].toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
  // An unreleased stage goes as an empty name and the empty date, so its columns hold values and
  // not NULL.
  EXPECT_EQ(rs["selagem"].text(), QString());
  EXPECT_EQ(rs["data selo"].toDateTime(), kVazia);
  EXPECT_EQ(rs["empresa"].toInt(), 12);
  ASSERT_EQ(envia(pedido(so(Andamento))).desfecho, Desfecho::Concluida);
  // Progress is replaced like the header: two sends, one row.
  EXPECT_EQ(linhas(QStringLiteral("ANDAMENTO")), 1);
}

TEST_F(Transferencia, PartsGoWithDecimalPointsAndAMissingNumberAsNull) {
  // Several columns change name on the way: CILINDRO arrives as NUMERO SERIE, NOME DA PEÇA as
  // DESCRICAO and CODIGO PECA as CODIGO PEÇA.
  linha(QStringLiteral("BNC4"), QStringLiteral("PECAS"),
        {{"CODIGO RETIRADA", kOrdem},
         {"CILINDRO", "C-1"},
         {"CODIGO PECA", "00010"},
         {"NOME DA PEÇA", "GATILHO"},
         {"VALOR DA PEÇA", 12.5},
         {"QUANTIDADE", 1.0},
         {"PATRIMONIO", "P-1"}});
  // This part has neither price nor quantity, and both must arrive as NULL, since a zero would
  // read as a real price.
  linha(QStringLiteral("BNC4"), QStringLiteral("PECAS"), {{"CODIGO RETIRADA", kOrdem}, {"CODIGO PECA", "00011"}});
  // QUANTIDADE2 is a stored zero while QUANTIDADE3 is absent. The portal has to keep them apart, 0
  // for the first and NULL for the second.
  linha(QStringLiteral("BNC5"), QStringLiteral("PECAS TESTE DE MANGUEIRA"),
        {{"OSNUMERO", kOrdem}, {"PECA1", "00020"}, {"DESCRICAO1", "UNIAO"}, {"QUANTIDADE1", 2.5}, {"QUANTIDADE2", 0.0}});
  ASSERT_EQ(envia(pedido(so(Pecas))).desfecho, Desfecho::Concluida);
  ASSERT_EQ(envia(pedido(so(PecasMangueira))).desfecho, Desfecho::Concluida);
  // Ordering by code puts the complete part 00010 first and the bare 00011 second, which the
  // moveNext below relies on.
  db::RecordSet p = noportal(QStringLiteral("SELECT * FROM PECAS ORDER BY [CODIGO PEÇA]"));
  ASSERT_EQ(p.count(), 2);
  EXPECT_EQ(p["NUMERO SERIE"].text(), QStringLiteral("C-1"));
  EXPECT_EQ(p["DESCRICAO"].text(), QStringLiteral("GATILHO"));
  EXPECT_DOUBLE_EQ(p["VALOR DA PEÇA"].toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(p["QUANTIDADE"].toDouble(), 1);
  EXPECT_EQ(p["DATA DA TROCA"].toDateTime(), kVazia);
  EXPECT_EQ(p["EPI"].text(), QString());
  p.moveNext();
  EXPECT_TRUE(p["VALOR DA PEÇA"].isNull());
  EXPECT_TRUE(p["QUANTIDADE"].isNull());
  EXPECT_EQ(p["LOTE"].text(), QString());

  db::RecordSet m = noportal(QStringLiteral("SELECT * FROM [PECAS TESTE DE MANGUEIRA]"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(m["PECA1"].text(), QStringLiteral("00020"));
  EXPECT_DOUBLE_EQ(m["QUANTIDADE1"].toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(m["QUANTIDADE2"].toDouble(), 0);
  EXPECT_FALSE(m["QUANTIDADE2"].isNull());
  EXPECT_TRUE(m["QUANTIDADE3"].isNull());
  // Absent texts become empty strings, unlike absent numbers.
  EXPECT_EQ(m["DESCRICAO8"].text(), QString());
  EXPECT_EQ(m["EMPRESA"].toInt(), 12);

  ASSERT_EQ(envia(pedido(so(Pecas))).desfecho, Desfecho::Concluida);
  EXPECT_EQ(linhas(QStringLiteral("PECAS")), 2);
}

TEST_F(Transferencia, HoseTestsGoWithTheirHosesOnTheRegisterOnce) {
  mangueira(QStringLiteral("MG-1"), true);
  mangueira(QStringLiteral("MG-2"), false, 30);
  ASSERT_EQ(envia(pedido(so(Mangueiras))).desfecho, Desfecho::Concluida);
  // Sent twice on purpose: the tests are replaced and the hoses, known by then, are not added
  // again, so both tables stay at two rows.
  ASSERT_EQ(envia(pedido(so(Mangueiras))).desfecho, Desfecho::Concluida);
  EXPECT_EQ(linhas(QStringLiteral("TESTE DE MANGUEIRA")), 2);
  EXPECT_EQ(linhas(QStringLiteral("MATERIAIS")), 2);
  db::RecordSet t = noportal(QStringLiteral("SELECT * FROM [TESTE DE MANGUEIRA] WHERE IDENTIFICACAO = 'MG-2'"));
  EXPECT_DOUBLE_EQ(t["COMPRIMENTO NOMINAL"].toDouble(), 30);
  EXPECT_EQ(t["RESULTADO FINAL APROV"].text(), QStringLiteral("False"));
  EXPECT_EQ(t["cidade"].toInt(), 7);

  // Hoses stand on the register under the type MG. The hose's own type, 2, appears only in the
  // description.
  db::RecordSet um = item(QStringLiteral("MG-1"), QStringLiteral("MG"));
  ASSERT_EQ(um.count(), 1);
  // Built from the hose type and the nominal length, with 15.5 written with a decimal comma and
  // followed by M.
  EXPECT_EQ(um["DESCRICAO"].text(), QStringLiteral("MANGUEIRA DE INCENDIO Tipo: 2 15,5 M"));
  // The register's flag is the reverse of the test result: the approved MG-1 gets 0 and the failed
  // MG-2 gets 1.
  EXPECT_EQ(um["condenado"].text(), QStringLiteral("0"));
  EXPECT_EQ(um["DOCUMENTO"].text(), kOrdem);
  EXPECT_EQ(um["PROXIMO TESTE"].text(), QStringLiteral("03/2025"));
  EXPECT_EQ(um["UNIDADE MEDIDA"].text(), QStringLiteral("UN"));
  EXPECT_TRUE(um["ULTIMA INSPECAO"].isNull());  // no location typed
  EXPECT_EQ(item(QStringLiteral("MG-2"), QStringLiteral("MG"))["condenado"].text(), QStringLiteral("1"));

  // A new hose with a location typed is inspected there today.
  mangueira(QStringLiteral("MG-3"), true);
  // This send carries all three hoses, since they belong to one order, but the typed place goes
  // only to MG-3, the one not yet registered.
  remote::PedidoPortal p = pedido(so(Mangueiras));
  p.localizacao = QStringLiteral("SALA 1");
  p.predio = QStringLiteral("BLOCO B");
  ASSERT_EQ(envia(p).desfecho, Desfecho::Concluida);
  db::RecordSet tres = item(QStringLiteral("MG-3"), QStringLiteral("MG"));
  EXPECT_EQ(tres["LOCALIZACAO"].text(), QStringLiteral("SALA 1"));
  EXPECT_EQ(tres["predio"].text(), QStringLiteral("BLOCO B"));
  EXPECT_FALSE(tres["ULTIMA INSPECAO"].isNull());
  EXPECT_TRUE(item(QStringLiteral("MG-1"), QStringLiteral("MG"))["LOCALIZACAO"].text().isEmpty());  // known hoses stay as added
}

TEST_F(Transferencia, ServiceRecordsGoWholeAndNewItemsJoinTheRegisterDescribed) {
  // The type is in small letters on purpose. It must still count as an extinguisher, and the
  // description keeps it as typed.
  unidade(QStringLiteral("F-1"), QStringLiteral("pqs"),
          {{"DATA SAIDA", QDateTime(QDate(2024, 1, 31), QTime(10, 0))},
           {"APROVADO", true},
           {"RECARGA", true},
           {"PERC DE DEFORMACAO", 3.75},
           {"OBSERVACAO", "D'AGUA"},
           {"NORMA", "NBR 12962"}});
  // H-1 has no departure date and no tare, which covers the empty forms of a date and of a number.
  unidade(QStringLiteral("H-1"), QStringLiteral("HD"), {{"CAPACIDADE NORMAL", 1.0}, {"UNIDADE", "UN"}, {"TARA", QVariant()}});
  // HALON is on neither the extinguisher nor the hydrant side here, so its description is the bare
  // type followed directly by the capacity, HALON2,5 KG.
  unidade(QStringLiteral("X-1"), QStringLiteral("HALON"), {{"CAPACIDADE NORMAL", 2.5}});
  // The same item twice in the order: the first row adds it, the second brings it up to date.
  unidade(QStringLiteral("R-1"), QStringLiteral("CO2"));
  unidade(QStringLiteral("R-1"), QStringLiteral("CO2"), {{"INSPEÇAO", true}, {"NUMERO DO SELO", "S-2"}});
  ASSERT_EQ(envia(pedido(so(Servicos))).desfecho, Desfecho::Concluida);

  // R-1 is left out because its two rows would upset the walk through F-1, H-1 and X-1.
  db::RecordSet h = noportal(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE PATRIMONIO <> 'R-1' ORDER BY PATRIMONIO"));
  ASSERT_EQ(h.count(), 3);
  EXPECT_EQ(h["PATRIMONIO"].text(), QStringLiteral("F-1"));
  // The service table keeps these numbers as text: 4.0 loses its decimals and 3.75 keeps a point,
  // whereas the register's descriptions use a comma.
  EXPECT_EQ(h["CAPACIDADE NORMAL"].text(), QStringLiteral("4"));
  EXPECT_EQ(h["PERC DE DEFORMACAO"].text(), QStringLiteral("3.75"));
  EXPECT_DOUBLE_EQ(h["TARA"].toDouble(), 1.5);
  EXPECT_EQ(h["OBSERVACAO"].text(), QStringLiteral("D'AGUA"));
  EXPECT_EQ(h["APROVADO"].text(), QStringLiteral("True"));
  EXPECT_EQ(h["TESTE"].text(), QString());
  h.moveNext();
  EXPECT_TRUE(h["TARA"].isNull());
  EXPECT_EQ(h["DATA SAIDA"].toDateTime(), kVazia);

  // F-1 left on 31 January 2024, so its last inspection is 01/2024, and 30 days later is 1 March,
  // which gives 03/2024 and skips February. H-1 and X-1 never left: their last inspection is the
  // month of the send and the next stays empty. Only F-1 was recharged and approved, so it alone
  // has a recharge month and condenado 0.
  const struct {
    const char* patrimonio;
    const char* tipo;
    const char* descricao;
    int cilindro;
    const char* condenado;
    const char* ultima;
    const char* proxima;
    const char* recarga;
  } casos[] = {
      {"F-1", "pqs", "EXTINTOR DE pqs 4 KG", 1, "0", "01/2024", "03/2024", "01/2024"},
      {"H-1", "HD", "CAIXA DE HIDRANTE HD1 UN", 0, "1", "03/2024", "", ""},
      {"X-1", "HALON", "HALON2,5 KG", 0, "1", "03/2024", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.patrimonio);
    db::RecordSet i = item(QString::fromLatin1(c.patrimonio), QString::fromLatin1(c.tipo));
    ASSERT_EQ(i.count(), 1);
    EXPECT_EQ(i["DESCRICAO"].text(), QString::fromLatin1(c.descricao));
    EXPECT_EQ(i["cilindro"].toInt(), c.cilindro);
    EXPECT_EQ(i["condenado"].text(), QString::fromLatin1(c.condenado));
    EXPECT_EQ(i["ULTIMA INSPECAO"].text(), QString::fromLatin1(c.ultima));
    EXPECT_EQ(i["PROXIMA INSPECAO"].text(), QString::fromLatin1(c.proxima));
    EXPECT_EQ(i["ULTIMA RECARGA"].text(), QString::fromLatin1(c.recarga));
    EXPECT_EQ(i["LOCALIZACAO"].text(), QString());  // none typed, none on the unit
    EXPECT_TRUE(i["NORMA"].isNull());
    EXPECT_EQ(i["empresa"].toInt(), 12);
  }
  EXPECT_DOUBLE_EQ(item(QStringLiteral("X-1"), QStringLiteral("HALON"))["CAPACIDADE"].toDouble(), 2.5);
  EXPECT_EQ(item(QStringLiteral("H-1"), QStringLiteral("HD"))["ultima manutencao"].toDateTime(), kVazia);
  db::RecordSet repetido = item(QStringLiteral("R-1"), QStringLiteral("CO2"));
  ASSERT_EQ(repetido.count(), 1);
  // The seal comes from the second R-1 unit, as the first has none, which shows that the later row
  // updated the item.
  EXPECT_EQ(repetido["SELO"].text(), QStringLiteral("S-2"));
  EXPECT_EQ(repetido["no local"].text(), QStringLiteral("True"));

  ASSERT_EQ(envia(pedido(so(Servicos))).desfecho, Desfecho::Concluida);
  // Service rows are kept one per unit, R-1 twice, so there are five. The register keeps one per
  // item, so four, and the second send adds to neither.
  EXPECT_EQ(linhas(QStringLiteral("NOVA HIDRO")), 5);
  EXPECT_EQ(linhas(QStringLiteral("MATERIAIS")), 4);
}

TEST_F(Transferencia, AKnownItemIsUpdatedAndItsChangeOfPlaceLoggedInCapitals) {
  // The register holds F-1 as an extinguisher kept in "sala 2", and the
  // same number under another type.
  const auto registrado = [this](const char* tipo, const char* local) {
    // Written straight to the portal with the same company, city and region that envia and pedido
    // use, so that the item counts as already known to this client.
    conexao().execute(QStringLiteral("INSERT INTO MATERIAIS (PATRIMONIO, TIPO, LOCALIZACAO, predio, empresa, cidade, regiao) "
                                     "VALUES ('F-1', ?, ?, 'A', 12, 7, 3)"),
                      {QString::fromLatin1(tipo), QString::fromLatin1(local)});
  };
  registrado("CO2", "sala 2");
  registrado("AP", "DEPOSITO");
  // Leaving on 15 January 2019 gives 01/2019 for the last inspection, and 30 days later is 14
  // February, hence 02/2019 for the next.
  unidade(QStringLiteral("F-1"), QStringLiteral("CO2"),
          {{"DATA SAIDA", QDateTime(QDate(2019, 1, 15), QTime(10, 0))},
           {"INSPEÇAO", true},
           {"TESTE", true},
           {"APROVADO", false},
           {"MES/ANO ULTIMO TESTE", "01/2019"},
           {"NUMERO DO SELO", "S-9"},
           {"NORMA", "NBR 1"},
           {"CAP EXTINTORA", "2-A"}});
  // The cases build on each other, since the register row is not reset between sends. An empty
  // place or building keeps the previous one. "SALA 2" after "sala 2" differs only in capitals, so
  // the text is rewritten but no move is logged, and a new building alone logs none either. Only
  // "OFICINA" is a real move.
  const struct {
    const char* local;
    const char* predio;
    // The unit's standard, NBR 1, reaches the register only when this is set. The last case leaves
    // it off and the value written before it stays.
    bool norma;
    qint64 transferencias;  // rows of TRANSFERENCIA DE LOCAL after the send
    const char* localdepois;
    const char* prediodepois;
    const char* normadepois;
  } casos[] = {
      {"", "", false, 0, "sala 2", "A", ""},
      {"SALA 2", "", false, 0, "SALA 2", "A", ""},
      {"Sala 2", "B", false, 0, "Sala 2", "B", ""},
      {"", "C", true, 0, "Sala 2", "C", "NBR 1"},
      {"OFICINA", "", false, 1, "OFICINA", "C", "NBR 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.local);
    remote::PedidoPortal p = pedido(so(Servicos));
    p.localizacao = QString::fromLatin1(c.local);
    p.predio = QString::fromLatin1(c.predio);
    p.norma = c.norma;
    ASSERT_EQ(envia(p).desfecho, Desfecho::Concluida);
    // The log is never emptied between cases, so this is a running total.
    EXPECT_EQ(linhas(QStringLiteral("TRANSFERENCIA DE LOCAL")), c.transferencias);
    db::RecordSet i = item(QStringLiteral("F-1"), QStringLiteral("CO2"));
    ASSERT_EQ(i.count(), 1);
    EXPECT_EQ(i["LOCALIZACAO"].text(), QString::fromLatin1(c.localdepois));
    EXPECT_EQ(i["predio"].text(), QString::fromLatin1(c.prediodepois));
    EXPECT_EQ(i["NORMA"].text(), QString::fromLatin1(c.normadepois));
    EXPECT_EQ(i["ULTIMA INSPECAO"].text(), QStringLiteral("01/2019"));
    EXPECT_EQ(i["ULTIMA RECARGA"].text(), QStringLiteral("01/2019"));
    EXPECT_EQ(i["PROXIMA INSPECAO"].text(), QStringLiteral("02/2019"));
    EXPECT_EQ(i["ULTIMO TESTE"].text(), QStringLiteral("01/2019"));
    EXPECT_EQ(i["SELO"].text(), QStringLiteral("S-9"));
    // The unit has APROVADO false, so the item is marked as condemned.
    EXPECT_EQ(i["condenado"].text(), QStringLiteral("1"));
    EXPECT_EQ(i["DOCUMENTO"].text(), kOrdem);
    EXPECT_EQ(i["no local"].text(), QStringLiteral("True"));
    EXPECT_EQ(i["RETIRA"].toInt(), 0);
    EXPECT_FALSE(i["DATA ATUALIZACAO"].isNull());
  }
  db::RecordSet log = noportal(QStringLiteral("SELECT * FROM [TRANSFERENCIA DE LOCAL]"));
  // The log holds the place as it stood before this send, in the spelling left by the third case.
  EXPECT_EQ(log["LOCALIZACAO ANTERIOR"].text(), QStringLiteral("Sala 2"));
  EXPECT_EQ(log["INSPECIONADORA"].text(), QStringLiteral("EXTINTORES MODELO"));
  EXPECT_EQ(log["cidade"].toInt(), 7);
  // The item of the other type is not the one the lookup found.
  db::RecordSet outro = item(QStringLiteral("F-1"), QStringLiteral("AP"));
  EXPECT_EQ(outro["LOCALIZACAO"].text(), QStringLiteral("DEPOSITO"));
  EXPECT_TRUE(outro["DOCUMENTO"].isNull());
  // Five sends have neither added an item nor merged the two that share the number F-1.
  EXPECT_EQ(linhas(QStringLiteral("MATERIAIS")), 2);
}

TEST_F(Transferencia, AFailureInAnySectionLeavesThePortalAsItWas) {
  ordem();
  linha(QStringLiteral("BNC4"), QStringLiteral("PECAS"), {{"CODIGO RETIRADA", kOrdem}, {"CODIGO PECA", "00010"}});
  linha(QStringLiteral("BNC5"), QStringLiteral("PECAS TESTE DE MANGUEIRA"), {{"OSNUMERO", kOrdem}, {"PECA1", "00020"}});
  mangueira(QStringLiteral("MG-1"), true);
  unidade(QStringLiteral("F-1"), QStringLiteral("CO2"));
  // A complete send first gives every section rows on the portal, so a section that deleted its
  // rows and then failed would show up in the counts.
  ASSERT_EQ(envia(pedido()).desfecho, Desfecho::Concluida);
  const QStringList tabelas{"ORDEM", "ANDAMENTO", "PECAS", "PECAS TESTE DE MANGUEIRA", "TESTE DE MANGUEIRA", "NOVA HIDRO"};
  const auto contagens = [&] {
    QList<qint64> l;
    for (const QString& t : tabelas) l << linhas(t);
    l << linhas(QStringLiteral("MATERIAIS"));
    return l;
  };
  const QList<qint64> antes = contagens();
  // The workshop's new rows of every section would all change the portal.
  unidade(QStringLiteral("F-2"), QStringLiteral("CO2"));
  mangueira(QStringLiteral("MG-2"), true);
  // Each case breaks one column and expects the failure within that section's own steps. The
  // sections before it have already run by then, so unchanged counts show that their work was
  // undone too. The last case breaks MATERIAIS, which hoses also write, yet the failure has to
  // fall in the service steps from 1280 on.
  const struct {
    const char* coluna;  // renamed on the portal, so that its section fails
    const char* tabela;
    int primeiro, ultimo;  // the section's steps
  } casos[] = {{"VEICULO", "ORDEM", 260, 430},
               {"Triagem", "ANDAMENTO", 460, 560},
               {"LOTE", "PECAS", 590, 690},
               {"PECA1", "PECAS TESTE DE MANGUEIRA", 710, 860},
               {"UNIOES", "TESTE DE MANGUEIRA", 890, 1250},
               {"ultima manutencao", "MATERIAIS", 1280, 2550}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString renomeia = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3");
    // The rename is made outside the transfer, so undoing the transfer does not undo it. The names
    // are quoted, which makes their case count, so table and column are put in small letters
    // first.
    conexao().database().executeNative(
        renomeia.arg(QStringLiteral("\"%1\".\"%2\"")
                         .arg(QString::fromLatin1(registers::CatalogoPortal), QString::fromUtf8(c.tabela).toLower()),
                     QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.coluna).toLower()), QStringLiteral("\"falha\"")));
    const remote::ResultadoPortal r = envia(pedido());
    EXPECT_EQ(r.desfecho, Desfecho::Falhou);
    EXPECT_GE(r.passo, c.primeiro);
    EXPECT_LE(r.passo, c.ultimo);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Erro: "))) << r.mensagem.toStdString();
    EXPECT_EQ(contagens(), antes);
    // The column gets its name back before the next case; otherwise that send would stop at this
    // section again and never reach its own.
    conexao().database().executeNative(
        renomeia.arg(QStringLiteral("\"%1\".\"%2\"")
                         .arg(QString::fromLatin1(registers::CatalogoPortal), QString::fromUtf8(c.tabela).toLower()),
                     QStringLiteral("\"falha\""), QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.coluna).toLower())));
  }
}

TEST_F(Transferencia, NumbersAndTextsTakeTheirPortalForms) {
  // Both decimal comma and point are read, and surrounding blanks are ignored. Text that is no
  // number, empty text and an empty value all give NULL and never 0.
  EXPECT_EQ(remote::pontonumero(QStringLiteral("12,5")), QVariant(12.5));
  EXPECT_EQ(remote::pontonumero(QStringLiteral(" 3.75 ")), QVariant(3.75));
  EXPECT_TRUE(remote::pontonumero(QStringLiteral("doze")).isNull());
  EXPECT_TRUE(remote::pontonumero(QString()).isNull());
  EXPECT_TRUE(remote::pontonumero(QVariant()).isNull());
  EXPECT_EQ(remote::textolocal(15.5), QStringLiteral("15,5"));
  EXPECT_EQ(remote::textolocal(4.0), QStringLiteral("4"));
  // Adding 30 days to 31 January 2024 lands on 1 March, as February has 29 days that year.
  EXPECT_EQ(remote::mesano(QDate(2024, 1, 31).addDays(30)), QStringLiteral("03/2024"));
  // PQS is recognised in small letters and with more text after it, while CO2 followed by a blank
  // is not.
  EXPECT_TRUE(remote::tipoextintor(QStringLiteral("pqsabc")));
  EXPECT_FALSE(remote::tipoextintor(QStringLiteral("CO2 ")));
  EXPECT_EQ(remote::descricaoitem(QStringLiteral("PT"), 1.0, QStringLiteral("UN")), QStringLiteral("PORTA CORTA FOGO PT1 UN"));
}

}  // namespace
}  // namespace testportal

// The portal's tables state, as the program's own do, their key or why
// their rows repeat, why none becomes final and whose they are.
TEST(PortalDeclarado, EveryPortalTableStatesItsKeyFinalityAndCompany) {
  // Only the declaration is examined, so this needs neither the fixture nor a database.
  db::Schema s;
  remote::declaraportal(s);
  QStringList faltas;
  // What is undeclared is gathered over all the tables, so one failure names everything still to
  // be stated.
  for (const db::TableDef* t : s.tables()) faltas += db::undeclared(*t);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
  // A table added to the portal's declaration has to be counted here as well.
  EXPECT_EQ(s.tables().size(), 11u);
}
