// The report rows of the separation by quote: each staged quote line of
// the salesman in the period, with its commission.

#include <QDateTime>

#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_record.h"
#include "sales/commission_steps.h"
#include "sales/vendedor_record.h"

namespace sales {

namespace {

// A number read from the database that may be null: arithmetic on a null
// gives null.
struct Numero {
  // Null by default, so a setting that is never read stays null and makes each result computed
  // from it null.
  bool nulo = true;
  double v = 0;
  Numero() = default;
  Numero(double x) : nulo(false), v(x) {}
  // Tests whether a number is present, not whether it is nonzero: Numero(0.0) is true. Code that
  // cares about zero must also compare the dereferenced value.
  explicit operator bool() const { return !nulo; }
  double operator*() const { return v; }
};
const Numero nulo{};

Numero numero(const QVariant& v) {
  if (db::isNull(v)) return nulo;
  return db::toDouble(v);
}
Numero numero(const std::optional<double>& v) { return v ? Numero(*v) : nulo; }

// A null keeps the double type, so the column receives a typed null rather than a zero.
QVariant variante(const Numero& n) { return n ? QVariant(*n) : QVariant(QMetaType::fromType<double>()); }

// A line of services: a code of at most four characters, or one that
// starts with "1" or "6".
bool linhadeservico(const QVariant& servico) {
  if (db::isNull(servico)) return false;
  const QString s = db::toText(servico);
  // Length is tested first, so "2345" is a service, "23456" is a product and "16789" is a service
  // again because of its first digit. An empty, non-null code also counts as a service.
  return s.size() <= 4 || s.startsWith(QLatin1Char('1')) || s.startsWith(QLatin1Char('6'));
}

}  // namespace

// Loads the quote lines, the salesman and the settings, then writes one report row per line. It
// only adds rows to RELATORIO COMISSOES and does not clear those already there.
void preparacomissoes(const QString& vendedor, const QDate& inicio, const QDate& fim) {
  const db::Connection& bnc3 = common::bnc3();
  comissao::Passos passos(bnc3.database(), [](int, const platform::NumberedError& e) {
    common::exibemensagem(QStringLiteral("Erro na linha : 0 ") + e.description(), 48);
  });

  db::RecordSet linhas;
  passos.sql(0, [&] {
    linhas.open(
        bnc3,
        QStringLiteral("SELECT * FROM [COMISSOES] WHERE [VENDEDOR] = ? AND [DATADE EMISSAO] >= ? AND [DATADE EMISSAO] <= ?"),
        {vendedor, QDateTime(inicio, QTime(0, 0, 0)), QDateTime(fim, QTime(23, 59, 0))});
  });
  // Stays empty when the read fails, and the rows are then written without the salesman's name and
  // code.
  std::optional<Vendedor> comissionado;
  passos.sql(0, [&] { comissionado = levendedor(common::bnc(), vendedor); });

  db::RecordSet multas;
  passos.sql(0, [&] {
    // The column order matters: the loop below reads by position, pairing column i with
    // mensagens[i] and ajuste[i]. Indexes 2 and 3 are later used as the service and parts limits.
    multas.open(common::bancsenha(),
                QStringLiteral("SELECT [FRACAO PECAS], [FRACAO SERVICOS], [LIMITE SERVICOS], [LIMITE PECAS] FROM MULTAS"));
  });
  const char* const mensagens[] = {
      "A configuração de divisão do percentual (FRAÇÃO DE PEÇAS) de comissão esta ZERO! impossivel continuar vá no menu de "
      "configurações do sistema e ajuste para um valor maior que zero!",
      "A configuração de divisão do percentual (FRAÇÃO DE SERVIÇOS) de comissão esta ZERO! impossivel continuar vá no menu de "
      "configurações do sistema e ajuste para um valor maior que zero!",
      "o LIMITE DE DESCONTO DE SERVIÇOS esta ZERO! impossivel continuar vá no menu de configurações do sistema e ajuste para um "
      "valor maior que zero!",
      "o LIMITE DE DESCONTO DE PECAS esta ZERO! impossivel continuar vá no menu de configurações do sistema e ajuste para um "
      "valor maior que zero!"};
  Numero ajuste[4];
  const bool temajuste = multas.isOpen() && multas.count() > 0;
  for (int i = 0; i < 4; ++i) {
    if (temajuste) ajuste[i] = numero(multas.value(i));
    // A setting that is zero stops the preparation; a null one passes.
    if (temajuste && ajuste[i] && *ajuste[i] == 0) {
      common::exibemensagem(QString::fromUtf8(mensagens[i]), 48);
      return;
    }
  }
  // Comes after the settings check, so a zero setting is reported even when the period has no
  // lines.
  if (!linhas.isOpen() || linhas.count() == 0) return;

  const bool temvendedor = comissionado.has_value();
  // Covers the whole loop, so the report rows are committed together at the end.
  db::Transaction t(bnc3.database());
  for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) {
    comissao::Entrada e;
    for (const char* c : {"NUMERO DO ORCAMENTO", "NUMERO DA NOTA", "DATADE EMISSAO", "CODIGO DO CLIENTE", "DESCRICAO", "SERVICO",
                          "UNITARIO", "SUBTOTAL", "ORIGINAL", "valor da nota"})
      e.set(QString::fromUtf8(c), linhas.value(QString::fromUtf8(c)));
    e.set(QStringLiteral("QUANTIDADE"), linhas.value(QStringLiteral("quantidade")));
    e.set(QStringLiteral("DESCONTO"), linhas.value(QStringLiteral("desconto")));
    e.set(QStringLiteral("LIMITE SERVICOS"), variante(ajuste[2]));

    const bool servico = linhadeservico(linhas.value(QStringLiteral("SERVICO")));
    const QString coluna = servico ? QStringLiteral("COMISSAO SERVICO") : QStringLiteral("COMISSAO PRODUTOS");
    const bool paga = db::toFlag(linhas.value(QStringLiteral("PAGA COMISSAO")));
    const Numero q = numero(linhas.value(QStringLiteral("quantidade")));
    const Numero u = numero(linhas.value(QStringLiteral("UNITARIO")));
    // Starts at zero, not null: a line that pays no commission reports 0 in its commission and
    // total columns.
    Numero c = 0.0;
    if (paga) {
      Numero g = (q && u) ? Numero(*q * *u) : nulo;
      // Without the salesman's row the rate cannot be read: the line keeps
      // its sale value.
      if (temvendedor) {
        const Numero r = numero(servico ? comissionado->comissaoservicos : comissionado->comissaovendas);
        g = (g && r) ? Numero(*g * (*r / 100)) : nulo;
      } else {
        // Thrown inside the step so that it reaches the message handler, once for each paying
        // line. The discount reduction below still applies to the sale value.
        passos.faz(0, [&] { throw platform::NumberedError(3021, QStringLiteral("Nenhum registro atual")); });
      }
      const Numero l = servico ? ajuste[2] : ajuste[3];
      const Numero desconto = numero(linhas.value(QStringLiteral("desconto")));
      // Expresses the discount as a share of its limit. The division is safe from zero because a
      // zero limit has already returned above; a null limit gives null.
      const Numero d = (desconto && l) ? Numero(*desconto * (100 / *l)) : nulo;
      // With quantity 2, price 50, rate 10, discount 5 and limit 20, g is 10, d is 25 and the
      // commission is 7.5. A discount equal to the limit leaves 0, and a larger one turns the
      // result negative.
      c = (g && d) ? Numero(*g - *g * (*d / 100)) : nulo;
    }
    e.set(coluna, variante(c));
    e.set(QStringLiteral("VALOR DA COMISSÃO"), variante(c));
    e.set(QStringLiteral("TOTAL"), variante(c));
    if (paga) {
      passos.faz(0, [&] {
        const Numero base = (q && u) ? Numero(*q * *u) : nulo;
        // A zero sale value leaves PERC PAGO unset while the row is still inserted; a null one
        // stores null.
        if (base && *base == 0) throw platform::NumberedError(11, QStringLiteral("Divisão por zero"));
        e.set(QStringLiteral("PERC PAGO"), variante((c && base) ? Numero(100 * *c / *base) : nulo));
      });
    } else {
      e.set(QStringLiteral("PERC PAGO"), 0.0);
    }
    if (temvendedor) {
      e.set(QStringLiteral("NOME VENDEDOR"), comissionado->nome);
      e.set(QStringLiteral("VENDEDOR"), comissionado->codigo);
    }
    // The source column has no accent and the report column has one, so the two names are not
    // interchangeable.
    e.set(QStringLiteral("PAGA COMISSÃO"), linhas.value(QStringLiteral("PAGA COMISSAO")));
    passos.sql(0, [&] { e.insere(bnc3, QStringLiteral("RELATORIO COMISSOES")); });
  }
  t.commit();
}

}  // namespace sales
