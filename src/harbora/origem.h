#pragma once
// The origin of a transfer: a reference database of this system, opened
// read-only on a physical connection of its own (embedded: each catalog's
// file attached with mode=ro; PostgreSQL: every transaction read-only), so
// nothing a run does can write into it.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/types.h"

namespace harbora {

class Origem {
 public:
  // `servidor`: the absolute path of a data folder, or a PostgreSQL server
  // as server.dap names one. Throws db::DbError when it cannot be opened.
  static std::unique_ptr<Origem> abre(const QString& servidor, const QString& usuario, const QString& senha);
  ~Origem();
  Origem(const Origem&) = delete;
  Origem& operator=(const Origem&) = delete;

  db::Backend backend() const { return backend_; }
  bool temcatalogo(const QString& catalogo);
  // The catalog's tables and a table's columns, in lower case.
  QStringList tabelas(const QString& catalogo);
  QStringList colunas(const QString& catalogo, const QString& tabela);
  // The rows of the named columns in batches of up to `lote`, each value as
  // the backend holds it.
  void lelinhas(const QString& catalogo, const QString& tabela, const QStringList& colunas, int lote,
                const std::function<void(std::vector<QVariantList>&)>& recebe);
  // Whether the table holds a row; false when the catalog or the table is missing.
  bool temlinhas(const QString& catalogo, const QString& tabela);
  // The key that sealed the origin's secrets: an embedded origin's data
  // folder's chaves.ini; empty for a server, whose stations' folder Harbora
  // cannot reach.
  const QByteArray& chave() const { return chave_; }

 private:
  Origem() = default;
  void anexa(const QString& catalogo);
  QString tabelaqualificada(const QString& catalogo, const QString& tabela) const;

  db::Backend backend_ = db::Backend::Sqlite;
  QString pasta_;
  QString nome_;
  QSqlDatabase qt_;
  QStringList anexados_;
  QByteArray chave_;
};

// Whether an origin's server field names a data folder.
bool origemembutida(const QString& servidor);
// The origin as the database layer reaches it, for the one writer of the
// origin (the e-mail merge, when asked by hand).
db::ServerSettings configuracaodaorigem(const QString& servidor, const QString& usuario, const QString& senha);

}  // namespace harbora
