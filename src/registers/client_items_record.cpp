/*
 * Fills the equipment and service lists, checks what is typed into an equipment entry and stores
 * it. The client and post lists share one query, differing in catalog and table. A save is meant
 * to follow the checks: anodeteste and mesderecarga settle the year and month,
 * leservicoequipamento fetches the service, and gravaequipamento writes them together.
 */
#include "registers/client_items_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace registers {
namespace {

// `onde` goes into the SQL as text and `valores` fills the question marks, so the code must come
// first and the rest in the order of `onde`.
void aponta(db::DataControl& lista, bool cliente, const QString& onde, const db::Params& valores) {
  lista.setConnectionKey(cliente ? common::chave::BNC7 : common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [%1] WHERE [CODIGO DO CLIENTE] = ?%2")
                            .arg(cliente ? QStringLiteral("PRODUTOS DOS CLIENTES") : QStringLiteral("PRODUTOS DOS POSTOS"), onde),
                        valores);
  lista.refresh();
}

}  // namespace

void listaequipamentos(db::DataControl& lista, bool cliente, const QString& codigo) { aponta(lista, cliente, {}, {codigo}); }

void listaiguais(db::DataControl& lista, bool cliente, const QString& codigo, const QString& servico, const QString& mes,
                 const QString& ano) {
  aponta(lista, cliente, QStringLiteral(" AND SERVICO = ? AND [VENCIMENTO RECARGA] = ? AND [DATA VENCIMENTO] = ?"),
         {codigo, servico, mes, ano});
}

std::optional<ServicoEquipamento> leservicoequipamento(const db::Connection& bnc, const QString& codigo) {
  // The row as stored: a null column leaves the entry's column alone.
  db::RecordSet rs;
  abreservico(rs, bnc, codigo.left(5));
  if (rs.count() == 0) return std::nullopt;
  const auto coluna = [&](const char* nome) { return rs.value(QString::fromLatin1(nome)); };
  return ServicoEquipamento{db::toText(coluna("CODIGO")), coluna("DISCRIMINACAO"), coluna("tipo"), coluna("capacidade"),
                            coluna("valor 2")};
}

void listaservicos(db::DataControl& lista, bool porcodigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM SERVICOS ORDER BY ") +
                        (porcodigo ? QStringLiteral("codigo") : QStringLiteral("DISCRIMINACAO")));
  lista.refresh();
}

AnoTeste anodeteste(const QString& digitado) {
  QString ano = digitado;
  // An empty box is accepted with an empty year, the default of AnoTeste.
  if (ano.isEmpty()) return {};
  // "70" becomes 2070 and "71" becomes 1971. Two characters that are no such number stay as typed
  // and are left to the date check.
  if (ano.size() == 2) {
    bool numero = false;
    const int v = ano.toInt(&numero);
    if (numero && v >= 0 && v <= 70)
      ano = QString::number(2000 + v);
    else if (numero && v >= 71 && v <= 99)
      ano = QString::number(1900 + v);
  }
  if (ano.size() == 3) return {AnoTeste::Regra::Apagado, {}};
  try {
    // Any year that makes a date with 1 January passes; the exception is the answer for the
    // others, not an error to report.
    db::dateFromText(QStringLiteral("01/01/") + ano);
  } catch (const std::exception&) {
    return {AnoTeste::Regra::Invalido, {}};
  }
  return {AnoTeste::Regra::Aceito, ano};
}

// With 5 March as today, "7" gives "07" and "13" gives "03". "0" gives "03" while a code is typed
// and "00" otherwise, and a text without a code stays as typed.
QString mesderecarga(const QString& digitado, bool comcodigo, const QDate& hoje) {
  auto doisdigitos = [](const QString& t) {
    bool numero = false;
    const int v = t.trimmed().toInt(&numero);
    return numero && v >= 0 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : t;
  };
  QString mes = doisdigitos(digitado);
  bool numero = false;
  const int v = mes.trimmed().toInt(&numero);
  if ((numero && v >= 13) || (comcodigo && (!numero || v <= 0))) mes = QString::number(hoje.month());
  // Padded again because the month put in from today has no leading zero.
  return doisdigitos(mes);
}

void gravaequipamento(db::RecordSet& rs, bool novo, const EntradaEquipamento& e,
                      const std::optional<ServicoEquipamento>& servico) {
  db::Transaction tx(*db::connections().database());
  // Without `novo` the entry lands on whatever row `rs` stands on, so the caller must have placed
  // it there.
  if (novo) rs.addNew();
  rs.set(QStringLiteral("SERVICO"), e.servico);
  rs.set(QStringLiteral("CODIGO DO CLIENTE"), e.cliente);
  rs.set(QStringLiteral("DATA VENCIMENTO"), e.ano);
  rs.set(QStringLiteral("VENCIMENTO RECARGA"), e.mes);
  rs.set(QStringLiteral("QUANTIDADE"), e.quantidade);
  // With no service found, its four columns are not touched.
  if (servico) {
    const std::pair<const char*, QVariant> colunas[] = {{"Descricao", servico->descricao},
                                                        {"tipo", servico->tipo},
                                                        {"capacidade", servico->capacidade},
                                                        {"valor", servico->valor}};
    for (const auto& [coluna, valor] : colunas)
      if (!db::isNull(valor)) rs.set(QString::fromLatin1(coluna), valor);
  }
  rs.update();
  tx.commit();
}

}  // namespace registers
