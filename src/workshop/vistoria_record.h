#pragma once
// The inspection record of a main-line service order: its header
// (INSPECOES, one row per order) and its component tests (CONTROLE, a test
// being its order, component and cylinder together), both in mestre5 and
// read and written by position, with the lookups of the order, its
// equipment and the print's selection.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

// A header as stored; a date the row lacks is an invalid QDate.
struct Inspecao {
  QString ordem;         // t(0)
  QDate entrada;         // t(1)
  QDate saida;           // t(2)
  QString responsavel;   // t(3)
  QString cliente;       // t(4)
  QString nome;          // t(5)
  QString endereco;      // t(6)
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// One component test.
struct EnsaioComponente {
  QString ordem;          // t(0)
  QString equipamento;    // c1
  QString pressaoensaio;  // c
  QString pressaores;     // t(7)
  QString dimensional;    // t(8)
  bool aprovado = false;  // Ch(1)
  bool visual = false;    // Ch(0)
  QString cilindro;       // t(9)
  QString responsavel;    // t(10)
};

// A component of the list and the test pressure it offers ("" for none).
struct Componente {
  const char* nome;
  const char* pressao;
};
// The component list c1, its empty first entry included.
const std::array<Componente, 12>& componentes();
// The test pressure list c, its empty first entry included: entry n is the
// pressure of component n for n from 1 to 7.
const std::array<const char*, 10>& pressoes();
// The entry of c that choosing the entry of c1 selects: the same number
// for 1 to 7, the empty first entry for any other.
int pressaodocomponente(int entrada);

// The entry and exit dates of the main-line order of this number
// (producao p1 false), or nullopt when there is none.
struct DatasOrdem {
  QDate entrada;
  QDate saida;
};
std::optional<DatasOrdem> ordemprincipal(const db::Connection& bnc4, const QString& numero);

// The order's header, the first row when there are several.
std::optional<Inspecao> leinspecao(const db::Connection& bnc6, const QString& ordem);

// What a save of a header or a test found.
struct GravacaoVistoria {
  // The row the form loaded changed where its user changed it, was deleted,
  // or was made meanwhile in place of a new one: nothing was written
  // (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};
// Overwrites the order's header (its lowest row) or adds it, in one
// transaction, so an order keeps one header. A header the form loaded or
// opened as new (`lido`) takes only the columns its user changed since.
GravacaoVistoria gravainspecao(const db::Connection& bnc6, const Inspecao& i,
                               const std::optional<db::LoadedRow>& lido = std::nullopt);
// Overwrites the test of the same order, component and cylinder, or adds
// it, in one transaction. A test the form loaded (`lido`) takes only the
// columns its user changed since.
GravacaoVistoria gravacomponente(const db::Connection& bnc6, const EnsaioComponente& e,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt);
// Deletes the order's header and every component test of the order in one
// transaction: false, deleting nothing, when the order has no header.
bool excluiinspecao(const db::Connection& bnc6, const QString& ordem);

// Points the list at the order's component tests.
void listacomponentes(db::DataControl& lista, const QString& ordem);
// Points the list at the one test of the order, component and cylinder.
void listacomponente(db::DataControl& lista, const QString& ordem, const QString& equipamento, const QString& cilindro);
// Points the list at the order's units of equipment, the unit's number at
// the client first (the column a pick takes).
void listaequipamentosordem(db::DataControl& lista, const QString& ordem);
// Points the list at the main-line orders, newest number first, the order
// number first (the column a pick takes).
void listaordensprincipais(db::DataControl& lista);

// The print's record selection of the order's inspection.
QString selecaoinspecao(const QString& ordem);

}  // namespace workshop
