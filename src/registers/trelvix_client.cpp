// Where the hand-held tables are. The central server is one PostgreSQL
// database whose schemas are the catalogs: the central catalog's own
// tables (logins) lie in the schema of catalogoremoto, and the hand-held
// tables (pedidostrelvix, ClientesTrelvix, written there by the export of
// the clients) in the schema "quilmar1" beside it. Both are named
// quilmar1.<table> here, over a connection whose default catalog is the
// central catalog, so nothing depends on a login's default schema.

#include "registers/trelvix_client.h"

#include "common/fixed_fields.h"
#include "core/startup_state.h"
#include "platform/db/free_naming.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "registers/remote_server.h"

namespace registers {
namespace {

const QString kEsquemaTrelvix = QStringLiteral("quilmar1");

// The characters of a central client's name the register keeps.
constexpr int NomeCadastrado = 50;

// The first n characters of a text; a missing value stays missing.
QVariant primeiros(const QVariant& v, int n) {
  if (db::isNull(v)) return QVariant(QMetaType::fromType<QString>());
  return db::toText(v).left(n);
}

const QString kColunasCentral = QStringLiteral(
    "SELECT nome, contato, endereco, numero, complemento, bairro, cidade, estado, cep, cnpj, ie, FONE, EMAIL, "
    "situacao, classificacao, limite, vendor, consultor FROM quilmar1.ClientesTrelvix WHERE empresa = ? AND ");

std::optional<ClienteTrelvix> primeiralinha(const db::RecordSet& linha) {
  if (linha.count() == 0) return std::nullopt;
  return clientetrelvix(linha);
}

}  // namespace

QString chavetrelvix(const QString& cnpj) { return common::formatacamponumero(cnpj, 0); }

void declaratrelvix(db::Schema& s) {
  using db::ColumnType;
  db::TableBuilder c = s.table(kEsquemaTrelvix, QStringLiteral("ClientesTrelvix"));
  for (const char* coluna : {"Codigo", "Nome", "Contato", "Endereco", "numero", "complemento", "Bairro", "Cidade", "Estado",
                             "CEP", "Cnpj", "Ie", "fone", "Email", "classificacao"})
    c.col(QString::fromLatin1(coluna), ColumnType::Memo);
  c.col(QStringLiteral("limite"), ColumnType::Money);
  for (const char* coluna : {"situacao", "empresa", "vendor", "enviado", "consultor"})
    c.col(QString::fromLatin1(coluna), ColumnType::Memo);
  // The send view finds a company's client rows by CNPJ.
  c.index({QStringLiteral("empresa"), QStringLiteral("Cnpj")});

  db::TableBuilder p = s.table(kEsquemaTrelvix, QStringLiteral("pedidostrelvix"));
  p.col(QStringLiteral("_id"), ColumnType::Identity)
      .col(QStringLiteral("empresa"), ColumnType::Memo)
      .col(QStringLiteral("Data"), ColumnType::DateTime);
  for (const char* coluna : {"Cliente", "Nome", "Condicao", "Observacao"}) p.col(QString::fromLatin1(coluna), ColumnType::Memo);
  for (const char* coluna : {"TotalBruto", "Desconto", "TotalLiquido"}) p.col(QString::fromLatin1(coluna), ColumnType::Money);
  p.col(QStringLiteral("Cnpj"), ColumnType::Memo)
      .col(QStringLiteral("consultor"), ColumnType::Memo)
      .col(QStringLiteral("Feito"), ColumnType::Bool)
      .key({QStringLiteral("_id")});

  db::TableBuilder i = s.table(kEsquemaTrelvix, QStringLiteral("intesdospedidostrelvix"));
  for (const char* coluna : {"empresa", "pedido_id", "produto", "descricao"}) i.col(QString::fromLatin1(coluna), ColumnType::Memo);
  for (const char* coluna : {"precobase", "precounitario", "quantidade", "total"})
    i.col(QString::fromLatin1(coluna), ColumnType::Money);

  // The payment conditions the hand-held product offers, one row per
  // condition and company, found by Codigo and empresa; vendor and
  // especial are the register's flags as "True" or "False".
  s.table(kEsquemaTrelvix, QStringLiteral("condicoestrelvix"))
      .col(QStringLiteral("Codigo"), ColumnType::Int64)
      .col(QStringLiteral("condicao"), ColumnType::Memo)
      .col(QStringLiteral("taxa"), ColumnType::Double)
      .col(QStringLiteral("vendor"), ColumnType::Memo)
      .col(QStringLiteral("especial"), ColumnType::Memo)
      .col(QStringLiteral("empresa"), ColumnType::Memo)
      .index({QStringLiteral("empresa"), QStringLiteral("Codigo")});

  // Its price list: one sellable line per description and company, a
  // product (servico false), an extra service or a service.
  s.table(kEsquemaTrelvix, QStringLiteral("produtostrelvix"))
      .col(QStringLiteral("Codigo"), ColumnType::Memo)
      .col(QStringLiteral("Descricao"), ColumnType::Memo)
      .col(QStringLiteral("QtdeCaixa"), ColumnType::Int32)
      .col(QStringLiteral("Fraciona"), ColumnType::Int32)
      .col(QStringLiteral("situacao"), ColumnType::Memo)
      .col(QStringLiteral("PrecoCaixa"), ColumnType::Money)
      .col(QStringLiteral("PrecoUnidade"), ColumnType::Money)
      .col(QStringLiteral("EstoqueCaixas"), ColumnType::Int32)
      .col(QStringLiteral("EstoqueUnidades"), ColumnType::Int32)
      .col(QStringLiteral("servico"), ColumnType::Bool)
      .col(QStringLiteral("empresa"), ColumnType::Memo)
      .index({QStringLiteral("empresa"), QStringLiteral("Descricao")});

  // The statistics of the orders, per day and salesperson: a scratch table
  // every company rebuilds its own rows of.
  s.table(kEsquemaTrelvix, QStringLiteral("estatistica"))
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("consultor"), ColumnType::Memo)
      .col(QStringLiteral("Quantidade"), ColumnType::Int32)
      .col(QStringLiteral("empresa"), ColumnType::Memo)
      .col(QStringLiteral("media"), ColumnType::Money);
}

ClienteTrelvix clientetrelvix(const db::RecordSet& rs) {
  auto v = [&rs](const char* coluna) { return rs.value(QString::fromLatin1(coluna)); };
  ClienteTrelvix c;
  c.nome = v("nome");
  c.contato = v("contato");
  c.endereco = v("endereco");
  c.numero = v("numero");
  c.complemento = v("complemento");
  c.bairro = v("bairro");
  c.cidade = v("cidade");
  c.estado = v("estado");
  c.cep = v("cep");
  c.cnpj = v("cnpj");
  c.ie = v("ie");
  c.fone = v("fone");
  c.email = v("email");
  c.situacao = v("situacao");
  c.classificacao = v("classificacao");
  c.limite = v("limite");
  c.vendor = v("vendor");
  c.consultor = v("consultor");
  return c;
}

const db::Connection& abrecentral(const db::ServerSettings& central) {
  return bancoremoto().abre(central, core::startup().catalogoremoto, {kEsquemaTrelvix});
}

void abrepedidostrelvix(db::RecordSet& rs, const db::Connection& central, const QString& cnpjempresa, bool somenteabertos) {
  rs.close();
  rs.open(central,
          QStringLiteral("SELECT Data, Cliente, Nome, TotalBruto, Desconto, TotalLiquido, Cnpj, consultor, observacao, _id "
                         "FROM quilmar1.pedidostrelvix WHERE empresa = ?") +
              (somenteabertos ? QStringLiteral(" AND feito = FALSE") : QString()) + QStringLiteral(" ORDER BY Data DESC, nome"),
          {chavetrelvix(cnpjempresa)});
}

std::optional<ClienteTrelvix> clientecentral(const db::Connection& central, const QString& cnpjempresa, const QString& cnpj) {
  return primeiralinha(central.query(kColunasCentral + QStringLiteral("cnpj = ?"), {chavetrelvix(cnpjempresa), cnpj}));
}

std::optional<ClienteTrelvix> clientecentralpornome(const db::Connection& central, const QString& cnpjempresa,
                                                    const QString& nome) {
  return primeiralinha(central.query(kColunasCentral + QStringLiteral("nome = ?"), {chavetrelvix(cnpjempresa), nome}));
}

void marcaenviado(const db::Connection& central, const QString& cnpjpadrao, const QString& cnpj) {
  central.execute(
      QStringLiteral("UPDATE quilmar1.ClientesTrelvix SET enviado = ? WHERE enviado = ? AND empresa = ? AND cnpj = ?"),
      {QStringLiteral("TRUE"), QStringLiteral("False"), chavetrelvix(cnpjpadrao), cnpj});
}

void marcaenviadopornome(const db::Connection& central, const QString& cnpjempresa, const QString& nome) {
  central.execute(
      QStringLiteral("UPDATE quilmar1.ClientesTrelvix SET enviado = ? WHERE enviado = ? AND empresa = ? AND nome = ?"),
      {QStringLiteral("TRUE"), QStringLiteral("False"), chavetrelvix(cnpjempresa), nome});
}

double limitetrelvix(const QVariant& limite) {
  if (db::isNull(limite)) return 0;
  QString texto = db::toText(limite);
  texto.replace(u',', u'.');
  return numerodotexto(texto);
}

QString nomecadastrado(const QString& nome) { return nome.left(NomeCadastrado); }

ResultadoTrelvix cadastraclientetrelvix(const db::Connection& bnc, db::RecordSet& rs, const ClienteTrelvix& c,
                                        const security::Direitos& direitos) {
  GravacaoCliente g;  // no code: the save numbers the client, as the import does
  g.numeracao = GravacaoCliente::Importacao;
  auto col = [&g](const char* nome, const QVariant& valor) { g.colunas.push_back({0, QString::fromUtf8(nome), valor}); };
  col("CLIENTE", primeiros(c.nome, NomeCadastrado));
  col("RESPONSAVEL", primeiros(c.contato, 50));
  col("ENDEREÇO", primeiros(c.endereco, 75));
  col("numero", primeiros(c.numero, 70));
  col("complemento", primeiros(c.complemento, 75));
  col("BAIRRO", primeiros(c.bairro, 40));
  col("cidade", primeiros(c.cidade, 40));
  col("ESTADO", primeiros(c.estado, 2));
  col("CEP", primeiros(c.cep, 19));
  col("CGC", primeiros(c.cnpj, 20));
  col("INCESTAT", primeiros(c.ie, 20));
  col("TELEFONE 1", primeiros(c.fone, 12));
  col("ENDEREÇO E MAIL", primeiros(c.email, 100));
  col("situacao", primeiros(c.situacao, 10));
  col("classificacao", primeiros(c.classificacao, 1));
  col("limite", limitetrelvix(c.limite));
  // The central mark, "True" or "False" as text, is the register's flag.
  col("vendor", db::isNull(c.vendor) ? QVariant(QMetaType::fromType<bool>()) : QVariant(db::toFlag(c.vendor)));
  col("vendedor", primeiros(c.consultor, 20));

  // The row and its phone commit together or not at all.
  db::Transaction tx(bnc.database());
  // The consultant's text, never looked up among the salesmen.
  db::FreeNaming consultor(bnc.database(), QStringLiteral("CADASTRO DE CLIENTES"), {QStringLiteral("vendedor")},
                           QStringLiteral("VENDEDOR"));
  int passo = 0;
  const ResultadoGravacao r = gravacliente(bnc, rs, g, direitos, {}, passo);
  ResultadoTrelvix out;
  if (r.recusa != RecusaGravacao::Nenhuma) {
    // The import writes no password and its numbering never runs out: the
    // one refusal left is the right to save.
    out.recusa = RecusaTrelvix::SemDireitoGravar;
    return out;
  }
  out.codigo = r.codigo;
  const QString fone = db::isNull(c.fone) ? QString() : db::toText(c.fone);
  if (!fone.isEmpty()) acrescentafone(bnc, out.codigo, fone);
  tx.commit();
  abrecliente(rs, bnc, out.codigo);
  return out;
}

}  // namespace registers
