/*
 * Looks a buyer up in the client register by CPF, resolves a city's code and registers a new buyer
 * through the register's own save. The lookup and the registration open the register with the same
 * search, so a buyer that consumidor finds is one that cadastraconsumidor declines to add.
 */
#include "fiscal/consumer_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/municipio_record.h"
#include "registers/register_values.h"
#include "security/rights.h"

namespace fiscal {

std::optional<Consumidor> consumidor(const db::Connection& bnc, const QString& cpf) {
  db::RecordSet rs;
  registers::abreclientesporcnpj(rs, bnc, cpf);
  if (rs.count() == 0) return std::nullopt;
  const registers::Cliente c = registers::lecliente(rs);
  // The values are matched by position, so their order must follow the fields of Consumidor.
  return Consumidor{c.cgc,    c.cliente, c.endereco, c.numero,    c.bairro, c.cidade,
                    c.codigomunicipio, c.estado, c.cep, c.telefone1, c.email,  c.pais};
}

bool paisbrasil(const QString& pais) {
  return pais.trimmed() == QLatin1String("1058") || pais.trimmed() == registers::PaisBrasil;
}

std::optional<QString> municipiodoconsumidor(const db::Connection& bnc, const QString& cidade, const QString& uf,
                                             const QString& bairro) {
  // The three values are bound twice, once for each name column. Several rows may match, and the
  // lowest ind decides.
  const QVariant codigo = bnc.scalar(QStringLiteral("SELECT [Município] FROM MUNICIPIOS WHERE ([Nome_Município] = ? AND est = ? "
                                                    "AND nome_distrito = ?) OR (cidade = ? AND est = ? AND nome_distrito = ?) "
                                                    "ORDER BY ind"),
                                     {cidade, uf, bairro, cidade, uf, bairro});
  // A missing row and a row with a null code both fall through to the search without the district.
  if (!db::isNull(codigo)) return db::toText(codigo);
  return registers::codigomunicipio(bnc, cidade, uf);
}

std::optional<QString> cadastraconsumidor(const db::Connection& bnc, const Consumidor& c) {
  // The transaction spans the check for an existing client and the save; leaving before the
  // commit, by return or by throw, keeps nothing.
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  registers::abreclientesporcnpj(rs, bnc, c.cpf);
  if (rs.count() > 0) return std::nullopt;
  registers::FichaCliente f;
  f.cnpj = c.cpf;
  f.cliente = c.nome;
  f.endereco = c.endereco;
  f.numero = c.numero;
  f.bairro = c.bairro;
  f.cidade = c.cidade;
  f.codigomunicipio = c.codigomunicipio;
  f.estado = c.estado;
  f.cep = c.cep;
  f.telefone = c.telefone;
  f.email = c.email;
  // The register writes Brazil by its whole name.
  f.pais = paisbrasil(c.pais) ? registers::PaisBrasil : c.pais;
  f.pessoafisica = true;
  registers::GravacaoCliente g = registers::colunasdaficha(f);
  // The CPF identifies the buyer, whatever country it names.
  for (registers::GravacaoCliente::Coluna& col : g.colunas)
    if (col.nome.compare(QLatin1String("CGC"), Qt::CaseInsensitive) == 0) col.valor = c.cpf;
  // The registration is the note's own, not an edit of the user's.
  security::Direitos direitos;
  // The right is set on this local object alone, so the user's own rights stay unchanged.
  direitos.podegravar = true;
  int passo = 0;
  const registers::ResultadoGravacao r = registers::gravacliente(bnc, rs, g, direitos, {}, passo);
  // A refusal becomes an exception because an empty result already means that the client exists;
  // passo tells which step the save had reached.
  if (r.recusa != registers::RecusaGravacao::Nenhuma)
    throw db::DbError(db::err::PermissionDenied, QStringLiteral("O cliente não pôde ser cadastrado (passo %1).").arg(passo));
  tx.commit();
  return r.codigo;
}

}  // namespace fiscal
