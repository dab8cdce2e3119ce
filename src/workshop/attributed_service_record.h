#pragma once
// Extra services and parts posted per cylinder of an order (SERVICOS
// ATRIBUIDOS): the code lookup, the unit check and the posting, which
// overwrites an equal posting instead of adding one.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace workshop {

// What a code gives the posting. A code beginning with "6" is an extra
// service of SERVICO EXTRA, any other a product of MATERIAIS.
struct ItemLancado {
  QString descricao;  // "Produto Sem Descrição" for an extra service without one
  db::Money valor;    // an empty price is 0
  bool comissao = false;
};
std::optional<ItemLancado> lecodigolancado(const db::Connection& bnc, const QString& codigo);

// An extra service of SERVICO EXTRA as the identification sheet attributes
// it: its name, its commission flag, and as value the unit price of the
// product of its first component by product code (0 without components,
// product or price).
std::optional<ItemLancado> leservicoatribuido(const db::Connection& bnc, const QString& codigo);

// The service code of the order's unit with this number at the client;
// nullopt when the order has no such unit. A client code given must be the
// unit's NUMERO DO CLIENTE too.
std::optional<QString> servicodaunidade(const db::Connection& bnc4, const QString& ordem, const QString& cilindro,
                                        const QString& cliente = QString());
// The order's units to choose a cylinder from: number at the client,
// maker's number and seal.
db::RecordSet unidadesparaescolha(const db::Connection& bnc4, const QString& ordem);

// One posting of SERVICOS ATRIBUIDOS.
struct LancamentoAtribuido {
  QString ordem;     // CODIGO RETIRADA
  QString servico;   // CODIGO EXTINTOR
  QString cilindro;  // CILINDRO: may be empty or "."
  QString codigo;    // CODIGO PECA
  QString descricao;
  db::Money valor;  // VALOR DA PEÇA
  QString cliente;
  double quantidade = 0;
  bool comissao = false;
};
// Posts the item on the day given: the first equal posting (service code,
// order, code and cylinder, an empty cylinder matching only an empty one)
// is overwritten, keeping whether it was transferred, else a row is added,
// not transferred. The postings of one order take turns among stations, so
// two of them posting one service leave one row. True when a row was
// overwritten.
bool lancaservico(const db::Connection& bnc4, const LancamentoAtribuido& l, const QDate& hoje);

// The order's postings for the list, every column and the hidden key as "chave".
db::RecordSet lancamentosdaordem(const db::Connection& bnc4, const QString& ordem);
void excluilancamento(const db::Connection& bnc4, qint64 chave);

// The form's lists: the extra services or the materials as codigo and
// servico, and the open orders of the main workshop.
db::RecordSet listadeescolha(const db::Connection& bnc, bool extras);
db::RecordSet ordensabertas(const db::Connection& bnc4);

}  // namespace workshop
