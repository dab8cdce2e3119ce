/*
 * Lists, saves and deletes clients' ships and their liferafts with SQL whose typed values go in
 * through ? marks. The list functions share one pattern on the caller's DataControl: connection
 * key, record source, then refresh, which comes last because it loads what the first two have set.
 * The save and the deletion work on a Connection inside a transaction, so that a ship and its
 * rafts change together. A save picks the ship by number or by name, writes it, copies the stored
 * client to its rafts, commits, and then logs the event.
 */
#include "marine/navio_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

// Ends in an open WHERE: a condition must follow directly, with kPorNome after it.
const QString kNavios = QStringLiteral("SELECT * FROM [NAVIOS DE CLIENTES] WHERE ");
const QString kPorNome = QStringLiteral(" ORDER BY navio");

// The ship number a typed text stands for; 0 when it is none.
int numerodigitado(const QString& texto) {
  // Spaces around the number are dropped, so " 123 " gives 123, while "12A" or a number too large
  // for an int gives 0.
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// An empty box is stored as an empty text, never as no value.
QString texto(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

void filtranavios(db::DataControl& con, FiltroNavios filtro, const QVariant& valor) {
  con.setConnectionKey(common::chave::BNC5);
  switch (filtro) {
    case FiltroNavios::Nenhum:
      con.setRecordSource(kNavios + QStringLiteral("[numero navio] = 0") + kPorNome);
      break;
    case FiltroNavios::NomeAPartir:
      con.setRecordSource(kNavios + QStringLiteral("navio >= ?") + kPorNome, {valor.toString()});
      break;
    // The rows start at the given number but are still sorted by name, so the ship with exactly
    // that number can stand anywhere in the list. A caller that wants it has to look for it, as
    // Navios::mostranavio does.
    case FiltroNavios::NumeroAPartir:
      con.setRecordSource(kNavios + QStringLiteral("[numero navio] >= ?") + kPorNome, {db::toInteger(valor)});
      break;
  }
  con.refresh();
}

void listabalsasdonavio(db::DataControl& balsas, int numeronavio) {
  balsas.setConnectionKey(common::chave::BNC5);
  balsas.setRecordSource(
      QStringLiteral("SELECT [numero balsa], classe, modelo, capacidade, [DATA FABRICAÇÃO], MARCA, casulo, EQUIPAMENTO, "
                     "feito FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ? ORDER BY [numero navio]"),
      {numeronavio});
  balsas.refresh();
}

QString codigonavio(const QString& codigo) { return registers::zeros(codigo, 5).toUpper(); }

GravacaoNavio gravanavio(const db::Connection& bnc5, const QString& numero, const FichaNavio& f, const QString& formulario,
                         const std::optional<db::LoadedRow>& lido) {
  const db::ColumnValues tela{
      {QStringLiteral("cliente"), texto(f.cliente)},
      {QStringLiteral("navio"), texto(f.navio)},
      {QStringLiteral("porto de reg"), texto(f.porto)},
      {QStringLiteral("armador"), texto(f.armador)},
      {QStringLiteral("internacional"), f.internacional},
      {QStringLiteral("fone"), texto(f.fone)},
      {QStringLiteral("responsavel"), texto(f.responsavel)},
      {QStringLiteral("cargo"), texto(f.cargo)},
      {QStringLiteral("imo"), texto(f.imo)},
      {QStringLiteral("call signal"), texto(f.callsignal)},
      {QStringLiteral("classificadora"), texto(f.classificadora)},
  };
  db::Transaction tx(bnc5.database());
  db::RecordSet rs;
  GravacaoNavio g;
  db::RowClaim claim;
  // The default is to write all the boxes; openForSave below replaces this claim when the register
  // had loaded the ship.
  claim.writes = tela;
  if (!numero.trimmed().isEmpty()) {
    const QString donumero = kNavios + QStringLiteral("[numero navio] = ?") + kPorNome;
    if (lido) {
      claim = db::openForSave(rs, bnc5, donumero, {numerodigitado(numero)}, *lido, tela);
      // A conflict leaves before the update and the commit, with numero still 0 and the claim
      // handed back for the caller to resolve.
      if (!claim.free()) {
        g.conflito = claim;
        return g;
      }
    } else {
      rs.open(bnc5, donumero, {numerodigitado(numero)});
    }
  } else {
    // Found by its name, under the name's turn: of two stations saving a
    // new ship of one name at once, the later one finds the first one's.
    db::takeKeyTurn(bnc5, QStringLiteral("NAVIOS DE CLIENTES"), {f.navio});
    rs.open(bnc5, kNavios + QStringLiteral("navio = ?") + kPorNome, {f.navio});
  }
  db::setWrites(rs, claim);
  rs.update();
  // The columns in tela hold no ship number, so it is read from the record after update(), which
  // also covers a ship just added.
  g.numero = int(rs["numero navio"].toInt());
  // The client comes from the record and not from the ficha: when the user left the client alone,
  // the stored one may differ from the box, and the rafts must follow the stored one.
  bnc5.execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET cliente = ? WHERE [numero navio] = ?"),
               {texto(rs["cliente"].text()), g.numero});
  // Taken after the update so that the caller's next save compares against the row as just
  // written.
  g.linha = claim.saved(db::loadedRow(rs));
  tx.commit();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Cadastrou: ") + f.cliente + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
  return g;
}

// Both deletions share one transaction, and an error in either leaves before the commit. The rafts
// go first, while their ship still exists.
void excluinavio(const db::Connection& bnc5, int numeronavio) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ?"), {numeronavio});
  bnc5.execute(QStringLiteral("DELETE FROM [NAVIOS DE CLIENTES] WHERE [numero navio] = ?"), {numeronavio});
  tx.commit();
}

// The inner join leaves out a raft whose ship number matches no ship. The ship number is selected
// because Navios::DataGrid3_Click reads it from the chosen row.
int buscabalsas(db::DataControl& nav3, const QString& serie) {
  nav3.setConnectionKey(common::chave::BNC5);
  nav3.setRecordSource(QStringLiteral("SELECT b.[numero balsa], n.navio, b.classe, b.modelo, b.capacidade, b.[numero navio] "
                                      "FROM [BALSAS DE CLIENTES] b INNER JOIN [NAVIOS DE CLIENTES] n "
                                      "ON b.[numero navio] = n.[numero navio] WHERE b.[numero balsa] = ? "
                                      "ORDER BY b.[numero balsa]"),
                       {serie});
  nav3.refresh();
  return nav3.recordset().count();
}

}  // namespace marine
