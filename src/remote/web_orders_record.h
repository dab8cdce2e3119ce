#pragma once
// The hand-held order inbox of the start page: the company's orders on the
// central server, the deletion of one, and the import of an order's client
// into the client register before the quote editor opens for it.
//
// Every statement on the central server goes through the shared remote
// connection the caller opened (registers::abrecentral); the company is
// always the company in hand, under its key registers::chavetrelvix.

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace security {
struct Direitos;
}

namespace remote {

// --- The list -------------------------------------------------------------

// Opens rs on the company's orders, the pending ones only or every one,
// newest first. Throws when the central server fails.
void carregapedidosweb(db::RecordSet& rs, const db::Connection& central, const QString& cnpjempresa, bool somenteabertos);

// Deletes the order with this _id when it is the company's: the number of
// rows gone (0 when another station deleted it first, or it is another
// company's). Throws when the central server fails.
int apagapedidoweb(const db::Connection& central, const QString& cnpjempresa, const QVariant& id);

// --- The import of the order's client --------------------------------------

// The order in hand as the list holds it.
struct PedidoEmMaos {
  QVariant cnpj;  // may be null or blank: the client is then found by name
  QString nome;
};

// The order names its client by CNPJ: not null, and more than blanks.
bool cnpjpresente(const QVariant& cnpj);

enum class CaminhoBaixaped {
  JaCadastrado,      // the register holds the client
  Cadastrado,        // registered now from the central client row
  NaoLocalizado,     // no central client row: nothing written
  SemDireitoGravar,  // the client register's refusal: nothing written
};

struct ResultadoBaixaped {
  CaminhoBaixaped caminho = CaminhoBaixaped::NaoLocalizado;
  QString codigo;  // the client's code, found or new
};

// The steps of the import, as the error message numbers them.
enum PassoBaixaped {
  PassoProcura = 2,    // the client looked up in the register
  PassoCentral = 43,   // the central client row read
  PassoCadastro = 44,  // the client registered (code, row and phone)
  PassoMarca = 5,      // the central sent mark
};

// Makes sure the order's client is in the register: found by CGC (or by
// name when the order has no CNPJ), else registered from the company's
// central client row through the client register's routine, row and phone
// in one local transaction. The central rows of the client become sent
// after that commit. Leaves rsclientes on the client's row. Throws on a
// failure, with `passo` at the step that failed; what was committed stays.
ResultadoBaixaped registraclientedopedido(const db::Connection& central, const db::Connection& bnc, db::RecordSet& rsclientes,
                                          const PedidoEmMaos& pedido, const QString& cnpjempresa,
                                          const security::Direitos& direitos, int& passo);

// The year the quote editor opens on, from the client's ultimoano: none
// gives "0"; a year before this one (as two-digit texts) moves on to this
// year, and the editor then starts a new quote.
struct AnoOrcamento {
  QString anoorcamento;
  bool movido = false;
};
AnoOrcamento anodoorcamento(const QVariant& ultimoano, const QDate& hoje);

}  // namespace remote
