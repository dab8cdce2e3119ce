#include "purchasing/return_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/note_company.h"
#include "common/numbers.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"
#include "security/audit.h"

namespace purchasing {
namespace {

// Where a kind's notes lie. A null flag reads as false, in the note's
// status as in an item's marks.
struct Origem {
  QString cabecalho;  // the headers' table
  QString itens;      // the items' table
  bool status;        // the status of the kind's notes
};

Origem origem(TipoNota tipo) {
  switch (tipo) {
    case TipoNota::SerieAU:
      return {QStringLiteral("NOTAS"), QStringLiteral("[MOVIMENTOS VENDAS]"), false};
    case TipoNota::SerieBU:
      return {QStringLiteral("NOTAS1"), QStringLiteral("[MOVIMENTOS VENDAS1]"), false};
    case TipoNota::Nfe:
      break;
  }
  return {QStringLiteral("NOTAS"), QStringLiteral("[MOVIMENTOS VENDAS]"), true};
}

const QString NaoDevolvido = QStringLiteral(" AND COALESCE(DEVOLVIDO, FALSE) = FALSE");
const QString Baixado = QStringLiteral(" AND COALESCE(BAIXADO, FALSE) = TRUE");
const QString DoStatus = QStringLiteral(" AND COALESCE(status, FALSE) = ?");
// The company a return row names: bound as text, never NULL, so that
// with no company registered the rows still meet their key.
QString empresadalinha(const QString& cnpj) { return cnpj.isNull() ? QStringLiteral("") : cnpj; }

// A return row of the batch, the number, the product, the kind and the company.
const QString DaNota = QStringLiteral("LOTE = ? AND NOTA = ? AND PRODUTO = ? AND [tipo nota] = ? AND [cnpj nota] = ?");

// With several companies, the company in hand's notes and items only: each
// company numbers its own notes.
db::SqlCondition daempresa() {
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

// The note's company as its movements name it: the company in hand, or
// the first company where there is none.
QString empresadasbaixas(const db::Connection& bnc, const QString& cnpj) {
  return empresadalinha(cnpj.trimmed().isEmpty() ? common::primeiraempresa(bnc) : cnpj);
}

}  // namespace

int tipodanota(TipoNota tipo) {
  switch (tipo) {
    case TipoNota::SerieAU:
      return 1;
    case TipoNota::SerieBU:
      return 2;
    case TipoNota::Nfe:
      break;
  }
  return 3;
}

int digitosdanota(TipoNota tipo) { return int(common::configuracoes().valor(tipo == TipoNota::Nfe ? 58 : 54)); }

std::optional<QString> numerodanota(const QString& texto, int digitos) {
  const double v = company::numeroinicial(texto);
  // A text of at most 15 characters: a number beyond this is no note.
  if (!(v >= 0.5) || v >= 1e15) return std::nullopt;
  return QString::number(std::llround(v)).rightJustified(digitos, u'0');
}

namespace {

// The header of the kind's note of that number within `empresa`.
std::optional<NotaVendida> cabecalho(const db::Connection& bnc, TipoNota tipo, const QString& nota,
                                     const db::SqlCondition& empresa) {
  const Origem o = origem(tipo);
  const db::Rows r =
      bnc.database().select(bnc.catalog(),
                            QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM %1 WHERE [NUMERO DA NOTA] = ?").arg(o.cabecalho) +
                                DoStatus + empresa.sql + QStringLiteral(" LIMIT 1"),
                            db::Params{nota, o.status} + empresa.params);
  if (r.rowCount == 0) return std::nullopt;
  return NotaVendida{db::toText(r.values[0])};
}

}  // namespace

std::optional<NotaVendida> lenotavendida(const db::Connection& bnc, TipoNota tipo, const QString& nota) {
  return cabecalho(bnc, tipo, nota, daempresa());
}

std::optional<ItemDaNota> primeiroitem(const db::Connection& bnc, TipoNota tipo, const QString& nota, const QString& produto) {
  const Origem o = origem(tipo);
  const QString sql =
      QStringLiteral("SELECT LOTE, QUANTIDADE, DEVOLVIDO FROM %1 WHERE [NUMERO NOTA] = ? AND [CODIGO DO PRODUTO] = ?").arg(o.itens) +
      DoStatus;
  const db::Params p{nota, produto, o.status};
  const db::SqlCondition empresa = daempresa();
  const db::Rows r =
      bnc.database().select(bnc.catalog(), sql + empresa.sql + QStringLiteral(" ORDER BY [__chave] LIMIT 1"), p + empresa.params);
  if (r.rowCount == 0) return std::nullopt;
  return ItemDaNota{db::toText(r.values[0]), db::toDouble(r.values[1]), db::toFlag(r.values[2])};
}

bool loteexiste(const db::Connection& bnc, const QString& produto, const QString& lote) {
  return registers::lelote(bnc, produto, lote).has_value();
}

std::optional<double> quantidadedevolvida(const QString& texto) {
  const std::optional<double> q = common::numeroptbr(texto);
  if (!q || !std::isfinite(*q) || *q <= 0) return std::nullopt;
  return q;
}

void listaitensdanota(db::DataControl& itens, TipoNota tipo, ItensDaNota quais, const QString& nota, const QString& produto) {
  const Origem o = origem(tipo);
  // The kind's own rows: a series A/U note and an NF-e of one number share
  // the items' table.
  QString sql = QStringLiteral("SELECT * FROM %1 WHERE [NUMERO NOTA] = ?").arg(o.itens) + DoStatus;
  db::Params p{nota, o.status};
  switch (quais) {
    case ItensDaNota::Abertos:
      // NF-e lists its returned items too; a series A/U note only its own.
      if (tipo != TipoNota::Nfe) sql += NaoDevolvido;
      break;
    case ItensDaNota::DoProduto:
      sql += QStringLiteral(" AND [CODIGO DO PRODUTO] = ?");
      p << produto;
      break;
    case ItensDaNota::Baixados:
    case ItensDaNota::Recusados:
      sql += Baixado + NaoDevolvido;
      break;
  }
  const db::SqlCondition empresa = daempresa();
  itens.setConnectionKey(common::chave::BNC);
  itens.setRecordSource(sql + empresa.sql + QStringLiteral(" ORDER BY [__chave]"), p + empresa.params);
  itens.refresh();
}

void listadevolucao(db::DataControl& devolucoes, TipoNota tipo, const QString& cnpj, const QString& nota,
                    const QString& produto, const QString& lote) {
  devolucoes.setConnectionKey(common::chave::BNC);
  devolucoes.setRecordSource(QStringLiteral("SELECT * FROM devolucao WHERE ") + DaNota,
                             {lote, nota, produto, tipodanota(tipo), empresadalinha(cnpj)});
  devolucoes.refresh();
}

ConferenciaDevolucao confereDevolucao(const db::Connection& bnc, const Devolucao& d) {
  ConferenciaDevolucao c;
  // The note and its item are the company's in hand: rows without a
  // company are the first company's.
  const db::SqlCondition empresa = common::mesmaempresa(d.cnpj, common::primeiraempresa(bnc));
  const std::optional<NotaVendida> nota = cabecalho(bnc, d.tipo, d.nota, empresa);
  if (!nota) {
    c.resultado = ConferenciaDevolucao::SemNota;
    return c;
  }
  c.cliente = nota->cliente;
  if (!loteexiste(bnc, d.produto, d.lote)) {
    c.resultado = ConferenciaDevolucao::SemLote;
    return c;
  }
  if (!registers::leprodutoemestoque(bnc, d.produto)) {
    c.resultado = ConferenciaDevolucao::SemProduto;
    return c;
  }
  const Origem o = origem(d.tipo);
  const db::Rows r = bnc.database().select(
      bnc.catalog(),
      QStringLiteral("SELECT [__chave] FROM %1 WHERE [NUMERO NOTA] = ? AND [CODIGO DO PRODUTO] = ? AND LOTE = ?").arg(o.itens) +
          Baixado + NaoDevolvido + DoStatus + empresa.sql + QStringLiteral(" ORDER BY [__chave] LIMIT 1"),
      db::Params{d.nota, d.produto, d.lote, o.status} + empresa.params);
  if (r.rowCount == 0) {
    c.resultado = ConferenciaDevolucao::SemItem;
    return c;
  }
  c.item = db::toInteger(r.values[0]);
  return c;
}

std::vector<registers::BaixaFeita> baixasdanota(const db::Connection& bnc, const Devolucao& d) {
  const QString cnpj = empresadasbaixas(bnc, d.cnpj);
  std::vector<registers::BaixaFeita> l = registers::baixasemaberto(
      bnc, registers::baixadenota(), registers::chavedanota(tipodanota(d.tipo), cnpj, d.nota, d.produto, d.lote));
  // The note's other lots of the product, which went out for the item
  // when its own lot held less.
  const db::Rows r = bnc.database().select(
      bnc.catalog(),
      QStringLiteral("SELECT id, LOTE, [CENTRO DE CUSTO], QUANTIDADE, devolvido FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] = ? "
                     "AND [NUMERO DA NOTA] = ? AND [tipo nota] = ? AND [cnpj nota] = ? AND [CODIGO DO PRODUTO] = ? AND "
                     "LOTE <> ? AND devolvido IS NOT NULL AND devolvido < QUANTIDADE ORDER BY id DESC"),
      {registers::baixadenota(), d.nota, tipodanota(d.tipo), cnpj, d.produto, d.lote});
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = r.values.data() + size_t(i) * 5;
    l.push_back({db::toInteger(v[0]), d.produto, db::toText(v[1]), db::toText(v[2]), db::toDouble(v[3]), db::toDouble(v[4])});
  }
  return l;
}

ResultadoDevolucao devolve(const db::Connection& bnc, const Devolucao& d, const ConferenciaDevolucao& c, const QDate& hoje) {
  ResultadoDevolucao r;
  db::Transaction tr(bnc.database());
  registers::travaestoque(bnc, d.produto);
  // 7: the item, only while it is still unreturned.
  const Origem o = origem(d.tipo);
  const qint64 marcados = bnc.execute(
      QStringLiteral("UPDATE %1 SET DEVOLVIDO = TRUE WHERE [__chave] = ? AND [NUMERO NOTA] = ? AND [CODIGO DO PRODUTO] = ?")
              .arg(o.itens) +
          NaoDevolvido,
      {c.item, d.nota, d.produto});
  if (marcados != 1) {
    r.resultado = ResultadoDevolucao::Conflito;
    return r;
  }
  // The item gives back at most what it sold.
  const double vendida =
      db::toDouble(bnc.scalar(QStringLiteral("SELECT QUANTIDADE FROM %1 WHERE [__chave] = ?").arg(o.itens), {c.item}));
  if (d.quantidade > vendida + 1e-9) {
    r.resultado = ResultadoDevolucao::Excede;
    r.vendida = vendida;
    return r;
  }
  // What the note took out of stock of the product and has not had back:
  // the goods come back through those write-offs only, never beyond them.
  const std::vector<registers::BaixaFeita> baixas = baixasdanota(bnc, d);
  double aberto = 0;
  for (const registers::BaixaFeita& b : baixas) aberto += b.resta();
  if (d.quantidade > aberto + 1e-9) {
    r.resultado = ResultadoDevolucao::SemBaixa;
    r.vendida = aberto;
    return r;
  }
  // 8 to 10: the product, the movements and the batch's earliest row: one
  // incoming movement per write-off reached, the note's last one first,
  // each naming it.
  const std::optional<registers::ProdutoEmEstoque> p = registers::leprodutoemestoque(bnc, d.produto);
  if (!p) {
    r.resultado = ResultadoDevolucao::SemProduto;
    return r;
  }
  registers::ResultadoMovimento feito;
  double resta = d.quantidade;
  for (const registers::BaixaFeita& b : baixas) {
    if (resta <= 1e-9) break;
    const double parte = std::min(resta, b.resta());
    if (parte <= 1e-9) continue;
    resta -= parte;
    registers::MovimentoDeLote m;
    m.produto = d.produto;
    m.lote = d.lote;
    m.quantidade = parte;
    m.entrada = true;
    m.escolha = registers::EscolhaLote::Qualquer;
    registers::Movimento& mov = m.movimento;
    mov.nota = d.nota;
    mov.recebimento = QDateTime(hoje, QTime(0, 0));
    mov.lancamento = QDateTime(hoje, QTime(0, 0));
    mov.destino = c.cliente;
    mov.nome = registers::nomedocliente(bnc, c.cliente).value_or(QString());
    mov.compra = p->produto.unitario.value_or(db::Money());
    mov.custo = p->produto.custo.value_or(db::Money());
    mov.ccusto = d.ccusto;
    mov.devolve = b.id;
    feito = registers::movimentaestoque(bnc, m);
    switch (feito.resultado) {
      case registers::ResultadoMovimento::Movido:
        break;
      case registers::ResultadoMovimento::SemProduto:
        r.resultado = ResultadoDevolucao::SemProduto;
        return r;
      case registers::ResultadoMovimento::SemLote:
      case registers::ResultadoMovimento::Excede:
        r.resultado = ResultadoDevolucao::SemLote;
        return r;
    }
  }
  // 11: one return row per product, batch and note (its number, kind and
  // company); a second row of the item's kind leaves the first as it is.
  const db::ColumnValues linha{{QStringLiteral("PRODUTO"), d.produto},
                               {QStringLiteral("NOTA"), d.nota},
                               {QStringLiteral("LOTE"), d.lote},
                               {QStringLiteral("C CUSTO"), d.ccusto},
                               {QStringLiteral("DATA DO LANCAMENTO"), d.data.isValid() ? d.data : hoje},
                               {QStringLiteral("QUANTIDADE"), d.quantidade},
                               {QStringLiteral("DIGITADOR"), d.digitador},
                               {QStringLiteral("tipo nota"), tipodanota(d.tipo)},
                               {QStringLiteral("cnpj nota"), empresadalinha(d.cnpj)}};
  db::insertIfAbsent(bnc, QStringLiteral("devolucao"),
                     db::SqlCondition{DaNota, {d.lote, d.nota, d.produto, tipodanota(d.tipo), empresadalinha(d.cnpj)}}, linha);
  // 12: the audit row.
  security::gravaevento(d.digitador, QStringLiteral("Devolveu..: ") + d.produto + QStringLiteral(" Na Nota ") + d.nota,
                        d.formulario, QStringLiteral("false"));
  tr.commit();
  r.estoque = feito.estoque;
  return r;
}

QString selecaodevolucoes(const QDate& inicio, const QDate& fim, const QString& cnpj) {
  const auto argumentos = [](const QDate& d) { return QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day()); };
  QString literal = cnpj;
  literal.replace(u'\'', QLatin1String("''"));
  QString empresa = QStringLiteral("{DEVOLUCAO.cnpj nota} = '") + literal + u'\'';
  // The first company's returns are its own and those stored without one.
  const QString primeira = common::empresa().cnpjprimeira;
  if (!primeira.isEmpty() && cnpj.compare(primeira, Qt::CaseInsensitive) == 0)
    empresa = QStringLiteral("(%1 or isnull({DEVOLUCAO.cnpj nota}) or {DEVOLUCAO.cnpj nota} = '')").arg(empresa);
  return QStringLiteral("{DEVOLUCAO.DATA DO LANCAMENTO} in datetime(") + argumentos(inicio) + QStringLiteral(") to datetime(") +
         argumentos(fim) + QStringLiteral(") and ") + empresa;
}

void devolucoesanteriores(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("devolucao"))) return;
  const db::Rows antigas =
      d.select(m1, QStringLiteral("SELECT id, NOTA, PRODUTO, LOTE FROM devolucao WHERE [tipo nota] IS NULL ORDER BY id"));
  if (antigas.rowCount == 0) return;
  QString primeira;
  qint64 empresas = 0;
  if (db::tableExists(d, m1, QStringLiteral("EMPRESA"))) {
    const db::Rows p = d.select(m1, common::consultaprimeiraempresa());
    if (p.rowCount > 0) primeira = db::toText(p.values[0]).trimmed();
    const db::Rows n = d.select(m1, QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE CGC IS NOT NULL AND CGC <> ''"));
    if (n.rowCount > 0) empresas = db::toInteger(n.values[0]);
  }
  const bool uma = empresas <= 1;
  struct Tipo {
    TipoNota tipo;
    QString itens;
  };
  std::vector<Tipo> tipos;
  for (TipoNota t : {TipoNota::SerieAU, TipoNota::SerieBU, TipoNota::Nfe}) {
    const Origem o = origem(t);
    QString tabela = o.itens;
    tabela.remove(u'[').remove(u']');
    if (db::tableExists(d, m1, tabela)) tipos.push_back({t, o.itens});
  }
  for (int i = 0; i < antigas.rowCount; ++i) {
    const QVariant* v = antigas.values.data() + size_t(i) * 4;
    // The notes of the number whose item of the product and batch went back.
    QList<std::pair<int, QString>> donas;
    for (const Tipo& t : tipos) {
      const db::Rows r = d.select(
          m1,
          QStringLiteral("SELECT DISTINCT COALESCE(cnpj, '') FROM %1 WHERE [NUMERO NOTA] = ? AND [CODIGO DO PRODUTO] = ? AND "
                         "LOTE = ? AND COALESCE(DEVOLVIDO, FALSE) = TRUE")
                  .arg(t.itens) +
              DoStatus,
          {v[1], v[2], v[3], origem(t.tipo).status});
      for (const QVariant& c : r.values) {
        const QString cnpj = uma || db::toText(c).trimmed().isEmpty() ? primeira : db::toText(c).trimmed();
        const std::pair<int, QString> dona{tipodanota(t.tipo), cnpj};
        if (!donas.contains(dona)) donas << dona;
      }
    }
    if (donas.size() == 1)
      d.execute(m1, QStringLiteral("UPDATE devolucao SET [tipo nota] = ?, [cnpj nota] = ? WHERE id = ?"),
                {donas.front().first, donas.front().second, v[0]});
    else
      d.execute(m1, QStringLiteral("UPDATE devolucao SET [tipo nota] = 0, [cnpj nota] = ? WHERE id = ?"),
                {uma ? QVariant(primeira) : QVariant(), v[0]});
  }
}

void devolucoesnasbaixas(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  for (const QString& t : {QStringLiteral("devolucao"), QStringLiteral("MOVIMENTO ESTOQUE"), QStringLiteral("LOTES DE MATERIAIS")})
    if (!db::tableExists(d, m1, t)) return;
  // The returns of a kind whose batch, number and product no other return
  // shares, and whose number no lot of the product and batch came in
  // under (a purchase of that number could have moved them).
  const db::Rows guardadas = d.select(
      m1, QStringLiteral("SELECT NOTA, PRODUTO, LOTE, [tipo nota], [cnpj nota] FROM devolucao r WHERE [tipo nota] > 0 AND "
                         "(SELECT COUNT(*) FROM devolucao o WHERE o.NOTA = r.NOTA AND o.PRODUTO = r.PRODUTO AND o.LOTE = r.LOTE) = 1 "
                         "AND NOT EXISTS (SELECT 1 FROM [LOTES DE MATERIAIS] l WHERE l.[CODIGO DO PRODUTO] = r.PRODUTO AND "
                         "l.LOTE = r.LOTE AND l.[NUMERO NOTA] = r.NOTA) ORDER BY id"));
  for (int i = 0; i < guardadas.rowCount; ++i) {
    const QVariant* v = guardadas.values.data() + size_t(i) * 5;
    const QString nota = db::toText(v[0]), produto = db::toText(v[1]), lote = db::toText(v[2]);
    const int tipo = int(db::toInteger(v[3]));
    const QString cnpj = db::toText(v[4]);
    // Its incoming movements as that version wrote them: of the number,
    // product and batch, naming no note's kind, write-off or give-back.
    const db::Rows entradas = d.select(
        m1, QStringLiteral("SELECT id, QUANTIDADE FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E' AND [NUMERO DA NOTA] = ? "
                           "AND [CODIGO DO PRODUTO] = ? AND LOTE = ? AND [tipo nota] IS NULL AND [baixa de] IS NULL AND "
                           "devolve IS NULL ORDER BY id"),
        {nota, produto, lote});
    for (int k = 0; k < entradas.rowCount; ++k) {
      const QVariant id = entradas.values[size_t(k) * 2];
      const double q = db::toDouble(entradas.values[size_t(k) * 2 + 1]);
      // The note's write-off of the product that takes it whole: the
      // return's lot first, the last one first. None: left as stored.
      const db::Rows baixa = d.select(
          m1,
          QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] = ? AND [NUMERO DA NOTA] = ? AND [tipo nota] = ? "
                         "AND [cnpj nota] = ? AND [CODIGO DO PRODUTO] = ? AND devolvido IS NOT NULL AND "
                         "QUANTIDADE - devolvido >= ? ORDER BY CASE WHEN LOTE = ? THEN 0 ELSE 1 END, id DESC LIMIT 1"),
          {registers::baixadenota(), nota, tipo, cnpj, produto, q - 1e-9, lote});
      if (baixa.rowCount == 0 || q <= 0) continue;
      d.execute(m1, QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET devolvido = CASE WHEN devolvido + ? > QUANTIDADE THEN "
                                   "QUANTIDADE ELSE devolvido + ? END WHERE id = ?"),
                {q, q, baixa.values[0]});
      d.execute(m1, QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET devolve = ? WHERE id = ?"), {baixa.values[0], id});
    }
  }
}

}  // namespace purchasing
