#pragma once
// A discharge test of three extinguishers of one agent (Prova, Contra Prova,
// Testemunha) as its test table keeps it, the arithmetic of its results, and
// the look-ups of the equipment of a withdrawal order (NOVA HIDRO) that fill
// a sheet. Every number of a sheet lives as the text of its box: read with
// the Brazilian decimal comma, written as its plain decimal text.
//
// The table keeps the Prova's identification and results at fixed
// positions (0 to 19), which the loads read by position; every other
// column is read and written by name, with the suffix "", "1" or "2" of
// its slot and "A", "A1" or "A2" for the propellant cylinder.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/row_version.h"
#include "workshop/ensaio_tracos.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace workshop {

// One extinguisher of the test.
struct Extintor {
  QString ordem, numero, patrimonio, marca, capacidade, fabricacao, selo;
  // A, B, D, E, F, G, H, I, J as the boxes show them.
  std::array<QString, 9> resultados;
  QString alcance;  // C, the jet range
  // "Direta" or "Indireta"; empty leaves the stored column as it is.
  QString pressurizacao;
  // The propellant cylinder of an indirect pressurisation.
  QString numeroa, fabricacaoa, marcaa, capacidadea;
};

struct EnsaioDescarga {
  qint64 id = 0;
  std::array<Extintor, 3> extintores;
  bool satisfatorio = false;
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// The equipment of an order as its sheet lists and takes it.
struct UnidadeEnsaio {
  QString numero, patrimonio, fabricacao, marca, capacidade, selo;
};

// The column suffix of a slot and of its propellant cylinder.
QString sufixo(int slot);
QString sufixopropelente(int slot);

// Numbers of the sheet. A blank text reads as 0; a text that is no
// decimal number gives nothing.
std::optional<double> lenumero(const QString& texto);
// The plain decimal text of a number: up to 15 significant digits, the
// decimal comma, no grouping ("9400", "98,9473684210526", "-5").
QString textonumero(double valor);
// The invariant text of a number: a decimal point, no grouping, up to 15
// significant digits, a blank before a number that is not negative
// (" 95.5", "-3.25").
QString textoinvariante(double valor);
// A stored result shown as the sheet writes numbers: a text kept in the
// invariant form (" 95.5", " 96") becomes "95,5", "96"; other texts stay
// as they are.
QString textolocal(const QString& guardado);
// The display of a result box without the focus: grouped thousands, the
// given decimals, a negative value in parentheses ("9.400,0000",
// "(5,0000)"); a text that is no number is shown as it is.
QString mostraresultado(const QString& texto, int casas);
// A nominal capacity: the leading number of the text with "," or "." as
// its decimal mark, any unit after it ignored ("10,5" 10.5, "10 kg" 10);
// nothing when the text does not begin with a number.
std::optional<double> lecapacidade(const QString& texto);
// The value of a column as a sheet box shows it: null empty, a number its
// plain decimal text, a text as it is.
QString textodacoluna(const QVariant& v);

// The arithmetic of one cylinder when its residue-free mass is left.
struct Calculo {
  enum class Falha {
    Nenhuma,
    ValorZero,      // A, B, D or F zero or unreadable: nothing computed
    SemCapacidade,  // no capacity: E, G, H computed, I and J not
    CargaZero,      // H is zero: E, G, H computed, I and J not
  };
  Falha falha = Falha::Nenhuma;
  std::optional<double> E, G, H, I, J;
};
Calculo calculaensaio(const QString& A, const QString& B, const QString& D, const QString& F, const QString& capacidade);
// Every yield reaches the threshold; nothing when a yield is no number
// (a blank one reads as 0).
std::optional<bool> aprovado(const std::array<QString, 3>& rendimentos, double limiar);

// The test on the record set's current row; the Prova by position.
EnsaioDescarga ensaiode(const db::RecordSet& rs, const TracosEnsaio& tracos);

// What a save of a test did.
struct GravacaoEnsaio {
  qint64 id = 0;  // the row written
  // The test the sheet loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the sheet holds it from then on
};
// Stores the test on the lowest ID of its Prova's order and cylinder
// number, or as a new row, in one transaction that two stations take in
// turns. An empty slot pressurisation leaves its column as it is. When that
// row is the one the sheet loaded (`lido`), the save writes only the
// columns its user changed since, and nothing while another writer changed
// one of those; the row loaded and deleted meanwhile is not stored again.
// With a sheet (`lido` given, a row not stored for a new sheet), a stored
// row of that Prova other than the one loaded is not written: the claim
// tells of it (Unread).
GravacaoEnsaio gravaensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, const EnsaioDescarga& e,
                           const std::optional<db::LoadedRow>& lido);
// The same for a test not loaded: the whole row is written; returns its ID.
qint64 gravaensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, const EnsaioDescarga& e);
std::optional<EnsaioDescarga> leensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, qint64 id);
// False when no row has the ID.
bool excluiensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, qint64 id);

// The test table's rows for a data control: every test, or the tests that
// hold the order in any slot, newest first.
void listaensaios(db::DataControl& lista, const TracosEnsaio& tracos, const std::optional<QString>& ordem);
// Points the control at the rows of one test by ID.
void apontaensaio(db::DataControl& enco2, const TracosEnsaio& tracos, qint64 id);
// Points the control at the tests whose slot holds the order and cylinder
// number, lowest ID first; of the sheet's own kind where its table keeps
// one.
void apontaensaiosdoslot(db::DataControl& enco2, const TracosEnsaio& tracos, int slot, const QString& ordem,
                         const QString& numero);

// Points the equipment list at the order's units of the sheet's kinds, or
// at the one unit of the order and number; returns how many rows it holds.
int listaequipamentos(db::DataControl& nova, const TracosEnsaio& tracos, const QString& ordem);
int listaequipamento(db::DataControl& nova, const TracosEnsaio& tracos, const QString& ordem, const QString& numero);
// The unit on the list's current row.
UnidadeEnsaio equipamentode(const db::RecordSet& rs);

}  // namespace workshop
