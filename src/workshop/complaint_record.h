#pragma once
// The client complaints of RECLAMACOES DE CLIENTE and their types in
// tiporeclame apart from the form: the save (find, insert, update), the
// counters, the filter of earlier complaints, the deletion with its audit
// row, the types, and the staging of a complaint report into mestre2.
// Complaints and types live in the catalog of bnc6 (BNC6).

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace workshop {

// One complaint as the form's boxes hold it; dates as day/month/year texts.
struct Reclamacao {
  QString cliente;       // t(0)
  QString data;          // t(7), the complaint date
  QString atendimento;   // t(2); empty: not attended
  QString solucao;       // t(3); empty: not solved
  QString responsavel;   // t(4), who solved it
  QString teor;          // t(5), the content
  QString acoes;         // t(6), the corrective actions
  QString acaoimediata;  // t(8)
  QString causa;         // t(9)
  QString tipo;          // Combo1
};

// The complaints of the same client, complaint date and content, the way
// the save finds an earlier copy of the complaint.
int reclamacoesiguais(const db::Connection& bnc6, const Reclamacao& r);
// A new row, stamped with the user and the server's clock; an empty
// attendance or solution date is stored as no date (null). The row as
// written (platform/db/row_version.h).
db::LoadedRow inserereclamacao(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador);
// The same row added only while no complaint of that client, date and
// content stands, looked up in that complaint's turn among stations:
// nothing, and nothing written, when one stands (another station's save
// of it meanwhile).
std::optional<db::LoadedRow> inserereclamacaonova(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador);

// What an update of a complaint did.
struct GravacaoReclamacao {
  // The complaint the form loaded changed where its user changed it, or
  // was deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};
// The rows of the same client, date and content, their content, first
// entry and id kept, stamped with the user and the server's clock, in one
// transaction. A complaint the form loaded (`lido`) takes only the columns
// its user changed since; one deleted meanwhile is added again only when
// the user chose to (`lido` then no stored row).
GravacaoReclamacao atualizareclamacao(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador,
                                      const std::optional<db::LoadedRow>& lido = std::nullopt);

// "Ainda Ñ Atendidas": attended and not solved; "Total": attended.
struct Contadores {
  int abertas = 0;
  int total = 0;
};
// Of one client, or of every client when none is given.
Contadores contareclamacoes(const db::Connection& bnc6, const std::optional<QString>& cliente);

// The date column a filter or a report applies to (the options rd and Option1).
enum class ColunaData { Reclamacao = 0, Atendimento = 1, Solucao = 2 };
QString nomecoluna(ColunaData coluna);

// The filter of "Filtrar Reclamações Anteriores".
struct FiltroReclamacoes {
  ColunaData coluna = ColunaData::Reclamacao;
  QString de, ate;  // the period boxes; either filled wins over the preset
  QString preset;   // Combo3's text: "", "Este Mês", "7 Dias" ... "360 Dias"
  QString cliente;
};
// The filter's condition (empty for none) and its values. An invalid
// period date throws DbError.
std::pair<QString, db::Params> condicaofiltro(const FiltroReclamacoes& f, const QDate& hoje);
// The days back of a preset, 0 for "Este Mês" or none.
int diasdopreset(const QString& preset);
// The grid's list: columns 1 to 13 and id, newest complaint date first.
db::RecordSet listareclamacoes(const db::Connection& bnc6, const FiltroReclamacoes& f, const QDate& hoje);
db::RecordSet reclamacoesdocliente(const db::Connection& bnc6, const QString& cliente);

// Deletes the complaint of that id and, once deleted, writes the audit row
// "Excluiu : " + the attendance box's text + ", ".
void excluireclamacao(const db::Connection& bnc6, qint64 id, const QString& textoatendimento, const QString& usuario,
                      const QString& legenda);

// The types in the order they were entered, blank names left out.
QStringList tiposreclamacao(const db::Connection& bnc6);
// Adds the type unless the name is blank or already there (compared as the
// database compares texts); true when a row was added.
bool cadastratipo(const db::Connection& bnc6, const QString& nome);
void excluitipo(const db::Connection& bnc6, qint64 id);

// The period the print panel proposes for a preset of the filter: "Este
// Mês" runs from the first to the last day of the month, the day counts
// end today; none for the empty entry.
std::optional<std::pair<QDate, QDate>> periododopreset(const QString& preset, const QDate& hoje);

// The complaints of a report.
struct SelecaoRelatorio {
  ColunaData coluna = ColunaData::Reclamacao;
  QDate inicio, fim;  // both days included
  QString cliente;    // empty: every client
  QString tipo;       // empty: every type
};
// Empties the staging copy in mestre2 and fills it with the selected
// complaints of registered clients, with the client's name, address and
// phones, in one transaction; the number of rows staged. bnc3 is the
// staging catalog's key (BNC3). Run it under the station-wide staging lock
// until the report is rendered.
int preparareclamacoes(const db::Connection& bnc6, const db::Connection& bnc3, const SelecaoRelatorio& s);

}  // namespace workshop
