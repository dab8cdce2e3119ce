#pragma once
// The Anexo P, the regulator's periodic return of the workshop: the mapping
// of agent tabs to materials, services and equipment types (one row of
// `produtos anexo p`), the figures of a period (seals, maintenances per
// type and nominal charge in `CORPO ANEXO P`, agent reused and consumed),
// the lists the form shows, and the spreadsheet the figures are written to.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db
namespace office {
class XlsxWorkbook;
}

namespace workshop {

// ---- The mapping row ----

// The columns of `produtos anexo p`: the fifteen codes, then the ten types.
inline constexpr int ColunasCodigo = 15;
inline constexpr int ColunasTipo = 10;
extern const std::array<const char*, ColunasCodigo + ColunasTipo> kColunasMapeamento;

struct MapeamentoAnexoP {
  // In the order of kColunasMapeamento; nullopt where the column is Null.
  std::array<std::optional<QString>, ColunasCodigo + ColunasTipo> valores;
  db::LoadedRow lido{};  // read: the row as read (platform/db/row_version.h)
};

// The first row; on an empty table one row is made first, its first column
// an empty text.
MapeamentoAnexoP carregamapeamento(const db::Connection& bnc5);
// Writes every column into the first row (making it when there is none),
// in one transaction. The row the form loaded (`lido`) takes only the
// columns its user changed since, and only while nobody changed those or
// deleted the row meanwhile: else nothing is written and the claim is
// handed back (common::resolveconflito); a `lido` that is no stored row (a
// deleted one created again) makes the row. Once written, `agora` is the
// row as the form holds it from then on.
std::optional<db::RowClaim> gravamapeamento(const db::Connection& bnc5, const MapeamentoAnexoP& m,
                                            const std::optional<db::LoadedRow>& lido = std::nullopt,
                                            db::LoadedRow* agora = nullptr);

// ---- The period ----

struct PeriodoAnexoP {
  QDate inicio;
  QDate fim;
};

enum class FalhaPeriodo { Nenhuma, Inicial, Final, Invertidas };

// Both texts must read as dates, the end not before the start.
FalhaPeriodo confereperiodo(const QString& inicio, const QString& fim, PeriodoAnexoP& periodo);
QString mensagemperiodo(FalhaPeriodo falha);

// ---- The figures ----

// The ten type slots, each the equipment type of one service box: 0 and 1
// the dry powder BC tab (direct, indirect), 2 ABC, 3 CO2, 4 CO2 cartridges,
// 5 and 6 water, 7 and 8 foam, 9 nitrogen. An empty text is a slot not in use.
using TiposAnexoP = std::array<QString, 10>;
// Slots 1, 6 and 8 count as indirect pressurisation.
bool slotindireto(int slot);

struct SelosAnexoP {
  qint64 usados = 0;
  qint64 inutilizados = 0;
  // Lowest and highest seal number used, in numeric order; empty when none.
  QString inicial;
  QString final;
};
// Seals used on approved units that left in the period, and seals damaged
// in it.
SelosAnexoP calculaselos(const db::Connection& bnc4, const db::Connection& bnc6, const PeriodoAnexoP& p);

// One row of CORPO ANEXO P as it is written.
struct LinhaCorpoAnexoP {
  QString tipo;
  std::optional<double> carga;  // a null nominal charge forms a row of its own
  qint64 direta = 0;
  qint64 indireta = 0;
  qint64 nivel2 = 0;
  qint64 nivel3 = 0;
  qint64 quantidade() const { return nivel2 + nivel3; }
  double subtotal() const { return carga ? double(quantidade()) * *carga : 0.0; }
};

// Agent quantities (kg, m³ for nitrogen).
struct AgentesAnexoP {
  double reaproveitadobc = 0;  // slots 0 and 1
  double consumidobc = 0;
  double reaproveitadoabc = 0;  // slot 2
  double consumidoabc = 0;
  double consumidoco2 = 0;  // slot 3
  double consumidon2 = 0;   // slot 9
};

struct ManutencoesAnexoP {
  std::vector<LinhaCorpoAnexoP> linhas;
  AgentesAnexoP agentes;
};

// The maintenances of the period per slot type and nominal charge, and the
// agent reused and consumed, from the units of NOVA HIDRO.
ManutencoesAnexoP calculamanutencoes(const db::Connection& bnc4, const PeriodoAnexoP& p, const TiposAnexoP& tipos);
// Replaces every row of CORPO ANEXO P by these, in one transaction: a
// failure leaves the table as it was.
void gravacorpo(const db::Connection& bnc5, const std::vector<LinhaCorpoAnexoP>& linhas);

// ---- The lists the form shows ----

struct FonteAnexoP {
  QString sql;
  db::Params params;
};
// mestre5: the numbers of the seals damaged in the period.
FonteAnexoP fonteselosinutilizados(const PeriodoAnexoP& p);
// mestre5: the seal purchases of the period, every column.
FonteAnexoP fontecomprasselos(const PeriodoAnexoP& p);
// mestre1: the purchases of one material received in the period, per note
// and receipt date; with or without the quantity column first.
FonteAnexoP fontecomprasagente(const PeriodoAnexoP& p, const QString& material, bool comquantidade);
// An empty selection of the purchases, for the grids' columns.
FonteAnexoP fontecomprasvazia();
// mestre3: the orders finalised in the period, the latest first.
FonteAnexoP fonteordens(const PeriodoAnexoP& p);
// mestre4: the rows of CORPO ANEXO P of these types, by nominal charge.
FonteAnexoP fontecorpo(const QStringList& tipos);

// ---- The spreadsheet ----

// "ANEXO_P" + start mmyy + "A" + end mmyy + ".XLSX".
QString nomeanexop(const PeriodoAnexoP& p);

// What the form holds when it exports: its boxes and the rows of its lists
// (nullptr: a list without rows).
struct DadosAnexoP {
  QString empresa;
  QString cnpj;
  QDate hoje;
  PeriodoAnexoP periodo;
  QString usados, inutilizados, seloinicial, selofinal;
  QString reaproveitadobc, consumidobc, descartebc;
  QString reaproveitadoabc, consumidoabc, descarteabc;
  QString consumidoco2, consumidon2, totaln2;
  bool numeroos = true;  // B17 lists the withdrawal orders, else the production orders
  const db::RecordSet* lotes = nullptr;
  const db::RecordSet* danificados = nullptr;
  const db::RecordSet* ordens = nullptr;
  const db::RecordSet* pqs1 = nullptr;
  const db::RecordSet* pqs = nullptr;
  const db::RecordSet* pqsabc1 = nullptr;
  const db::RecordSet* pqsabc = nullptr;
  const db::RecordSet* co21 = nullptr;
  const db::RecordSet* ampolas = nullptr;
  const db::RecordSet* co2 = nullptr;
  const db::RecordSet* agua = nullptr;
  const db::RecordSet* espuma1 = nullptr;
  const db::RecordSet* espuma = nullptr;
  const db::RecordSet* nitro2 = nullptr;
  const db::RecordSet* nitro = nullptr;
};

// Writes the cells of the annex into the workbook's sheet "Plan1": numbers
// as numbers (a value that is no number leaves its cell alone), texts as
// texts, dates as dates in the cell's own format.
void preencheanexop(office::XlsxWorkbook& planilha, const DadosAnexoP& d);
// Fills a copy of the template and puts it in the folder under the annex's
// name, replacing an earlier one only once the new file is whole. Returns
// its path. Throws office::PlanilhaErro.
QString gravaanexop(const QString& modelo, const QString& pasta, const DadosAnexoP& d);

}  // namespace workshop
