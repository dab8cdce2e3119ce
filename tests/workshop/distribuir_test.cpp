// The seal distribution: the seal put on each unit of a run or refused with
// its notice, the three records kept in step, the lists the run walks, the
// options file, the form's boxes and its opening from the sheet, and two
// stations distributing the same seals at once.

#include "workshop/distribuir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "common/shared.h"
#include "identifica_sheet.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/service_record.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/two_stations.h"
#include "workshop/hydro_record.h"
#include "workshop/order_record.h"
#include "workshop/seal_distribution_record.h"

namespace {

const QString kOrdem = QStringLiteral("0000124001");
const QString kOutra = QStringLiteral("0000224001");

class Distribuicao : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("EXTINTORES SOL"));
    testsupport::clientenomeado(kOutra.left(5));
    for (const QString& o : {kOrdem, kOutra}) workshop::criaordemident(bnc4(), o, QDate(2024, 6, 1), true);
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // A unit of an order; inspection flags null when not given.
  void unidade(const QString& ordem, const char* serie, const char* tipo, double capacidade, const char* servico,
               QVariant inspecao = QVariant(false), QVariant primnivel = QVariant(false), bool aprovado = true,
               const char* selo = "") {
    bnc4().execute(
        QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], TIPO, "
                       "[CAPACIDADE NORMAL], [CODIGO EXTINTOR], [INSPEÇAO], [INSPECAO 0], APROVADO, [NUMERO DO SELO]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {ordem, QString::fromLatin1(serie), QStringLiteral("P-") + QString::fromLatin1(serie), QString::fromLatin1(tipo),
         capacidade, QString::fromLatin1(servico), inspecao, primnivel, aprovado, QString::fromLatin1(selo)});
  }
  // Seals in stock; `estado` "U" used for `os`, "N" used with no order, "D" damaged.
  void selos(std::initializer_list<const char*> numeros, const char* estado = "", const QVariant& os = QVariant()) {
    const QString e = QString::fromLatin1(estado);
    for (const char* n : numeros)
      bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado, os) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(n), e == u'U' || e == u'N', e == u'D', e == u'U' ? os : QVariant()});
  }
  QStringList selosdaordem(const QString& ordem) {
    db::RecordSet rs = bnc4().query(
        QStringLiteral(
            "SELECT [NUMERO NO CLIENTE], [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY INDICE"),
        {ordem});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'=' + rs[1].text();
    return l;
  }
  QString registro(const char* numero) {
    const db::RecordSet rs =
        bnc6().query(QStringLiteral("SELECT usado, os, cliente, nomecliente, [data uso], usuario, equipamento, tipo, capacidade "
                                    "FROM selos WHERE [numero selo] = ?"),
                     {QString::fromLatin1(numero)});
    return QStringList{rs[0].toBool() ? QStringLiteral("U") : QStringLiteral("-"),
                       rs[1].text(),
                       rs[2].text(),
                       rs[3].text(),
                       rs[4].isNull() ? QString() : rs[4].toDateTime().date().toString(Qt::ISODate),
                       rs[5].text(),
                       rs[6].text(),
                       rs[7].text(),
                       rs[8].isNull() ? QString() : QString::number(rs[8].toDouble())}
        .join(u'|');
  }
  QString limitesdaordem(const QString& ordem) {
    const db::RecordSet rs =
        bnc4().query(QStringLiteral("SELECT [SELO INICIAL], [SELO FINAL] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {ordem});
    return rs[0].text() + u'-' + rs[1].text();
  }
  // The order's approved units a run walks, in typing order.
  std::vector<workshop::UnidadeSelo> listadarodada(const QString& ordem = kOrdem) {
    const db::RecordSet rs = workshop::unidadesdistribuicao(bnc4(), ordem, {}, {}, true);
    std::vector<workshop::UnidadeSelo> us;
    for (int i = 0; i < rs.count(); ++i)
      us.push_back({db::toInteger(rs.valueAt(i, rs.fieldIndex(QStringLiteral("INDICE")))),
                    rs.valueAt(i, rs.fieldIndex(QStringLiteral("Patrimonio"))).toString(),
                    rs.valueAt(i, rs.fieldIndex(QStringLiteral("TIPO"))).toString(),
                    rs.valueAt(i, rs.fieldIndex(QStringLiteral("Capacidade")))});
    return us;
  }
  // A run over `us` (the order's units as listed now when none are given),
  // the notices kept.
  QStringList roda(const QString& primeiro, QString* proximo = nullptr, const QString& ordem = kOrdem,
                   std::optional<std::vector<workshop::UnidadeSelo>> us = std::nullopt) {
    if (!us) us = listadarodada(ordem);
    const workshop::Lancamento l{ordem, primeiro, QDate(2024, 6, 12), QStringLiteral("ANA"),
                                 registers::nomedocliente(key(QStringLiteral("BNC")), ordem.left(5))};
    QStringList avisos;
    const QString n = workshop::distribuiselos(bnc6(), bnc4(), l, primeiro, *us, [&](const QString& a) { avisos << a; });
    if (proximo) *proximo = n;
    return avisos;
  }
};

TEST(ValorSelo, TheLeadingWholeNumberCountsAndTheNextIsPlainDecimal) {
  struct Caso {
    const char* texto;
    qint64 valor;
    const char* proximo;
  } casos[] = {{"000150", 150, "151"}, {"100A", 100, "101"}, {"A100", 0, "1"}, {" 1 2", 12, "13"},
               {"", 0, "1"},           {"-5", -5, "-4"},     {"7-1", 7, "8"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(workshop::valorselo(QString::fromLatin1(c.texto)), c.valor);
    EXPECT_EQ(workshop::proximoselo(QString::fromLatin1(c.texto)), QString::fromLatin1(c.proximo));
  }
}

// The withdrawal order is open on its header while this station's seal
// run writes the order's seal limits: the header's save of its vehicle
// asks nothing and leaves the limits as the run wrote them.
TEST_F(Distribuicao, ASealRunWhileTheOrderIsOpenLeavesItsLimitsAtTheHeadersSave) {
  const db::SqlCondition linha{QStringLiteral("[NUMERO RETIRADA] = ?"), {kOrdem}};
  workshop::CabecalhoOrdem c;
  c.numero = kOrdem;
  c.cliente = kOrdem.left(5);
  c.emissao = QStringLiteral("01/06/2024");
  c.lido = db::loadedRow(bnc4(), QStringLiteral("ORDEM"), linha);
  unidade(kOrdem, "S1", "AG", 10, "10025");
  selos({"150"});
  EXPECT_TRUE(roda(QStringLiteral("150")).isEmpty());
  ASSERT_EQ(limitesdaordem(kOrdem), QStringLiteral("150-150"));
  c.veiculo = QStringLiteral("CAMINHAO1");
  const workshop::GravacaoOrdem g = workshop::gravacabecalho(bnc4(), key(QStringLiteral("BNC")), c);
  EXPECT_TRUE(g.gravada);
  EXPECT_EQ(limitesdaordem(kOrdem), QStringLiteral("150-150"));
  EXPECT_EQ(db::toText(bnc4().scalar(QStringLiteral("SELECT VEICULO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOrdem})),
            QStringLiteral("CAMINHAO1"));
}

// Each unit of the run takes one number, put on or refused, and only a
// seal put on writes the unit, the order's limits and the register row.
TEST_F(Distribuicao, EachUnitTakesTheNextNumberOrItsRefusal) {
  unidade(kOrdem, "S1", "AG", 10, "10025");
  unidade(kOrdem, "S2", "AG", 10, "10025");
  unidade(kOrdem, "S3", "AG", 10, "10025");
  unidade(kOrdem, "SX", "AG", 10, "10025", false, false, /*aprovado=*/false);
  unidade(kOutra, "O1", "AG", 10, "10025", false, false, true, "153");
  // Registered with its zeros: the numbers after it are not.
  selos({"000150", "000151", "153", "154", "155"});
  QString proximo;
  QStringList avisos = roda(QStringLiteral("000150"), &proximo);
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Selo 151 Não Esta Cadastrado no Sistema!"),
                                 QStringLiteral("Selo 152 Não Esta Cadastrado no Sistema!")}));
  EXPECT_EQ(proximo, QStringLiteral("153"));
  EXPECT_EQ(selosdaordem(kOrdem),
            (QStringList{QStringLiteral("S1=000150"), QStringLiteral("S2="), QStringLiteral("S3="), QStringLiteral("SX=")}));
  EXPECT_EQ(limitesdaordem(kOrdem), QStringLiteral("000150-000150"));
  EXPECT_EQ(registro("000150"), QStringLiteral("U|0000124001|00001|EXTINTORES SOL|2024-06-12|ANA|P-S1|AG|10"));
  EXPECT_EQ(registro("000151").left(1), QStringLiteral("-"));

  // Another order's unit carries 153: the notice with the value after two
  // blanks, and the seal is marked used; 154 and 155 go on.
  avisos = roda(QStringLiteral("153"), &proximo);
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Este Sêlo:  153 Já Foi Lançado \rO.S: 0000224001\rNumero do Equipamento: "
                                               "P-O1\rPortando Não Será possivel Lançar Novamente!")});
  EXPECT_EQ(registro("153").left(2), QStringLiteral("U|"));
  EXPECT_EQ(selosdaordem(kOrdem).mid(0, 3),
            (QStringList{QStringLiteral("S1=000150"), QStringLiteral("S2=154"), QStringLiteral("S3=155")}));
  EXPECT_EQ(limitesdaordem(kOrdem), QStringLiteral("153-155"));

  // The same run again: the units that carry their seals pass in silence
  // and keep them; only the other order's seal is told again.
  EXPECT_EQ(roda(QStringLiteral("153")), avisos);
  EXPECT_EQ(selosdaordem(kOrdem).mid(0, 3),
            (QStringList{QStringLiteral("S1=000150"), QStringLiteral("S2=154"), QStringLiteral("S3=155")}));
}

// Units listed for a run and then deleted or rejected (by another station,
// or the sheet) take no seal: the seal stays in stock, the register names
// no unit that does not carry it, and the next unit gets the next number.
TEST_F(Distribuicao, AUnitDeletedOrRejectedSinceTheListTakesNoSeal) {
  unidade(kOrdem, "S1", "AG", 10, "10025");
  unidade(kOrdem, "S2", "AG", 10, "10025");
  unidade(kOrdem, "S3", "AG", 10, "10025");
  selos({"150", "151", "152"});
  const std::vector<workshop::UnidadeSelo> us = listadarodada();
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'S1'"));
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET APROVADO = FALSE WHERE [NUMERO NO CLIENTE] = 'S2'"));
  const QStringList avisos = roda(QStringLiteral("150"), nullptr, kOrdem, us);
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Equipamento P-S1 Excluído ou Reprovado Nesta O.S: Sêlo 150 Não Foi Lançado!"),
                                 QStringLiteral("Equipamento P-S2 Excluído ou Reprovado Nesta O.S: Sêlo 151 Não Foi Lançado!")}));
  EXPECT_EQ(selosdaordem(kOrdem), (QStringList{QStringLiteral("S2="), QStringLiteral("S3=152")}));
  EXPECT_EQ(registro("150").left(1), QStringLiteral("-"));
  EXPECT_EQ(registro("151").left(1), QStringLiteral("-"));
  EXPECT_EQ(registro("152").left(2), QStringLiteral("U|"));
  EXPECT_EQ(limitesdaordem(kOrdem), QStringLiteral("150-152"));
}

// The register's refusals, each on its own unit, in the order they are checked.
TEST_F(Distribuicao, TheRegisterRefusesUsedDamagedAndOtherOrdersSeals) {
  struct Caso {
    const char* numero;
    const char* estado;
    QVariant os;
    const char* aviso;  // "" when the seal goes on
  } casos[] = {{"200", "N", {}, "Selo 200 Já Usado!"},
               {"200", "U", kOutra, "Selo Já Registrado na O.S: 0000224001!"},
               {"200", "U", QStringLiteral(""), "Selo Já Registrado na O.S: !"},
               {"200", "D", {}, "Selo 200 Já Lançado Como Danificado!"},
               {"200", "U", kOrdem, ""},  // given to this order before, on no unit
               {"100A", "", {}, ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.numero) + c.estado);
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    testsupport::esvazia(bnc6(), {QStringLiteral("selos")});
    unidade(kOrdem, "S1", "AG", 10, "10025");
    selos({c.numero}, c.estado, c.os);
    const QString aviso = QString::fromUtf8(c.aviso);
    EXPECT_EQ(roda(QString::fromLatin1(c.numero)), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    EXPECT_EQ(selosdaordem(kOrdem), QStringList{QStringLiteral("S1=") + (aviso.isEmpty() ? QString::fromLatin1(c.numero) : "")});
  }
  // 100A was put on; the next number is 101.
  QString proximo;
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = ''"));
  testsupport::escrevefinais(database(), [&] { bnc6().execute(QStringLiteral("UPDATE selos SET usado = FALSE, os = NULL")); });
  roda(QStringLiteral("100A"), &proximo);
  EXPECT_EQ(proximo, QStringLiteral("101"));
}

TEST_F(Distribuicao, TheListsFollowTheOrderTypeAndOptions) {
  unidade(kOrdem, "S1", "PQS", 6, "10030");
  unidade(kOrdem, "S2", "AMP", 1, "10040");
  unidade(kOrdem, "S3", "AG", 10, "10026", true);
  unidade(kOrdem, "S4", "AG", 10, "10025", QVariant(), false);
  unidade(kOrdem, "S5", "amp", 1, "10040", false, true);
  unidade(kOrdem, "S6", "AG", 10, "10025", false, false, false);
  unidade(kOutra, "O1", "AG", 10, "10025");
  const auto cilindros = [](const db::RecordSet& rs) {
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
    return l.join(u',');
  };
  using workshop::OpcoesDistribuicao;
  struct Caso {
    OpcoesDistribuicao o;
    const char* tipo;
    bool rodada;
    const char* cilindros;
  } casos[] = {
      {{}, "", false, "S1,S2,S3,S4,S5"},
      {{true, true, true, true}, "", false, "S1,S2,S3,S4,S5"},  // outside a run the options do not narrow
      {{true, true, false, false}, "", true, "S1,S2,S5"},       // a null inspection flag is left out too
      {{true, false, true, false}, "", true, "S1,S2,S3,S4"},
      {{true, false, false, true}, "", true, "S1,S3,S4"},           // "amp" is an ampoule as well
      {{false, false, false, true}, "10040 - AMP", true, "S2,S5"},  // by type the ampoules stay
      {{false, false, false, false}, "", true, ""},                 // no type chosen, no row
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cilindros);
    EXPECT_EQ(cilindros(workshop::unidadesdistribuicao(bnc4(), kOrdem, c.o, QString::fromLatin1(c.tipo), c.rodada)),
              QString::fromLatin1(c.cilindros));
  }
  // One code per group of capacity and type (types compared as the
  // database compares text, "amp" with "AMP"), the smallest, by type.
  EXPECT_EQ(workshop::tiposdaordem(bnc4(), kOrdem),
            (QStringList{QStringLiteral("10025"), QStringLiteral("10040"), QStringLiteral("10030")}));
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = '2024-06-20' WHERE [NUMERO RETIRADA] = ?"), {kOutra});
  EXPECT_TRUE(workshop::ordemabertaselos(bnc4(), kOrdem));
  EXPECT_FALSE(workshop::ordemabertaselos(bnc4(), kOutra));
  EXPECT_FALSE(workshop::ordemabertaselos(bnc4(), QStringLiteral("9999999999")));
}

TEST_F(Distribuicao, TheOptionsFileRoundTripsAndAShortFileLeavesTheRest) {
  const QString arquivo = workshop::arquivoopcoesdistribuicao(h.dataFolder());
  ASSERT_TRUE(workshop::gravaopcoesdistribuicao(arquivo, {true, false, false, true}));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("1,0,0,1\r\n"));
  f.close();
  workshop::OpcoesDistribuicao o = workshop::leopcoesdistribuicao(arquivo, {false, true, true, false});
  EXPECT_TRUE(o.digitacao && !o.seminspecoes && !o.semprimnivel && o.semampolas);
  struct Caso {
    const char* conteudo;
    bool ampolas;
    bool digitacao;
  } casos[] = {{"0,1,1", false, false}, {"0,1,1,", false, false}, {"x,1,1,1\r\n", true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.conteudo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.conteudo);
    f.close();
    o = workshop::leopcoesdistribuicao(arquivo, {true, false, false, false});
    EXPECT_EQ(o.semampolas, c.ampolas);
    EXPECT_EQ(o.digitacao, c.digitacao);
    EXPECT_TRUE(o.seminspecoes && o.semprimnivel);
  }
  QFile::remove(arquivo);
  o = workshop::leopcoesdistribuicao(arquivo, {true, false, false, false});
  EXPECT_TRUE(o.digitacao && !o.semampolas);
}

// The form opened from the sheet for the order in hand, its boxes, the
// options it keeps, a run through its button and the save right it needs.
TEST_F(Distribuicao, TheSheetOpensTheFormAndItsRunPutsTheSeals) {
  unidade(kOrdem, "S1", "AG", 10, "10025");
  unidade(kOrdem, "S2", "AG", 10, "10025");
  selos({"300", "301", "050"});
  bnc6().execute(QStringLiteral("UPDATE selos SET danificado = TRUE WHERE [numero selo] = '050'"));
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [SELO INICIAL] = '777' WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
  ASSERT_TRUE(workshop::gravaopcoesdistribuicao(workshop::arquivoopcoesdistribuicao(h.dataFolder()), {false, true, false, true}));

  f->t[0]->setText(kOrdem);
  f->ordem = workshop::abreordemident(bnc4(), kOrdem);
  // A seal used while the form is open (here before it) leaves the sheet's count when it closes.
  bnc6().execute(QStringLiteral("UPDATE selos SET usado = TRUE WHERE [numero selo] = '301'"));
  h.dialogs().expectModal(QStringLiteral("DISTRIBUIR"));
  h.click(QStringLiteral("CommandXPFree11"));
  EXPECT_EQ(f->Label25->text(), QStringLiteral("1"));
  testsupport::escrevefinais(
      database(), [&] { bnc6().execute(QStringLiteral("UPDATE selos SET usado = FALSE WHERE [numero selo] = '301'")); });
  EXPECT_EQ(common::shared().codigoselecionado, kOrdem);
  auto* d = static_cast<workshop::DISTRIBUIR*>(ui::forms().loaded(QStringLiteral("DISTRIBUIR")));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->t[2]->text(), QStringLiteral("777"));
  EXPECT_EQ(d->t[0]->text(), kOrdem);
  // The boxes follow the file, the list shown is the typing-order one.
  EXPECT_FALSE(d->Check1->isChecked());
  EXPECT_TRUE(d->Check2->isChecked() && d->Check4->isChecked() && !d->Check3->isChecked());
  EXPECT_EQ(d->table1->recordset()->count(), 2);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Distribuir Selos")), QStringList{QStringLiteral("Acessou ")});
  ui::forms().unload(QStringLiteral("DISTRIBUIR"));

  common::shared().codigoselecionado = kOrdem;
  d = static_cast<workshop::DISTRIBUIR*>(&h.open(QStringLiteral("DISTRIBUIR")));
  // The seal box proposes the first free seal over what it held; the day box today.
  d->t[2]->setText(QStringLiteral("777"));
  h.type(QStringLiteral("t(2)"), QString());
  EXPECT_EQ(d->t[2]->text(), QStringLiteral("300"));
  h.leave();
  EXPECT_EQ(d->t[1]->text(), QStringLiteral("15/06/2024"));
  EXPECT_TRUE(d->Command1[2]->isDefault());
  d->Check1->setChecked(true);
  h.click(QStringLiteral("Command1(2)"));
  EXPECT_EQ(selosdaordem(kOrdem), (QStringList{QStringLiteral("S1=300"), QStringLiteral("S2=301")}));
  EXPECT_EQ(d->t[2]->text(), QStringLiteral("302"));
  EXPECT_EQ(d->table1->recordset()->valueAt(1, 2).toString(), QStringLiteral("301"));
  // A click into the box and the number typed: it replaces the proposal.
  selos({"400"});
  QTest::mouseClick(d->t[2], Qt::LeftButton, {}, QPoint(d->t[2]->width() - 3, d->t[2]->height() / 2));
  h.settle();
  QTest::keyClicks(d->t[2], QStringLiteral("1000"));
  EXPECT_EQ(d->t[2]->text(), QStringLiteral("1000"));

  // An invalid day writes nothing; nor does a run without the right to save.
  d->t[2]->setText(QStringLiteral("300"));
  d->t[1]->setText(QStringLiteral("31/02/2024"));
  h.dialogs().expectMessage(QStringLiteral("Entre a data que os Selos Foram Utilizados"));
  d->Command1_Click(2);
  direitos(false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  d->Command1_Click(2);
  EXPECT_EQ(limitesdaordem(kOrdem), QStringLiteral("300-301"));

  // A finalised order is refused and the box emptied.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = '2024-06-20' WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
  h.dialogs().expectMessage(
      QStringLiteral("Ordem de Serviço Não Cadastrada!\rOu Já Finalizada!\r Em caso de Já Finalizada "
                     "não será Possivel Lançar Sêlos!"));
  h.type(QStringLiteral("t(0)"), QString());
  h.leave();
  EXPECT_TRUE(d->t[0]->text().isEmpty());

  // "Salvar Configurações" keeps the four boxes.
  d->Check1->setChecked(true);
  d->Check2->setChecked(false);
  d->Check3->setChecked(false);
  d->Check4->setChecked(true);
  h.click(QStringLiteral("CommandXPFree1"));
  QFile file(workshop::arquivoopcoesdistribuicao(h.dataFolder()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("1,0,0,1\r\n"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two units saved through the sheet, their serial and asset numbers apart,
// take their seals from a run of the form; each, opened in the sheet again
// with its seal in the box, saves without a word and keeps its seal, while
// the other unit's seal typed in its box is refused naming that unit.
TEST_F(Distribuicao, TheSheetSavesAUnitAgainWithTheSealARunPutOnIt) {
  registers::FichaServico sv;
  sv.codigo = QStringLiteral("10025");
  sv.discriminacao = QStringLiteral("RECARGA AG 10L");
  sv.capacidade = QStringLiteral("10");
  sv.tipo = QStringLiteral("AG");
  sv.unidade = QStringLiteral("L");
  sv.periodoinsp = QStringLiteral("365");
  sv.periodoteste = QStringLiteral("1825");
  registers::gravaservico(key(QStringLiteral("BNC")), sv);
  selos({"500", "501"});
  const auto digita = [&](const char* campo, const char* texto) {
    if (auto* caixa = f->findChild<QLineEdit*>(QString::fromLatin1(campo))) caixa->clear();
    h.type(QString::fromLatin1(campo), QString::fromLatin1(texto));
    h.leave();
  };
  // A unit loaded by its asset number, the day of the seal's use given.
  const auto carrega = [&](const char* patrimonio) {
    digita("t(2)", "PX");
    digita("t(2)", patrimonio);
    if (f->t[17]->text().isEmpty()) digita("t(17)", "15/06/2024");
  };
  const auto coluna = [&](const char* nome, const char* serie) {
    return db::toText(bnc4().scalar(
        QStringLiteral("SELECT [%1] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = ?").arg(QString::fromLatin1(nome)),
        {QString::fromLatin1(serie)}));
  };
  digita("t(0)", kOrdem.toLatin1().constData());
  for (const char* u : {"1", "2"}) {
    carrega((QByteArray("P") + u).constData());
    digita("t11", (QByteArray("S") + u).constData());
    digita("c3", "10025");
    h.click(QStringLiteral("OK"));
  }
  ASSERT_EQ(selosdaordem(kOrdem), (QStringList{QStringLiteral("S1="), QStringLiteral("S2=")}));

  h.dialogs().expectModal(QStringLiteral("DISTRIBUIR")).then([](ui::FormBase& form) {
    auto& d = static_cast<workshop::DISTRIBUIR&>(form);
    d.t[2]->setText(QStringLiteral("500"));
    d.t[1]->setText(QStringLiteral("15/06/2024"));
    d.Command1_Click(2);
  });
  h.click(QStringLiteral("CommandXPFree11"));
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(selosdaordem(kOrdem), (QStringList{QStringLiteral("S1=500"), QStringLiteral("S2=501")}));
  // The register names each unit as the sheet does, by its asset number.
  EXPECT_EQ(registro("500"), QStringLiteral("U|0000124001|00001|EXTINTORES SOL|2024-06-15|ANA|P1|AG|10"));
  EXPECT_EQ(registro("501").section(u'|', 6, 6), QStringLiteral("P2"));

  struct Caso {
    const char* patrimonio;
    const char* serie;
    const char* selo;
  } casos[] = {{"P1", "S1", "500"}, {"P2", "S2", "501"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.patrimonio);
    carrega(c.patrimonio);
    ASSERT_EQ(f->t[10]->text(), QString::fromLatin1(c.selo));
    f->t[14]->setText(QStringLiteral("SALA ") + QString::fromLatin1(c.serie));
    h.click(QStringLiteral("OK"));  // any message fails the test
    EXPECT_EQ(coluna("LOCALIZACAO", c.serie), QStringLiteral("SALA ") + QString::fromLatin1(c.serie));
    EXPECT_EQ(coluna("NUMERO DO SELO", c.serie), QString::fromLatin1(c.selo));
    EXPECT_EQ(registro(c.selo).section(u'|', 6, 6), QString::fromLatin1(c.patrimonio));
  }

  // The other unit's seal in P1's box.
  carrega("P1");
  f->t[10]->setText(QStringLiteral("501"));
  f->t[14]->setText(QStringLiteral("SALA 9"));
  h.dialogs().expectMessage(
      QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento P2 e não pode ser Lançado Novamente!!"));
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("LOCALIZACAO", "S1"), QStringLiteral("SALA S1"));
  EXPECT_EQ(selosdaordem(kOrdem), (QStringList{QStringLiteral("S1=500"), QStringLiteral("S2=501")}));
  EXPECT_EQ(registro("501").section(u'|', 6, 6), QStringLiteral("P2"));
}

// Two stations distributing the same run of seals at once, each over an
// order of its own: every seal ends on one unit at most, and its register
// row names the order of that unit.
TEST_F(Distribuicao, TwoStationsNeverPutOneSealOnTwoUnits) {
  constexpr int Unidades = 12;
  for (int i = 0; i < Unidades; ++i) {
    const QByteArray s = QByteArray("A") + QByteArray::number(i);
    const QByteArray o = QByteArray("B") + QByteArray::number(i);
    unidade(kOrdem, s.constData(), "AG", 10, "10025");
    unidade(kOutra, o.constData(), "AG", 10, "10025");
  }
  for (int n = 1; n <= 2 * Unidades; ++n)
    bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado) VALUES (?, FALSE, FALSE)"),
                   {QString::number(n)});
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [](const db::Connection& c6, int n) {
    c6.owner().open(QStringLiteral("BNC4"));
    const db::Connection& c4 = c6.owner().get(QStringLiteral("BNC4"));
    const QString ordem = n == 1 ? kOrdem : kOutra;
    const db::RecordSet rs = workshop::unidadesdistribuicao(c4, ordem, {}, {}, true);
    std::vector<workshop::UnidadeSelo> us;
    for (int i = 0; i < rs.count(); ++i)
      us.push_back({db::toInteger(rs.valueAt(i, rs.fieldIndex(QStringLiteral("INDICE")))),
                    rs.valueAt(i, rs.fieldIndex(QStringLiteral("Patrimonio"))).toString(),
                    QStringLiteral("AG"), 10.0});
    const workshop::Lancamento l{ordem, QStringLiteral("1"), QDate(2024, 6, 12), QStringLiteral("E%1").arg(n), std::nullopt};
    // From 1 and again from 1: the second pass takes what the first missed.
    for (int passada = 0; passada < 2; ++passada)
      workshop::distribuiselos(c6, c4, l, QStringLiteral("1"), us, [](const QString&) {});
  }));
  const db::RecordSet repetidos = bnc4().query(
      QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] <> '' GROUP BY [NUMERO DO SELO] "
                     "HAVING COUNT(*) > 1"));
  EXPECT_EQ(repetidos.count(), 0);
  db::RecordSet postos =
      bnc4().query(QStringLiteral("SELECT [NUMERO DO SELO], [ORDEM RETIRADA] FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] <> ''"));
  EXPECT_GT(postos.count(), 0);
  for (postos.moveFirst(); !postos.eof(); postos.moveNext()) {
    const QString os = db::toText(
        bnc6().scalar(QStringLiteral("SELECT os FROM selos WHERE [numero selo] = ? AND usado = TRUE"), {postos[0].text()}));
    EXPECT_EQ(os, postos[1].text()) << postos[0].text().toStdString();
  }
}

}  // namespace
