/*
 * Turns the source rows of a bill into figures for the item entry. linhasimportadas and
 * topicosimportados bring quote lines and topics into the one LinhaImportada shape; withdrawn
 * parts go through itemdapeca instead. cargasdalinha counts the loads of a row from its code and
 * two lookups passed in by the caller, the sort of question nanotaanterior answers. Nulls travel
 * as empty optionals until a function gives them a meaning, so a missing price and a zero price
 * can be told apart. No function keeps state between calls.
 */
#include "fiscal/note_import_record.h"

#include "common/issuing_company.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "sales/quote_items_record.h"
#include "sales/topic_quote_record.h"

namespace fiscal {
namespace {

bool comeca(const std::optional<QString>& codigo, QChar c) { return codigo && codigo->startsWith(c); }
// The code of no register row: "L" and at most `tamanho` characters.
bool curto(const std::optional<QString>& codigo, int tamanho) { return comeca(codigo, u'L') && codigo->size() <= tamanho; }
bool servicos(const std::optional<QString>& codigo) { return comeca(codigo, u'1') || comeca(codigo, u'6'); }
// Not the plain opposite of servicos: a null code is neither a service nor a product, so it fails
// both.
bool nemservico(const std::optional<QString>& codigo) { return codigo && !servicos(codigo); }

}  // namespace

// Two separate halves each add at most 1, so their order is free. In mode 1 with both removal
// options off, "P10" gets 1 from the first half and 1 from the second, 2 in all, while "1001" gets
// 1.
int cargasdalinha(const RegraImportacao& r, const std::optional<QString>& codigo, const std::function<bool()>& naservico,
                  const std::function<bool()>& noproduto) {
  if (r.indice == ImportaPecas) return 1;
  if (r.indice != ImportaOrcamento) return 0;
  if (r.modotopicos == 2) return 1;
  int cargas = 0;
  // The services, extra services and short codes.
  if (r.encontrado) {
    // A code has one first character, so at most one of these two tests passes and naservico runs
    // at most once.
    if (comeca(codigo, u'1') && !naservico()) ++cargas;
    if (comeca(codigo, u'6') && !naservico()) ++cargas;
  } else if (r.modotopicos == 1) {
    ++cargas;
  } else if (servicos(codigo) || (codigo && codigo->left(1).toUpper() == QLatin1String("L") && codigo->size() <= 4)) {
    // Upper-casing applies to this test alone. With situacaoform off, "L12" counts here and is
    // held back below, giving 1, while "l12" counts in both halves, giving 2.
    ++cargas;
  }
  // The products.
  if (r.modotopicos == 1) {
    // With situacaoform on, the lookup alone decides: the code is not tested, so service codes and
    // null codes can count here too.
    if (r.situacaoform ? !noproduto() : nemservico(codigo)) ++cargas;
  } else if (r.situacaoform && r.tiponota == 3) {
    if (!noproduto()) ++cargas;
  } else if (r.situacaoform) {
    // The limit is 3 characters here and 4 in the branch below: "L123" can count as a product here
    // but not there.
    if (nemservico(codigo) && !noproduto() && !curto(codigo, 3)) ++cargas;
  } else if (nemservico(codigo) && !curto(codigo, 4)) {
    ++cargas;
  }
  return cargas;
}

// The position of a box picks its letter, so the array must follow the order of `letras`: boxes 0
// and 3 ticked give C and A.
QStringList tiposfora(const std::array<bool, 6>& marcadas) {
  static constexpr char16_t letras[] = u"CDFAGB";
  QStringList fora;
  for (size_t i = 0; i < marcadas.size(); ++i)
    if (marcadas[i]) fora << QString(QChar(letras[i]));
  return fora;
}

std::vector<LinhaImportada> linhasimportadas(const db::Connection& bnc7, const QStringList& orcamentos, const QStringList& fora) {
  const sales::Consulta c = sales::linhasparanota(orcamentos, fora);
  const db::RecordSet rs = bnc7.query(c.sql, c.params);
  std::vector<LinhaImportada> l;
  for (int i = 0; i < rs.count(); ++i) {
    const auto v = [&](const char* nome) { return rs.valueAt(i, rs.fieldIndex(QString::fromLatin1(nome))); };
    // Null is tested before the conversion, so a missing value stays nullopt and does not turn
    // into empty text or zero.
    const auto texto = [&](const char* nome) { return db::isNull(v(nome)) ? std::nullopt : std::optional(db::toText(v(nome))); };
    const auto moeda = [&](const char* nome) { return db::isNull(v(nome)) ? std::nullopt : std::optional(db::toMoney(v(nome))); };
    const auto numero = [&](const char* nome) {
      return db::isNull(v(nome)) ? std::nullopt : std::optional(db::toDouble(v(nome)));
    };
    // Filled by position: unitario and original share a type, so swapping them would still compile
    // and exchange the two prices.
    l.push_back({texto("SERVICO"), texto("DESCRICAO"), texto("REQUISICAO"), moeda("unitario"), moeda("ORIGINAL"),
                 numero("QUANTIDADE"), numero("DESCONTO")});
  }
  return l;
}

std::vector<LinhaImportada> topicosimportados(const db::Connection& bnc7, const QString& orcamento) {
  std::vector<LinhaImportada> l;
  // A topic has no price before the discount; given that null, precosdalinha uses its value for
  // both prices with a discount of 0.
  for (const sales::TopicoParaNota& t : sales::topicosparanota(bnc7, orcamento))
    l.push_back({t.codigo, t.descricao, t.requisicao, t.valor, std::nullopt, t.quantidade, std::nullopt});
  return l;
}

bool nanotaanterior(const db::Connection& bnc, bool servicos, const QString& pedido, const std::optional<LinhaAnterior>& linha) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [CODIGO PEDIDO] = ?")
                    .arg(servicos ? QStringLiteral("[MOVIMENTO VENDAS SERVICOS]") : QStringLiteral("[MOVIMENTOS VENDAS]"));
  db::Params params{pedido};
  if (linha) {
    sql += QStringLiteral(" AND [CODIGO DO PRODUTO] = ? AND [DESCRIÇÃO] = ?");
    params << linha->codigo.value_or(QString()) << linha->descricao.value_or(QString());
  }
  // The filter goes last in both the text and the parameters, which must keep the order of the
  // placeholders: order, code, description, filter.
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  return db::toInteger(bnc.scalar(sql + filtro.sql, params + filtro.params)) > 0;
}

double numeroinicial(const QString& texto) {
  QString t = texto;
  // Blanks go before the scan, so digits they separate join up: "1 5.5x" reads as 15.5.
  t.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
  qsizetype fim = 0;
  if (fim < t.size() && (t[fim] == u'+' || t[fim] == u'-')) ++fim;
  while (fim < t.size() && t[fim].isDigit()) ++fim;
  if (fim < t.size() && t[fim] == u'.') ++fim;
  while (fim < t.size() && t[fim].isDigit()) ++fim;
  return t.left(fim).toDouble();
}

std::array<std::optional<double>, 4> prazosdascondicoes(const QString& condicoes) {
  // One separator serves the whole text. "30/60,90" splits at the comma, and its first piece
  // "30/60" reads as 30.
  const QChar separador = condicoes.contains(u',') ? u',' : condicoes.contains(u'/') ? u'/' : u' ';
  std::array<std::optional<double>, 4> dias;
  QString resto = condicoes;
  for (std::optional<double>& d : dias) {
    // Once the text runs out the remaining slots stay none, so "30/" gives 30 and nothing more. A
    // fifth term is never read.
    if (resto.isEmpty()) continue;
    const qsizetype i = resto.indexOf(separador);
    if (i < 0) {
      d = numeroinicial(resto);
      resto.clear();
    } else {
      d = numeroinicial(resto.left(i));
      resto = resto.mid(i + 1);
    }
  }
  return dias;
}


PrecosImportados precosdalinha(const std::optional<db::Money>& original, const std::optional<db::Money>& unitario,
                               const std::optional<double>& desconto) {
  // The discount is 0 here, not none, so the entry's old discount is replaced.
  if (!unitario) return {db::Money(), db::Money(), 0.0};
  PrecosImportados p{db::Money(), *unitario, std::nullopt};
  if (original && *original > db::Money()) {
    p.original = *original;
    p.desconto = desconto.value_or(0);
  }
  // Must follow the test above, because it overrides it: 80 before the discount against a unit
  // price of 90 ends as 90, 90, 0, while 100 against 90 keeps 100 and its discount. When both
  // prices are 0 neither test passes and the discount stays none.
  if (!original || *original < *unitario) {
    p.original = *unitario;
    p.desconto = 0.0;
  }
  return p;
}

std::optional<double> aliquotadalinha(bool situacaoexiste, const std::optional<double>& aliquotasituacao, bool tributavel,
                                      double& aliquotaicms) {
  if (!situacaoexiste) return std::nullopt;
  if (!tributavel) {
    aliquotaicms = 0;
    return std::nullopt;
  }
  // The situation's rate is a switch, not the result: with aliquotaicms at 18, a situation rate of
  // 12 or null gives 18, and 0 gives 0.
  return !aliquotasituacao || *aliquotasituacao > 0 ? aliquotaicms : 0.0;
}

double quantidadedapeca(const std::optional<double>& quantidade) { return quantidade && *quantidade > 0 ? *quantidade : 1; }

ItemPeca itemdapeca(const PecaImportada& p, const std::optional<registers::Produto>& produto,
                    const std::optional<std::optional<double>>& ncm, const ImpostosPeca& t) {
  ItemPeca i;
  i.codigo = p.codigo.value_or(QString());
  i.quantidade = quantidadedapeca(p.quantidade);
  i.descricao = p.descricao.value_or(QString());
  i.lote = p.lote.value_or(QString());
  if (!produto) return i;
  i.unitario = i.original = produto->unitario.value_or(db::Money());
  if (!produto->codigofiscal.isEmpty()) i.situacao = produto->codigofiscal;
  if (produto->ncm.isEmpty()) {
    i.semncm = true;
  } else {
    i.ncm = produto->ncm;
    // The outer optional says whether the NCM row exists, the inner one whether it holds a rate. A
    // row with a null rate gives 0, no row leaves the boxes alone.
    if (ncm) {
      i.impostoncm = ncm->value_or(0);
      i.valorncm = impostoaproximado(i.quantidade, i.unitario, *i.impostoncm);
    }
  }
  i.gtin = produto->gtin;
  if (produto->substituicao.value_or(false)) {
    i.aliquotast = t.aliquotaicmsst;
    // A rate of 0 is still handed over in aliquotast, but base and value stay none.
    if (t.aliquotaicmsst > 0) {
      i.basest = baseicmsst(i.quantidade, i.unitario, t.fatoricmsst, 2);
      i.valorst = icmsstdabase(t.aliquotaicmsst, *i.basest, i.quantidade, i.unitario, t.creditoicms);
    }
  }
  i.aliquotaipi = t.empresaepp ? 0 : produto->ipi.value_or(0);
  if (*i.aliquotaipi > 0) {
    i.baseipi = baseipi(1, i.unitario, 2);
    i.valoripi = icmsdabase(*i.aliquotaipi, *i.baseipi, 2);
  }
  return i;
}

void gravalinhasimportadas(const db::Connection& bnc1, const std::function<void()>& linhas) {
  db::Transaction lote(bnc1.database());
  try {
    linhas();
  } catch (...) {
    // Committed before the rethrow so that the rows already written are kept. If this commit
    // throws, its error reaches the caller in place of the first one.
    lote.commit();
    throw;
  }
  lote.commit();
}

}  // namespace fiscal
