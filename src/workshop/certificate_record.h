#pragma once
// The service certificate of a withdrawal order: its header in mestre5's
// certificados, copied onto the order's ORDEM row with the three captions
// and their values, and its lines in certificado dados, which belong to the
// order.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace workshop {

// The panel's texts as typed: dates as day/month/year.
struct Certificado {
  QString numero;
  QString data;
  QString elaboradopor;
  QString executante;
  QString garantia;
  QString local;
  QString dataexec;
  QString responsaveltecnico;
  QString responsavelbordo;
  // The three captions and the values beside the first two.
  std::array<QString, 5> frresp;
  // certificadodaordem: the certificate's row as read. To the save: the
  // certificate's row and the order's (ordemdocertificado) as the panel
  // loaded them, of which only the fields its user changed are written, and
  // only while nobody changed those meanwhile (platform/db/row_version.h).
  // Nothing: no check (a certificate not on file, an order not read).
  std::optional<db::LoadedRow> lido;
  std::optional<db::LoadedRow> ordemlida;
};

// The captions an order without its own gets.
QString legendapadrao(int i);

// A check of the panel's fields that failed: the message, and the panel
// field that takes the focus (-1: none).
struct FalhaCertificado {
  QString mensagem;
  int campo = -1;
};
// The six checks of a save, in their order; nullopt when all pass.
std::optional<FalhaCertificado> conferecertificado(const Certificado& c);

// The order's certificate as the panel loads it: the one with the latest
// issue date; nullopt when the order has none. Captions come from the
// order's ORDEM row (ordemdocertificado), not read here.
std::optional<Certificado> certificadodaordem(const db::Connection& bnc6, const QString& ordem);
// The order's main-line ORDEM row as read, whose certificate columns and
// captions the panel writes; no stored row when the order has none.
db::LoadedRow ordemdocertificado(const db::Connection& bnc4, const QString& ordem);
// The number of the newest certificate of all: "--" when there is none,
// empty when its number is null.
QString ultimocertificado(const db::Connection& bnc6);
// The company's contact, the default technical responsible ("" when none).
QString contatoempresa(const db::Connection& bnc);

enum class GravacaoCertificado { Inserido, Alterado, DeOutraOrdem };
struct ResultadoCertificado {
  GravacaoCertificado como = GravacaoCertificado::Inserido;
  QString outraordem;  // DeOutraOrdem: the order the number belongs to
  // The certificate's row (or with naordem the order's) the panel loaded
  // changed where its user changed it, or was deleted, since: nothing was
  // written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  bool naordem = false;
  // Saved: the rows as the panel holds them now (RowClaim::saved).
  db::LoadedRow gravado;       // the certificate's
  db::LoadedRow ordemgravada;  // the order's
};
// Saves the checked certificate of `ordem`: a number not yet used creates
// its row (with the user and the order); a number of this order updates
// its rows; either way the order's ORDEM row gets the certificate columns
// and captions, in the same transaction. Of the rows the panel loaded only
// the fields its user changed are written. A number already given to
// another order is refused and nothing is written; one an earlier version
// let this order share with another is this order's.
ResultadoCertificado gravacertificado(const db::Connection& bnc6, const db::Connection& bnc4, const QString& ordem,
                                      const QString& usuario, const Certificado& c);

struct LinhaCertificado {
  QString ordem;
  QString tipo;
  QString capacidade;
  QString servico;
  QString numeroserie;
  // What a line made from a unit or hose certifies of it besides: the
  // unit's asset number and seal, and its test result. A line typed on the
  // panel leaves them empty.
  QString patrimonio = {};
  QString selo = {};
  QString resultado = {};
};
// The first empty field of a line, as its message and field index (0 to 3).
std::optional<FalhaCertificado> conferelinha(const LinhaCertificado& l);
void lancalinha(const db::Connection& bnc6, const LinhaCertificado& l);
void excluilinha(const db::Connection& bnc6, qint64 id);
// The grid's query of an order's lines (one parameter, the order).
QString consultalinhas();

// The lines the two line procedures keep: one line for each of the order's
// approved units (its kind, capacity, services, serial number, asset
// number, seal and test result as stored) and one for each approved hose. A line made from a unit or hose follows
// it: written again when the unit changed, removed when it is rejected or
// gone; a unit without its line gets one. Lines typed on the panel stay as
// they are. Two stations at once on one order take turns.
void envialinhasunidades(const db::Connection& bnc4, const QString& ordem, bool aprovados);
void envialinhasmangueiras(const db::Connection& bnc5, const QString& ordem, bool aprovados);
// The schema update's step for lines stored before they named their unit
// or hose: a line whose kind and serial number are those of a unit (or
// hose) of its order not yet named by a line is that unit's, the first line
// the first unit; a line that matches none is left as a line typed on the
// panel.
void ligalinhasantigas(db::Database& d);
// The schema update's step for lines made from a unit or hose before
// lines carried its asset number, seal and test result: each takes them
// from its unit or hose as stored.
void completalinhasantigas(db::Database& d);
// The test result a line certifies: "APROVADO" or "REPROVADO", a unit that
// had the hydrostatic test with its permanent expansion ("APROVADO 2,50%").
QString resultadodoteste(bool aprovado, bool testado, const QVariant& deformacao);
// Stages the order's row and lines in mestre2 for the template certifc.
void exportacertificado(const db::Connection& bnc6, const QString& ordem);

}  // namespace workshop
