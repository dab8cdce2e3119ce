#pragma once
// The web flags of the registers the hand-held order product takes its
// lists from (clients, extra services, services, materials, payment
// conditions): the rows of one register listed with their flags, and the
// flags written back, and the choosers that narrow the listing down (the
// salesmen, the product levels).

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace remote {

// The registers by the mode the picker is opened in: "1" the clients of
// one salesman, "2" extra services, "3" services, "4" materials of the
// chosen levels, "5" payment conditions. Nothing for any other text.
enum class RegistroWeb { Nenhum, Clientes, ServicosExtras, Servicos, Materiais, Condicoes };
RegistroWeb registroweb(const QString& opcaoform);

// What narrows a listing: the salesman's code (clients; only its first
// five characters count) and the level names (materials; none lists them
// all).
struct FiltroWeb {
  QString vendedor;
  QStringList niveis;
};

struct LinhaWeb {
  QString codigo;
  QStringList colunas;  // the columns shown beside the code, as read
  bool web = false;
};

struct ListaWeb {
  QStringList cabecalhos;  // the names of the columns shown beside the code
  std::vector<LinhaWeb> linhas;
};

// The register's rows in the listing's order (clients by name, materials
// by code, the others as read); a row without a code is left out. Reads
// the conditions through bnc7, the rest through bnc. Throws db::DbError.
ListaWeb listaweb(const db::Connection& bnc, const db::Connection& bnc7, RegistroWeb registro, const FiltroWeb& filtro);

// Writes the flags of the listed rows, the marked ones true and the
// others false, in one transaction on the register's connection; the
// rows not named keep theirs. Throws db::DbError with nothing written.
void gravaweb(const db::Connection& bnc, const db::Connection& bnc7, RegistroWeb registro, const QStringList& marcados,
              const QStringList& desmarcados);

// The salesmen as the choosers offer them, "code-name" in the order read,
// those without a code or a name left out.
QStringList vendedoresweb(const db::Connection& bnc);
// The code of a chooser line: its text before the first "-"; empty when
// it holds no "-" (no salesman chosen).
QString vendedordalinha(const QString& linha);

// The product levels in level order, at most `limite` of them.
QStringList niveisweb(const db::Connection& bnc1, int limite);

}  // namespace remote
