#include "marine/schema.h"

#include "marine/balsa_record.h"
#include "marine/checklist_record.h"
#include "marine/nonconformity_record.h"
#include "platform/db/schema.h"

namespace marine {

using db::ColumnType;

namespace {

const QString kMestre2 = QStringLiteral("mestre2");
const QString kMestre4 = QStringLiteral("mestre4");

void navios(db::Schema& s) {
  // One row per ship of a client; the number is given by the database and
  // never 0, so `numero navio` = 0 lists nothing. The number is the second
  // column, the name the third, the port the fourth and the owner the sixth.
  s.table(kMestre4, QStringLiteral("NAVIOS DE CLIENTES"))
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("numero navio"), ColumnType::Identity)
      .col(QStringLiteral("navio"), ColumnType::Text, 50)
      .col(QStringLiteral("porto de reg"), ColumnType::Text, 50)
      .col(QStringLiteral("imo"), ColumnType::Text, 15)
      .col(QStringLiteral("armador"), ColumnType::Text, 80)
      .col(QStringLiteral("internacional"), ColumnType::Bool)
      .col(QStringLiteral("fone"), ColumnType::Text, 80)
      .col(QStringLiteral("responsavel"), ColumnType::Text, 80)
      .col(QStringLiteral("cargo"), ColumnType::Text, 80)
      .col(QStringLiteral("call signal"), ColumnType::Text, 15)
      .col(QStringLiteral("classificadora"), ColumnType::Text, 50)
      .index({QStringLiteral("navio")})
      // The register writes back only what its user changed of the ship it
      // loaded (platform/db/row_version.h).
      .versioned()
      // A ship is its number; a save without one finds the ship by its
      // name, under that name's turn, and two clients' ships may share one.
      .repeats("ships numbered by the database, whose names may repeat")
      .neverFinal("the ship register, whose form edits and deletes any ship")
      .shared("the workshop's clients' ships, which no company owns")
      .namedByNothing(QStringLiteral("the ship register, whose form deletes a ship with its liferafts (their checklists stay): its orders and sheets copy its number and keep it"));
  s.copy(kMestre4, QStringLiteral("NAVIOS DE CLIENTES"), kMestre2);
}

void balsas(db::Schema& s) {
  // One row per liferaft on a ship; its internal number keys its
  // checklists, back-page lines and deadlines. For the user a liferaft is
  // its ship and serial number, which stand once.
  s.table(kMestre4, QStringLiteral("BALSAS DE CLIENTES"))
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("numero navio"), ColumnType::Int16)
      .col(QStringLiteral("numero balsa"), ColumnType::Text, 30)
      .col(QStringLiteral("classe"), ColumnType::Double)
      .col(QStringLiteral("modelo"), ColumnType::Text, 50)
      .col(QStringLiteral("capacidade"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA FABRICAÇÃO"), ColumnType::Text, 15)
      .col(QStringLiteral("marca"), ColumnType::Text, 15)
      .col(QStringLiteral("EQUIPAMENTO"), ColumnType::Text, 50)
      .col(QStringLiteral("casulo"), ColumnType::Bool)
      .col(QStringLiteral("balsa numero"), ColumnType::Identity)
      .col(QStringLiteral("feito"), ColumnType::Bool)
      .index({QStringLiteral("numero navio"), QStringLiteral("numero balsa")})
      .unique({QStringLiteral("numero navio"), QStringLiteral("numero balsa")})
      // One liferaft of a serial number on a ship: of twins the one a
      // checklist names is kept, its twins' checklists carried over to it
      // under numbers of its own (juntabalsasrepetidas), else the last one.
      .twins({db::Twins::Keep::Newest, {}, juntabalsasrepetidas})
      // The register writes back only what its user changed of the liferaft
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("the liferaft register, whose forms edit and delete any liferaft")
      .shared("the workshop's clients' liferafts, which no company owns")
      .namedByNothing(QStringLiteral("the liferaft register, whose forms delete a liferaft with its checklists and back-page lines: its other sheets copy its number and keep it"));
  // The report copy is emptied and filled from the live rows, which keep
  // the key: it merges no liferafts of its own.
  s.copy(kMestre4, QStringLiteral("BALSAS DE CLIENTES"), kMestre2, db::Schema::CopyIndexes::None);

  // Service deadlines of a liferaft: found by liferaft, ship and mark; a
  // liferaft may have several.
  s.table(kMestre4, QStringLiteral("balsas_fazer"))
      .col(QStringLiteral("balsa numero"), ColumnType::Int16)
      .col(QStringLiteral("navio"), ColumnType::Int16)
      .col(QStringLiteral("fazer"), ColumnType::Bool)
      .col(QStringLiteral("data maxima"), ColumnType::DateTime)
      .col(QStringLiteral("feito"), ColumnType::Bool)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .index({QStringLiteral("balsa numero"), QStringLiteral("navio")})
      .repeats("a liferaft's service deadlines, of which it may have several")
      .neverFinal("deadlines marked done and changed by the liferaft's forms")
      .shared("the deadlines of the workshop's clients' liferafts")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
}

void listas(db::Schema& s) {
  // One checklist of a liferaft service, numbered per ship and liferaft: a
  // number stands once per ship and liferaft.
  // The columns are in the order the checklist grid shows them.
  const auto texto = [](db::TableBuilder& t, const char* nome, int largura) {
    t.col(QString::fromUtf8(nome), ColumnType::Text, largura);
  };
  db::TableBuilder t = s.table(kMestre4, QStringLiteral("LISTA DE VERIFICAÇÃO"));
  t.col(QStringLiteral("DATA ATENDIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("numero invoice"), ColumnType::Int32)
      .col(QStringLiteral("invoice2"), ColumnType::Int32)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16);
  texto(t, "CILINDRO", 18);
  texto(t, "CARGA CO2", 10);
  texto(t, "CARGA N2", 10);
  texto(t, "TESTE CILINDRO", 10);
  texto(t, "N VALVULA", 15);
  texto(t, "FABRICANTE", 50);
  texto(t, "P CHEIO", 15);
  texto(t, "P VAZIO", 15);
  texto(t, "VALVULA HIDROSTATICA", 15);
  texto(t, "N SERIE", 15);
  texto(t, "FABRICANTE V", 50);
  for (const char* c : {"CASULO", "PINTURA", "REPARO", "LIMPEZA"}) t.col(QString::fromLatin1(c), ColumnType::Bool);
  texto(t, "ESTACAO", 50);
  texto(t, "CLIENTE", 5);
  t.col(QStringLiteral("fechado"), ColumnType::Bool);
  texto(t, "CILINDRO1", 18);
  texto(t, "CARGA CO21", 10);
  texto(t, "CARGA N21", 10);
  texto(t, "TESTE CILINDRO1", 10);
  texto(t, "N VALVULA1", 15);
  texto(t, "FABRICANTE1", 50);
  texto(t, "P CHEIO1", 15);
  texto(t, "P VAZIO1", 15);
  texto(t, "VALVULA HIDROSTATICA1", 15);
  texto(t, "N SERIE1", 15);
  texto(t, "FABRICANTE V1", 50);
  t.col(QStringLiteral("EGPANCP"), ColumnType::Bool)
      .col(QStringLiteral("PT"), ColumnType::Bool)
      .col(QStringLiteral("PROXIMA"), ColumnType::Date)
      .col(QStringLiteral("emprestimo"), ColumnType::Bool)
      .col(QStringLiteral("locacao"), ColumnType::Bool);
  texto(t, "NOME CLIENTE", 100);
  texto(t, "ENDERECO", 100);
  texto(t, "TELEFONE", 30);
  texto(t, "CIDADE", 50);
  texto(t, "BAIRRO", 50);
  texto(t, "CEP", 10);
  texto(t, "ESTADO", 2);
  t.col(QStringLiteral("Teste turco"), ColumnType::Bool)
      .col(QStringLiteral("efetivado"), ColumnType::Bool)
      .col(QStringLiteral("ORDEM"), ColumnType::Int16)
      .col(QStringLiteral("previo"), ColumnType::Bool)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("cp"), ColumnType::Bool)
      .col(QStringLiteral("pan"), ColumnType::Bool)
      .col(QStringLiteral("CONDENADA"), ColumnType::Bool);
  texto(t, "ordem retirada", 13);
  t.index({QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ORDEM")})
      .unique({QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ORDEM")})
      // Its lines, sheets and services find a checklist by these three
      // columns: twins are one checklist, which keeps the first one opened.
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the checklist
      // it loaded (platform/db/row_version.h).
      .versioned()
      // A closed checklist is reopened with the release password and deleted
      // by its form; the stock its lines took is kept by the lines.
      .neverFinal("a checklist its form reopens and deletes even once closed")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("a liferaft's checklist: nothing holds its key"));

  // The services of a checklist (its back page), one row per line.
  s.table(kMestre4, QStringLiteral("VERSO"))
      .col(QStringLiteral("ORDEM"), ColumnType::Int16)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("UNIT"), ColumnType::Money)
      .col(QStringLiteral("TOTAL"), ColumnType::Money)
      .col(QStringLiteral("DESCRICAO INGLES"), ColumnType::Text, 250)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("INVOICE"), ColumnType::Int32)
      .col(QStringLiteral("INVOICE2"), ColumnType::Int32)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .index({QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ORDEM")})
      // A service code stands once on a checklist's sheet: twins are one
      // service, which keeps the last one written (the sheet's save writes
      // every row of the code alike).
      .unique({QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("SERVICO")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      // The register writes back only what its user changed of the service
      // line it loaded (platform/db/row_version.h).
      .versioned()
      // The invoices copy the services they bill and keep their own lines.
      .neverFinal("the sheet's services, which its form edits and deletes; invoices copy them")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("a sheet's services, which invoices copy: nothing holds their key"));
  // The remarks under a checklist's services, one row per checklist.
  s.table(kMestre4, QStringLiteral("VERSORODAPE"))
      .col(QStringLiteral("ORDEM"), ColumnType::Int16)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .col(QStringLiteral("OBS"), ColumnType::Text, 250)
      .index({QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ORDEM")})
      .unique({QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA")})
      // Twins are one checklist's remarks: the last one written is kept.
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      // The register writes back only what its user changed of the remarks
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("remarks the sheet's form rewrites at any time")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  // The services report reads its checklists from a staging copy.
  s.copy(kMestre4, QStringLiteral("LISTA DE VERIFICAÇÃO"), kMestre2);
  s.copy(kMestre4, QStringLiteral("VERSORODAPE"), kMestre2);
}

void equipamentos(db::Schema& s) {
  // The equipment of a checklist: one row per material, with the
  // quantities found, replaced, given back and completed in the service.
  // The columns are in the order the equipment grid shows them.
  s.table(kMestre4, QStringLiteral("EQUIPAMENTOS BALSA"))
      .col(QStringLiteral("CODIGO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("EQUIPAMENTO DA BALSA"), ColumnType::Text, 250)
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 10)
      .col(QStringLiteral("ENCONTRADO"), ColumnType::Double)
      .col(QStringLiteral("SUBSTITUIDO"), ColumnType::Double)
      .col(QStringLiteral("devolver"), ColumnType::Double)
      .col(QStringLiteral("COMPLETADO"), ColumnType::Double)
      .col(QStringLiteral("VALIDADE"), ColumnType::Text, 10)
      .col(QStringLiteral("TOTAL"), ColumnType::Double)
      .col(QStringLiteral("unitario"), ColumnType::Double)
      .col(QStringLiteral("baixado"), ColumnType::Bool)
      .col(QStringLiteral("fechado"), ColumnType::Bool)
      .col(QStringLiteral("RETIRADO"), ColumnType::Double)
      .col(QStringLiteral("DESCRICAO INGLES"), ColumnType::Text, 250)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .col(QStringLiteral("ordem"), ColumnType::Int16)
      // What the last write-off left taken out of stock for the line, so a
      // quantity changed afterwards moves only its difference.
      .col(QStringLiteral("QUANTIDADE BAIXADA"), ColumnType::Double)
      .index({QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ordem"), QStringLiteral("CODIGO PRODUTO")})
      // One line per material of a checklist: the entry row looks the line
      // up before it adds one. Of twins the one a write-off names is kept
      // (juntalinhasrepetidas), else the last one written.
      .unique({QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ordem"), QStringLiteral("CODIGO PRODUTO")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, juntalinhasrepetidas})
      // The register writes back only what its user changed of the equipment
      // line it loaded (platform/db/row_version.h).
      .versioned()
      // A line that stock left for (what its write-offs took) stays that
      // line, of its material and checklist, until its write-offs are given
      // back: then it may go (the line's, the checklist's and the unused
      // lines' removals, each under its named undo). Its quantities still
      // change: the next write-off moves only the difference.
      .finalWhen(QStringLiteral("[QUANTIDADE BAIXADA] IS NOT NULL"),
                 {QStringLiteral("CODIGO PRODUTO"), QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("ordem")},
                 {{QStringLiteral("QUANTIDADE BAIXADA"), 2.0}})
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  s.dataStep(QStringLiteral("marine: baixas das listas de verificação sob a nota da sua linha"), ligabaixasantigas);
}

void invoices(db::Schema& s) {
  // One invoice of liferaft services, of one liferaft or of every liferaft
  // of a ship. ID, NAVIO and REF are read by position (0, 1 and 14).
  db::TableBuilder t = s.table(kMestre4, QStringLiteral("TOPO INVOICE"));
  t.col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("ORDEM"), ColumnType::Int16);
  for (const char* c :
       {"FRETE", "CUSTOM", "ROYALTY", "IMPOSTOS", "desconto", "TOTAL DOS PRODUTOS", "TOTAL DOS SERVICOS", "TOTAL GERAL"})
    t.col(QString::fromLatin1(c), ColumnType::Money);
  t.col(QStringLiteral("fator conv"), ColumnType::Double)
      .col(QStringLiteral("moeda"), ColumnType::Int16)
      .col(QStringLiteral("PARA"), ColumnType::Text, 50)
      .col(QStringLiteral("REF"), ColumnType::Text, 80)
      .col(QStringLiteral("Validade"), ColumnType::Text, 80)
      .col(QStringLiteral("frete por conta"), ColumnType::Text, 80)
      .col(QStringLiteral("extenso"), ColumnType::Text, 200)
      .col(QStringLiteral("orcamento"), ColumnType::Text, 10)
      .index({QStringLiteral("NAVIO"), QStringLiteral("ORDEM")})
      // The register writes back only what its user changed of the invoice
      // it loaded (platform/db/row_version.h).
      .versioned()
      .repeats("invoices numbered by the database; a ship has several")
      // The invoice form saves and deletes an invoice at any time: its prints
      // mark none billed, and the stock it shows was written off by the
      // checklist's lines.
      .neverFinal("an invoice its form changes and deletes at any time")
      .shared("the workshop's invoices to its clients' ships")
      .deletedWith(QStringLiteral("mestre4"), QStringLiteral("INVOICES"), {{QStringLiteral("INVOICE"), QStringLiteral("ID")}});
  // The lines of the invoices, in ID order; SERVICO tells service lines
  // from product lines. The columns are in the order the grid shows them.
  s.table(kMestre4, QStringLiteral("INVOICES"))
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("INVOICE"), ColumnType::Int32)
      .col(QStringLiteral("CODIGO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("EQUIPAMENTO DA BALSA"), ColumnType::Text, 250)
      .col(QStringLiteral("UNIDADE"), ColumnType::Text, 10)
      .col(QStringLiteral("ENCONTRADO"), ColumnType::Double)
      .col(QStringLiteral("SUBSTITUIDO"), ColumnType::Double)
      .col(QStringLiteral("COMPLETADO"), ColumnType::Double)
      .col(QStringLiteral("UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("TOTAL"), ColumnType::Double)
      .col(QStringLiteral("VALIDADE"), ColumnType::Text, 10)
      .col(QStringLiteral("baixado"), ColumnType::Bool)
      .col(QStringLiteral("fechado"), ColumnType::Bool)
      .col(QStringLiteral("DESCRICAO INGLES"), ColumnType::Text, 250)
      .col(QStringLiteral("RETIRADO"), ColumnType::Double)
      .col(QStringLiteral("SERVICO"), ColumnType::Bool)
      .col(QStringLiteral("ORDEM"), ColumnType::Int16)
      .col(QStringLiteral("devolver"), ColumnType::Double)
      .index({QStringLiteral("INVOICE"), QStringLiteral("SERVICO")})
      .index({QStringLiteral("INVOICE"), QStringLiteral("CODIGO PRODUTO")})
      .repeats("an invoice's lines: one of a ship's rafts holds a material once per checklist")
      .neverFinal("lines the invoice form edits in its grid and deletes at any time")
      .shared("the workshop's invoices to its clients' ships")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  // The invoice prints read staged copies of the header and its lines.
  for (const char* c : {"TOPO INVOICE", "INVOICES"}) s.copy(kMestre4, QString::fromLatin1(c), kMestre2);
}

void relatorios(db::Schema& s) {
  // The liferafts serviced and invoiced in a period, staged for the period
  // reports of ships and liferafts: one row per checklist.
  s.table(kMestre2, QStringLiteral("relnavioper"))
      .col(QStringLiteral("numero balsa"), ColumnType::Text, 30)
      .col(QStringLiteral("classe"), ColumnType::Double)
      .col(QStringLiteral("modelo"), ColumnType::Text, 50)
      .col(QStringLiteral("capacidade"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA FABRICAÇÃO"), ColumnType::Text, 15)
      .col(QStringLiteral("MARCA"), ColumnType::Text, 15)
      .col(QStringLiteral("EQUIPAMENTO"), ColumnType::Text, 50)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .col(QStringLiteral("DATA ATENDIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("emprestimo"), ColumnType::Bool)
      .col(QStringLiteral("locacao"), ColumnType::Bool)
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("numero navio"), ColumnType::Int16)
      .col(QStringLiteral("navio"), ColumnType::Text, 50)
      .col(QStringLiteral("porto de reg"), ColumnType::Text, 50)
      .col(QStringLiteral("armador"), ColumnType::Text, 80)
      .col(QStringLiteral("ID"), ColumnType::Int32)
      .col(QStringLiteral("TOTAL GERAL"), ColumnType::Money)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .repeats("a period report's staging, emptied and filled for each print")
      .neverFinal("a period report's staging, emptied and filled for each print")
      .shared("a period report's staging, taken in turns under the staging lock")
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  // The ship service order print reads staged copies of the order.
  for (const char* t : {"ordem servico navios", "ORDEM SERVICO NAVIOS DADOS"}) s.copy(kMestre4, QString::fromLatin1(t), kMestre2);
}

void ordensservico(db::Schema& s) {
  // A ship service order: the inspection of the gas cylinders of one ship.
  s.table(kMestre4, QStringLiteral("ordem servico navios"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("numero navio"), ColumnType::Int16)
      .col(QStringLiteral("tipo gas"), ColumnType::Text, 5)
      .col(QStringLiteral("capacidade nominal"), ColumnType::Text, 10)
      .col(QStringLiteral("data"), ColumnType::Date)
      // The register writes back only what its user changed of the order it
      // loaded (platform/db/row_version.h).
      .versioned()
      .repeats("ship service orders numbered by the database; a ship has several")
      .neverFinal("an order its form edits and deletes at any time")
      .shared("the workshop's service orders of its clients' ships")
      .deletedWith(QStringLiteral("mestre4"), QStringLiteral("ORDEM SERVICO NAVIOS DADOS"), {{QStringLiteral("ordemid"), QStringLiteral("id")}});
  // One inspected cylinder of an order, found by its serial number.
  s.table(kMestre4, QStringLiteral("ORDEM SERVICO NAVIOS DADOS"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("ordemid"), ColumnType::Int32)
      .col(QStringLiteral("item"), ColumnType::Int32)
      .col(QStringLiteral("numero de serie"), ColumnType::Text, 15)
      .col(QStringLiteral("ultimo teste"), ColumnType::Text, 10)
      .col(QStringLiteral("tara"), ColumnType::Text, 6)
      .col(QStringLiteral("peso atual"), ColumnType::Text, 6)
      .col(QStringLiteral("temperatura"), ColumnType::Text, 6)
      .col(QStringLiteral("pressao"), ColumnType::Text, 6)
      .col(QStringLiteral("observacao"), ColumnType::Text, 50)
      .index({QStringLiteral("ordemid"), QStringLiteral("numero de serie")})
      // One line per cylinder of an order: the save looks the serial number
      // up before it adds a line. The save writes every row of the serial
      // alike, so twins differ by their line number only: the first is kept.
      .unique({QStringLiteral("ordemid"), QStringLiteral("numero de serie")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the line it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("an order's cylinders, which its form edits and deletes at any time")
      .shared("the workshop's service orders of its clients' ships")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
}

void testes(db::Schema& s) {
  // The workshop tests of one checklist's liferaft: filling, over-pressure
  // (the floats' pressures at the start and at the end), seam and Turkish
  // test, each executed or not, by whom and verified by whom. The sheet
  // reads the columns from `executado` to `obs` by position (2 to 21).
  db::TableBuilder t = s.table(kMestre4, QStringLiteral("TESTES EGPANCP"));
  t.col(QStringLiteral("ID"), ColumnType::Identity).col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime);
  const std::pair<const char*, ColumnType> colunas[] = {{"executado", ColumnType::Bool},
                                                        {"executado satisfatoriamente", ColumnType::Bool},
                                                        {"executado por", ColumnType::Text},
                                                        {"conferido por", ColumnType::Text},
                                                        {"executado1", ColumnType::Bool},
                                                        {"superior inicio", ColumnType::Double},
                                                        {"inferior inicio", ColumnType::Double},
                                                        {"diferenca inicio", ColumnType::Double},
                                                        {"superior final", ColumnType::Double},
                                                        {"inferior final", ColumnType::Double},
                                                        {"diferenca final", ColumnType::Double},
                                                        {"rachaduras", ColumnType::Bool},
                                                        {"vazamento costura", ColumnType::Bool},
                                                        {"executado por1", ColumnType::Text},
                                                        {"conferido por1", ColumnType::Text},
                                                        {"executado2", ColumnType::Bool},
                                                        {"executado satisfatoriamente2", ColumnType::Bool},
                                                        {"executado por2", ColumnType::Text},
                                                        {"conferido por2", ColumnType::Text},
                                                        {"obs", ColumnType::Text}};
  for (const auto& [nome, tipo] : colunas) {
    if (tipo == ColumnType::Text)
      t.col(QString::fromLatin1(nome), tipo, QString::fromLatin1(nome) == QLatin1String("obs") ? 250 : 50);
    else
      t.col(QString::fromLatin1(nome), tipo);
  }
  t.col(QStringLiteral("ORDEM"), ColumnType::Int16)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .col(QStringLiteral("Teste turco"), ColumnType::Bool)
      .col(QStringLiteral("teste turco executado satisfatoriamente"), ColumnType::Bool)
      .col(QStringLiteral("executado por3"), ColumnType::Text, 50)
      .col(QStringLiteral("conferido por3"), ColumnType::Text, 50)
      .index({QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA")})
      // One per checklist: twins are one checklist's tests, and the last
      // one written is kept.
      .unique({QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      // The register writes back only what its user changed of the tests it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("a test sheet its form rewrites at any time")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("a liferaft's test sheet: nothing holds its key"));
  // The checklist's prints read staged copies of its equipment and tests.
  for (const char* c : {"EQUIPAMENTOS BALSA", "TESTES EGPANCP"}) s.copy(kMestre4, QString::fromLatin1(c), kMestre2);
}

void pressao(db::Schema& s) {
  // The pressure test of one checklist's liferaft: the time, air
  // temperature and humidity at the start and at the end, each
  // compartment's pressure at both ends with its correction and loss, and
  // who executed and verified it. The sheet reads the columns from
  // `HORA INICIO` to `CONFERIDO POR` by position (2 to 37).
  db::TableBuilder t = s.table(kMestre4, QStringLiteral("TESTE DE PRESSAO"));
  t.col(QStringLiteral("ID"), ColumnType::Identity).col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime);
  const char* const compartimentos[] = {"FLUTUADOR SUPERIOR", "FLUTUADOR INFERIOR", "PISO1", "PISO2", "PISO3", "PISO4", "RAMPA"};
  for (const char* momento : {"INICIO", "FINAL"}) {
    t.col(QStringLiteral("HORA %1").arg(QLatin1String(momento)), ColumnType::Text, 10)
        .col(QStringLiteral("TEMPERATURA %1").arg(QLatin1String(momento)), ColumnType::Double)
        .col(QStringLiteral("UMIDADE %1").arg(QLatin1String(momento)), ColumnType::Double);
    for (const char* c : compartimentos)
      t.col(QStringLiteral("%1 %2").arg(QLatin1String(c), QLatin1String(momento)), ColumnType::Double);
  }
  for (const char* c : compartimentos)
    t.col(QStringLiteral("CORRECAO %1").arg(QLatin1String(c)), ColumnType::Double)
        .col(QStringLiteral("PERDA %1").arg(QLatin1String(c)), ColumnType::Double);
  t.col(QStringLiteral("EXECUTADO POR"), ColumnType::Text, 35)
      .col(QStringLiteral("CONFERIDO POR"), ColumnType::Text, 50)
      .col(QStringLiteral("ORDEM"), ColumnType::Int16)
      .col(QStringLiteral("NAVIO"), ColumnType::Int16)
      .col(QStringLiteral("BALSA"), ColumnType::Int16)
      .index({QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA")})
      // One per checklist: twins are one checklist's test, and the last one
      // written is kept.
      .unique({QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      // The register writes back only what its user changed of the pressure
      // test it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("a test sheet its form rewrites at any time")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("a liferaft's test sheet: nothing holds its key"));
  s.copy(kMestre4, QStringLiteral("TESTE DE PRESSAO"), kMestre2);
}

void naoconformes(db::Schema& s) {
  // The non-conformities report of a liferaft's checklist: its header,
  // with the client's and the ship's names as they stood when it was
  // opened (read by position from `nome cliente`, 3, to `data abertura`, 5).
  s.table(kMestre4, QStringLiteral("RELATORIO Não CONFORMES"))
      .col(QStringLiteral("Ordem de Servico"), ColumnType::Int32)
      .col(QStringLiteral("cliente"), ColumnType::Text, 10)
      .col(QStringLiteral("navio"), ColumnType::Int32)
      .col(QStringLiteral("nome cliente"), ColumnType::Text, 80)
      .col(QStringLiteral("nome navio"), ColumnType::Text, 80)
      .col(QStringLiteral("data abertura"), ColumnType::Date)
      // The liferaft whose checklist the number is: checklist numbers run
      // per liferaft.
      .col(QStringLiteral("balsa"), ColumnType::Int32)
      .index({QStringLiteral("navio"), QStringLiteral("Ordem de Servico")})
      // One report per checklist, opened under its turn; but the reports an
      // earlier version stored without their liferaft stay apart, each
      // marked undecided, until a user's report claims one.
      .repeats("reports stored without their liferaft stay apart until decided")
      .neverFinal("a report its form rewrites at any time")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("a report of a liferaft: its items hold its order, and nothing else holds its key"));
  // Its items, one per report (ship, liferaft and number), serial number
  // and equipment type; the item columns stand at positions 1, 2 and 4 to 8.
  s.table(kMestre4, QStringLiteral("PRODUTOS Não CONFORMES"))
      .col(QStringLiteral("Ordem de Servico"), ColumnType::Int32)
      .col(QStringLiteral("tipo equipamento"), ColumnType::Text, 10)
      .col(QStringLiteral("capacidade"), ColumnType::Text, 5)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("numero serie"), ColumnType::Text, 15)
      .col(QStringLiteral("defeito encontrado"), ColumnType::Text, 200)
      .col(QStringLiteral("acoes corretivas"), ColumnType::Text, 200)
      .col(QStringLiteral("data acao"), ColumnType::Text, 10)
      .col(QStringLiteral("responsavel"), ColumnType::Text, 50)
      .col(QStringLiteral("navio"), ColumnType::Int32)
      .col(QStringLiteral("balsa"), ColumnType::Int32)
      .index({QStringLiteral("Ordem de Servico"), QStringLiteral("numero serie"), QStringLiteral("tipo equipamento")})
      // The register writes back only what its user changed of the item it
      // loaded (platform/db/row_version.h).
      .versioned()
      // One item per report, serial and type, stored under its turn; the
      // items of reports stored without their liferaft stay apart.
      .repeats("items of reports stored without their liferaft stay apart until decided")
      .neverFinal("a report's items, which its form edits and deletes at any time")
      .shared("the workshop's checklists of its clients' liferafts")
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  s.dataStep(QStringLiteral("marine: relatórios de não conformidade pela balsa e itens pelo seu relatório"),
             ligarelatoriosncantigos);
}

}  // namespace

void declareSchema(db::Schema& s) {
  navios(s);
  balsas(s);
  listas(s);
  equipamentos(s);
  // The checklist rows an earlier version wrote off keep what they took.
  s.dataStep(QStringLiteral("marine: quantidade baixada das linhas de balsa baixadas antes"), guardabaixadasanteriores);
  // A line's write-offs now name the line, and its give-backs the
  // write-off they return.
  s.dataStep(QStringLiteral("marine: baixas das linhas de balsa com a identidade da linha"), identificabaixasdaslinhas);
  ordensservico(s);
  invoices(s);
  relatorios(s);
  testes(s);
  pressao(s);
  naoconformes(s);
}

}  // namespace marine
