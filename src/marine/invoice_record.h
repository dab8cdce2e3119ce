#pragma once
// The invoices of liferaft services apart from their screen: the header
// (TOPO INVOICE) of one liferaft or of all the liferafts of a ship, its
// lines (INVOICES), made from the period's equipment and services, its
// totals with the amount in words, the lines typed in, and its deletion
// with the ties of the checklists and services to it.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class RecordSet;
}

namespace marine {

struct Periodo;

// A step of the invoice's opening that failed: "Erro na linha: " and the
// step. Nothing of the opening is then stored.
struct ErroInvoice : std::runtime_error {
  ErroInvoice(int l, const QString& causa) : std::runtime_error(causa.toStdString()), linha(l) {}
  int linha;
};

// Whether an invoice header of that id exists.
bool existeinvoice(const db::Connection& bnc5, int id);

// A new header of the ship, dated `data`, of the liferaft `balsa` (0 for
// all the ship's liferafts); returns its id.
int criatopo(const db::Connection& bnc5, int navio, const QDate& data, int balsa);

// The period's lines of the invoice: the equipment replaced or completed on
// the checklists whose service date lies in it (servicos false), or the
// services whose entry date lies in it (servicos true), of the liferaft
// `balsa` or, when it is 0, of every liferaft of the ship.
void criainvoice(const db::Connection& bnc5, int id, int navio, const Periodo& periodo, int balsa, bool servicos);

// The invoice in hand, in one transaction, the openings of one ship taking
// turns among stations: the header of `id` when it exists, else the
// invoice the period's checklists of the liferaft (or, collective, of the
// ship) are tied to already, else the one its services are tied to
// already, else a new header of the ship (and of the liferaft `balsa`, 0
// for all the ship's liferafts) dated `data`; the period's product lines
// and service lines where it has none of a kind; its totals (totaisinvoice)
// stored; the checklists whose service date and the services whose entry
// date lie in the period tied to it: those of the liferaft through
// `numero invoice` / INVOICE, or those of every liferaft of the ship
// through invoice2 / INVOICE2. Returns the header's id; throws ErroInvoice
// with the failing step, leaving nothing behind.
int abreinvoice(const db::Connection& bnc5, int id, int navio, int balsa, bool porbalsa, const QDate& data,
                const Periodo& periodo);

// The header as its boxes show it; absent amounts are null.
struct CabecalhoInvoice {
  int id = 0;
  int navio = 0;
  QVariant frete, custom, royalty, impostos, desconto;
  QVariant totalprodutos, totalservicos, totalgeral, fatorconv, moeda;
  QString para, ref, validade, freteporconta, extenso, orcamento;
};
// `lido`, when given, takes the row as read (platform/db/row_version.h).
std::optional<CabecalhoInvoice> lecabecalho(const db::Connection& bnc5, int id, db::LoadedRow* lido = nullptr);

// The totals of the invoice: products (replaced and completed quantities
// times the unit price), services (TOTAL, the quantity, times the unit
// price), and the grand total with the header's freight, customs, overtime
// and taxes, less its discount.
struct TotaisInvoice {
  db::Money produtos, servicos, geral;
};
TotaisInvoice totaisinvoice(const db::Connection& bnc5, int id);

// Stores the totals of the invoice; with `geral`, the grand total and its
// words too (the first 200 characters of escreveextenso; empty when the
// amount is too large for words).
TotaisInvoice gravatotais(const db::Connection& bnc5, int id, bool geral = true);

// The header fields the user edits; a field absent is left as stored.
struct EdicaoInvoice {
  std::optional<db::Money> frete, custom, royalty, desconto, impostos;
  std::optional<double> fatorconv;  // the conversion factor
  std::optional<int> moeda;
  QString para, ref, validade, freteporconta;
};
// What a header's save did.
struct GravacaoInvoice {
  bool gravado = false;  // false: no header of that id, or a conflict; nothing written
  // The header the screen loaded changed where its user changed it since:
  // nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the screen holds it from then on
};
// Stores the edited fields, has `auditoria` write its row, then stores the
// totals (the grand total and words only when every amount of it was
// read), in one transaction. Nothing stored when there is no header of
// that id. A header the screen loaded (`lido`) takes only the fields its
// user changed since; what other roads wrote meanwhile (the quote made
// from it, another station's fields) stays.
GravacaoInvoice gravacabecalho(const db::Connection& bnc5, int id, const EdicaoInvoice& e,
                               const std::function<void()>& auditoria = {},
                               const std::optional<db::LoadedRow>& lido = std::nullopt);

// A line typed in on the item panel.
struct ItemInvoice {
  QString codigo, descricao, ingles;
  std::optional<double> quantidade;  // absent: left as stored
  std::optional<db::Money> unitario;
  bool servico = false;
};
// The ID of the first line (lowest ID) of that code on the invoice.
std::optional<int> linhadocodigo(const db::Connection& bnc5, int invoice, const QString& codigo);
// Stores the line (a new one, or the line `linha`), its quantity in
// SUBSTITUIDO and in TOTAL, and the header's totals (gravatotais), then has
// `auditoria` write its row and runs `depois` (the header's save), in one
// transaction. A new line whose code another station added to the invoice
// meanwhile is not added: that line is returned, nothing written, for the
// caller to ask about (nothing: written).
std::optional<int> lancaitem(const db::Connection& bnc5, int invoice, std::optional<int> linha, const ItemInvoice& item,
                             const std::function<void()>& auditoria = {}, const std::function<void()>& depois = {});

// Deletes the line and stores its invoice's totals again, in one transaction.
void excluilinhainvoice(const db::Connection& bnc5, int linha);
// Writes one field of the line at position `linha` of `linhas` (the grid's
// lines, whose write checks the row as read) and stores its invoice's
// totals again, in one transaction. Throws db::DbError, the change to
// `linhas` cancelled.
void alteralinhainvoice(const db::Connection& bnc5, db::RecordSet& linhas, int linha, const QString& campo,
                        const QVariant& valor);

// Deletes the header and lines of the invoice and clears its ties on the
// ship's checklists and services (`numero invoice` / INVOICE per liferaft,
// invoice2 / INVOICE2 for the collective one), then has `auditoria` write
// its rows, in one transaction.
void excluiinvoice(const db::Connection& bnc5, int id, int navio, bool porbalsa, const std::function<void()>& auditoria = {});

// Empties the print's staging copies in mestre2 (NAVIOS DE CLIENTES, TOPO
// INVOICE, invoices), in one transaction.
void limpaestagioinvoice(const db::Connection& bnc3);

}  // namespace marine
