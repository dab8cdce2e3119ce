/*
 * Reads and changes the sender and server block lists and finds a sender's stored messages on
 * disk. The list functions build SQL with placeholders and hand it to a data control to show; the
 * rule functions take a connection and answer with an optional, so that "not listed" stays
 * distinct from a stored false. Additions look for the row first and insert it after, inside one
 * transaction, so a row already there keeps its rule.
 */
#include "mail/bloqueio_record.h"

#include <QDir>
#include <algorithm>

#include "common/folders.h"
#include "common/keys.h"
#include "platform/db/data_control.h"
#include "platform/db/sql_translator.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace mail {
namespace {

// Reads the first row only: no row gives nothing, a null rule counts as false. regraservidor
// differs here, as it treats null as nothing.
std::optional<bool> regra(const db::RecordSet& r) {
  if (r.count() == 0) return std::nullopt;
  const QVariant v = r.valueAt(0, 0);
  return !v.isNull() && v.toBool();
}

// "ddmmyyhhmmss" as "dd/mm/yy hh:mm:ss"; other text as it stands.
QString datadonome(const QString& d) {
  if (d.size() != 12) return d;
  // For example "010224153000" becomes "01/02/24 15:30:00". Only the length was tested, so any 12
  // characters are cut up this way.
  return d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 2) + u' ' + d.mid(6, 2) + u':' + d.mid(8, 2) + u':' + d.mid(10, 2);
}

}  // namespace

// These texts are also what listaremetentes takes apart: words split at commas with no blanks
// around them. A word other than Email or Usuario sorts by date there, so a new column needs its
// case added there too.
QStringList ordensremetentes() {
  return {QStringLiteral("Email"),
          QStringLiteral("Usuario"),
          QStringLiteral("Data Desc"),
          QStringLiteral("Data Desc,Usuario,Email"),
          QStringLiteral("Usuario,Data Desc,Email"),
          QStringLiteral("Email,Usuario,Data Desc"),
          QStringLiteral("Usuario,Email,Data Desc")};
}

void listaremetentes(db::DataControl& dados, const FiltroRemetentes& filtro, const QString& ordem) {
  QStringList condicoes;
  db::Params valores;
  if (filtro.contas) {
    // An empty login list means no account and so no rows, unlike an absent list, which sets no
    // condition. "IN ()" would not be portable SQL, hence the condition that is false for every
    // row.
    if (filtro.contas->isEmpty()) condicoes << QStringLiteral("1 = 0");
    else {
      QStringList marcas;
      for (const QString& login : *filtro.contas) {
        marcas << QStringLiteral("?");
        valores << login;
      }
      // Two logins give "usuario IN (?,?)". The values are matched to the marks by position, so
      // each condition must add its values in the order its marks appear.
      condicoes << QStringLiteral("usuario IN (") + marcas.join(u',') + u')';
    }
  }
  if (!filtro.contem.isEmpty()) {
    condicoes << QStringLiteral("email LIKE '%' || ? || '%'");
    valores << db::escapeLike(filtro.contem);
  }
  if (filtro.usuario) {
    condicoes << QStringLiteral("usuario = ?");
    valores << *filtro.usuario;
  }
  // The ordering is one of the fixed lists: its words become column names
  // here, never text from the screen.
  const QString escolhida = ordensremetentes().contains(ordem) ? ordem : QStringLiteral("Usuario");
  QStringList colunas;
  // For example "Usuario,Data Desc,Email" becomes "usuario, data DESC, email".
  for (const QString& c : escolhida.split(u','))
    colunas << (c == QStringLiteral("Email") ? QStringLiteral("email")
                : c == QStringLiteral("Usuario") ? QStringLiteral("usuario")
                                                 : QStringLiteral("data DESC"));
  QString sql = QStringLiteral("SELECT email, usuario, apagar, data FROM [apagar emails]");
  if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  dados.setConnectionKey(common::chave::BANCMAIL);
  dados.setRecordSource(sql + QStringLiteral(" ORDER BY ") + colunas.join(QStringLiteral(", ")), valores);
  dados.refresh();
}

void listaservidores(db::DataControl& dados, const QString& desde) {
  dados.setConnectionKey(common::chave::BANCMAIL);
  // This is a starting point and not a prefix filter: "m" lists the servers from "m" on, those
  // beginning with later letters included.
  if (desde.isEmpty())
    dados.setRecordSource(QStringLiteral("SELECT servidor, apagar FROM servidores ORDER BY servidor"));
  else
    dados.setRecordSource(QStringLiteral("SELECT servidor, apagar FROM servidores WHERE servidor >= ? ORDER BY servidor"), {desde});
  dados.refresh();
}

QString chaveservidor(const QString& email) {
  const int arroba = email.indexOf(u'@');
  const QString dominio = arroba < 0 ? QString() : email.mid(arroba + 1);
  const int ponto = dominio.indexOf(u'.');
  return ponto < 0 ? dominio : dominio.left(ponto);
}

// The turns for the whole list are taken before the first look-up, and the rows are added in one
// transaction, so the count returned is of rows committed together.
std::optional<int> cadastraremetente(const db::Connection& c, const QString& email, const QStringList& logins,
                                     bool apagar, const QDateTime& agora) {
  if (email.isEmpty() || !email.contains(u'@')) return std::nullopt;
  int novos = 0;
  db::Transaction tx(c.database());
  // The key turn of the sender on each account, taken in the database's
  // order: a second station listing the same sender waits here and then
  // finds its rows.
  QStringList contas = logins;
  // A sorted copy: two stations given the same logins in different orders would otherwise each
  // hold a turn the other waits for. The inserts below still follow the caller's order.
  std::sort(contas.begin(), contas.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const QString& usuario : contas) db::takeKeyTurn(c, QStringLiteral("apagar emails"), {email, usuario});
  for (const QString& usuario : logins) {
    // A login repeated in the list finds the row added a moment before, so it is added and counted
    // once.
    const db::RecordSet achado =
        c.query(QStringLiteral("SELECT email FROM [apagar emails] WHERE email = ? AND usuario = ? LIMIT 1"), {email, usuario});
    if (achado.count()) continue;
    c.execute(QStringLiteral("INSERT INTO [apagar emails] (email, usuario, apagar, data) VALUES (?, ?, ?, ?)"),
              {email, usuario, apagar, agora});
    ++novos;
  }
  tx.commit();
  return novos;
}

std::optional<bool> regraremetente(const db::Connection& c, const QString& email, const QString& usuario) {
  return regra(
      c.query(QStringLiteral("SELECT apagar FROM [apagar emails] WHERE email = ? AND usuario = ? LIMIT 1"), {email, usuario}));
}

void mudaregra(const db::Connection& c, const QString& email, const QString& usuario, bool apagar) {
  // Changes nothing when the sender is not listed for the account, and leaves the row's date as it
  // was.
  c.execute(QStringLiteral("UPDATE [apagar emails] SET apagar = ? WHERE email = ? AND usuario = ?"), {apagar, email, usuario});
}

bool acrescentaservidor(const db::Connection& c, const QString& servidor) {
  db::Transaction tx(c.database());
  // When the server is already there, its rule is kept and the transaction ends without a commit,
  // having nothing to save.
  if (!db::insertIfAbsent(c, QStringLiteral("servidores"), {QStringLiteral("servidor = ?"), {servidor}},
                          {{QStringLiteral("servidor"), servidor}, {QStringLiteral("apagar"), true}}))
    return false;
  tx.commit();
  return true;
}

std::optional<bool> regraservidor(const db::Connection& c, const QString& servidor) {
  const db::RecordSet r = c.query(QStringLiteral("SELECT apagar FROM servidores WHERE servidor = ? LIMIT 1"), {servidor});
  if (r.count() == 0 || r.valueAt(0, 0).isNull()) return std::nullopt;
  return r.valueAt(0, 0).toBool();
}

void trocaservidor(const db::Connection& c, const QString& servidor) {
  const std::optional<bool> agora = regraservidor(c, servidor);
  if (!agora) return;
  // The rule just read is part of the condition: if another station turned it over in between,
  // this update matches no row instead of turning it back.
  c.execute(QStringLiteral("UPDATE servidores SET apagar = ? WHERE servidor = ? AND apagar = ?"), {!*agora, servidor, *agora});
}

std::vector<EmailAnterior> emailsanteriores(const QString& pasta, const QString& email) {
  std::vector<EmailAnterior> r;
  // The address becomes a folder name, so it is tested twice: as a name by itself, then as a path
  // that must lie inside pasta.
  if (!common::nomedearquivo(email)) return r;
  const QString sub = QDir(pasta).filePath(email);
  if (!common::dentrodapasta(sub, pasta)) return r;
  const QDir d(sub);
  for (const QString& nome : d.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
    // The last "-" is the separator because an address may hold dashes itself:
    // "a-b@c-010224153000.eml" gives "a-b@c" and the time. Without any dash the sender is the
    // whole file name and the time is that name less its extension.
    const int traco = nome.lastIndexOf(u'-');
    // The four characters cut off are ".eml", which the filter above guarantees are there.
    const QString resto = nome.mid(traco + 1).chopped(4);
    r.push_back({traco < 0 ? nome : nome.left(traco), d.filePath(nome), datadonome(resto)});
  }
  return r;
}

}  // namespace mail
