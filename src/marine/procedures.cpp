/*
 * Registers the procedures that stage rows of the mestre4 tables in mestre2 for the marine prints,
 * and those that create invoices. Staging goes through two helpers: copia adds the matching rows
 * to what is already staged, while envia empties the staged table first. A procedure built on
 * copia alone therefore relies on the table having been emptied before it runs, by its own DELETE,
 * by exclui_osnavios or by limpacopiasnavios. The invoice procedures only unpack their arguments
 * and hand over to criatopo and criainvoice.
 */
#include "marine/procedures.h"

#include <QDateTime>
#include <QStringList>

#include "company/numeros.h"
#include "marine/invoice_record.h"
#include "marine/relnavioper_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"

namespace marine {
namespace {

using db::ColumnType;

const QString kMestre2 = QStringLiteral("mestre2");
const QString kMestre4 = QStringLiteral("mestre4");

// Copies the rows of the calling catalog's table that meet `onde` into
// mestre2's copy of it.
void copia(const db::ProcedureCall& call, const QString& tabela, const QString& onde, const db::Params& valores) {
  // The column list comes from the declaration of mestre2's copy and serves both the INSERT and
  // the SELECT, so values are matched by name even if the two tables order their columns
  // differently. The table name without a prefix is the calling catalog's.
  const QString lista = db::columnList(db::declaredTable(kMestre2, tabela));
  call.connection().execute(QStringLiteral("INSERT INTO mestre2.[%1] (%2) SELECT %2 FROM [%1] WHERE %3").arg(tabela, lista, onde),
                            valores);
}

// The checklists whose service lies in the procedure's period.
const QString kNoPeriodo = QStringLiteral("[DATA ATENDIMENTO] >= ? AND [DATA ATENDIMENTO] <= ?");
// Takes the first two arguments as the period and returns its bounds in the order of the two
// placeholders of kNoPeriodo; the last day counts up to 23:59.
db::Params limites(const db::ProcedureCall& call) {
  const Periodo p = periodo(call[0].toDate(), call[1].toDate());
  return {p.inicio, p.fim};
}

const std::vector<db::ProcedureParam> kPeriodo{{QStringLiteral("@datainicial"), ColumnType::DateTime},
                                               {QStringLiteral("@datafinal"), ColumnType::DateTime}};

// Empties mestre2's copy of the table and copies into it the rows of the
// calling catalog's table that meet `onde`.
void envia(const db::ProcedureCall& call, const QString& tabela, const QString& onde, const db::Params& valores) {
  // Deleted before the copy, so when no row meets `onde` the staged table ends up empty instead of
  // showing the rows of an earlier print.
  call.connection().execute(QStringLiteral("DELETE FROM mestre2.[%1]").arg(tabela));
  copia(call, tabela, onde, valores);
}

// The order of the names is the order of the arguments: the first name is call[0] in the
// procedure's body.
std::vector<db::ProcedureParam> inteiros(std::initializer_list<const char*> nomes) {
  std::vector<db::ProcedureParam> l;
  for (const char* n : nomes) l.push_back({QString::fromLatin1(n), ColumnType::Int16});
  return l;
}

}  // namespace

void registerProcedures(db::ProcedureRegistry& r) {
  r.add(kMestre4, QStringLiteral("exclui_osnavios"), {}, [](db::ProcedureCall& call) {
    // The DELETE has no condition, so it clears the orders staged by any earlier export, not just
    // the last one.
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[ORDEM SERVICO NAVIOS DADOS]"));
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[ordem servico navios]"));
  });
  r.add(kMestre4, QStringLiteral("exporta_osnavios1"), {{QStringLiteral("@ordem"), ColumnType::Int16}},
        [](db::ProcedureCall& call) {
          const db::Params numero{call[0].toInt()};
          // Added to the orders already staged: running it for orders 7 and 9 without
          // exclui_osnavios in between leaves both in mestre2.
          copia(call, QStringLiteral("ordem servico navios"), QStringLiteral("id = ?"), numero);
          copia(call, QStringLiteral("ORDEM SERVICO NAVIOS DADOS"), QStringLiteral("ordemid = ?"), numero);
        });
  r.add(kMestre4, QStringLiteral("EXPORTA_LISTAPERIODO"), kPeriodo, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM mestre2.[LISTA DE VERIFICAÇÃO]"));
    copia(call, QStringLiteral("LISTA DE VERIFICAÇÃO"), kNoPeriodo, limites(call));
  });
  r.add(kMestre4, QStringLiteral("EXPORTA_NAVIO_PERIODO"), kPeriodo, [](db::ProcedureCall& call) {
    // The period is looked up in the live checklists, not in the staged copy, so this does not
    // depend on EXPORTA_LISTAPERIODO having run. IN copies a ship once however many checklists it
    // has in the period. The ships staged before stay, and limpacopiasnavios is what clears them.
    copia(call, QStringLiteral("NAVIOS DE CLIENTES"),
          QStringLiteral("[numero navio] IN (SELECT NAVIO FROM [LISTA DE VERIFICAÇÃO] WHERE ") + kNoPeriodo + u')',
          limites(call));
  });
  // Works as EXPORTA_NAVIO_PERIODO does, matching on the liferaft's internal number, which is what
  // the checklist's BALSA holds, and not on its serial number.
  r.add(kMestre4, QStringLiteral("EXPORTA_BALSA_PERIODO"), kPeriodo, [](db::ProcedureCall& call) {
    copia(call, QStringLiteral("BALSAS DE CLIENTES"),
          QStringLiteral("[balsa numero] IN (SELECT BALSA FROM [LISTA DE VERIFICAÇÃO] WHERE ") + kNoPeriodo + u')',
          limites(call));
  });

  // The checklist in hand, its ship, liferaft, equipment and tests, staged
  // for the checklist's prints.
  r.add(kMestre4, QStringLiteral("ENVIA_LISTA"), inteiros({"@ordem", "@navio", "@balsa"}), [](db::ProcedureCall& call) {
    envia(call, QStringLiteral("LISTA DE VERIFICAÇÃO"), QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ?"),
          {call[0].toInt(), call[1].toInt(), call[2].toInt()});
  });
  r.add(kMestre4, QStringLiteral("EXPORTA_NAVIO"), inteiros({"@navio"}), [](db::ProcedureCall& call) {
    envia(call, QStringLiteral("NAVIOS DE CLIENTES"), QStringLiteral("[numero navio] = ?"), {call[0].toInt()});
  });
  r.add(kMestre4, QStringLiteral("EXPORTA_BALSA"), inteiros({"@navio", "@balsa"}), [](db::ProcedureCall& call) {
    envia(call, QStringLiteral("BALSAS DE CLIENTES"), QStringLiteral("[numero navio] = ? AND [balsa numero] = ?"),
          {call[0].toInt(), call[1].toInt()});
  });
  // The liferaft comes before the ship here.
  r.add(kMestre4, QStringLiteral("EXPORTA_EQUIPAMENTOS"), inteiros({"@ordem", "@balsa", "@navio"}), [](db::ProcedureCall& call) {
    // The condition names BALSA before NAVIO to follow the arguments; swapping only one of the two
    // would look up a ship's number as a liferaft's.
    envia(call, QStringLiteral("EQUIPAMENTOS BALSA"), QStringLiteral("ordem = ? AND BALSA = ? AND NAVIO = ?"),
          {call[0].toInt(), call[1].toInt(), call[2].toInt()});
  });
  // The invoices: a header, and the period's lines of a ship or of one of
  // its liferafts (the period as day/month/year texts).
  r.add(kMestre4, QStringLiteral("CRIA_TOPO"),
        {{QStringLiteral("@navio"), ColumnType::Int16},
         {QStringLiteral("@data"), ColumnType::DateTime},
         {QStringLiteral("@balsa"), ColumnType::Int16}},
        [](db::ProcedureCall& call) { criatopo(call.connection(), call[0].toInt(), call[1].toDate(), call[2].toInt()); });
  // Registers one variant of the invoice lines procedure. It holds r by reference because it runs
  // only within this function, while the procedure it registers is called later and so captures
  // its two flags by value.
  const auto linhas = [&r](const char* nome, bool porbalsa, bool servicos) {
    std::vector<db::ProcedureParam> p{{QStringLiteral("@invoice"), ColumnType::Int32},
                                      {QStringLiteral("@navio"), ColumnType::Int16},
                                      {QStringLiteral("@datainicial"), ColumnType::DateTime},
                                      {QStringLiteral("@datafinal"), ColumnType::DateTime}};
    if (porbalsa) p.push_back({QStringLiteral("@balsa"), ColumnType::Int16});
    r.add(kMestre4, QString::fromLatin1(nome), p, [porbalsa, servicos](db::ProcedureCall& call) {
      // The fifth argument is declared only for the variants by liferaft, so call[4] is read only
      // for them; the others pass 0 as the liferaft.
      criainvoice(call.connection(), call[0].toInt(), call[1].toInt(), periodo(call[2].toDate(), call[3].toDate()),
                  porbalsa ? int(call[4].toInt()) : 0, servicos);
    });
  };
  linhas("CRIA_INVOICE", false, false);
  linhas("CRIA_INVOICE_POR_BALSA", true, false);
  linhas("CRIA_INVOICE_SERVICOS", false, true);
  linhas("CRIA_INVOICE_SERVICOS_POR_BALSA", true, true);
  // The invoice's lines and header staged for its prints, with the
  // conversion factor of its currency in the header.
  const std::vector<db::ProcedureParam> invoice{{QStringLiteral("@invoice"), ColumnType::Int32},
                                                {QStringLiteral("@fator"), ColumnType::Text, 50}};
  r.add(kMestre4, QStringLiteral("EXPORTA_invoice"), invoice, [](db::ProcedureCall& call) {
    copia(call, QStringLiteral("INVOICES"), QStringLiteral("INVOICE = ?"), {call[0].toInt()});
  });
  r.add(kMestre4, QStringLiteral("EXPORTA_topo"), invoice, [](db::ProcedureCall& call) {
    // The header has to be staged before the factor is set, because the UPDATE works on the staged
    // row and leaves the live invoice untouched.
    copia(call, QStringLiteral("TOPO INVOICE"), QStringLiteral("ID = ?"), {call[0].toInt()});
    // A text that does not read as a number skips the UPDATE, and the staged header keeps the
    // factor copied from the invoice.
    if (const std::optional<double> fator = company::numerolocal(call.value(1).toString()))
      call.connection().execute(QStringLiteral("UPDATE mestre2.[TOPO INVOICE] SET [fator conv] = ? WHERE ID = ?"),
                                {*fator, call[0].toInt()});
  });
  r.add(kMestre4, QStringLiteral("ENVIA_TESTES_EGPANCP"), inteiros({"@ordem", "@navio", "@balsa"}), [](db::ProcedureCall& call) {
    envia(call, QStringLiteral("TESTES EGPANCP"), QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ?"),
          {call[0].toInt(), call[1].toInt(), call[2].toInt()});
  });

  // The tests' and the pressure test's rows of the checklist in hand,
  // staged for their own prints.
  for (const auto& [nome, tabela] :
       {std::pair{"EXPORTA_EGPANCP", "TESTES EGPANCP"}, std::pair{"EXPORTA_TESTE", "TESTE DE PRESSAO"}})
    r.add(kMestre4, QString::fromLatin1(nome), inteiros({"@ordem", "@navio", "@balsa"}),
          [tabela = QString::fromLatin1(tabela)](db::ProcedureCall& call) {
            // The table name was captured as a QString of the procedure's own, so it outlives the
            // loop that registers it. EXPORTA_EGPANCP fills the same staged table as
            // ENVIA_TESTES_EGPANCP, and each replaces the other's rows.
            envia(call, tabela, QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ?"),
                  {call[0].toInt(), call[1].toInt(), call[2].toInt()});
          });
}

}  // namespace marine
