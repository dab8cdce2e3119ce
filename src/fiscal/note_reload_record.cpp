#include "fiscal/note_reload_record.h"

#include <utility>
#include <vector>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/note_import_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/db/values.h"

namespace fiscal {
namespace {

// A working column and what a copy writes into it: the source row's column
// of the same name unless another expression is given.
struct Coluna {
  const char* destino;
  const char* origem = nullptr;
};

// What every copy writes.
const Coluna Comuns[] = {{"NUMERO NOTA"},    {"CODIGO DO PRODUTO"}, {"DESCRIÇÃO"}, {"QUANTIDADE"},
                         {"VALOR UNITÁRIO"}, {"CODIGO PEDIDO"},     {"total"},     {"cnpj"},
                         {"impncm"},         {"valoimpncm"},        {"original"},  {"desconto1"}};
// And each kind beside them; the goods lines with their shares of the
// note's freight, insurance, other costs and discount, their taxable part
// and the IBS and CBS their ICMS base holds, so that a note saved again
// stores and sends the figures it had.
const Coluna Produtos[] = {{"ST"},          {"UN"},          {"LOTE"},      {"BAIXADO"},       {"IMPOSTO", "[ALICOTA ICMS]"},
                           {"BAIXAR"},      {"DEVOLVIDO"},   {"cfop"},      {"desconto perc"}, {"desconto"},
                           {"NCM"},         {"bcicm"},       {"valoricms"}, {"bcicmsst"},      {"pericmsst"},
                           {"valoricmsst"}, {"bcipi"},       {"alicipi"},   {"valoripi"},      {"servico"},
                           {"vBCUFDest"},   {"pICMSUFDest"}, {"vfrete"},    {"vseguro"},       {"vOutro"},
                           {"vdesconto"},   {"PERCENTUAL"},  {"bcicm ibscbs"}};
const Coluna ServicosRps[] = {{"IMPOSTO", "[ALICOTA ISS]"}, {"cfop"}, {"servico", "TRUE"}, {"ItemListaServico"}};
// The services of a printed note, series U or A.
const Coluna ServicosSerieA[] = {{"LOTE"}, {"BAIXADO"}, {"IMPOSTO", "[ALICOTA ISS]"}, {"servico", "TRUE"}};
const Coluna ProdutosSerieA[] = {{"ST"},     {"UN"},       {"LOTE"},     {"BAIXADO"}, {"IMPOSTO", "[ALICOTA ICMS]"},
                                 {"BAIXAR"}, {"DEVOLVIDO"}, {"PERCENTUAL"}};

// One copy: its source table, the status of the rows it takes and its own
// columns.
struct Copia {
  const char* tabela;
  bool status;
  std::pair<const Coluna*, size_t> colunas;
};

template <size_t N>
constexpr std::pair<const Coluna*, size_t> de(const Coluna (&c)[N]) {
  return {c, N};
}

std::vector<Copia> copiasdotipo(int tiponota) {
  switch (tiponota) {
    case 1:
      return {{"MOVIMENTOS VENDAS", false, de(Produtos)}, {"MOVIMENTO VENDAS SERVICOS", false, de(ServicosSerieA)}};
    case 2:
      return {{"MOVIMENTO VENDAS SERVICOS1", false, de(ServicosSerieA)}, {"MOVIMENTOS VENDAS1", false, de(ProdutosSerieA)}};
    case 3:
      return {{"MOVIMENTOS VENDAS", true, de(Produtos)}};
    case 4:
      return {{"MOVIMENTO VENDAS SERVICOS1", true, de(ServicosRps)}};
    case 5:
      return {{"MOVIMENTOS VENDAS NFCE", true, de(Produtos)}};
    default:
      return {};
  }
}

void copia(const db::Connection& bnc, const Copia& c, int tiponota, const QString& numero, const db::SqlCondition& filtro) {
  QStringList destino, origem;
  const auto poe = [&](const Coluna& k) {
    const QString nome = u'[' + QString::fromUtf8(k.destino) + u']';
    destino << nome;
    origem << (k.origem ? QString::fromUtf8(k.origem) : nome);
  };
  for (const Coluna& k : Comuns) poe(k);
  for (size_t i = 0; i < c.colunas.second; ++i) poe(c.colunas.first[i]);
  // The type is the copy's own, one of 1 to 5; the rows are this station's.
  destino << QStringLiteral("TIPO") << QStringLiteral("estacao");
  origem << QString::number(tiponota) << QStringLiteral("?");
  bnc.execute(
      QStringLiteral("INSERT INTO mestre.[MOVIMENTO VENDAS NOTAS] (%1) SELECT %2 FROM [%3] "
                     "WHERE [NUMERO NOTA] = ? AND status = ?%4")
          .arg(destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")), QString::fromUtf8(c.tabela), filtro.sql),
      db::Params{estacaodositens(bnc), numero, c.status} + filtro.params);
}

}  // namespace

void copiaitensdanota(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro) {
  for (const Copia& c : copiasdotipo(tiponota)) copia(bnc, c, tiponota, numero, filtro);
}

bool repoeitensdanota(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e,
                      const ExecutaProcedure& executa) {
  const db::SqlCondition filtro = filtroempresa(e);
  db::Transaction tx(bnc.database());
  bool feito = executa(common::chave::BNC1, QStringLiteral("limpanotas"),
                       {numero, tiponota, filtro.isEmpty() ? QString() : e.cnpjempresa});
  if (feito && tiponota == 1)
    feito = e.numeroempresas > 1 ? executa(common::chave::BNC, QStringLiteral("enviarnotasa"), {numero, e.cnpjempresa})
                                 : executa(common::chave::BNC, QStringLiteral("enviarnotas"), {numero});
  else if (feito)
    copiaitensdanota(bnc, tiponota, numero, filtro);
  if (!feito) return false;
  tx.commit();
  return true;
}

int entradadocodigo(const QStringList& entradas, const QVariant& guardado) {
  if (db::isNull(guardado)) return 0;
  const double codigo = numeroinicial(db::toText(guardado));
  for (int i = 1; i < entradas.size(); ++i) {
    const QString& e = entradas[i];
    const qsizetype traco = e.indexOf(u'-');
    if (numeroinicial(traco < 0 ? e : e.left(traco)) == codigo) return i;
  }
  return 0;
}

}  // namespace fiscal
