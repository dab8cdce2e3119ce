#include "workshop/schema.h"

#include <QDate>
#include <QDateTime>
#include <utility>
#include <vector>

#include "common/twin_rows.h"
#include "platform/db/schema.h"
#include "workshop/andamento_record.h"
#include "workshop/certificate_record.h"
#include "workshop/document_record.h"
#include "workshop/part_record.h"

namespace workshop {

using db::ColumnType;

namespace {

struct Coluna {
  const char* nome;
  ColumnType tipo;
  int largura;
};

// The first 33 columns of ORDEM, in their order: the header save addresses
// positions 0 to 24 by position, and the duplicate clean-up's staging table
// carries exactly these.
const Coluna kOrdemInicio[] = {
    {"NUMERO RETIRADA", ColumnType::Text, 13},
    {"VEICULO", ColumnType::Text, 15},
    {"CHAPA", ColumnType::Text, 8},
    {"DATA EMISSAO", ColumnType::DateTime, 0},
    {"CODIGO CLIENTE", ColumnType::Text, 5},
    {"APROVADO POR", ColumnType::Text, 80},
    {"RETIRADO POR", ColumnType::Text, 45},
    {"DATA RETIRADA", ColumnType::DateTime, 0},
    {"OBSERVACAO", ColumnType::Memo, 0},
    {"SELO INICIAL", ColumnType::Text, 80},
    {"SELO FINAL", ColumnType::Text, 80},
    {"DATA ENTRADA", ColumnType::DateTime, 0},
    {"RETIRADO", ColumnType::Bool, 0},
    {"NOME DO CLIENTE", ColumnType::Text, 100},
    {"DATA SAIDA", ColumnType::DateTime, 0},
    {"OBS PRODUCAO", ColumnType::Text, 250},
    {"DATA APROVACAO", ColumnType::DateTime, 0},
    {"DATA FINALIZACAO", ColumnType::DateTime, 0},
    {"NUMERO ORDEM", ColumnType::Text, 20},
    {"NF REMESSA", ColumnType::Text, 10},
    {"DATA NOTA", ColumnType::DateTime, 0},
    {"TRIAGEM", ColumnType::DateTime, 0},
    {"PROCEDIMENTO", ColumnType::Text, 80},
    {"SIGLA", ColumnType::Text, 20},
    {"ATIVO FIXO", ColumnType::Bool, 0},
    {"producao p1", ColumnType::Bool, 0},
    {"LOTE", ColumnType::Text, 50},
    {"RI DO PO", ColumnType::Text, 50},
    {"LOTE1", ColumnType::Text, 50},
    {"DATA ENTREGA", ColumnType::DateTime, 0},
    {"MEIO TRANSPORTE", ColumnType::Text, 50},
    {"NF SAIDA", ColumnType::Text, 20},
    {"DATA NFSAIDA", ColumnType::DateTime, 0},
};

void colunasOrdem(db::TableBuilder& t) {
  for (const Coluna& c : kOrdemInicio) t.col(QString::fromUtf8(c.nome), c.tipo, c.largura);
}

// The nine results of a discharge-test cylinder, A to I (A to J of water).
void colunasResultados(db::TableBuilder& t, const QString& suf) {
  for (const char* c : {"MASSA CARREGADO", "TEMPO DE DESCARGA", "MASSA PARCIAL DESCARREGADO", "MASSA EXPELIDA",
                        "MASSA DESCARREGADO", "RESIDUO DE CARGA", "CARGA REAL", "TOLERANCIA DE CARGA", "RENDIMENTO"})
    t.col(QString::fromLatin1(c) + suf, ColumnType::Text, 30);
}

// The first twenty columns of every discharge-test table: the Prova's
// identification at 0 to 3, 5, 7 and 8 and its results at 11 to 19, where
// the sheets read them by position; ID at 4, its pressurisation at 6, the
// table's own column at 9 and the verdict at 10.
void colunasProva(db::TableBuilder& t, const QString& coluna9, ColumnType tipo9, int largura9) {
  t.col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 12)
      .col(QStringLiteral("NUMERO NO CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO FABRICANTE"), ColumnType::Text, 25)
      .col(QStringLiteral("MES/ANO FABRICACAO"), ColumnType::Text, 7)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("MARCA/FABRICANTE"), ColumnType::Text, 80)
      .col(QStringLiteral("PRESSURIZACAO"), ColumnType::Text, 10)
      .col(QStringLiteral("CAPACIDADE CARGA"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO DO SELO"), ColumnType::Text, 20)
      .col(coluna9, tipo9, largura9)
      .col(QStringLiteral("satisfatorio"), ColumnType::Bool);
  colunasResultados(t, QString());
}

// The Contra Prova's or the Testemunha's columns, with their suffix.
void colunasCilindro(db::TableBuilder& t, const QString& suf, bool alcance) {
  for (const auto& [c, largura] :
       {std::pair{"ORDEM RETIRADA", 12}, std::pair{"NUMERO NO CLIENTE", 15}, std::pair{"NUMERO FABRICANTE", 25},
        std::pair{"MES/ANO FABRICACAO", 7}, std::pair{"MARCA/FABRICANTE", 80}, std::pair{"PRESSURIZACAO", 10},
        std::pair{"CAPACIDADE CARGA", 20}, std::pair{"NUMERO DO SELO", 20}})
    t.col(QString::fromLatin1(c) + suf, ColumnType::Text, largura);
  if (alcance) t.col(QStringLiteral("ALCANCE") + suf, ColumnType::Text, 30);
  colunasResultados(t, suf);
}

// A discharge test is its Prova's order and cylinder number: the sheet's
// save writes the first test stored under them, or adds one when there is
// none. Of a test stored twice the first is kept, the one the sheet loads
// and its save writes.
void ensaiounico(db::TableBuilder& t) {
  const QStringList prova{QStringLiteral("ORDEM RETIRADA"), QStringLiteral("NUMERO NO CLIENTE")};
  t.index(prova)
      .unique(prova)
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a test sheet the register rewrites and deletes"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));
}

}  // namespace

void declareSchema(db::Schema& s) {
  const QString mestre3 = QStringLiteral("mestre3");

  // One row per withdrawal order; numbers are not enforced unique: rows
  // sharing one are what the duplicate clean-up removes.
  db::TableBuilder ordem = s.table(mestre3, QStringLiteral("ORDEM"));
  colunasOrdem(ordem);
  ordem.col(QStringLiteral("OBSERVA PRODUCAO"), ColumnType::Text, 250)
      .col(QStringLiteral("entregue por"), ColumnType::Text, 80)
      .col(QStringLiteral("data aprovacao final"), ColumnType::DateTime)
      .col(QStringLiteral("certificado"), ColumnType::Text, 20)
      .col(QStringLiteral("data"), ColumnType::Date)
      .col(QStringLiteral("elaborado por"), ColumnType::Text, 80)
      .col(QStringLiteral("executante"), ColumnType::Text, 80)
      .col(QStringLiteral("garantia"), ColumnType::Date)
      .col(QStringLiteral("Dataexec"), ColumnType::Date)
      .col(QStringLiteral("local"), ColumnType::Text, 80)
      .col(QStringLiteral("Responsavel tecnico"), ColumnType::Text, 80)
      .col(QStringLiteral("Responsavel bordo"), ColumnType::Text, 80)
      .col(QStringLiteral("frresp1"), ColumnType::Text, 30)
      .col(QStringLiteral("frresp2"), ColumnType::Text, 30)
      .col(QStringLiteral("frresp3"), ColumnType::Text, 30)
      .col(QStringLiteral("frresp4"), ColumnType::Text, 80)
      .col(QStringLiteral("frresp5"), ColumnType::Text, 80)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)  // the ship of a ship's order
      .index({QStringLiteral("CODIGO CLIENTE")})
      .index({QStringLiteral("NUMERO RETIRADA")})
      .index({QStringLiteral("DATA ENTRADA")})      // the progress form's orders list, the latest entry first
      .index({QStringLiteral("DATA FINALIZACAO")})  // the orders finished in a period
      // The withdrawal-order board by issue date, the latest first.
      .index({QStringLiteral("producao p1"), QStringLiteral("DATA EMISSAO")})
      .repeats(QStringLiteral("an order number may stand twice: the duplicate clean-up removes the extra rows"))
      .neverFinal(
          QStringLiteral("the workshop's record of an order, corrected at every stage; what it billed is final in the notes"))
      .shared(QStringLiteral("the workshop's orders, which carry no company"))
      .versioned()
      .namedBy(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), {{QStringLiteral("ORDEM RETIRADA"), QStringLiteral("NUMERO RETIRADA")}})
      .namedBy(QStringLiteral("mestre5"), QStringLiteral("certificados"), {{QStringLiteral("ordem servico"), QStringLiteral("NUMERO RETIRADA")}})
      .deletedWith(QStringLiteral("mestre3"), QStringLiteral("ITENS"), {{QStringLiteral("NUMERO RETIRADA"), QStringLiteral("NUMERO RETIRADA")}});

  // The production order number of a withdrawal order, given by the
  // database; at most one per order. Of an order numbered twice the first
  // number stays, the one its saves copy into the order.
  s.table(mestre3, QStringLiteral("OPRODUCAO"))
      .col(QStringLiteral("ONUMERO"), ColumnType::Identity)
      .col(QStringLiteral("ORETIRADA"), ColumnType::Text, 13)
      .unique({QStringLiteral("ORETIRADA")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("an order's production number: it holds no money, stock or outside document"))
      .shared(QStringLiteral("the workshop's orders, which carry no company"))
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));

  // Staging rows of the duplicate clean-up: the row kept of each order
  // number that stood more than once.
  db::TableBuilder duplic = s.table(mestre3, QStringLiteral("DUPLIC"));
  colunasOrdem(duplic);
  duplic.repeats(QStringLiteral("a staging table the duplicate clean-up empties and refills"))
      .neverFinal(QStringLiteral("staging rows, emptied by every clean-up"))
      .shared(QStringLiteral("staging rows of the workshop's orders, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The workshop progress of an order: who released each stage and when.
  s.table(mestre3, QStringLiteral("ANDAMENTO"))
      .col(QStringLiteral("NUMERO RETIRADA"), ColumnType::Text, 13)
      .col(QStringLiteral("Triagem"), ColumnType::Text, 80)
      .col(QStringLiteral("Data Triagem"), ColumnType::DateTime)
      .col(QStringLiteral("Remocao rotulos"), ColumnType::Text, 80)
      .col(QStringLiteral("Data Remocao"), ColumnType::DateTime)
      .col(QStringLiteral("marcacao"), ColumnType::Text, 80)
      .col(QStringLiteral("data marcacao"), ColumnType::DateTime)
      .col(QStringLiteral("Rastreabilidade"), ColumnType::Text, 80)
      .col(QStringLiteral("data rastreabilidade"), ColumnType::DateTime)
      .col(QStringLiteral("TESTE Baixa"), ColumnType::Text, 80)
      .col(QStringLiteral("data baxia"), ColumnType::DateTime)
      .col(QStringLiteral("Teste alta"), ColumnType::Text, 80)
      .col(QStringLiteral("data teste alta"), ColumnType::DateTime)
      .col(QStringLiteral("PINTURA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO PNT"), ColumnType::DateTime)
      .col(QStringLiteral("RECARGA CO2"), ColumnType::Text, 80)
      .col(QStringLiteral("data co2"), ColumnType::DateTime)
      .col(QStringLiteral("recarga ABC"), ColumnType::Text, 80)
      .col(QStringLiteral("data abc"), ColumnType::DateTime)
      .col(QStringLiteral("recarga BC"), ColumnType::Text, 80)
      .col(QStringLiteral("data bc"), ColumnType::DateTime)
      .col(QStringLiteral("recarga AP"), ColumnType::Text, 80)
      .col(QStringLiteral("data ap"), ColumnType::DateTime)
      .col(QStringLiteral("Recarga Esa"), ColumnType::Text, 80)
      .col(QStringLiteral("data ESa"), ColumnType::DateTime)
      .col(QStringLiteral("INSPECAO"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO INSP"), ColumnType::DateTime)
      .col(QStringLiteral("V INTERNA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO VINT"), ColumnType::DateTime)
      .col(QStringLiteral("V EXTERNA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO EXTER"), ColumnType::DateTime)
      .col(QStringLiteral("V ROSCAS"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO ROSC"), ColumnType::DateTime)
      .col(QStringLiteral("DECAPAGEM"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO DEC"), ColumnType::DateTime)
      .col(QStringLiteral("FOSFATIZACAO"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO FOS"), ColumnType::DateTime)
      .col(QStringLiteral("PINTURA INTERNA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO PNTINT"), ColumnType::DateTime)
      .col(QStringLiteral("TESTE DESCARGA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO DESC"), ColumnType::DateTime)
      .col(QStringLiteral("SECAGEM INTERNA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO INT"), ColumnType::DateTime)
      .col(QStringLiteral("TESTE ESTANQUEIDADE"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO EST"), ColumnType::DateTime)
      .col(QStringLiteral("Pressurizacao"), ColumnType::Text, 80)
      .col(QStringLiteral("data press"), ColumnType::DateTime)
      .col(QStringLiteral("selagem"), ColumnType::Text, 80)
      .col(QStringLiteral("data selo"), ColumnType::DateTime)
      .col(QStringLiteral("INSPECAO FINAL"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO FIN"), ColumnType::DateTime)
      .col(QStringLiteral("expedicao"), ColumnType::Text, 80)
      .col(QStringLiteral("data expedicao"), ColumnType::DateTime)
      .col(QStringLiteral("DATA FINALIZACÃO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA ENTREGA"), ColumnType::DateTime)
      .col(QStringLiteral("regiao"), ColumnType::Text, 50)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .index({QStringLiteral("NUMERO RETIRADA")})
      .index({QStringLiteral("DATA FINALIZACÃO"), QStringLiteral("id")})  // the progress list, open rows first
      // One progress row per order. Of an order's rows stored twice the
      // first is kept, the one every road reads and writes, with what it
      // lacks taken from the others.
      .unique({QStringLiteral("NUMERO RETIRADA")})
      .twins({db::Twins::Keep::Oldest, {}, juntaandamentosrepetidos})
      .neverFinal(QStringLiteral("the workshop's progress of an order, corrected at every stage"))
      .shared(QStringLiteral("the workshop's orders, which carry no company"))
      // The register writes back only what its user changed of the progress
      // row it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));

  // One row per unit of equipment an order brought in, read and written by
  // position (0 to 82), so the order binds.
  s.table(mestre3, QStringLiteral("NOVA HIDRO"))
      .col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 12)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NUMERO NO CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO FABRICANTE"), ColumnType::Text, 25)
      .col(QStringLiteral("MES/ANO FABRICACAO"), ColumnType::Text, 7)
      .col(QStringLiteral("MES/ANO ULTIMO TESTE"), ColumnType::Text, 7)
      .col(QStringLiteral("MARCA/FABRICANTE"), ColumnType::Text, 80)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("CAPACIDADE NORMAL"), ColumnType::Double)
      .col(QStringLiteral("PRESSAO TRABALHO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO CILINDRO VAZIO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO CILINDRO CHEIO"), ColumnType::Text, 20)
      .col(QStringLiteral("VOLUME"), ColumnType::Text, 20)
      .col(QStringLiteral("CAPACIDADE CARGA"), ColumnType::Text, 20)
      .col(QStringLiteral("PRESSAO TESTE"), ColumnType::Text, 20)
      .col(QStringLiteral("TESTADO A PRESS DE"), ColumnType::Text, 20)
      .col(QStringLiteral("VOLUMETRICA INSTANTANEA"), ColumnType::Text, 20)
      .col(QStringLiteral("VOLUMETRICA PERMANENTE"), ColumnType::Text, 20)
      .col(QStringLiteral("PERC DE DEFORMACAO"), ColumnType::Double)
      .col(QStringLiteral("NUMERO DO SELO"), ColumnType::Text, 18)
      .col(QStringLiteral("PROXIMA INSP/REC"), ColumnType::Text, 7)
      .col(QStringLiteral("PROXIMO TESTE"), ColumnType::Text, 7)
      .col(QStringLiteral("OBSERVACAO"), ColumnType::Memo)
      .col(QStringLiteral("V EXTERNA"), ColumnType::Bool)
      .col(QStringLiteral("V INTERNA"), ColumnType::Bool)
      .col(QStringLiteral("INSPECAO ROSCAS"), ColumnType::Bool)
      .col(QStringLiteral("FOSFATIZACAO"), ColumnType::Bool)
      .col(QStringLiteral("PINTURA INTERNA"), ColumnType::Bool)
      .col(QStringLiteral("SECAGEM INTERNA"), ColumnType::Bool)
      .col(QStringLiteral("INSPECAO ESTANQUEIDADE"), ColumnType::Bool)
      .col(QStringLiteral("INSPECAO FINAL"), ColumnType::Bool)
      .col(QStringLiteral("INSPEÇAO"), ColumnType::Bool)
      .col(QStringLiteral("RECARGA"), ColumnType::Bool)
      .col(QStringLiteral("TESTE"), ColumnType::Bool)
      .col(QStringLiteral("PINTURA"), ColumnType::Bool)
      .col(QStringLiteral("DECAPAGEM"), ColumnType::Bool)
      .col(QStringLiteral("APROVADO"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("JA EXISTE"), ColumnType::Bool)
      .col(QStringLiteral("OBS PRODUCAO"), ColumnType::Memo)
      .col(QStringLiteral("TROCA DE AGENTE"), ColumnType::Bool)
      .col(QStringLiteral("ULTIMA VISTORIADORA"), ColumnType::Text, 10)
      .col(QStringLiteral("ULTIMA RECARGA"), ColumnType::Text, 10)
      .col(QStringLiteral("EXP ELASTICA"), ColumnType::Double)
      .col(QStringLiteral("LOCALIZACAO"), ColumnType::Text, 50)
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 3)
      .col(QStringLiteral("FAIXA DE OPERACAO"), ColumnType::Text, 10)
      .col(QStringLiteral("NORMA"), ColumnType::Text, 80)
      .col(QStringLiteral("MEDIDAS"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::DateTime)
      .col(QStringLiteral("DEC INTERNA"), ColumnType::Bool)
      .col(QStringLiteral("DEC EXTERNA"), ColumnType::Bool)
      .col(QStringLiteral("INSPECAO 0"), ColumnType::Bool)
      .col(QStringLiteral("CALIBRAGEM ROSCAS"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO ORDEM"), ColumnType::Text, 20)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("NUMERO PINTURA"), ColumnType::Text, 20)
      .col(QStringLiteral("ENSAIO COMPONENTES"), ColumnType::Text, 15)
      .col(QStringLiteral("INSPECAO GERAL"), ColumnType::Bool)
      .col(QStringLiteral("PECAS"), ColumnType::Text, 15)
      .col(QStringLiteral("CODIGO REPROVACAO"), ColumnType::Text, 15)
      .col(QStringLiteral("INDICE"), ColumnType::Identity)
      .col(QStringLiteral("PRESSURIZACAO"), ColumnType::Bool)
      .col(QStringLiteral("PADRAO"), ColumnType::Bool)
      .col(QStringLiteral("REVISAO"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO"), ColumnType::Int32)
      .col(QStringLiteral("CAP EXTINTORA"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO LACRE"), ColumnType::Text, 25)
      .col(QStringLiteral("CODIGO PROJETO"), ColumnType::Text, 50)
      .col(QStringLiteral("TARA"), ColumnType::Double)
      .col(QStringLiteral("PERDA MASSA"), ColumnType::Double)
      .col(QStringLiteral("DATA ENTREGA"), ColumnType::DateTime)
      .col(QStringLiteral("PRODUCAO"), ColumnType::Bool)
      .col(QStringLiteral("VALIDA CARGA"), ColumnType::Text, 7)
      .col(QStringLiteral("LOTE MP"), ColumnType::Text, 15)
      .col(QStringLiteral("LOTE MP1"), ColumnType::Text, 15)
      .col(QStringLiteral("Verif Conj segurança"), ColumnType::Bool)
      .col(QStringLiteral("Ensaio Pneum Manometro"), ColumnType::Bool)
      .col(QStringLiteral("Ensaio Pneum Valvula"), ColumnType::Bool)
      .col(QStringLiteral("Subst Conj segurança"), ColumnType::Bool)
      .col(QStringLiteral("Ensaio Hidrost Valvula"), ColumnType::Bool)
      .col(QStringLiteral("Ensaio Hidrost Mangueira"), ColumnType::Bool)
      .index({QStringLiteral("ORDEM RETIRADA"), QStringLiteral("INDICE")})
      .index({QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("NUMERO NO CLIENTE")})
      .index({QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("CODIGO EXTINTOR"), QStringLiteral("NUMERO FABRICANTE")})
      .index({QStringLiteral("NUMERO FABRICANTE")})
      .index({QStringLiteral("NUMERO DO SELO")})
      .index({QStringLiteral("NUMERO NO CLIENTE")})
      .index({QStringLiteral("ORDEM RETIRADA"), QStringLiteral("NUMERO NO CLIENTE")})
      .repeats(QStringLiteral("a unit is found within its order by its asset number or by its service code and serial "
                              "number, as the sheet's mode chooses: no one column set names it"))
      .neverFinal(
          QStringLiteral("the workshop's record of a unit, corrected at every stage; its seal and parts hold what is final"))
      .shared(QStringLiteral("the workshop's units, which carry no company"))
      // The identification sheets (main and second line) write back only
      // what their user changed of the unit they loaded
      // (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("an order's unit: its parts and services name it by its order and asset number, and go with it"));

  // The norms and project codes of each kind of equipment, with their
  // manufacturers; the first column is the table's own.
  s.table(mestre3, QStringLiteral("normas"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 20)
      .col(QStringLiteral("codigo projeto"), ColumnType::Text, 50)
      .col(QStringLiteral("norma"), ColumnType::Text, 80)
      .col(QStringLiteral("descricao norma"), ColumnType::Text, 255)
      .col(QStringLiteral("fabricante"), ColumnType::Text, 80)
      .col(QStringLiteral("data norma"), ColumnType::DateTime)
      .col(QStringLiteral("capacidade extintora"), ColumnType::Text, 25)
      .col(QStringLiteral("p trabalho"), ColumnType::Double)
      .col(QStringLiteral("p teste"), ColumnType::Double)
      .col(QStringLiteral("capacidade"), ColumnType::Double)
      .col(QStringLiteral("arquivo"), ColumnType::Text, 255)
      // An entry is its capacity, type, manufacturer, project code,
      // extinguishing capacity and norm: the save overwrites the entry it
      // finds by them. Of one stored twice the first entered is kept, the
      // one the save's look-up finds first.
      .unique({QStringLiteral("capacidade"), QStringLiteral("TIPO"), QStringLiteral("fabricante"),
               QStringLiteral("codigo projeto"), QStringLiteral("capacidade extintora"), QStringLiteral("norma")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference data its register overwrites and deletes"))
      .shared(QStringLiteral("technical norms every company's workshop uses"))
      // The register writes back only what its user changed of the entry it
      // loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The seals declared unusable, one row each, with the day they were
  // (midnight); the seal annex and the damaged-seal report read it.
  s.table(mestre3, QStringLiteral("SELOS INUTILIZADOS"))
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("SELO"), ColumnType::Text, 18)
      .notNull()
      .key({QStringLiteral("SELO")})
      .index({QStringLiteral("DATA")})
      .neverFinal(QStringLiteral("mirrors the register's damaged seals, which are final there; marked again, a seal's entry is "
                                 "replaced"))
      .shared(QStringLiteral("the seal account, which carries no company"))
      .namedByNothing(QStringLiteral("a mirror of the seal register's damaged seals: nothing holds its key"));

  // The work table of the seal annex and the production summaries: each
  // use empties it for every station and refills it. No key.
  {
    db::TableBuilder q = s.table(mestre3, QStringLiteral("QUANTIDADE DE PRODUCAO"));
    q.col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 13)
        .col(QStringLiteral("DATA"), ColumnType::DateTime)
        .col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 5)
        .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 100)
        .col(QStringLiteral("TOTAL"), ColumnType::Int32)
        .col(QStringLiteral("SELO INICIAL"), ColumnType::Text, 80)
        .col(QStringLiteral("SELO FINAL"), ColumnType::Text, 80)
        .col(QStringLiteral("NOTA FISCAL"), ColumnType::Text, 20)
        .col(QStringLiteral("NUMERO ORDEM"), ColumnType::Text, 20);
    for (const char* tipo : {"AP", "AG", "CO2", "BC", "ABC", "FM200", "ESA", "N2", "HALLON"})
      q.col(QString::fromLatin1(tipo), ColumnType::Int32);
    for (const char* faixa :
         {"em estoque inicial", "em estoque final", "penultimo inicial", "penultimo final", "ultimo inicial", "ultimo final"})
      q.col(QString::fromLatin1(faixa), ColumnType::Text, 20);
    q.col(QStringLiteral("TIPO"), ColumnType::Text, 20);
    for (const char* servico : {"RECARGAS", "INSPECOES", "TESTES", "PINTURAS", "DECAPAGENS"})
      q.col(QString::fromLatin1(servico), ColumnType::Int32);
    q.col(QStringLiteral("CAPACIDADE"), ColumnType::Double)
        .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
        .col(QStringLiteral("CERTIFICADO"), ColumnType::Text, 20)
        .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
        .index({QStringLiteral("ORDEM RETIRADA")})
        .repeats(QStringLiteral("a work table every summary empties and refills"))
        .neverFinal(QStringLiteral("work rows, emptied by every summary"))
        .shared(QStringLiteral("work rows shared by every station, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  }

  // The batches and quantities of material used on an order, one row per
  // order after a leading column of its own.
  s.table(mestre3, QStringLiteral("MATERIA UTILIZADA"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 13)
      .col(QStringLiteral("LOTE PO"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE PO"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE ESPUMA"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE ESPUMA"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE CO2"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE CO2"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE MANOMETRO"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE MANOMETRO"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE MANG AP"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE MANG AP"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE MANG PQS"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE MANG PQS"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE MANG CO2"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE MANG CO2"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE VALVULA M30"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE M30"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE VALVULA CO2"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE VALVULA CO2"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE VALVULAP1"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE VALVULAP1"), ColumnType::Text, 20)
      .col(QStringLiteral("LOTE PQSABC"), ColumnType::Text, 30)
      .col(QStringLiteral("LOTE PQSBC"), ColumnType::Text, 30)
      .col(QStringLiteral("QUANTIDADE PQSABC"), ColumnType::Text, 20)
      .col(QStringLiteral("QUANTIDADE PQSBC"), ColumnType::Text, 20)
      // Of an order stored twice the first is kept, the one the panel reads.
      .unique({QStringLiteral("ORDEM RETIRADA")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("the batches noted on an order, which the sheet's panel corrects"))
      .shared(QStringLiteral("the workshop's orders, which carry no company"))
      // The sheet's panel writes back only what its user changed of the
      // batches it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));

  // One part put into an item of an order, written off stock at once or
  // later (BAIXADO). No key: the same part and batch may stand twice.
  s.table(mestre3, QStringLiteral("PECAS"))
      .col(QStringLiteral("CODIGO RETIRADA"), ColumnType::Text, 12)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
      .col(QStringLiteral("CILINDRO"), ColumnType::Text, 15)
      .col(QStringLiteral("CODIGO PECA"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME DA PEÇA"), ColumnType::Text, 60)
      .col(QStringLiteral("VALOR DA PEÇA"), ColumnType::Money)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 10)
      .col(QStringLiteral("DATA DA TROCA"), ColumnType::DateTime)
      .col(QStringLiteral("GARANTIA"), ColumnType::Text, 10)
      .col(QStringLiteral("MOTIVO"), ColumnType::Text, 100)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .col(QStringLiteral("VALOR DE CUSTO"), ColumnType::Double)
      .col(QStringLiteral("PAGA COMISSAO"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("PATRIMONIO"), ColumnType::Text, 25)
      .col(QStringLiteral("C CUSTO"), ColumnType::Text, 15)
      .col(QStringLiteral("IPI"), ColumnType::Double)
      .col(QStringLiteral("mangueiras"), ColumnType::Bool)
      .index({QStringLiteral("CODIGO RETIRADA")})  // an order's parts
      .repeats(QStringLiteral("the same part and batch may stand twice on an item: an entry beside one written off"))
      // Written off, a part keeps what its write-off took from stock; it
      // shrinks or goes only as its parts come back (a give-back).
      .finalWhen(QStringLiteral("[BAIXADO] = TRUE"),
                 {QStringLiteral("CODIGO RETIRADA"), QStringLiteral("CODIGO PECA"), QStringLiteral("LOTE"),
                  QStringLiteral("QUANTIDADE")},
                 {{QStringLiteral("BAIXADO"), true}})
      .shared(QStringLiteral("the workshop's parts, which carry no company"))
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // A part's write-off now names the part: the earlier ones are given
  // theirs where the stored rows tell it.
  s.dataStep(QStringLiteral("workshop: baixas das peças ligadas à peça que baixaram"), ligabaixasdepecas);

  // One extra service or part attributed to an item of an order (or to the
  // order as a whole); no key. Read by position, so the order binds.
  s.table(mestre3, QStringLiteral("SERVICOS ATRIBUIDOS"))
      .col(QStringLiteral("CODIGO RETIRADA"), ColumnType::Text, 12)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 15)
      .col(QStringLiteral("CILINDRO"), ColumnType::Text, 8)
      .col(QStringLiteral("CODIGO PECA"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME DA PEÇA"), ColumnType::Text, 250)
      .col(QStringLiteral("VALOR DA PEÇA"), ColumnType::Double)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA DA TROCA"), ColumnType::DateTime)
      .col(QStringLiteral("GARANTIA"), ColumnType::Text, 10)
      .col(QStringLiteral("MOTIVO"), ColumnType::Text, 100)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("quantidade"), ColumnType::Double)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .col(QStringLiteral("VALOR DE CUSTO"), ColumnType::Double)
      .col(QStringLiteral("PAGA COMISSAO"), ColumnType::Bool)
      .col(QStringLiteral("Item"), ColumnType::Int32)
      .col(QStringLiteral("aprovado"), ColumnType::Bool)
      .col(QStringLiteral("E9"), ColumnType::Text, 50)
      .col(QStringLiteral("E8"), ColumnType::Text, 50)
      .repeats(QStringLiteral("a posting for the order as a whole is told by an empty item, stored empty or absent alike, "
                              "which no index holds as one"))
      .neverFinal(QStringLiteral("services noted on an order, written over and deleted one at a time by their lists"))
      .shared(QStringLiteral("the workshop's orders, which carry no company"))
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));

  // One minimum-stock event of a product; rows are only ever added.
  s.table(QStringLiteral("mestre1"), QStringLiteral("MINIMO"))
      .col(QStringLiteral("produto"), ColumnType::Text, 5)
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("maximo"), ColumnType::Double)
      .col(QStringLiteral("minimo"), ColumnType::Double)
      .col(QStringLiteral("ESTOQUE"), ColumnType::Double)
      .repeats(QStringLiteral("a log of minimum-stock notices: one row per notice"))
      .neverFinal(QStringLiteral("a log of notices that moves no stock"))
      .shared(QStringLiteral("notices of the stock every company uses"))
      .namedByNothing(QStringLiteral("a log's entries: nothing holds their key"));

  // One fire hose inspected and serviced on an order, found by order and
  // identification; its loading reads the first columns by position, so the
  // order binds. The raw-material batches a part put into the hose come last.
  s.table(QStringLiteral("mestre4"), QStringLiteral("TESTE DE MANGUEIRA"))
      .col(QStringLiteral("OSNUMERO"), ColumnType::Text, 12)
      .col(QStringLiteral("IDENTIFICACAO"), ColumnType::Text, 15)
      .col(QStringLiteral("MARCA DO DUTO FLEXIVEL"), ColumnType::Text, 50)
      .col(QStringLiteral("MARCA DA UNIAO"), ColumnType::Text, 50)
      .col(QStringLiteral("DIAMETRO"), ColumnType::Double)
      .col(QStringLiteral("COMPRIMENTO NOMINAL"), ColumnType::Double)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 5)
      .col(QStringLiteral("MESANO DE FABRICACAO"), ColumnType::Text, 7)
      .col(QStringLiteral("PRESSAO DE ENSAIO"), ColumnType::Double)
      .col(QStringLiteral("COMPRIMENTO REAL"), ColumnType::Double)
      .col(QStringLiteral("COMPRIMENTO LUVA DE EMPATAMENTO"), ColumnType::Double)
      .col(QStringLiteral("CARCAÇA TEXTIL E REVESTIMENTO APROV"), ColumnType::Bool)
      .col(QStringLiteral("UNIOES"), ColumnType::Bool)
      .col(QStringLiteral("VEDACAO DE BORRACHA"), ColumnType::Bool)
      .col(QStringLiteral("MARCACAO"), ColumnType::Bool)
      .col(QStringLiteral("ENSAIO HIDROSTATICO APROV"), ColumnType::Bool)
      .col(QStringLiteral("REEMPATACAO"), ColumnType::Bool)
      .col(QStringLiteral("COMPRIMENTO FINAL"), ColumnType::Double)
      .col(QStringLiteral("SUBSTITUICAO UNIOES"), ColumnType::Bool)
      .col(QStringLiteral("SUBSTITUICAO VEDACOES"), ColumnType::Bool)
      .col(QStringLiteral("SUBSTITUICAO ANEIS"), ColumnType::Bool)
      .col(QStringLiteral("NOVO ENSAIO HIDROSTATICO SIM"), ColumnType::Bool)
      .col(QStringLiteral("NOVO ENSAIO HIDROSTATICO APROV"), ColumnType::Bool)
      .col(QStringLiteral("SECAGEM"), ColumnType::Bool)
      .col(QStringLiteral("LIMPEZA"), ColumnType::Bool)
      .col(QStringLiteral("RESULTADO FINAL APROV"), ColumnType::Bool)
      .col(QStringLiteral("OBSERVACOES"), ColumnType::Memo)
      .col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO LACRE"), ColumnType::Text, 20)
      .col(QStringLiteral("PROXIMA INSPECAO"), ColumnType::Text, 7)
      .col(QStringLiteral("PROXIMO MANUTENCAO"), ColumnType::Text, 7)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("lote mp"), ColumnType::Text, 15)
      .col(QStringLiteral("lote mp1"), ColumnType::Text, 15)
      .index({QStringLiteral("OSNUMERO")})  // an order's hose tests
      .repeats(QStringLiteral("a hose is its order and identification, but hoses launched ahead carry none yet"))
      .neverFinal(QStringLiteral("the workshop's record of a hose, which its form corrects and deletes"))
      .shared(QStringLiteral("the workshop's hoses, which carry no company"))
      // The register writes back only what its user changed of the test it
      // loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));

  const QString mestre5 = QStringLiteral("mestre5");

  // One complaint of a client. The complaints form and the client register
  // read the columns by position, so the order binds.
  s.table(mestre5, QStringLiteral("RECLAMACOES DE CLIENTE"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA DA RECLAMACAO"), ColumnType::Date)
      .col(QStringLiteral("DATA DO ATENDIMENTO"), ColumnType::Date)
      .col(QStringLiteral("DATA DA SOLUCAO"), ColumnType::Date)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 50)
      .col(QStringLiteral("DIGITADOR"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA DE LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("TEOR DA RECLAMACAO"), ColumnType::Memo)
      .col(QStringLiteral("ACOES CORRETIVAS"), ColumnType::Memo)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("tipo"), ColumnType::Text, 50)
      .col(QStringLiteral("acaoimediata"), ColumnType::Memo)
      .col(QStringLiteral("causa"), ColumnType::Memo)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      .repeats(QStringLiteral("a client's complaints of one day are told apart by their whole content, which no index holds"))
      .neverFinal(QStringLiteral("complaints the form corrects and deletes, and the client register deletes with the client"))
      .shared(QStringLiteral("the clients' complaints, which carry no company"))
      // The register writes back only what its user changed of the complaint
      // it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("a client's complaint: nothing holds its key"));

  // The complaint types, listed in the order they were entered (id); a
  // name stands once. Of a name stored twice the first entered is kept,
  // in its place in the lists (complaints carry the name, not the id).
  s.table(mestre5, QStringLiteral("tiporeclame"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("tipo"), ColumnType::Text, 50)
      .unique({QStringLiteral("tipo")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference data its panel adds and deletes"))
      .shared(QStringLiteral("complaint types every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The complaints of one report with their clients' names, addresses and
  // phones, emptied and refilled by every complaint report.
  {
    auto staging = s.table(QStringLiteral("mestre2"), QStringLiteral("RECLAMACOES DE CLIENTE"));
    staging.col(QStringLiteral("DATA DA RECLAMACAO"), ColumnType::Date)
        .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
        .col(QStringLiteral("DATA DO ATENDIMENTO"), ColumnType::Date)
        .col(QStringLiteral("DATA DA SOLUCAO"), ColumnType::Date)
        .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 50)
        .col(QStringLiteral("DIGITADOR"), ColumnType::Text, 50)
        .col(QStringLiteral("DATA DE LANCAMENTO"), ColumnType::DateTime)
        .col(QStringLiteral("TEOR DA RECLAMACAO"), ColumnType::Memo)
        .col(QStringLiteral("ACOES CORRETIVAS"), ColumnType::Memo)
        .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::DateTime)
        .col(QStringLiteral("tipo"), ColumnType::Text, 50)
        .col(QStringLiteral("acaoimediata"), ColumnType::Memo)
        .col(QStringLiteral("causa"), ColumnType::Memo)
        .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
        .col(QStringLiteral("RESPONSAVELcliente"), ColumnType::Text, 80)
        .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 100)
        .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
        .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
        .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
        .col(QStringLiteral("CEP"), ColumnType::Text, 10);
    for (const char* c : {"DDD 1", "TELEFONE 1", "DDD 2", "TELEFONE 2", "DDD FAX", "FAX"})
      staging.col(QString::fromLatin1(c), ColumnType::Text, QByteArray(c).startsWith("DDD") ? 4 : 20);
    staging.col(QStringLiteral("CGC"), ColumnType::Text, 20)
        .col(QStringLiteral("INCESTAT"), ColumnType::Text, 20)
        .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
        .repeats(QStringLiteral("a staging table every complaint report empties and refills"))
        .neverFinal(QStringLiteral("staging rows, emptied by every report"))
        .shared(QStringLiteral("staging rows of the clients' complaints, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  }

  // One controlled document of a party (client, supplier, salesman,
  // carrier, bank or employee) and its file. Its first eleven columns are
  // read and written by position; no key is enforced: a document is its
  // DOCUMENTO with RELACIONADO and TIPO RELACAO.
  s.table(mestre5, QStringLiteral("CONSENSO"))
      .col(QStringLiteral("DOCUMENTO"), ColumnType::Text, 255)
      .col(QStringLiteral("TITULO"), ColumnType::Text, 255)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("tipo documento"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("FUNCIONARIO"), ColumnType::Text, 50)  // the author's name
      .col(QStringLiteral("CARGO"), ColumnType::Text, 50)        // the author's job title
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)      // the author's user name
      .col(QStringLiteral("RELACIONADO"), ColumnType::Text, 20)
      .col(QStringLiteral("TIPO RELACAO"), ColumnType::Int16)
      .col(QStringLiteral("Senha"), ColumnType::Text, 50)
      .col(QStringLiteral("localizacao"), ColumnType::Text, 255)
      .col(QStringLiteral("modelo"), ColumnType::Text, 255)
      .index({QStringLiteral("RELACIONADO"), QStringLiteral("TIPO RELACAO")})
      .repeats(QStringLiteral("a document's row is made again when its file is made again: the editor looks up only an "
                              "existing file"))
      .neverFinal(QStringLiteral("controlled documents the register corrects and deletes with their files"))
      .shared(QStringLiteral("the quality system's documents, which carry no company"))
      // The register writes back only what its user changed of the document
      // it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("a controlled document: its revisions go with it, and nothing else holds its key"));

  // One purchase of a numbered range of seals on a supplier invoice (a
  // purchase is its invoice with its issue date). The seal annex reads
  // data emissao, inicial and final as the third to fifth columns. No road
  // changes or deletes a purchase once it is saved.
  s.table(mestre5, QStringLiteral("aquisicao selos"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("nota"), ColumnType::Text, 15)
      .col(QStringLiteral("data emissao"), ColumnType::DateTime)
      .col(QStringLiteral("inicial"), ColumnType::Text, 18)
      .col(QStringLiteral("final"), ColumnType::Text, 18)
      .col(QStringLiteral("data compra"), ColumnType::DateTime)
      .defNow()
      .index({QStringLiteral("nota"), QStringLiteral("data emissao")})
      .index({QStringLiteral("data compra")})
      // A purchase is final once saved: of an invoice entered twice both
      // stay, the later marked as a twin, until a user deletes one in the
      // list of twins; the seals it brought in then become the other's.
      .unique({QStringLiteral("nota"), QStringLiteral("data emissao")})
      .twins(
          {db::Twins::Keep::Oldest, {{mestre5, QStringLiteral("selos"), QStringLiteral("idcompra"), QStringLiteral("id")}}, {}})
      .finalWhen(QStringLiteral("[nota] IS NOT NULL"),
                 {QStringLiteral("nota"), QStringLiteral("data emissao"), QStringLiteral("inicial"), QStringLiteral("final")},
                 {{QStringLiteral("nota"), QStringLiteral("NF1")}})
      .shared(QStringLiteral("the seal account, which carries no company"))
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));

  // The seal register: one row per conformity seal, in stock, on a unit of
  // equipment (usado) or damaged (danificado); a seal number stands once.
  // A used or damaged seal stays in the register and never goes back to
  // stock but through the roads that take it back or delete a damaged one.
  s.table(mestre5, QStringLiteral("selos"))
      .col(QStringLiteral("numero selo"), ColumnType::Text, 18)
      .notNull()
      .col(QStringLiteral("idcompra"), ColumnType::Int32)
      .col(QStringLiteral("nf aquisicao"), ColumnType::Text, 15)
      .col(QStringLiteral("usado"), ColumnType::Bool)
      .col(QStringLiteral("danificado"), ColumnType::Bool)
      .col(QStringLiteral("motivo"), ColumnType::Text, 250)
      .col(QStringLiteral("data uso"), ColumnType::DateTime)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("os"), ColumnType::Text, 13)
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("nomecliente"), ColumnType::Text, 100)
      .col(QStringLiteral("equipamento"), ColumnType::Text, 15)
      .col(QStringLiteral("tipo"), ColumnType::Text, 15)
      .col(QStringLiteral("capacidade"), ColumnType::Double)
      .col(QStringLiteral("data finalizacao"), ColumnType::DateTime)
      .col(QStringLiteral("nf venda"), ColumnType::Text, 20)
      .key({QStringLiteral("numero selo")})
      .index({QStringLiteral("usado"), QStringLiteral("danificado")})
      .index({QStringLiteral("os")})
      // Its use and damage records are written again by the roads that put
      // it on a unit, damage it or bill its order.
      .finalWhen(QStringLiteral("[usado] = TRUE OR [danificado] = TRUE"), {QStringLiteral("numero selo")},
                 {{QStringLiteral("usado"), true}})
      .shared(QStringLiteral("the seal account, which carries no company"))
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));

  // The Anexo P mapping, one row: the material each agent tab counts as
  // agent bought, the service codes of each tab's maintenances and the
  // equipment type of each service, bound by the form's boxes.
  db::TableBuilder mapeamento = s.table(QStringLiteral("mestre4"), QStringLiteral("produtos anexo p"));
  for (const char* c : {"produto1", "produto2", "produto3", "produto6", "produto7", "indproduto1", "dirproduto1", "servprod2",
                        "servprod3", "serprod4", "dirproduto5", "indproduto5", "indprod6", "dirprod6", "servprod7"})
    mapeamento.col(QString::fromLatin1(c), ColumnType::Text, 5);
  for (const char* c : {"tipoprod1", "tipoprod1a", "tipoprod2", "tipoprod3", "tipoprod4", "tipoprod5", "tipoprod5a", "tipoprod6",
                        "tipoprod6a", "tipoprod7"})
    mapeamento.col(QString::fromLatin1(c), ColumnType::Text, 20);
  // `unica`, the same in every row, holds the table to its one row: of
  // rows stored twice the first is kept, the one the form reads and writes.
  mapeamento.col(QStringLiteral("unica"), ColumnType::Int16)
      .notNull()
      .def(1)
      .unique({QStringLiteral("unica")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("settings the Anexo P form rewrites"))
      .shared(QStringLiteral("one mapping every station uses, which carries no company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
  // The form writes back only what its user changed of the mapping it
  // loaded (platform/db/row_version.h).
  mapeamento.versioned();

  // The Anexo P maintenance figures of the last run, one row per equipment
  // type and nominal charge; every run empties and refills it for every
  // station. No key.
  s.table(QStringLiteral("mestre4"), QStringLiteral("CORPO ANEXO P"))
      .col(QStringLiteral("tipo"), ColumnType::Text, 20)
      .col(QStringLiteral("carga nominal"), ColumnType::Double)
      .col(QStringLiteral("direta"), ColumnType::Int32)
      .col(QStringLiteral("indireta"), ColumnType::Int32)
      .col(QStringLiteral("nivel2"), ColumnType::Int32)
      .col(QStringLiteral("nivel3"), ColumnType::Int32)
      .col(QStringLiteral("quantidade"), ColumnType::Int32)
      .col(QStringLiteral("subtotal"), ColumnType::Double)
      .repeats(QStringLiteral("a work table every Anexo P run empties and refills"))
      .neverFinal(QStringLiteral("work rows, emptied by every run"))
      .shared(QStringLiteral("work rows every station shares, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // One revision of a controlled document, by its DOCUMENTO, RELACIONADO
  // and TIPO RELACAO; the number is a whole number, so revision 10 follows
  // 9, and stands once per document. Rows entered in the consensus form
  // carry no number (NULL, which repeats).
  s.table(mestre5, QStringLiteral("REVISAO"))
      .col(QStringLiteral("DOCUMENTO"), ColumnType::Text, 255)
      .col(QStringLiteral("REVISAO"), ColumnType::Int32)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 50)
      .col(QStringLiteral("RELACIONADO"), ColumnType::Text, 20)
      .col(QStringLiteral("TIPO RELACAO"), ColumnType::Int16)
      .index({QStringLiteral("DOCUMENTO"), QStringLiteral("RELACIONADO"), QStringLiteral("TIPO RELACAO")})
      .unique(
          {QStringLiteral("DOCUMENTO"), QStringLiteral("RELACIONADO"), QStringLiteral("TIPO RELACAO"), QStringLiteral("REVISAO")})
      .twins({db::Twins::Keep::Newest, {}, renumerarevisoesrepetidas})
      .neverFinal(QStringLiteral("a document's revisions, deleted with the document"))
      .shared(QStringLiteral("the quality system's documents, which carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // Material lent to a client while the client's own is in the workshop,
  // one row per loan, read and written by position; a loan is its
  // material, client, order and day together. While lent (no return day)
  // it keeps what it took out of stock; its return is the save that puts
  // it back.
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("EMPRESTIMO"))
      .col(QStringLiteral("CILINDRO EMPRESTADO"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO RETIRADA"), ColumnType::Text, 13)
      .col(QStringLiteral("DESCRICAO DO MATERIAL"), ColumnType::Text, 250)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA DO EMPRESTIMO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA DA DEVOLUCAO"), ColumnType::DateTime)
      .col(QStringLiteral("OBSERVACOES EMPRESTIMO"), ColumnType::Memo)
      .col(QStringLiteral("DEVOLVIDO"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO DO CILINDRO"), ColumnType::Text, 30)
      .col(QStringLiteral("CENTRO CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("QUANTIDADE EMPRESTADA"), ColumnType::Double)
      .col(QStringLiteral("LOTE EMPRESTADO"), ColumnType::Text, 20)
      .index({QStringLiteral("CODIGO RETIRADA")})
      // Of a loan stored twice the first is kept, the one every save edits.
      .unique({QStringLiteral("CILINDRO EMPRESTADO"), QStringLiteral("CLIENTE"), QStringLiteral("CODIGO RETIRADA"),
               QStringLiteral("DATA DO EMPRESTIMO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      // The batch, cylinder, cost centre, description and remarks the form
      // still corrects while the material is out.
      .finalWhen(QStringLiteral("[DATA DO EMPRESTIMO] IS NOT NULL AND [DATA DA DEVOLUCAO] IS NULL"),
                 {QStringLiteral("CILINDRO EMPRESTADO"), QStringLiteral("CODIGO RETIRADA"), QStringLiteral("CLIENTE"),
                  QStringLiteral("DATA DO EMPRESTIMO"), QStringLiteral("QUANTIDADE EMPRESTADA")},
                 {{QStringLiteral("DATA DO EMPRESTIMO"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))}})
      .shared(QStringLiteral("the loan stock's loans, which carry no company"))
      // The register writes back only what its user changed of the loan it
      // loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));

  // One measuring instrument of the workshop (a scale, mostly), read and
  // written by position, so the order binds; found by CODIGO, which the
  // user chooses.
  struct Coluna {
    const char* nome;
    ColumnType tipo;
    int tamanho;
  };
  const Coluna instrumento[] = {{"CODIGO", ColumnType::Text, 5},
                                {"MARCA", ColumnType::Text, 30},
                                {"TIPO", ColumnType::Text, 15},
                                {"CARGA MAXIMA", ColumnType::Text, 15},
                                {"MENOR DIVISAO", ColumnType::Text, 15},
                                {"PERIODICIDADE DAS AFERICOES", ColumnType::Text, 20},
                                {"LOCALIZACAO", ColumnType::Text, 30},
                                {"PROCEDIMENTO DE USO", ColumnType::Text, 30},
                                {"PROCEDIMENTO DE CONSERVACAO", ColumnType::Text, 30},
                                {"DATA DA COMPRA", ColumnType::Date, 0},
                                {"NOTA FISCAL", ColumnType::Text, 10},
                                {"USUARIO", ColumnType::Text, 50},
                                {"DATA DO LANCAMENTO", ColumnType::Date, 0},
                                {"PERIODICIDADE DA MANUTENCAO", ColumnType::Text, 20},
                                {"EQUIPAMENTO", ColumnType::Text, 25},
                                {"INATIVO", ColumnType::Bool, 0}};
  db::TableBuilder controle = s.table(mestre5, QStringLiteral("CONTROLE DE AFERIACOES"));
  for (const Coluna& c : instrumento) controle.col(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
  // The register writes back only what its user changed of the instrument
  // and the calibration it loaded (platform/db/row_version.h).
  controle.index({QStringLiteral("CODIGO")})
      .unique({QStringLiteral("CODIGO")})
      .twins(common::aultimagravada(mestre5, QStringLiteral("CONTROLE DE AFERIACOES"), {QStringLiteral("CODIGO")}))
      .neverFinal(QStringLiteral("the register of instruments, which its form corrects"))
      .shared(QStringLiteral("the workshop's instruments, which carry no company"))
      .versioned()
      .deletedWith(QStringLiteral("mestre5"), QStringLiteral("AFERICAO"), {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")}});

  // One calibration of an instrument, at most one per code and date, read
  // and written by position.
  s.table(mestre5, QStringLiteral("AFERICAO"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA DA AFERICAO"), ColumnType::Date)
      .col(QStringLiteral("LABORATORIO"), ColumnType::Text, 10)
      .col(QStringLiteral("CERTIFICADO"), ColumnType::Text, 15)
      .col(QStringLiteral("PROXIMA AFERICAO"), ColumnType::Date)
      .col(QStringLiteral("OBSERVACOES"), ColumnType::Text, 250)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::Date)
      .index({QStringLiteral("CODIGO"), QStringLiteral("DATA DA AFERICAO")})
      .unique({QStringLiteral("CODIGO"), QStringLiteral("DATA DA AFERICAO")})
      .twins(common::aultimagravada(mestre5, QStringLiteral("AFERICAO"), {QStringLiteral("CODIGO"), QStringLiteral("DATA DA AFERICAO")}))
      .versioned()
      .neverFinal(QStringLiteral("a calibration the register rewrites and deletes"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The calibration maps' staging: instruments (MAPA1, the instrument's
  // columns but the user, and a one-line description) and calibrations
  // (MAPA2), shared by every station, emptied and filled by each map.
  db::TableBuilder mapa1 = s.table(mestre5, QStringLiteral("MAPA1"));
  for (const Coluna& c : instrumento)
    if (QLatin1String(c.nome) != QLatin1String("USUARIO")) mapa1.col(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
  mapa1.col(QStringLiteral("INSTRUMENTO"), ColumnType::Memo)
      .repeats(QStringLiteral("a staging table each calibration map empties and refills"))
      .neverFinal(QStringLiteral("a staging table each calibration map empties and refills"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.table(mestre5, QStringLiteral("MAPA2"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA DA AFERICAO"), ColumnType::Date)
      .col(QStringLiteral("LABORATORIO"), ColumnType::Text, 10)
      .col(QStringLiteral("CERTIFICADO"), ColumnType::Text, 15)
      .col(QStringLiteral("PROXIMA AFERICAO"), ColumnType::Date)
      .repeats(QStringLiteral("a staging table each calibration map empties and refills"))
      .neverFinal(QStringLiteral("a staging table each calibration map empties and refills"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // One graded delivery: a supplier's product on a day. Its six columns are
  // read and written by position. The register finds a grade by its PRODUTO
  // and DATA LANCAMENTO, no key: each purchase note saved adds a grade per
  // item beside those of the product and day, whoever supplied them.
  s.table(mestre5, QStringLiteral("AVALIACAO DE FORNECEDOR"))
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("AVALIACAO"), ColumnType::Text, 2)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("NOME FORNECEDOR"), ColumnType::Text, 60)
      .index({QStringLiteral("PRODUTO"), QStringLiteral("DATA LANCAMENTO")})
      // The register writes back only what its user changed of the grade it
      // loaded (platform/db/row_version.h).
      .versioned()
      .repeats(QStringLiteral("each purchase note saved adds a grade per item, beside the grades of its product and day"))
      .neverFinal(QStringLiteral("a grade the register rewrites and deletes"))
      .shared(QStringLiteral("a quality record with no company"))
      .namedByNothing(QStringLiteral("a log of the grades purchase notes gave a supplier's products: nothing holds its rows' key"));

  // The inspection header of a service order, one row per order, read and
  // written by position.
  s.table(mestre5, QStringLiteral("INSPECOES"))
      .col(QStringLiteral("ORDEM DE SERVICO"), ColumnType::Text, 13)
      .col(QStringLiteral("DATA ENTRADA"), ColumnType::Date)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::Date)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 35)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 60)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 60)
      .index({QStringLiteral("ORDEM DE SERVICO")})
      // Of an order stored twice the first is kept, the one the form reads.
      .unique({QStringLiteral("ORDEM DE SERVICO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the header
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("an inspection record the register rewrites and deletes"))
      .shared(QStringLiteral("a workshop record with no company"))
      .deletedWith(QStringLiteral("mestre5"), QStringLiteral("CONTROLE"), {{QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("ORDEM DE SERVICO")}});

  // The component tests of a service order, read and written by position;
  // a test is its order, component and cylinder together.
  s.table(mestre5, QStringLiteral("CONTROLE"))
      .col(QStringLiteral("ORDEM DE SERVICO"), ColumnType::Text, 13)
      .col(QStringLiteral("EQUIPAMENTO"), ColumnType::Text, 60)
      .col(QStringLiteral("PRESSAO ENSAIO"), ColumnType::Text, 15)
      .col(QStringLiteral("PRESSAO RES"), ColumnType::Memo)
      .col(QStringLiteral("INSP DIMENSIONAL"), ColumnType::Memo)
      .col(QStringLiteral("APROVADO"), ColumnType::Bool)
      .col(QStringLiteral("INSP VISUAL"), ColumnType::Bool)
      .col(QStringLiteral("CILINDRO"), ColumnType::Text, 15)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 30)
      .index({QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("EQUIPAMENTO"), QStringLiteral("CILINDRO")})
      // Of a test stored twice the first is kept, the one the form reads.
      .unique({QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("EQUIPAMENTO"), QStringLiteral("CILINDRO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the test it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a component test the register rewrites and deletes with its order's inspection"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The receiving inspection of a purchased batch, read and written by
  // position; an entry is its product, invoice and batch together.
  s.table(mestre5, QStringLiteral("PLANILHA DE ENSAIO DE RECEBIMENTO"))
      .col(QStringLiteral("PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME DO PRODUTO"), ColumnType::Text, 250)
      .col(QStringLiteral("NOTA FISCAL"), ColumnType::Text, 20)
      .col(QStringLiteral("QUANTIDADE RECEBIDA"), ColumnType::Double)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 50)
      .col(QStringLiteral("TAMANHO DA AMOSTRA"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE APROVADA"), ColumnType::Double)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("APROVADO NO ENSAIO"), ColumnType::Bool)
      .col(QStringLiteral("USUARIO DO LANCAMENTO"), ColumnType::Text, 50)
      .index({QStringLiteral("PRODUTO"), QStringLiteral("NOTA FISCAL"), QStringLiteral("LOTE")})
      .index({QStringLiteral("DATA DO LANCAMENTO")})
      // Of an entry stored twice the first is kept, the one the form reads.
      .unique({QStringLiteral("PRODUTO"), QStringLiteral("NOTA FISCAL"), QStringLiteral("LOTE")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the entry it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a receiving inspection the register rewrites and deletes"))
      .shared(QStringLiteral("a quality record with no company"))
      .namedByNothing(QStringLiteral("a receiving inspection, which holds its note and product: nothing holds its key"));

  // One valve test batch of the second production line, its number (nine
  // digits and "V") first and its key; its loading reads the columns by
  // position.
  s.table(QStringLiteral("mestre4"), QStringLiteral("NOVA HIDRO VALV"))
      .col(QStringLiteral("LOTE"), ColumnType::Text, 10)
      .notNull()
      .col(QStringLiteral("Data"), ColumnType::Date)
      .col(QStringLiteral("quant"), ColumnType::Double)
      .col(QStringLiteral("MARCA/FABRI"), ColumnType::Text, 80)
      .col(QStringLiteral("QUANTIA TESTADA"), ColumnType::Text, 80)
      .col(QStringLiteral("ENSAIADO"), ColumnType::Text, 80)
      .col(QStringLiteral("COM RETRABALHO"), ColumnType::Text, 80)
      .col(QStringLiteral("SEM RETRABALHO"), ColumnType::Text, 80)
      .col(QStringLiteral("MOTIVO SEM"), ColumnType::Text, 80)
      .col(QStringLiteral("MOTIVO COM"), ColumnType::Text, 80)
      .col(QStringLiteral("QUANT RETRABALHO"), ColumnType::Text, 80)
      .col(QStringLiteral("APOS RETRABALHO"), ColumnType::Text, 80)
      .col(QStringLiteral("TOTAL REPROV"), ColumnType::Double)
      .col(QStringLiteral("CLI/FERRO"), ColumnType::Bool)
      .col(QStringLiteral("OBS1"), ColumnType::Memo)
      .col(QStringLiteral("OBS2"), ColumnType::Memo)
      .col(QStringLiteral("FECHADO"), ColumnType::Bool)
      .col(QStringLiteral("TOTAL APROV"), ColumnType::Double)
      .key({QStringLiteral("LOTE")})
      // The register writes back only what its user changed of the batch it
      // loaded (platform/db/row_version.h).
      .versioned()
      // A closed batch is opened again by a save with its mark cleared, and
      // the register deletes an open one.
      .neverFinal(QStringLiteral("a batch's save clears its closed mark, as the register allows"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("a batch record: nothing holds its key"));

  // One water discharge test of three extinguishers. The Prova's
  // identification and results stand at positions 0 to 19, which the sheet
  // reads by position; the rest is read by name, the Contra Prova's and the
  // Testemunha's columns with the suffixes 1 and 2, the propellant
  // cylinders' with A, A1 and A2. Results are kept as the sheet shows them.
  {
    db::TableBuilder agua = s.table(mestre5, QStringLiteral("FUNCIONAMENTO AGUA"));
    colunasProva(agua, QStringLiteral("ALCANCE"), ColumnType::Text, 30);
    for (const QString& suf : {QStringLiteral("1"), QStringLiteral("2")}) colunasCilindro(agua, suf, true);
    for (const QString& suf : {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2")})
      agua.col(QStringLiteral("NUMERO NO CLIENTE") + suf, ColumnType::Text, 15)
          .col(QStringLiteral("MES/ANO FABRICACAO") + suf, ColumnType::Text, 7)
          .col(QStringLiteral("MARCA/FABRICANTE") + suf, ColumnType::Text, 80)
          .col(QStringLiteral("CAPACIDADE CARGA") + suf, ColumnType::Double);
    ensaiounico(agua);
    // The sheet writes back only what its user changed of the test it
    // loaded (platform/db/row_version.h).
    agua.versioned();
  }

  // One carbon-dioxide discharge test, laid out as the water test without
  // the jet range and the propellant cylinders: the agent kind (1) at
  // position 9, and `tipo`, which the stored-test look-ups filter on.
  {
    db::TableBuilder co2 = s.table(mestre5, QStringLiteral("FUNCIONAMENTO CO2"));
    colunasProva(co2, QStringLiteral("TIPOENSAIO"), ColumnType::Int16, 0);
    for (const QString& suf : {QStringLiteral("1"), QStringLiteral("2")}) colunasCilindro(co2, suf, false);
    co2.col(QStringLiteral("tipo"), ColumnType::Text, 10).def(QStringLiteral("CO2"));
    ensaiounico(co2);
    // The sheet writes back only what its user changed of the test it
    // loaded (platform/db/row_version.h).
    co2.versioned();
  }

  // One dry-powder, halon or mechanical-foam discharge test, laid out as the
  // water test without the jet range: the Prova's propellant-cylinder
  // number at position 9, the rest of the three propellant cylinders after
  // the Testemunha. The halon and foam sheets also look each slot's pair up.
  for (const char* tabela : {"FUNCIONAMENTO PQS", "FUNCIONAMENTO HALON", "FUNCIONAMENTO ESA"}) {
    db::TableBuilder pqs = s.table(mestre5, QString::fromLatin1(tabela));
    colunasProva(pqs, QStringLiteral("NUMERO NO CLIENTEA"), ColumnType::Text, 15);
    for (const QString& suf : {QStringLiteral("1"), QStringLiteral("2")}) colunasCilindro(pqs, suf, false);
    for (const QString& suf : {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2")}) {
      if (suf != QLatin1String("A")) pqs.col(QStringLiteral("NUMERO NO CLIENTE") + suf, ColumnType::Text, 15);
      pqs.col(QStringLiteral("MES/ANO FABRICACAO") + suf, ColumnType::Text, 7)
          .col(QStringLiteral("MARCA/FABRICANTE") + suf, ColumnType::Text, 80)
          .col(QStringLiteral("CAPACIDADE CARGA") + suf, ColumnType::Double);
    }
    ensaiounico(pqs);
    if (qstrcmp(tabela, "FUNCIONAMENTO PQS") != 0)
      for (const QString& suf : {QStringLiteral("1"), QStringLiteral("2")})
        pqs.index({QStringLiteral("ORDEM RETIRADA") + suf, QStringLiteral("NUMERO NO CLIENTE") + suf});
    // The sheet writes back only what its user changed of the test it
    // loaded (platform/db/row_version.h).
    pqs.versioned();
  }

  // The component test reports: a header per report code and its item
  // lines, every column read by position, so the order binds. The report
  // print stages both in mestre3.
  const QString mestre2 = QStringLiteral("mestre2");
  s.table(mestre2, QStringLiteral("RELAT COMPONENTES"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA RELATORIO"), ColumnType::Text, 10)
      .col(QStringLiteral("NUMERO OS"), ColumnType::Text, 12)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 60)
      .col(QStringLiteral("REFERENCIA"), ColumnType::Text, 250)
      .col(QStringLiteral("OBSERVACAO"), ColumnType::Text, 250)
      .col(QStringLiteral("TITULO"), ColumnType::Text, 50)
      .index({QStringLiteral("CODIGO")})
      // A code names one report: the numbering hands it out, or the user
      // types it and the save writes over the report stored under it. Of a
      // code stored twice the first is kept, the one the register loads and
      // its save writes; the lines of both stay, found by the code.
      .unique({QStringLiteral("CODIGO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the header
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a report the register rewrites and deletes"))
      .shared(QStringLiteral("a workshop record with no company"))
      .deletedWith(QStringLiteral("mestre2"), QStringLiteral("RELAT COMPONENTES DADOS"), {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")}});
  s.table(mestre2, QStringLiteral("RELAT COMPONENTES DADOS"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 5)
      .col(QStringLiteral("NUMERO OS"), ColumnType::Text, 12)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Text, 3)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 60)
      .col(QStringLiteral("APROVADO"), ColumnType::Bool)
      .col(QStringLiteral("DIAMETRO"), ColumnType::Text, 6)
      .col(QStringLiteral("COMPRIMENTO"), ColumnType::Text, 24)
      .col(QStringLiteral("PRESSAO TESTE"), ColumnType::Text, 24)
      .col(QStringLiteral("OBSERVACAO"), ColumnType::Text, 60)
      .col(QStringLiteral("PATRIMONIO"), ColumnType::Text, 6)
      .index({QStringLiteral("CODIGO")})
      .repeats(QStringLiteral("a report's lines: one per item added, one description as often as its items"))
      .neverFinal(QStringLiteral("a report's lines, deleted with it"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  for (const char* tabela : {"RELAT COMPONENTES", "RELAT COMPONENTES DADOS"})
    s.copy(mestre2, QString::fromLatin1(tabela), mestre3);

  // The receiving inspection of a supplier's purchase note: the header and
  // one row per component type. The first ten header columns and the first
  // twelve component columns are written and read by position.
  s.table(mestre5, QStringLiteral("INSPECOES1"))
      .col(QStringLiteral("NOTA FISCAL"), ColumnType::Text, 13)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::Date)
      .col(QStringLiteral("DATA ENTRADA"), ColumnType::Date)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 35)
      .col(QStringLiteral("CODIGO FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME FORNECEDOR"), ColumnType::Text, 60)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 60)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 10)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("DATA INSPECAO"), ColumnType::Date)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("NUMERO INSPECAO"), ColumnType::Int32)
      .index({QStringLiteral("NOTA FISCAL"), QStringLiteral("CODIGO FORNECEDOR")})
      // One per note and supplier: of one stored twice the first is kept,
      // the one the form reads.
      .unique({QStringLiteral("NOTA FISCAL"), QStringLiteral("CODIGO FORNECEDOR")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the header
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a receiving inspection the register rewrites and deletes"))
      .shared(QStringLiteral("a quality record with no company"))
      .namedByNothing(QStringLiteral("a receiving inspection: its components go with it, and nothing else holds its key"));
  s.table(mestre5, QStringLiteral("CONTROLE1"))
      .col(QStringLiteral("NOTA FISCAL"), ColumnType::Text, 13)
      .col(QStringLiteral("EQUIPAMENTO"), ColumnType::Text, 60)
      .col(QStringLiteral("PRESSAO ENSAIO"), ColumnType::Text, 15)
      .col(QStringLiteral("PRESSAO RESISTENCIA"), ColumnType::Text, 15)
      .col(QStringLiteral("INSPECAO DIMENSIONAL"), ColumnType::Double)
      .col(QStringLiteral("INSPECAO VISUAL"), ColumnType::Bool)
      .col(QStringLiteral("RESULTADO"), ColumnType::Bool)
      .col(QStringLiteral("CERTIFICADO"), ColumnType::Text, 10)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 35)
      .col(QStringLiteral("TAMANHO AMOSTRA"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE APROVADA"), ColumnType::Double)
      .col(QStringLiteral("APROVADO"), ColumnType::Bool)
      .col(QStringLiteral("FORNECEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("numero inspecao"), ColumnType::Int32)
      .index({QStringLiteral("NOTA FISCAL"), QStringLiteral("FORNECEDOR")})
      // One per component of a note: of one stored twice the first is kept.
      .unique({QStringLiteral("NOTA FISCAL"), QStringLiteral("FORNECEDOR"), QStringLiteral("EQUIPAMENTO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a component of an inspection, rewritten and deleted with it"))
      .shared(QStringLiteral("a quality record with no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The exit checklist of a service order: the order, then one mark per
  // thing inspected, addressed by position (the sheet's CK(0) to CK(12)).
  {
    db::TableBuilder saida = s.table(mestre3, QStringLiteral("CHECKLIST"));
    saida.col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 13);
    for (const char* item : {"MANOMETROS", "QUEBRA JATOS", "MANGUEIRAS", "ETIQUETAS NR 23", "SELOS", "AMPOLAS", "PINTURAS",
                             "LIMPEZA", "LACRES", "TRAVAS", "ROTULOS", "NUMERACOES", "DATA DE VISTORIA"})
      saida.col(QString::fromLatin1(item), ColumnType::Bool);
    // One per order: of one stored twice the first is kept, the one the
    // sheet reads.
    saida.index({QStringLiteral("ORDEM RETIRADA")})
        .unique({QStringLiteral("ORDEM RETIRADA")})
        .twins({db::Twins::Keep::Oldest, {}, {}});
    // The sheet's panel writes back only what its user changed of the
    // checklist it loaded (platform/db/row_version.h).
    saida.versioned()
        .neverFinal(QStringLiteral("an exit checklist the sheet rewrites"))
        .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));
  }

  // The billing worklist: billing notices (tipo 0), ready-for-quote notices
  // (1) and quote notices taken off the quote form's list (2). The first
  // four columns are read by position; an entry is its number and kind.
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("FATURAR ESTES"))
      .col(QStringLiteral("orcamento"), ColumnType::Text, 20)
      .col(QStringLiteral("faturado"), ColumnType::Bool)
      .col(QStringLiteral("observacao"), ColumnType::Text, 100)
      .col(QStringLiteral("dataaviso"), ColumnType::DateTime)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .def(0)
      .col(QStringLiteral("avisado por"), ColumnType::Text, 50)
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("vendedor"), ColumnType::Text, 50)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .index({QStringLiteral("orcamento"), QStringLiteral("tipo")})
      // The note form's list of the quotes to bill, newest first.
      .index({QStringLiteral("tipo"), QStringLiteral("faturado"), QStringLiteral("dataaviso")})
      .repeats(QStringLiteral("a quote's billing notice is posted again beside an earlier one when its user asks"))
      .neverFinal(QStringLiteral("a worklist: every writer stores its entries unbilled, and its lists delete them"))
      .namedByNothing(QStringLiteral("a worklist of quotes to bill: nothing holds its key"));

  // The fixed component lists of the component checklist, reference data
  // filled in the database: the item code, the description and the place
  // are read by position; TIPO "E" is the common list of extinguishers.
  s.table(mestre3, QStringLiteral("CHECKLIST EXTINTOR"))
      .col(QStringLiteral("ITEM"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 100)
      .col(QStringLiteral("LOCAL"), ColumnType::Text, 50)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 10)
      .index({QStringLiteral("TIPO"), QStringLiteral("DESCRICAO")})
      .repeats(QStringLiteral("reference rows filled in the database, not by the program: a look-up takes the first of a description"))
      .neverFinal(QStringLiteral("reference rows the program only reads"))
      .shared(QStringLiteral("reference data every company uses"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The non-conforming components of an asset in an order and month, one
  // row per component, written by position.
  s.table(mestre3, QStringLiteral("ITENS INSPECIONADOS"))
      .col(QStringLiteral("ORDEM DE SERVICO"), ColumnType::Text, 13)
      .col(QStringLiteral("PATRIMONIO"), ColumnType::Text, 25)
      .col(QStringLiteral("DATA DA INSPECAO"), ColumnType::Text, 7)
      .col(QStringLiteral("LAUDO"), ColumnType::Bool)
      .col(QStringLiteral("LOCAL"), ColumnType::Text, 50)
      .col(QStringLiteral("PROXIMA INSPECAO"), ColumnType::Text, 7)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 100)
      .col(QStringLiteral("ITEN INSPECIONADO"), ColumnType::Text, 10)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("INDICE"), ColumnType::Double)
      .col(QStringLiteral("INSPECIONADOR"), ColumnType::Text, 120)
      .index({QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("PATRIMONIO"), QStringLiteral("DATA DA INSPECAO"),
              QStringLiteral("DESCRICAO")})
      // One mark per component of an asset in an order and month; of one
      // stored twice the one written last is kept.
      .unique({QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("PATRIMONIO"), QStringLiteral("DATA DA INSPECAO"),
               QStringLiteral("DESCRICAO")})
      .twins(common::aultimagravada(mestre3, QStringLiteral("ITENS INSPECIONADOS"),
                                    {QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("PATRIMONIO"),
                                     QStringLiteral("DATA DA INSPECAO"), QStringLiteral("DESCRICAO")}))
      // The checklist writes back only what its user changed of the marks
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a checklist's marks, which every save of it deletes and writes again"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The component checklist's heading, one row per order, asset and month,
  // written by position: the two marks set by every save, the company the
  // row was made under.
  s.table(mestre3, QStringLiteral("INSPECOES"))
      .col(QStringLiteral("ORDEM DE SERVICO"), ColumnType::Text, 13)
      .col(QStringLiteral("PATRIMONIO"), ColumnType::Text, 25)
      .col(QStringLiteral("DATA INSPECAO"), ColumnType::Text, 7)
      .col(QStringLiteral("OBSERVACAO"), ColumnType::Text, 250)
      .col(QStringLiteral("INSPECIONADO"), ColumnType::Bool)
      .col(QStringLiteral("CONCLUIDO"), ColumnType::Bool)
      .col(QStringLiteral("EMPRESA"), ColumnType::Text, 100)
      .index({QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("PATRIMONIO"), QStringLiteral("DATA INSPECAO")})
      // Of a heading stored twice the first is kept, the one a save rewrites.
      .unique({QStringLiteral("ORDEM DE SERVICO"), QStringLiteral("PATRIMONIO"), QStringLiteral("DATA INSPECAO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a checklist heading every save of it rewrites"))
      .shared(QStringLiteral("a workshop record: its EMPRESA is the company's name printed on the checklist, which no road "
                             "reads by"))
      .namedByNothing(QStringLiteral("a checklist heading, rewritten with its marks at every save: nothing holds its key"));

  // The components a service's item may take, prepared from the service's
  // composition with one row per component and stock batch, marked by the
  // user and turned into parts; with the item's parts already recorded
  // (a copy of PECAS). Work tables shared by every station.
  s.table(QStringLiteral("mestre"), QStringLiteral("COMPONENTE DE SERVICO"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 20)
      .col(QStringLiteral("SELECIONADO"), ColumnType::Bool)
      .repeats(QStringLiteral("a work list refilled for each item: one row per component and stock batch"))
      .neverFinal(QStringLiteral("a work list refilled for each item"))
      .shared(QStringLiteral("a work table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.copy(mestre3, QStringLiteral("PECAS"), QStringLiteral("mestre"));

  // The label batches: one row per label, read by the label templates by
  // position. One staging area for every station, with no key.
  s.table(QStringLiteral("mestre"), QStringLiteral("CLIENTES ETIQUETAS"))
      .col(QStringLiteral("LINHA 1"), ColumnType::Text, 60)
      .col(QStringLiteral("LINHA 2"), ColumnType::Text, 80)
      .col(QStringLiteral("LINHA 3"), ColumnType::Text, 30)
      .col(QStringLiteral("LINHA 4"), ColumnType::Text, 30)
      .col(QStringLiteral("LINHA 5"), ColumnType::Text, 20)
      .col(QStringLiteral("LINHA 6"), ColumnType::Text, 20)
      .repeats(QStringLiteral("a label batch: one row per label, a client's as often as its labels"))
      .neverFinal(QStringLiteral("a label batch each generation empties"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // Per order, which kinds of part each item of a group of equipment types
  // received ("S"); a reference list names each kind by a fragment of the
  // part's name and the position of its mark after the two key columns.
  const struct {
    const char* tabela;
    const char* lista;
    std::vector<const char*> marcas;
    std::vector<std::pair<const char*, int>> fragmentos;
  } grupos[] = {
      {"ALTA PRESSAO",
       "ALTAPRESSAO",
       {"VALVULA", "MANGUEIRA", "DIFUSOR", "TUBO SIFAO", "ANEL", "PINTURA"},
       {{"VALVULA", 0}, {"MANGUEIRA", 1}, {"DIFUSOR", 2}, {"SIFAO", 3}, {"SIFÃO", 3}, {"ANEL", 4}, {"TINTA", 5}}},
      {"PRESSURIZADO",
       "PRESSURIZADOS",
       {"VALVULA", "MANOMETRO", "MANGUEIRA", "TUBO SIFAO", "ANEL", "PINTURA"},
       {{"VALVULA", 0},
        {"MANOMETRO", 1},
        {"MANÔMETRO", 1},
        {"MANGUEIRA", 2},
        {"SIFAO", 3},
        {"SIFÃO", 3},
        {"ANEL", 4},
        {"TINTA", 5}}},
      {"A PRESSURIZAR",
       "APRESSURIZAR",
       {"AMPOLA", "MANGUEIRA", "ESGUICHO", "ANEL", "PINTURA"},
       {{"AMPOLA", 0}, {"MANGUEIRA", 1}, {"ESGUICHO", 2}, {"ANEL", 3}, {"TINTA", 4}}},
  };
  for (const auto& g : grupos) {
    db::TableBuilder t = s.table(QStringLiteral("mestre1"), QString::fromUtf8(g.tabela));
    t.col(QStringLiteral("ORDEM SERVICO"), ColumnType::Text, 13).col(QStringLiteral("NUMERO NO CLIENTE"), ColumnType::Text, 15);
    for (const char* m : g.marcas) t.col(QString::fromUtf8(m), ColumnType::Text, 1);
    // One row per item of an order, rebuilt whole from its parts: of one
    // stored twice the last rebuilt is kept.
    t.index({QStringLiteral("ORDEM SERVICO"), QStringLiteral("NUMERO NO CLIENTE")})
        .unique({QStringLiteral("ORDEM SERVICO"), QStringLiteral("NUMERO NO CLIENTE")})
        .twins({db::Twins::Keep::Newest, {}, {}})
        .neverFinal(QStringLiteral("rebuilt from the item's parts at each confirmation of them"))
        .shared(QStringLiteral("a workshop record with no company"))
        .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));
    std::vector<QVariantList> linhas;
    for (const auto& [fragmento, posicao] : g.fragmentos) linhas.push_back({QString::fromUtf8(fragmento), posicao});
    // One position per fragment; of one stored twice the delivered row,
    // the first, is kept.
    s.table(mestre3, QString::fromUtf8(g.lista))
        .col(QStringLiteral("FRAGMENTO"), ColumnType::Text, 30)
        .col(QStringLiteral("POSICAO"), ColumnType::Int16)
        .seed({QStringLiteral("FRAGMENTO"), QStringLiteral("POSICAO")}, std::move(linhas))
        .unique({QStringLiteral("FRAGMENTO")})
        .twins({db::Twins::Keep::Oldest, {}, {}})
        .neverFinal(QStringLiteral("reference data delivered with the program"))
        .shared(QStringLiteral("reference data every company uses"))
        .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  }

  // The service-order reports read their staging copies in mestre2.
  for (const char* tabela : {"ORDEM", "ANDAMENTO", "NOVA HIDRO", "MATERIA UTILIZADA"})
    s.copy(mestre3, QString::fromLatin1(tabela), QStringLiteral("mestre2"));
  // The hose test report reads the order's hoses and their parts there too.
  s.copy(QStringLiteral("mestre4"), QStringLiteral("TESTE DE MANGUEIRA"), QStringLiteral("mestre2"));
  // The parts those reports stage lie in a table of their own: mestre2's
  // PECAS is the label table.
  {
    const std::vector<db::ColumnDef> colunas = s.find(mestre3, QStringLiteral("PECAS"))->columns;
    db::TableBuilder estagio = s.table(QStringLiteral("mestre2"), QStringLiteral("PECAS ESTAGIADAS"));
    for (const db::ColumnDef& c : colunas) estagio.col(c.name, c.type, c.length);
    estagio.repeats(QStringLiteral("a staging table the parts reports empty and refill"))
        .neverFinal(QStringLiteral("a staging table the parts reports empty and refill"))
        .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  }
  // The local inspections' report reads the order's inspected items there.
  s.copy(mestre3, QStringLiteral("ITENS INSPECIONADOS"), QStringLiteral("mestre2"));
  // The parts reports of an order read their parts here, each with its unit.
  s.table(QStringLiteral("mestre2"), QStringLiteral("PECASCIL"))
      .col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 12)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NUMERO NO CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("CAPACIDADE NORMAL"), ColumnType::Double)
      .col(QStringLiteral("NUMERO DO SELO"), ColumnType::Text, 18)
      .col(QStringLiteral("CODIGO PECA"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME DA PEÇA"), ColumnType::Text, 60)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA PEÇA"), ColumnType::Money)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 10)
      .repeats(QStringLiteral("a staging table the parts reports empty and refill"))
      .neverFinal(QStringLiteral("a staging table the parts reports empty and refill"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The monthly inspection reports: the clients' equipment whose recharge
  // falls due in the month asked for (a copy of the registers' table, which
  // is declared before ours), and the clients the lists and labels print.
  if (s.find(QStringLiteral("ORCAMENTOS"), QStringLiteral("PRODUTOS DOS CLIENTES")))
    s.copy(QStringLiteral("ORCAMENTOS"), QStringLiteral("PRODUTOS DOS CLIENTES"), QStringLiteral("mestre2"));
  s.table(QStringLiteral("mestre2"), QStringLiteral("CLIENTES TEMP"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 80)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 100)
      .col(QStringLiteral("numero"), ColumnType::Text, 10)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("cidade"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CEP"), ColumnType::Text, 10)
      .col(QStringLiteral("DDD 1"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE 1"), ColumnType::Text, 20)
      .col(QStringLiteral("vendedor"), ColumnType::Text, 5)
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      .repeats(QStringLiteral("a staging table the inspection reports empty and refill"))
      .neverFinal(QStringLiteral("a staging table the inspection reports empty and refill"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The report of the orders finalised in a period: one row per order and
  // finalisation date, with the first name and date of its main stages.
  db::TableBuilder relatorio = s.table(QStringLiteral("mestre2"), QStringLiteral("ANDAMENTO RELATORIO"));
  relatorio.col(QStringLiteral("NUMERO RETIRADA"), ColumnType::Text, 13)
      .col(QStringLiteral("NOME DO CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("INSPECAO"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO INSP"), ColumnType::DateTime)
      .col(QStringLiteral("RECARGA co2"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO REC"), ColumnType::DateTime)
      .col(QStringLiteral("TESTE"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO TST"), ColumnType::DateTime)
      .col(QStringLiteral("PINTURA"), ColumnType::Text, 80)
      .col(QStringLiteral("LIBERADO PNT"), ColumnType::DateTime)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::DateTime)
      .col(QStringLiteral("DATA FINALIZACÃO"), ColumnType::DateTime);
  for (const char* c : {"LIBERADO FOS", "LIBERADO PNTINT", "LIBERADO DESC", "LIBERADO INT", "LIBERADO EST", "LIBERADO FIN",
                        "LIBERADO VINT", "LIBERADO EXTER", "LIBERADO ROSC", "LIBERADO DEC", "DATA ENTRADA"})
    relatorio.col(QString::fromUtf8(c), ColumnType::DateTime);
  relatorio.repeats(QStringLiteral("a staging table the report empties and refills"))
      .neverFinal(QStringLiteral("a staging table the report empties and refills"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The NR 23 labels of an order's approved units, one row each, shared by
  // every station and kept until a generation empties the table. Positions
  // 0 to 64 are written by position: the unit's order, its number at the
  // client, twelve part slots (code, name, lot, quantity), its
  // identification, and the client code; the client's data and the QR
  // target text follow by name.
  db::TableBuilder etiquetas = s.table(QStringLiteral("mestre2"), QStringLiteral("PECAS"));
  etiquetas.col(QStringLiteral("CODIGO RETIRADA"), ColumnType::Text, 12)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
      .col(QStringLiteral("CILINDRO"), ColumnType::Text, 15);
  for (int n = 1; n <= 12; ++n) {
    const QString i = QString::number(n);
    etiquetas.col(QStringLiteral("CODIGO PECA") + i, ColumnType::Text, 5)
        .col(QStringLiteral("NOME DA PEÇA") + i, ColumnType::Text, 90)
        .col(QStringLiteral("LOTE") + i, ColumnType::Text, 20)
        .col(QStringLiteral("QUANTIDADE") + i, ColumnType::Double);
  }
  etiquetas.col(QStringLiteral("NUMERO NO CLIENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO FABRICANTE"), ColumnType::Text, 25)
      .col(QStringLiteral("MES/ANO FABRICACAO"), ColumnType::Text, 7)
      .col(QStringLiteral("MES/ANO ULTIMO TESTE"), ColumnType::Text, 7)
      .col(QStringLiteral("MARCA/FABRICANTE"), ColumnType::Text, 80)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("CAPACIDADE NORMAL"), ColumnType::Double)
      .col(QStringLiteral("PRESSAO TRABALHO"), ColumnType::Text, 20)
      .col(QStringLiteral("PESO CILINDRO CHEIO"), ColumnType::Text, 20)
      .col(QStringLiteral("TESTADO A PRESS DE"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO DO SELO"), ColumnType::Text, 18)
      .col(QStringLiteral("PROXIMA INSP/REC"), ColumnType::Text, 7)
      .col(QStringLiteral("PROXIMO TESTE"), ColumnType::Text, 7)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 3)
      .col(QStringLiteral("RECARGA"), ColumnType::Bool)
      .col(QStringLiteral("TESTE"), ColumnType::Bool)
      .col(QStringLiteral("INSPECAO"), ColumnType::Bool)
      .col(QStringLiteral("LOTE MP"), ColumnType::Text, 15)
      .col(QStringLiteral("LOTE MP1"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::DateTime)
      .col(QStringLiteral("LOCALIZACAO"), ColumnType::Text, 50)
      .col(QStringLiteral("VALIDA CARGA"), ColumnType::Text, 7)
      .col(QStringLiteral("ENSAIO COMPONENTES"), ColumnType::Text, 15)
      .col(QStringLiteral("PECAS"), ColumnType::Text, 15)
      .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 50)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 50)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("CEP"), ColumnType::Text, 10)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("DDD 1"), ColumnType::Text, 4)
      .col(QStringLiteral("TELEFONE 1"), ColumnType::Text, 20)
      .col(QStringLiteral("endereco"), ColumnType::Text, 71)
      .col(QStringLiteral("edereco"), ColumnType::Text, 250)
      .index({QStringLiteral("NUMERO FABRICANTE")})
      .repeats(QStringLiteral("the labels of a generation, one per approved unit, emptied by the next"))
      .neverFinal(QStringLiteral("the labels of a generation, emptied by the next"))
      .shared(QStringLiteral("a staging table every station shares"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The warranty text: ten lines, read and written by position, in the one
  // row the label form keeps.
  db::TableBuilder garantia = s.table(QStringLiteral("mestre5"), QStringLiteral("garantia"));
  for (int i = 1; i <= 10; ++i) garantia.col(QStringLiteral("LINHA") + QString::number(i), ColumnType::Text, 50);
  // `unica`, the same in every row, holds the table to its one row: of
  // rows stored twice the first is kept, the one the form reads and writes.
  garantia.col(QStringLiteral("unica"), ColumnType::Int16)
      .notNull()
      .def(1)
      .unique({QStringLiteral("unica")})
      .twins({db::Twins::Keep::Oldest, {}, {}});
  // The label form writes back only what its user changed of the warranty
  // text it loaded (platform/db/row_version.h).
  garantia.versioned()
      .neverFinal(QStringLiteral("the warranty text the label form rewrites"))
      .shared(QStringLiteral("the one warranty text the labels print"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // The service certificates of the withdrawal orders: the header (the
  // newest has the highest id) and the lines, which belong to the order.
  s.table(mestre5, QStringLiteral("certificados"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("numero"), ColumnType::Text, 20)
      .col(QStringLiteral("data"), ColumnType::Date)
      .col(QStringLiteral("elaborado por"), ColumnType::Text, 80)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("ordem servico"), ColumnType::Text, 13)
      .col(QStringLiteral("executante"), ColumnType::Text, 80)
      .col(QStringLiteral("garantia"), ColumnType::Date)
      .col(QStringLiteral("dataexec"), ColumnType::Date)
      .col(QStringLiteral("local"), ColumnType::Text, 80)
      .col(QStringLiteral("Responsavel tecnico"), ColumnType::Text, 80)
      .col(QStringLiteral("Responsavel bordo"), ColumnType::Text, 80)
      .index({QStringLiteral("numero")})
      // A certificate is its order's: the panel finds it by the order, and
      // an order's lines and ORDEM row name the order, not the number. An
      // earlier version let two orders type one number, and each keeps its
      // own; a save now refuses a number of another order. Of one order's
      // number stored twice (saved together, each save rewriting both) the
      // first is kept. The key leads with the order, which the panel's
      // look-up reads, in place of the order's index.
      .unique({QStringLiteral("ordem servico"), QStringLiteral("numero")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .retiredIndex({QStringLiteral("ordem servico")})
      .retiredUniqueIndex({QStringLiteral("numero")})
      // The certificate panel writes back only what its user changed of
      // the certificate it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a certificate its panel rewrites at each save"))
      .shared(QStringLiteral("a workshop record with no company"))
      .deletedWith(QStringLiteral("mestre5"), QStringLiteral("certificado dados"), {{QStringLiteral("ordem retirada"), QStringLiteral("ordem servico")}});
  s.table(mestre5, QStringLiteral("certificado dados"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("ordem retirada"), ColumnType::Text, 13)
      .col(QStringLiteral("tipo"), ColumnType::Text, 15)
      .col(QStringLiteral("capacidade"), ColumnType::Text, 10)
      .col(QStringLiteral("serviço"), ColumnType::Text, 50)
      .col(QStringLiteral("numero serie"), ColumnType::Text, 15)
      // The unit (NOVA HIDRO's INDICE) or the hose (TESTE DE MANGUEIRA's
      // row key) a line was made from; both null for a line typed on the
      // panel, which the line procedures never touch.
      .col(QStringLiteral("indice unidade"), ColumnType::Int64)
      .col(QStringLiteral("chave mangueira"), ColumnType::Int64)
      // What a line made from a unit or hose certifies of it besides:
      // its asset number, seal and test result.
      .col(QStringLiteral("patrimonio"), ColumnType::Text, 25)
      .col(QStringLiteral("selo"), ColumnType::Text, 18)
      .col(QStringLiteral("resultado"), ColumnType::Text, 30)
      .index({QStringLiteral("ordem retirada")})
      // The unit or hose a line names, which the schema update's link of
      // the earlier lines looks up for every unit and hose: one line per
      // unit and per hose, as the line procedures rebuild them. Of a line
      // stored twice the first is kept, as their rebuild keeps it.
      .index({QStringLiteral("indice unidade")})
      .index({QStringLiteral("chave mangueira")})
      .unique({QStringLiteral("indice unidade")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .unique({QStringLiteral("chave mangueira")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a certificate's lines, rebuilt from the order's items and deleted on its panel"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  s.dataStep(QStringLiteral("workshop: linhas de certificado ligadas à unidade ou mangueira de que vieram"), ligalinhasantigas);
  s.dataStep(QStringLiteral("workshop: linhas de certificado com patrimônio, selo e resultado da unidade"), completalinhasantigas);
  // The certificate template reads the order's lines staged here.
  s.copy(mestre5, QStringLiteral("certificado dados"), QStringLiteral("mestre2"));

  // The parts put into an order's hoses, eight to a row.
  db::TableBuilder pecasmangueira = s.table(QStringLiteral("mestre4"), QStringLiteral("PECAS TESTE DE MANGUEIRA"));
  pecasmangueira.col(QStringLiteral("OSNUMERO"), ColumnType::Text, 12);
  for (const char* c : {"PECA", "DESCRICAO", "QUANTIDADE"})
    for (int i = 1; i <= 8; ++i)
      pecasmangueira.col(QString::fromLatin1(c) + QString::number(i),
                         c[0] == 'Q' ? ColumnType::Double : ColumnType::Text, c[0] == 'P' ? 5 : (c[0] == 'D' ? 100 : 0));
  pecasmangueira.index({QStringLiteral("OSNUMERO")})
      .repeats(QStringLiteral("an order's hose parts, eight to a row, in as many rows as they take"))
      .neverFinal(QStringLiteral("rows the program only reads and copies"))
      .shared(QStringLiteral("a workshop record with no company"))
      .namedByNothing(QStringLiteral("a record of an order's work, which holds the order's number: nothing holds its key"));

  // The orders a station lists for the transport file: the first three
  // columns in this order, then the station the row belongs to.
  s.table(QStringLiteral("mestre2"), QStringLiteral("ordens exporta"))
      .col(QStringLiteral("ordem servico"), ColumnType::Text, 13)
      .col(QStringLiteral("codigo cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("nome cliente"), ColumnType::Text, 100)
      .col(QStringLiteral("estacao"), ColumnType::Text, 100)
      .index({QStringLiteral("estacao"), QStringLiteral("ordem servico")})
      // An order is listed once per station; of one listed twice the first
      // is kept.
      .unique({QStringLiteral("estacao"), QStringLiteral("ordem servico")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a station's list for the transport file, emptied by its next one"))
      .shared(QStringLiteral("a station's work list, whichever company it works for"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
}

}  // namespace workshop
