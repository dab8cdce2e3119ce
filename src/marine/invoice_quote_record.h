#pragma once
// An invoice of liferaft services turned into a quote of the quote form:
// the quote header and lines (catalog ORCAMENTOS) made from the invoice's
// header and lines (mestre4), numbered from the client's counter
// (mestre1), and the billing notice of the quote.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace marine {

struct ConversaoInvoice {
  enum Recusa { Nenhuma, ClienteNaoCadastrado, NumeroInvalido } recusa = Nenhuma;
  QString orcamento;       // the quote's number
  bool cabecalho = false;  // its header was made (the invoice has one)
};

// In one transaction over the three catalogs: the client's counter
// advanced (the highest of it and of the client's quotes of the year, plus
// one), an earlier quote of the invoice replaced under its own number, the
// quote header from the invoice header, one quote line per invoice line,
// one charge line for each of freight, customs, overtime, taxes and
// discount above 0, and the quote's number written into the invoice
// header. Refused with nothing written when the client is not registered
// or the number would pass 999. `passo`, when given, is told each step
// done (1 to 6).
ConversaoInvoice converteinvoice(const db::Connection& bnc, const db::Connection& bnc5, const db::Connection& bnc7, int invoice,
                                 const QString& cliente, const QDate& hoje, const std::function<void(int)>& passo = {});

// A billing notice of the quote (BNC7); with `substituir`, the quote's
// earlier notices of kind 0 are deleted first.
bool temavisofaturamento(const db::Connection& bnc7, const QString& orcamento);
void avisafaturamento(const db::Connection& bnc7, const QString& orcamento, const QString& cliente, const QString& usuario,
                      bool substituir);

}  // namespace marine
