/*
 * Works on the orders kept on the central server: opens their list, deletes one, and brings an
 * order's client into the local register. That last path looks in the register first, fetches the
 * client from the central server only if it is absent, and marks the central rows as sent once the
 * client is in the register. The CNPJ identifies the client throughout when there is one,
 * otherwise the name does.
 */
#include "remote/web_orders_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "registers/trelvix_client.h"
#include "security/rights.h"

namespace remote {
namespace {

QString texto(const QVariant& v) { return db::isNull(v) ? QString() : db::toText(v); }

// The register's first client of this CNPJ, or of this name as the
// register keeps it: its code, or "" when there is none.
QString clientedopedido(const db::Connection& bnc, const PedidoEmMaos& p) {
  // The name is first put into the register's own form, while the central lookups and the marking
  // use it as the order has it.
  const bool porcnpj = cnpjpresente(p.cnpj);
  return registers::primeirocliente(bnc, porcnpj ? texto(p.cnpj) : registers::nomecadastrado(p.nome), porcnpj);
}

void marcaenviado(const db::Connection& central, const QString& cnpjempresa, const PedidoEmMaos& p) {
  if (cnpjpresente(p.cnpj))
    registers::marcaenviado(central, cnpjempresa, texto(p.cnpj));
  else
    registers::marcaenviadopornome(central, cnpjempresa, p.nome);
}

}  // namespace

void carregapedidosweb(db::RecordSet& rs, const db::Connection& central, const QString& cnpjempresa, bool somenteabertos) {
  registers::abrepedidostrelvix(rs, central, cnpjempresa, somenteabertos);
}

int apagapedidoweb(const db::Connection& central, const QString& cnpjempresa, const QVariant& id) {
  // A null id deletes nothing. The company condition below keeps the deletion to this company's
  // orders even if the id belongs to another.
  if (db::isNull(id)) return 0;
  return central.execute(QStringLiteral("DELETE FROM quilmar1.pedidostrelvix WHERE _id = ? AND empresa = ?"),
                         {id, registers::chavetrelvix(cnpjempresa)});
}

// A CNPJ made only of spaces counts as absent, which sends the callers to the name.
bool cnpjpresente(const QVariant& cnpj) { return !texto(cnpj).trimmed().isEmpty(); }

// passo is set before each stage, so if one throws the caller can still tell which was running.
ResultadoBaixaped registraclientedopedido(const db::Connection& central, const db::Connection& bnc, db::RecordSet& rsclientes,
                                          const PedidoEmMaos& pedido, const QString& cnpjempresa,
                                          const security::Direitos& direitos, int& passo) {
  ResultadoBaixaped r;
  passo = PassoProcura;
  r.codigo = clientedopedido(bnc, pedido);
  if (!r.codigo.isEmpty()) {
    r.caminho = CaminhoBaixaped::JaCadastrado;
  } else {
    passo = PassoCentral;
    const std::optional<registers::ClienteTrelvix> central_ =
        cnpjpresente(pedido.cnpj) ? registers::clientecentral(central, cnpjempresa, texto(pedido.cnpj))
                                  : registers::clientecentralpornome(central, cnpjempresa, pedido.nome);
    // Returning here, or on the refusal below, leaves the central rows unmarked.
    if (!central_) {
      r.caminho = CaminhoBaixaped::NaoLocalizado;
      return r;
    }
    passo = PassoCadastro;
    const registers::ResultadoTrelvix c = registers::cadastraclientetrelvix(bnc, rsclientes, *central_, direitos);
    switch (c.recusa) {
      case registers::RecusaTrelvix::Nenhuma:
        break;
      case registers::RecusaTrelvix::SemDireitoGravar:
        r.caminho = CaminhoBaixaped::SemDireitoGravar;
        return r;
    }
    r.caminho = CaminhoBaixaped::Cadastrado;
    r.codigo = c.codigo;
  }
  // The register is committed: the central rows become sent only now.
  passo = PassoMarca;
  // If this throws, the client stays registered; a repeat takes the JaCadastrado path and marks
  // again.
  marcaenviado(central, cnpjempresa, pedido);
  registers::abrecliente(rsclientes, bnc, r.codigo);
  return r;
}

AnoOrcamento anodoorcamento(const QVariant& ultimoano, const QDate& hoje) {
  if (db::isNull(ultimoano)) return {QStringLiteral("0"), false};
  const QString ano = db::toText(ultimoano);
  // Padded to two digits because the years are compared as text: 2005 gives "05". In 2024 a stored
  // "23" yields "24" and true, while "24" is returned unchanged with false.
  const QString atual = QString::number(hoje.year() % 100).rightJustified(2, u'0');
  if (ano < atual) return {atual, true};
  return {ano, false};
}

}  // namespace remote
