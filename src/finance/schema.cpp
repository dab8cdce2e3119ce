#include "finance/schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "common/note_company.h"
#include "finance/cash_book_record.h"
#include "finance/occurrence_list.h"
#include "finance/return_import_record.h"
#include "finance/title_twins.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace finance {

const QString TituloPago = QStringLiteral("[PAGO] = TRUE");
const QString PagamentoParcial = QStringLiteral("[DATA DO PAGAMENTO] IS NOT NULL");
const QString TituloAberto = QStringLiteral("(COALESCE([PAGO], FALSE) = FALSE AND [DATA DO PAGAMENTO] IS NULL)");
const QString ChequePago = QStringLiteral("[pago] = TRUE");

QString estadodotitulo() {
  return QStringLiteral("CASE WHEN %1 THEN 2 WHEN %2 THEN 1 ELSE 0 END").arg(TituloPago, PagamentoParcial);
}

EstadoTitulo estadodotitulo(const QVariant& valor) {
  switch (db::toInteger(valor)) {
    case 2: return EstadoTitulo::Pago;
    case 1: return EstadoTitulo::Parcial;
    default: return EstadoTitulo::Aberto;
  }
}

using db::ColumnType;

void vezdoreceber(const db::Connection& bnc, const QString& cnpj, const QString& codigo) {
  db::takeKeyTurn(bnc, QStringLiteral("CONTAS A RECEBER"), {cnpj, codigo});
  common::tomaempresa(bnc, cnpj);
}

void vezdopagar(const db::Connection& bnc, const QString& cnpj, const QString& codigo) {
  db::takeKeyTurn(bnc, QStringLiteral("CONTAS PAGAR"), {cnpj, codigo});
  common::tomaempresa(bnc, cnpj);
}

namespace {

void emordem(QStringList& codigos) {
  std::sort(codigos.begin(), codigos.end(),
            [](const QString& a, const QString& b) { return a.toCaseFolded() < b.toCaseFolded(); });
  codigos.removeDuplicates();
}

}  // namespace

void vezdoreceber(const db::Connection& bnc, const QString& cnpj, QStringList codigos) {
  emordem(codigos);
  for (const QString& c : codigos) vezdoreceber(bnc, cnpj, c);
}

void vezdopagar(const db::Connection& bnc, const QString& cnpj, QStringList codigos) {
  emordem(codigos);
  for (const QString& c : codigos) vezdopagar(bnc, cnpj, c);
}

namespace {

// Whether the writes change one of `guardadas` from what is stored.
bool alteraguardadas(const db::TableDef& t, const QStringList& guardadas, const db::ColumnValues& escritas,
                     const std::function<QVariant(const QString&)>& guardado) {
  for (const db::ColumnValue& e : escritas) {
    if (!guardadas.contains(e.name, Qt::CaseInsensitive)) continue;
    const db::ColumnDef* c = t.column(e.name);
    const QVariant antes = guardado(e.name);
    // An empty amount and 0 are one amount, as the final rules read them.
    if (c->type == ColumnType::Money) {
      const auto valor = [](const QVariant& v) { return db::isNull(v) ? db::Money() : db::toMoney(v); };
      if (valor(antes) != valor(e.value)) return true;
      continue;
    }
    if (db::isNull(antes) || db::isNull(e.value)) {
      if (db::isNull(antes) != db::isNull(e.value)) return true;
      continue;
    }
    switch (c->type) {
      case ColumnType::Date:
      case ColumnType::DateTime:
        if (db::toDateTime(antes) != db::toDateTime(e.value)) return true;
        break;
      case ColumnType::Text:
      case ColumnType::Memo:
        if (db::toText(antes).compare(db::toText(e.value), Qt::CaseInsensitive) != 0) return true;
        break;
      default:
        if (db::toDouble(antes) != db::toDouble(e.value)) return true;
        break;
    }
  }
  return false;
}

}  // namespace

bool alterafinal(const QString& catalogo, const QString& tabela, const db::ColumnValues& escritas,
                 const std::function<QVariant(const QString&)>& guardado) {
  const db::TableDef& t = db::declaredTable(catalogo, tabela);
  return alteraguardadas(t, t.finalRule.guarded, escritas, guardado);
}

bool alteraparcial(const QString& catalogo, const QString& tabela, const db::ColumnValues& escritas,
                   const std::function<QVariant(const QString&)>& guardado) {
  const db::TableDef& t = db::declaredTable(catalogo, tabela);
  return t.finalRule.part && alteraguardadas(t, t.finalRule.part->guarded, escritas, guardado);
}

namespace {

// The rows of a result, each a list of its values.
std::vector<QVariantList> linhas(const db::Rows& r) {
  const size_t n = r.rowCount > 0 ? r.values.size() / size_t(r.rowCount) : 0;
  std::vector<QVariantList> l;
  for (int i = 0; i < r.rowCount; ++i) l.emplace_back(r.values.begin() + qsizetype(i * n), r.values.begin() + qsizetype((i + 1) * n));
  return l;
}

// The rows a statement with one list of values gives for every value of
// `valores`, by lists of a few hundred: `sql` holds "%1" where the list's
// placeholders go.
std::vector<QVariantList> porlistas(db::Database& d, const QString& catalogo, const QString& sql, const QStringList& valores) {
  std::vector<QVariantList> todas;
  constexpr qsizetype PorComando = 400;
  for (qsizetype i = 0; i < valores.size(); i += PorComando) {
    const QStringList parte = valores.mid(i, PorComando);
    db::Params p;
    for (const QString& v : parte) p << v;
    for (QVariantList& l : linhas(d.select(catalogo, sql.arg(db::placeholders(parte.size())), p))) todas.push_back(std::move(l));
  }
  return todas;
}

// A bank return's receipts were posted under the title's code, "/" and the
// our-number as the file gave it; the book now holds a title's receipt
// under the title's own code, as its form and the settlement screen post
// it. A receipt whose title code (the text before its last "/") names no
// receivable of the book's company is left as it was stored, and so is one
// whose code is a receivable's already (a title's own code holds "/" too).
void recebimentosdoretorno(db::Database& d) {
  if (!db::tableExists(d, QStringLiteral("mestre"), QStringLiteral("CAIXA")) ||
      !db::tableExists(d, QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER")))
    return;
  const db::Rows r = d.select(QStringLiteral("mestre"), QStringLiteral("SELECT [__chave], CODIGO, cnpj FROM CAIXA WHERE "
                                                                       "[obs pagamento] = ? AND [TIPO DE MOVIMENTO] = 'E'"),
                              {ObsRetorno});
  struct Movimento {
    QVariant chave;
    QString titulo, cnpj, codigo;
  };
  std::vector<Movimento> movimentos;
  QStringList titulos;
  for (const QVariantList& l : linhas(r)) {
    const QString codigo = db::toText(l.value(1));
    const qsizetype barra = codigo.lastIndexOf(u'/');
    if (barra <= 0) continue;
    movimentos.push_back({l.value(0), codigo.left(barra), db::toText(l.value(2)), codigo});
    titulos << codigo.left(barra) << codigo;
  }
  titulos.removeDuplicates();
  // The companies holding each title code ("" for a title kept without one).
  QHash<QString, QSet<QString>> empresas;
  for (const QVariantList& l : porlistas(d, QStringLiteral("mestre1"),
                                         QStringLiteral("SELECT CODIGO, cnpj FROM [CONTAS A RECEBER] WHERE CODIGO IN (%1)"), titulos))
    empresas[db::toText(l.value(0)).toCaseFolded()].insert(db::toText(l.value(1)).toCaseFolded());
  const QString andamento = QStringLiteral("recebimentos do retorno bancário");
  qint64 vistos = 0;
  for (const Movimento& m : movimentos) {
    db::progress(andamento, vistos++, qint64(movimentos.size()));
    if (empresas.contains(m.codigo.toCaseFolded())) continue;
    const QSet<QString> de = empresas.value(m.titulo.toCaseFolded());
    // The title of the movement's company, or a title or movement kept
    // without one.
    if (de.contains(m.cnpj.toCaseFolded()) || de.contains(QString()) || (m.cnpj.isEmpty() && !de.isEmpty()))
      d.execute(QStringLiteral("mestre"), QStringLiteral("UPDATE CAIXA SET CODIGO = ? WHERE [__chave] = ?"), {m.titulo, m.chave});
  }
  db::progress(andamento, qint64(movimentos.size()), qint64(movimentos.size()));
}

// A cheque's deposit was posted under the cheque's number alone (with the
// party as destination when posted with the cheque's save, the cost centre
// when settled from the list); the book now holds it under its number and
// party (codigodocheque). The party is the destination when a cheque of
// that number and party is stored, else the one party that holds a cheque
// of that number; a deposit neither tells is left as it was stored, and no
// later deposit is taken for it.
void depositosdecheques(db::Database& d) {
  if (!db::tableExists(d, QStringLiteral("mestre"), QStringLiteral("CAIXA")) ||
      !db::tableExists(d, QStringLiteral("mestre4"), QStringLiteral("CHEQUES")))
    return;
  const db::Rows r = d.select(QStringLiteral("mestre"),
                              QStringLiteral("SELECT [__chave], CODIGO, [CODIGO DO DESTINO] FROM CAIXA WHERE OBSERVACAO = ?"),
                              {QStringLiteral("Cheque Transferido")});
  std::vector<QVariantList> movimentos;
  QStringList numeros;
  for (const QVariantList& l : linhas(r)) {
    if (db::toText(l.value(1)).contains(u'/') || db::toText(l.value(1)).isEmpty()) continue;
    movimentos.push_back(l);
    numeros << db::toText(l.value(1));
  }
  numeros.removeDuplicates();
  // The parties holding each number.
  QHash<QString, QStringList> partes;
  for (const QVariantList& l : porlistas(d, QStringLiteral("mestre4"),
                                         QStringLiteral("SELECT [NUMERO DO CHEQUE], [CODIGO DO CLIENTE] FROM CHEQUES "
                                                        "WHERE [NUMERO DO CHEQUE] IN (%1)"),
                                         numeros)) {
    QStringList& de = partes[db::toText(l.value(0)).toCaseFolded()];
    const QString quem = db::toText(l.value(1));
    if (!de.contains(quem, Qt::CaseInsensitive)) de << quem;
  }
  const QString andamento = QStringLiteral("depósitos de cheques");
  qint64 vistos = 0;
  for (const QVariantList& m : movimentos) {
    db::progress(andamento, vistos++, qint64(movimentos.size()));
    const QString numero = db::toText(m.value(1)), destino = db::toText(m.value(2));
    const QStringList de = partes.value(numero.toCaseFolded());
    QString parte;
    for (const QString& p : de)
      if (p.compare(destino, Qt::CaseInsensitive) == 0) parte = p;
    if (parte.isEmpty() && de.size() == 1) parte = de.front();
    if (parte.isEmpty()) continue;
    d.execute(QStringLiteral("mestre"), QStringLiteral("UPDATE CAIXA SET CODIGO = ? WHERE [__chave] = ?"),
              {codigodocheque(numero, parte), m.value(0)});
  }
  db::progress(andamento, qint64(movimentos.size()), qint64(movimentos.size()));
}

// The movements earlier versions posted name no event: each is given the
// identity of the event the stored rows tell it records, the way the
// roads now post them (identidadedoevento), once per event and company:
// - a title's receipt (kind "E", from the receivable form, the
//   settlement screen or a bank return) under the code of a receivable of
//   its company: that title's;
// - a return's tariff (the title's code and "Tarifa", kind "S") of such a
//   title: that title's and the occurrence's (the movement's origin);
// - a payable's payment ("Saida do Contas a pagar") under the code of a
//   payable of its company: that payable's;
// - a cheque's deposit ("Cheque Transferido") under the number and party
//   of one cheque: that cheque's;
// - a quote paid on the spot ("Pagamento Pedido"), its code the quote's
//   and a date, of a quote marked received by it: that quote's;
// - a route order's value ("Transferido do P1", kind "E"): the order's.
// A movement's company is its own; one kept without a company is taken for
// the only company holding that source. Where one event was posted more
// than once, the first movement (the lowest key) takes its identity and
// the others stay as they are, without one: their money stays in the book
// and visible, and no later posting is taken for them. What the rows do
// not tell (a counter sale, a commission payment, a typed movement) is
// left without an identity, and no posting is ever taken for it.
// `jadados`: an identity a movement of the company holds already is given
// to none.
void identificaeventos(db::Database& d, bool jadados) {
  if (!db::tableExists(d, QStringLiteral("mestre"), QStringLiteral("CAIXA"))) return;
  db::progress(QStringLiteral("Identificando os lançamentos do caixa"));
  const auto e = [](const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
  const db::Rows r = d.select(QStringLiteral("mestre"),
                              QStringLiteral("SELECT [__chave], CODIGO, [TIPO DE MOVIMENTO], OBSERVACAO, [obs pagamento], cnpj "
                                             "FROM CAIXA WHERE evento IS NULL AND CODIGO IS NOT NULL ORDER BY [__chave]"));
  enum class Fonte { Receber, Tarifa, Pagar, Cheque, Orcamento, Pedido };
  struct Movimento {
    QVariant chave;
    Fonte fonte;
    QString codigo, parte, cnpj;  // the source's code, and for a tariff the occurrence
  };
  std::vector<Movimento> movimentos;
  QStringList receber, pagar, cheques, orcamentos;
  const QRegularExpression data(QStringLiteral("^(.+)\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
  for (const QVariantList& l : linhas(r)) {
    const QString codigo = db::toText(l.value(1)), tipo = db::toText(l.value(2)), origem = db::toText(l.value(3)),
                  obs = db::toText(l.value(4)), cnpj = db::toText(l.value(5));
    const bool retorno = obs.compare(ObsRetorno, Qt::CaseInsensitive) == 0;
    Movimento m{l.value(0), Fonte::Receber, codigo, {}, cnpj};
    if (e(tipo, "E") && (retorno || e(origem, "Transferido do Contas a receber") || e(origem, "Entrada do Contas a Receber"))) {
      receber << codigo;
    } else if (retorno && e(tipo, "S") && codigo.endsWith(QLatin1String("Tarifa"), Qt::CaseInsensitive)) {
      m.fonte = Fonte::Tarifa;
      m.codigo = codigo.chopped(6);
      m.parte = origem;
      receber << m.codigo;
    } else if (e(tipo, "S") && e(origem, "Saida do Contas a pagar")) {
      m.fonte = Fonte::Pagar;
      pagar << codigo;
    } else if (e(origem, "Cheque Transferido") && codigo.contains(u'/')) {
      m.fonte = Fonte::Cheque;
      cheques << codigo.section(u'/', 0, -2);
    } else if (e(origem, "Pagamento Pedido") && e(obs, "Pagamento Pedido") && e(tipo, "E")) {
      const QRegularExpressionMatch c = data.match(codigo);
      if (!c.hasMatch()) continue;
      m.fonte = Fonte::Orcamento;
      m.codigo = c.captured(1);
      orcamentos << m.codigo;
    } else if (e(origem, "Transferido do P1") && e(tipo, "E")) {
      m.fonte = Fonte::Pedido;
    } else {
      continue;
    }
    movimentos.push_back(std::move(m));
  }
  // Each source's keys by its code (case-folded), with the company holding each.
  using Donos = QHash<QString, std::vector<std::pair<QString, QString>>>;  // code -> (company, key)
  const auto donos = [&](const QString& catalogo, const QString& tabela, const QString& sql, QStringList codigos) {
    Donos h;
    codigos.removeDuplicates();
    if (codigos.isEmpty() || !db::tableExists(d, catalogo, tabela)) return h;
    for (const QVariantList& l : porlistas(d, catalogo, sql, codigos))
      h[db::toText(l.value(0)).toCaseFolded()].emplace_back(db::toText(l.value(1)).toCaseFolded(), db::toText(l.value(2)));
    return h;
  };
  const Donos titulos = donos(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"),
                              QStringLiteral("SELECT CODIGO, cnpj, id FROM [CONTAS A RECEBER] WHERE CODIGO IN (%1)"), receber);
  const Donos contas = donos(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"),
                             QStringLiteral("SELECT CODIGO, cnpj, [__chave] FROM [CONTAS PAGAR] WHERE CODIGO IN (%1)"), pagar);
  const Donos numeros = donos(QStringLiteral("mestre4"), QStringLiteral("CHEQUES"),
                              QStringLiteral("SELECT [NUMERO DO CHEQUE], [CODIGO DO CLIENTE], [__chave] FROM CHEQUES "
                                             "WHERE [NUMERO DO CHEQUE] IN (%1)"),
                              cheques);
  QSet<QString> recebidos;
  if (!orcamentos.isEmpty() && db::tableExists(d, QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"))) {
    orcamentos.removeDuplicates();
    for (const QVariantList& l :
         porlistas(d, QStringLiteral("ORCAMENTOS"),
                   QStringLiteral("SELECT CODIGO, finalidade FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO IN (%1)"), orcamentos))
      if (db::toText(l.value(1)).compare(QStringLiteral("Recebimento pelo Orçamento"), Qt::CaseInsensitive) == 0)
        recebidos.insert(db::toText(l.value(0)).toCaseFolded());
  }
  // The key of the one source of that code of the movement's company (or
  // of the only company holding it, for a movement kept without one).
  const auto dono = [](const Donos& h, const QString& codigo, const QString& cnpj) -> QString {
    const auto at = h.constFind(codigo.toCaseFolded());
    if (at == h.constEnd()) return {};
    QStringList proprios, todos;
    for (const auto& [empresa, chave] : *at) {
      todos << chave;
      if (empresa == cnpj.toCaseFolded()) proprios << chave;
    }
    if (proprios.size() == 1) return proprios.front();
    if (proprios.isEmpty() && cnpj.trimmed().isEmpty() && todos.size() == 1) return todos.front();
    return {};
  };
  QSet<QString> dados;  // company and identity, each given once
  std::vector<QVariantList> dadas;  // each movement's key and identity, written together
  std::vector<std::pair<const Movimento*, QString>> achados;
  for (const Movimento& m : movimentos) {
    QString evento;
    switch (m.fonte) {
      case Fonte::Receber:
        if (const QString k = dono(titulos, m.codigo, m.cnpj); !k.isEmpty())
          evento = identidadedoevento(FonteEvento::Recebimento, k);
        break;
      case Fonte::Tarifa:
        if (const QString k = dono(titulos, m.codigo, m.cnpj); !k.isEmpty())
          evento = identidadedoevento(FonteEvento::Tarifa, k, m.parte);
        break;
      case Fonte::Pagar:
        if (const QString k = dono(contas, m.codigo, m.cnpj); !k.isEmpty())
          evento = identidadedoevento(FonteEvento::Pagamento, k);
        break;
      case Fonte::Cheque: {
        // The cheques hold no company: the one cheque of that number and party.
        const QString numero = m.codigo.section(u'/', 0, -2), parte = m.codigo.section(u'/', -1);
        QStringList chaves;
        for (const auto& [quem, chave] : numeros.value(numero.toCaseFolded()))
          if (quem == parte.toCaseFolded()) chaves << chave;
        if (chaves.size() == 1) evento = identidadedoevento(FonteEvento::Cheque, chaves.front());
        break;
      }
      case Fonte::Orcamento:
        if (recebidos.contains(m.codigo.toCaseFolded())) evento = identidadedoevento(FonteEvento::Orcamento, m.codigo);
        break;
      case Fonte::Pedido:
        evento = identidadedoevento(FonteEvento::Pedido, m.codigo);
        break;
    }
    if (!evento.isEmpty()) achados.emplace_back(&m, evento);
  }
  if (jadados) {
    QStringList eventos;
    for (const auto& [m, evento] : achados) eventos << evento;
    eventos.removeDuplicates();
    for (const QVariantList& l : porlistas(d, QStringLiteral("mestre"), QStringLiteral("SELECT cnpj, evento FROM CAIXA WHERE evento IN (%1)"), eventos))
      dados.insert(db::toText(l.value(0)).toCaseFolded() + u'\x1f' + db::toText(l.value(1)).toCaseFolded());
  }
  qint64 feitos = 0;
  for (const auto& [m, evento] : achados) {
    const QString dado = m->cnpj.toCaseFolded() + u'\x1f' + evento.toCaseFolded();
    if (dados.contains(dado)) continue;
    dados.insert(dado);
    dadas.push_back({m->chave, evento});
    if (++feitos % 1000 == 0)
      db::progress(QStringLiteral("Identificando os lançamentos do caixa"), feitos, qint64(achados.size()));
  }
  db::updateRows(d, QStringLiteral("mestre"), QStringLiteral("CAIXA"), QString::fromLatin1(db::HiddenKeyColumn), {QStringLiteral("evento")},
                 dadas);
}

void eventosdolivro(db::Database& d) { identificaeventos(d, false); }

// The same once the titles stored twice are merged: a receipt, tariff or
// payment of a code two titles of its company held was given no identity
// (one title of the code was asked for), and the merge had none to carry
// to the title kept. Each such movement now takes the kept title's, when
// no movement of its company holds it: a merged title's money is posted
// once, and settling it again finds it. Twins that stay marked still hold
// the code twice, and their movements stay without one.
void eventosdosgemeos(db::Database& d) { identificaeventos(d, true); }

// The history rows an earlier version stored without their company each
// take the company of the title they name: a receivable (tipo 1) by its
// code, or, for a bank occurrence, by the our-number its TITULO holds; a
// payable (tipo 2) by its code. Where titles of several companies answer,
// the one whose occurrences text holds the row's (the return wrote it
// there) decides, when it alone does; a row no single company's title
// names stays without one, the first company's as every row without a
// company is.
void empresadohistorico(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("historico contas"))) return;
  const db::Rows h = d.select(m1, QStringLiteral("SELECT [__chave], codigo, tipo, historico FROM [historico contas] "
                                                 "WHERE COALESCE(cnpj, '') = '' AND tipo IN (1, 2)"));
  if (h.rowCount == 0) return;
  // Each title's company ("" for one kept without) and its occurrences
  // text, by code and, for receivables, by the number TITULO holds.
  struct Titulo {
    QString cnpj, ocorrencia;
  };
  QHash<QString, std::vector<Titulo>> porcodigo[2], portitulo;
  const auto le = [&](int tipo, const QString& tabela, const QString& colunas) {
    if (!db::tableExists(d, m1, tabela)) return;
    for (const QVariantList& l : linhas(d.select(m1, QStringLiteral("SELECT %1 FROM [%2]").arg(colunas, tabela)))) {
      const Titulo t{db::toText(l.value(1)).trimmed(), db::toText(l.value(3))};
      porcodigo[tipo - 1][db::toText(l.value(0)).trimmed().toCaseFolded()].push_back(t);
      if (tipo == 1)
        if (const QString chave = chavedetitulo(db::toText(l.value(2))); !chave.isEmpty()) portitulo[chave].push_back(t);
    }
  };
  le(1, QStringLiteral("CONTAS A RECEBER"), QStringLiteral("CODIGO, cnpj, TITULO, ocorrencia"));
  le(2, QStringLiteral("CONTAS PAGAR"), QStringLiteral("CODIGO, cnpj, NULL, NULL"));
  static const QRegularExpression numero(QStringLiteral("^\\s*\\d+\\s*$"));
  qint64 vistos = 0;
  for (const QVariantList& l : linhas(h)) {
    db::progress(QStringLiteral("Empresa do histórico das contas"), vistos++, h.rowCount);
    const QString codigo = db::toText(l.value(1)).trimmed();
    const int tipo = int(db::toInteger(l.value(2)));
    std::vector<Titulo> titulos = porcodigo[tipo - 1].value(codigo.toCaseFolded());
    if (tipo == 1 && numero.match(codigo).hasMatch()) {
      const std::vector<Titulo>& t = portitulo.value(semzeros(codigo));
      titulos.insert(titulos.end(), t.begin(), t.end());
    }
    const auto empresas = [](const std::vector<Titulo>& t) {
      QSet<QString> e;
      for (const Titulo& x : t) e.insert(x.cnpj.toCaseFolded());
      return e;
    };
    QSet<QString> de = empresas(titulos);
    if (de.size() > 1) {
      std::vector<Titulo> contam;
      const QString historico = db::toText(l.value(3)).trimmed();
      for (const Titulo& t : titulos)
        if (!historico.isEmpty() && t.ocorrencia.contains(historico, Qt::CaseInsensitive)) contam.push_back(t);
      de = empresas(contam);
      titulos = contam;
    }
    if (de.size() != 1 || titulos.front().cnpj.isEmpty()) continue;
    d.execute(m1, QStringLiteral("UPDATE [historico contas] SET cnpj = ? WHERE [__chave] = ?"), {titulos.front().cnpj, l.value(0)});
  }
  db::progress(QStringLiteral("Empresa do histórico das contas"), h.rowCount, h.rowCount);
}

// Wallets an earlier version stored twice (one bank, code and company):
// the first of each group takes the highest our-number of the group, as
// the slips drew from both.
void nossonumerodasgemeas(db::Database& d) {
  d.execute(
      QStringLiteral("mestre"),
      QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = (SELECT MAX(g.[nosso numero]) FROM CARTEIRAS g "
                     "WHERE g.cnpj = CARTEIRAS.cnpj AND g.BANCO = CARTEIRAS.BANCO AND g.CARTEIRAS = CARTEIRAS.CARTEIRAS) "
                     "WHERE [__chave] = (SELECT MIN(p.[__chave]) FROM CARTEIRAS p WHERE p.cnpj = CARTEIRAS.cnpj AND "
                     "p.BANCO = CARTEIRAS.BANCO AND p.CARTEIRAS = CARTEIRAS.CARTEIRAS) AND EXISTS (SELECT 1 FROM CARTEIRAS o "
                     "WHERE o.cnpj = CARTEIRAS.cnpj AND o.BANCO = CARTEIRAS.BANCO AND o.CARTEIRAS = CARTEIRAS.CARTEIRAS "
                     "AND o.[__chave] <> CARTEIRAS.[__chave])"));
}

// Cheques an earlier version stored twice (one number, party and
// account): a deposited twin is money in the book, so the twins not
// deposited that hold its figures (amount and good-for date) go first,
// and the deposited one stays. Twins that differ are left to the merge.
void chequesgemeos(db::Database& d) {
  const auto igual = [](const char* coluna) {
    return QStringLiteral("(p.[%1] = CHEQUES.[%1] OR (p.[%1] IS NULL AND CHEQUES.[%1] IS NULL))").arg(QLatin1String(coluna));
  };
  d.execute(QStringLiteral("mestre4"),
            QStringLiteral(
                "DELETE FROM CHEQUES WHERE COALESCE(pago, FALSE) = FALSE AND EXISTS (SELECT 1 FROM CHEQUES p "
                "WHERE p.pago = TRUE AND p.[NUMERO DO CHEQUE] = CHEQUES.[NUMERO DO CHEQUE] AND "
                "p.[CODIGO DO CLIENTE] = CHEQUES.[CODIGO DO CLIENTE] AND p.[CONTA CORRENTE] = CHEQUES.[CONTA CORRENTE] AND ") +
                igual("VALOR") + QStringLiteral(" AND ") + igual("BOM PARA") + u')');
}

}  // namespace

void declareSchema(db::Schema& s) {
  // The three levels of cost centres, read by position: first levels,
  // their sub-levels and the cost centres proper.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CENTRO DE CUSTO"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 35)
      .key({QStringLiteral("PRIMEIRO NIVEL")})
      .neverFinal(QStringLiteral("a register its form edits and deletes; a cost centre holds no money"))
      .shared(QStringLiteral("cost centres every company's entries name"))
      // The register writes back only what its user changed of each level
      // it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));
  s.table(QStringLiteral("mestre1"), QStringLiteral("NIVEL DE CENTRO DE CUSTO"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("HISTORICO"), ColumnType::Text, 35)
      .col(QStringLiteral("CUSTO FIXO"), ColumnType::Bool)
      .col(QStringLiteral("CUSTO PRODUCAO"), ColumnType::Bool)
      .key({QStringLiteral("NIVEL")})
      // A first level's sub-levels.
      .index({QStringLiteral("PRIMEIRO NIVEL")})
      .neverFinal(QStringLiteral("a register its form edits and deletes; a cost centre holds no money"))
      .shared(QStringLiteral("cost centres every company's entries name"))
      .versioned()
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));
  s.table(QStringLiteral("mestre1"), QStringLiteral("SECCAO DE CUSTO"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 20)
      .col(QStringLiteral("HISTÓRICO"), ColumnType::Text, 35)
      .key({QStringLiteral("CODIGO")})
      // A sub-level's cost centres, and those a sub-level's delete takes.
      .index({QStringLiteral("PRIMEIRO NIVEL"), QStringLiteral("NIVEL")})
      .index({QStringLiteral("NIVEL")})
      .neverFinal(QStringLiteral("a register its form edits and deletes; a cost centre holds no money"))
      .shared(QStringLiteral("cost centres every company's entries name"))
      .versioned()
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));

  // The cash flow of one register over a period, as the cash-flow report
  // reads it: the period's movements, then one row per day with the
  // balance carried from the day before.
  s.table(QStringLiteral("mestre1"), QStringLiteral("PREFLUXO"))
      .col(QStringLiteral("CAIXA"), ColumnType::Int16)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("DOCUMENTO"), ColumnType::Text, 50)
      .col(QStringLiteral("HISTORICO"), ColumnType::Text, 250)
      .col(QStringLiteral("ENTRADA"), ColumnType::Money)
      .col(QStringLiteral("SAIDA"), ColumnType::Money)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .repeats(QStringLiteral("staging of the cash-flow report: a register's movements, refilled for each print"))
      .neverFinal(QStringLiteral("staging, emptied and filled anew for each print"))
      .shared(QStringLiteral("staging of one print, which stages the register in hand"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.table(QStringLiteral("mestre1"), QStringLiteral("FLUXO"))
      .col(QStringLiteral("CAIXA"), ColumnType::Int16)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("SALDO ANTERIOR"), ColumnType::Money)
      .col(QStringLiteral("ENTRADAS"), ColumnType::Money)
      .col(QStringLiteral("SAIDAS"), ColumnType::Money)
      .col(QStringLiteral("SALDO"), ColumnType::Money)
      .col(QStringLiteral("DATA INICIAL"), ColumnType::Date)
      .col(QStringLiteral("DATA FINAL"), ColumnType::Date)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .repeats(QStringLiteral("staging of the cash-flow report: one row per day printed, refilled for each print"))
      .neverFinal(QStringLiteral("staging, emptied and filled anew for each print"))
      .shared(QStringLiteral("staging of one print, which stages the register in hand"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // One receivable instalment (a title). The first forty columns stand in
  // the order of the staging copy the reports fill by position.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 25)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA VENCIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 10)
      .col(QStringLiteral("TITULO"), ColumnType::Text, 20)
      .col(QStringLiteral("CENTRO DE CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("TOTAL DA NOTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESTA PARCELA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESCONTO"), ColumnType::Money)
      .col(QStringLiteral("VALOR DA MORA"), ColumnType::Money)
      .col(QStringLiteral("TOTAL DA MORA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DA MULTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL A PAGAR"), ColumnType::Money)
      .col(QStringLiteral("PAGO"), ColumnType::Bool)
      .col(QStringLiteral("VENCIDO"), ColumnType::Bool)
      .col(QStringLiteral("DATA DO PAGAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("ATRASOS EM DIAS"), ColumnType::Int32)
      .col(QStringLiteral("NUMERO DO BANCO"), ColumnType::Text, 3)
      .col(QStringLiteral("CARTEIRA"), ColumnType::Text, 10)
      .col(QStringLiteral("VALOR EM DINHEIRO"), ColumnType::Money)
      .col(QStringLiteral("COMISSAO"), ColumnType::Money)
      .col(QStringLiteral("CODIGO DO VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 80)
      .col(QStringLiteral("VALOR PAGO  EM CHEQUE"), ColumnType::Money)
      .col(QStringLiteral("NUMERO DO CHEQUE"), ColumnType::Text, 20)
      .col(QStringLiteral("BOM PARA"), ColumnType::DateTime)
      .col(QStringLiteral("BANCO"), ColumnType::Text, 50)
      .col(QStringLiteral("CONTA CORRENTE"), ColumnType::Text, 20)
      .col(QStringLiteral("IMPRESSO"), ColumnType::Bool)
      .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("SEPARADO"), ColumnType::Bool)
      .col(QStringLiteral("CAIXA"), ColumnType::Text, 10)
      .col(QStringLiteral("CONTA"), ColumnType::Text, 20)
      .col(QStringLiteral("PARCIAL"), ColumnType::Bool)
      .col(QStringLiteral("gerou nova"), ColumnType::Bool)
      .col(QStringLiteral("numero nova"), ColumnType::Text, 30)
      .col(QStringLiteral("saldo empresa"), ColumnType::Int16)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("finalidade"), ColumnType::Text, 30)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("pedido"), ColumnType::Text, 20)
      .col(QStringLiteral("forma pagamento"), ColumnType::Text, 100)
      .col(QStringLiteral("observacoes"), ColumnType::Memo)
      .col(QStringLiteral("filtro"), ColumnType::Text, 50)
      .col(QStringLiteral("databaixa"), ColumnType::DateTime)
      .col(QStringLiteral("baixado"), ColumnType::Bool)
      .col(QStringLiteral("ocorrencia"), ColumnType::Text, 2)
      .col(QStringLiteral("separar"), ColumnType::Int16)
      .col(QStringLiteral("instrucoes1"), ColumnType::Text, 100)
      .col(QStringLiteral("instrucoes2"), ColumnType::Text, 100)
      .col(QStringLiteral("instrucoes3"), ColumnType::Text, 100)
      .col(QStringLiteral("comissaopaga"), ColumnType::Bool)
      .col(QStringLiteral("perCp"), ColumnType::Double)
      .col(QStringLiteral("perCs"), ColumnType::Double)
      .col(QStringLiteral("valp"), ColumnType::Money)
      .col(QStringLiteral("vals"), ColumnType::Money)
      .col(QStringLiteral("VALNP"), ColumnType::Money)
      .col(QStringLiteral("VALNS"), ColumnType::Money)
      .col(QStringLiteral("mediadesc"), ColumnType::Double)
      // What the bank's return adds: its charges, the additions and the
      // interest paid through it, and the day it credited the money.
      .col(QStringLiteral("despesas"), ColumnType::Money)
      .col(QStringLiteral("acrescimosbancarios"), ColumnType::Money)
      .col(QStringLiteral("juros"), ColumnType::Money)
      .col(QStringLiteral("datacredito"), ColumnType::Date)
      // A title is found by its code within its company, and a new title's
      // code follows the highest its company's codes write.
      .unique({QStringLiteral("cnpj"), QStringLiteral("CODIGO")})
      .twins(gemeasareceber())
      .digitsIndex({QStringLiteral("cnpj")}, QStringLiteral("CODIGO"))
      // A title found by its code whatever its company: the roads of a
      // single company's installation, and the schema update's look-ups.
      .index({QStringLiteral("CODIGO")})
      .index({QStringLiteral("CODIGO CLIENTE")})
      // The instalments of a quote, replaced by its final approval.
      .index({QStringLiteral("pedido")})
      // The overdue check of the note form.
      .index({QStringLiteral("CODIGO CLIENTE"), QStringLiteral("PAGO"), QStringLiteral("DATA VENCIMENTO")})
      // The instalments of a note, and a title found by its slip number.
      .index({QStringLiteral("NUMERO DA NOTA")})
      .index({QStringLiteral("TITULO")})
      // The collection file screen's listings: a bank's titles of a period.
      .index({QStringLiteral("NUMERO DO BANCO"), QStringLiteral("DATA VENCIMENTO")})
      .index({QStringLiteral("NUMERO DO BANCO"), QStringLiteral("DATA EMISSAO")})
      // The unpaid titles by due date ("Ver Todas Não Pagas"), page by page.
      .index({QStringLiteral("PAGO"), QStringLiteral("DATA VENCIMENTO"), QStringLiteral("CODIGO")})
      // Titles are marked, settled and posted in place: room on each page
      // keeps a rewritten row beside the old one, its indexes untouched.
      .fillFactor(85)
      // A title paid is money the client has paid: it is neither deleted
      // nor given another code, due date or amount owed, nor made unpaid
      // again. A title paid in part (dated, not paid) keeps the part paid:
      // it is not deleted, and its code, payment date and the money
      // received stay; what it still owes (its amounts, discount, charges)
      // is corrected as on any open title, and a further payment adds to
      // the money under its own named undo.
      .finalWhen(TituloPago,
                 {QStringLiteral("cnpj"), QStringLiteral("CODIGO"), QStringLiteral("DATA VENCIMENTO"),
                  QStringLiteral("TOTAL DA NOTA"), QStringLiteral("VALOR DESTA PARCELA"), QStringLiteral("VALOR DESCONTO")},
                 {{QStringLiteral("PAGO"), true}})
      .finalInPartWhen(PagamentoParcial,
                       {QStringLiteral("cnpj"), QStringLiteral("CODIGO"), QStringLiteral("DATA DO PAGAMENTO"),
                        QStringLiteral("VALOR EM DINHEIRO"), QStringLiteral("VALOR PAGO  EM CHEQUE")},
                       {{QStringLiteral("DATA DO PAGAMENTO"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))}})
      .versioned()
      .namedByNothing(QStringLiteral("its cash movements name it by their event once money is posted, and a title with money posted is kept by its final rule, whole or in part"));

  // The dated history of a receivable (tipo 1) or a payable (tipo 2):
  // the user's notes and the bank's occurrences of the return files, each
  // of the company whose title it names. Rows are found by code and kind
  // within the company; none is ever deleted, nor changed but a return's
  // occurrence waiting for its title, which becomes applied once.
  s.table(QStringLiteral("mestre1"), QStringLiteral("historico contas"))
      .col(QStringLiteral("codigo"), ColumnType::Text, 25)
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("historico"), ColumnType::Text, 250)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .col(QStringLiteral("seunumero"), ColumnType::Text, 20)
      .col(QStringLiteral("datavencimento"), ColumnType::Date)
      .col(QStringLiteral("valortitulo"), ColumnType::Money)
      .col(QStringLiteral("valorpago"), ColumnType::Money)
      .col(QStringLiteral("valortarifa"), ColumnType::Money)
      .col(QStringLiteral("juros"), ColumnType::Money)
      .col(QStringLiteral("desconto"), ColumnType::Money)
      .col(QStringLiteral("ARQUIVO"), ColumnType::Text, 100)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      // A bank return's occurrence recorded while no title had its number:
      // it waits to be applied, which the next import of it does once the
      // title is on file; null or false: applied (or no return's).
      .col(QStringLiteral("aguarda"), ColumnType::Bool)
      .company()
      .index({QStringLiteral("codigo"), QStringLiteral("tipo")})
      .repeats(QStringLiteral("a history: many dated entries per account"))
      .neverFinal(QStringLiteral("a history no screen deletes; a return's occurrence waiting for its title becomes applied "
                                 "once, and the money it tells of is held by the title"))
      .namedByNothing(QStringLiteral("a log's entries: nothing holds their key"));

  // The registered filter labels of receivables (tipo 1) and payables
  // (tipo 2): one row per label and kind, never changed or deleted.
  s.table(QStringLiteral("mestre1"), QStringLiteral("filtros"))
      .col(QStringLiteral("filtro"), ColumnType::Text, 50)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .unique({QStringLiteral("tipo"), QStringLiteral("filtro")})
      // Twins are one label twice (the accounts name a label by its text,
      // as the database compares it): the last one registered is kept.
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      .neverFinal(QStringLiteral("labels no screen changes or deletes; a label holds no money"))
      .shared(QStringLiteral("labels the accounts of every company carry"))
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));

  // The occurrence codes of each bank's return files, installed data an
  // administrator may correct: whether an occurrence settles the title
  // (liquidacao) or writes it off (baixa).
  s.table(QStringLiteral("mestre1"), QStringLiteral("ocorrencias itau"))
      .col(QStringLiteral("nocorrencia"), ColumnType::Text, 2)
      .col(QStringLiteral("banco"), ColumnType::Text, 3)
      .col(QStringLiteral("ocorrencia"), ColumnType::Text, 150)
      .col(QStringLiteral("liquidacao"), ColumnType::Bool)
      .col(QStringLiteral("baixa"), ColumnType::Bool)
      .reference(occurrenceColumns(), occurrenceListVersion(), &occurrenceRows)
      // A return line's occurrence is looked up by bank and code together:
      // one row each. Of a code stored twice the first is kept, the one
      // the import took.
      .unique({QStringLiteral("banco"), QStringLiteral("nocorrencia")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("installed reference data an administrator may correct"))
      .shared(QStringLiteral("the banks' occurrence codes, the same for every company"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // One payable instalment. The first 22 columns are read and written by
  // position. A code may repeat across companies, so no key is declared.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA LANCAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("DATA VENCIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO DO CEDENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("NOME DO CEDENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("TITULO"), ColumnType::Text, 50)
      .col(QStringLiteral("CENTRO DE CUSTO"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR DESTA PARCELA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESCONTO"), ColumnType::Money)
      .col(QStringLiteral("VALOR DA MORA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DA MULTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR TOTAL A PAGAR"), ColumnType::Money)
      .col(QStringLiteral("PAGO"), ColumnType::Bool)
      .col(QStringLiteral("VENCIDO"), ColumnType::Bool)
      .col(QStringLiteral("DATA DO PAGAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("ATRASOS EM DIAS"), ColumnType::Int32)
      .col(QStringLiteral("VALOR PAGO EM DINHEIRO"), ColumnType::Money)
      .col(QStringLiteral("VALOR PAGO  EM CHEQUE"), ColumnType::Money)
      .col(QStringLiteral("NUMERO DO CHEQUE"), ColumnType::Text, 20)
      .col(QStringLiteral("CONTA CORRENTE"), ColumnType::Text, 20)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("CAIXA"), ColumnType::Int32)
      .col(QStringLiteral("CONTA"), ColumnType::Text, 20)
      .col(QStringLiteral("PARCIAL"), ColumnType::Bool)
      .col(QStringLiteral("GEROU NOVA"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO NOVA"), ColumnType::Text, 35)
      .col(QStringLiteral("SALDO EMPRESA"), ColumnType::Int16)
      .col(QStringLiteral("MORA"), ColumnType::Double)
      .col(QStringLiteral("MULTA"), ColumnType::Double)
      .col(QStringLiteral("ipte"), ColumnType::Text, 60)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("filtro"), ColumnType::Text, 50)
      // A payable is found by its code within its company.
      .unique({QStringLiteral("cnpj"), QStringLiteral("CODIGO")})
      .twins(gemeasapagar())
      // The unpaid payables by due date ("Ver Todas Não Pagas"), page by page.
      .index({QStringLiteral("PAGO"), QStringLiteral("DATA VENCIMENTO"), QStringLiteral("CODIGO")})
      // A payable paid is money paid out, and one paid in part keeps the
      // part paid: kept as the receivables keep theirs.
      .finalWhen(TituloPago,
                 {QStringLiteral("cnpj"), QStringLiteral("CODIGO"), QStringLiteral("DATA VENCIMENTO"),
                  QStringLiteral("VALOR DESTA PARCELA"), QStringLiteral("VALOR DESCONTO")},
                 {{QStringLiteral("PAGO"), true}})
      .finalInPartWhen(PagamentoParcial,
                       {QStringLiteral("cnpj"), QStringLiteral("CODIGO"), QStringLiteral("DATA DO PAGAMENTO"),
                        QStringLiteral("VALOR PAGO EM DINHEIRO"), QStringLiteral("VALOR PAGO  EM CHEQUE")},
                       {{QStringLiteral("DATA DO PAGAMENTO"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))}})
      // The payables form writes a payable back only over the row it loaded.
      .versioned()
      .namedByNothing(QStringLiteral("its cash movements name it by their event once money is posted, and a title with money posted is kept by its final rule, whole or in part"));

  // The month's budget spread over second-level cost centres, in percent:
  // one row per account and month, the month found by year and month.
  s.table(QStringLiteral("mestre1"), QStringLiteral("ORCAMENTO CONTABIL"))
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("MES"), ColumnType::Text, 2)
      .col(QStringLiteral("ANO"), ColumnType::Text, 4)
      .col(QStringLiteral("PERCENTUAL"), ColumnType::Double)
      .unique({QStringLiteral("ANO"), QStringLiteral("MES"), QStringLiteral("NIVEL")})
      // Of an account's month stored twice the last one is kept: the share
      // its save wrote last, as the update of every twin left them alike.
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      .neverFinal(QStringLiteral("a plan its panel rewrites and makes again for the month"))
      .shared(QStringLiteral("the budget carries no company: one plan per month"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // The cash book: one movement per row; the first eight columns are
  // written by position.
  s.table(QStringLiteral("mestre"), QStringLiteral("CAIXA"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 30)
      .col(QStringLiteral("CODIGO DO DESTINO"), ColumnType::Text, 20)
      .col(QStringLiteral("NOME DO DESTINO"), ColumnType::Text, 150)
      .col(QStringLiteral("DATA MOVIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("TIPO DE MOVIMENTO"), ColumnType::Text, 1)
      .col(QStringLiteral("OBSERVACAO"), ColumnType::Text, 250)
      .col(QStringLiteral("SALDO ANTERIOR"), ColumnType::Money)
      .col(QStringLiteral("caixa"), ColumnType::Int16)
      .col(QStringLiteral("obs pagamento"), ColumnType::Text, 250)
      .col(QStringLiteral("pagamento parcial"), ColumnType::Bool)
      .col(QStringLiteral("numero nova"), ColumnType::Text, 35)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("saldo banco"), ColumnType::Bool)
      // What the movement records, as built from rows no user edits
      // (identidadedoevento): a title's receipt, a payable's payment, a
      // cheque's deposit, a return's tariff, a sale, a quote, a route
      // order. A movement typed in the book records no event: empty.
      .col(QStringLiteral("evento"), ColumnType::Text, 120)
      .index({QStringLiteral("CODIGO"), QStringLiteral("CODIGO DO DESTINO")})
      .index({QStringLiteral("DATA MOVIMENTO")})
      // A company's movements of a period, in date order.
      .index({QStringLiteral("cnpj"), QStringLiteral("DATA MOVIMENTO")})
      // A posting's look-up of its event, of whatever company.
      .index({QStringLiteral("evento")})
      // One movement per event of a company. The column is written by
      // this version only, its update step giving each event's identity
      // to one movement at most, so no twins of it are stored; were any,
      // the first movement posted would keep it.
      .eventIdentity({QStringLiteral("cnpj"), QStringLiteral("evento")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("the cash book edits and deletes its movements in its grid, and a document's movement follows "
                                 "the document's value"))
      .namedByNothing(QStringLiteral("a cash movement: nothing holds its key"));
  // The movements the cash book's reports print, staged in mestre1.
  s.copy(QStringLiteral("mestre"), QStringLiteral("CAIXA"), QStringLiteral("mestre1"));
  // One bank account of a company; the first 22 columns stand in their
  // order because collection files read some of them by position. The
  // slip staging keeps a copy of it in mestre1.
  auto bancos = s.table(QStringLiteral("mestre"), QStringLiteral("BANCOS"));
  bancos.col(QStringLiteral("CODIGO BANCO"), ColumnType::Text, 3)
      .col(QStringLiteral("NOME DO BANCO"), ColumnType::Text, 40)
      .col(QStringLiteral("ABREVIATURA"), ColumnType::Text, 15)
      .col(QStringLiteral("NUMERO DA CONTA"), ColumnType::Text, 18)
      .col(QStringLiteral("agencia"), ColumnType::Text, 10)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 35)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 25)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("GERENTE"), ColumnType::Text, 30);
  // Positions 10 to 15 are read by nothing of the program.
  for (int posicao = 10; posicao <= 15; ++posicao) bancos.col(QStringLiteral("posicao %1").arg(posicao), ColumnType::Text, 50);
  bancos.col(QStringLiteral("INTRUCOES 1"), ColumnType::Text, 50)
      .col(QStringLiteral("INTRUCOES 2"), ColumnType::Text, 50)
      .col(QStringLiteral("INTRUCOES 3"), ColumnType::Text, 50)
      .col(QStringLiteral("CODIGO DA EMPRESA"), ColumnType::Text, 20)
      .col(QStringLiteral("digitoconta"), ColumnType::Text, 1)
      .col(QStringLiteral("NUMERO DA CONTA2"), ColumnType::Text, 18)
      .col(QStringLiteral("DIGITO DA CONTA2"), ColumnType::Text, 1)
      .col(QStringLiteral("convenio"), ColumnType::Text, 20)
      .col(QStringLiteral("email"), ColumnType::Text, 200)
      .col(QStringLiteral("telefone"), ColumnType::Text, 15)
      .col(QStringLiteral("fax"), ColumnType::Text, 15)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      // One account per bank code and company: the register saves, and
      // every road reads, the account of a code. Of an account stored twice
      // the first one is kept, the one those roads read and wrote.
      .unique({QStringLiteral("cnpj"), QStringLiteral("CODIGO BANCO")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a bank account its register edits; it holds no money of its own"))
      // The bank register writes back only what its user changed of the
      // account it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));
  s.copy(QStringLiteral("mestre"), QStringLiteral("BANCOS"), QStringLiteral("mestre1"));

  // One row per remittance file written: the bank, its file number, the
  // day, the day counter and the sending sequence common to every bank.
  s.table(QStringLiteral("mestre"), QStringLiteral("SEQUENCIA CNAB"))
      .col(QStringLiteral("BANCO"), ColumnType::Text, 3)
      .col(QStringLiteral("SEQUENCIAarq"), ColumnType::Int32)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("SEQUENCIADIA"), ColumnType::Int32)
      .col(QStringLiteral("SEQUENCIAENVIO"), ColumnType::Int32)
      .col(QStringLiteral("RESERVADO"), ColumnType::Double)
      .index({QStringLiteral("BANCO"), QStringLiteral("DATA")})
      // Of a file number stored twice (two writers took it at once before
      // the numbering took turns) the first row is kept: no row names it.
      .unique({QStringLiteral("BANCO"), QStringLiteral("DATA"), QStringLiteral("SEQUENCIAarq")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // A number once taken is a file the bank has, or a number used up by
      // a writer that stopped: rows are only ever inserted, and none goes.
      .finalWhen(QStringLiteral("[SEQUENCIAarq] IS NOT NULL"),
                 {QStringLiteral("BANCO"), QStringLiteral("SEQUENCIAarq"), QStringLiteral("DATA"), QStringLiteral("SEQUENCIADIA"),
                  QStringLiteral("SEQUENCIAENVIO")},
                 {{QStringLiteral("SEQUENCIAarq"), 1}})
      .shared(QStringLiteral("remittance files are numbered per bank for the whole installation"))
      .namedByNothing(QStringLiteral("a bank file's sequence: nothing holds its key"));

  // One collection wallet of a bank account.
  s.table(QStringLiteral("mestre"), QStringLiteral("CARTEIRAS"))
      .col(QStringLiteral("BANCO"), ColumnType::Text, 3)
      .col(QStringLiteral("CARTEIRAS"), ColumnType::Text, 3)
      .col(QStringLiteral("NOME CARTEIRA"), ColumnType::Text, 20)
      .col(QStringLiteral("gerar"), ColumnType::Bool)
      .col(QStringLiteral("nosso numero"), ColumnType::Int64)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      // One wallet per bank, code and company. Of a wallet stored twice the
      // first one is kept, the one the roads read and wrote, with the
      // highest our-number any of them reached, so no slip number is drawn
      // again.
      .unique({QStringLiteral("cnpj"), QStringLiteral("BANCO"), QStringLiteral("CARTEIRAS")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, nossonumerodasgemeas})
      .neverFinal(QStringLiteral("a wallet its form edits; its our-number only moves on"))
      // The bank form writes back only what its user changed of the wallet
      // it loaded: the our-number the slips advance stays theirs
      // (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));

  // One cash register, with its bank side and its company side.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CAIXAS"))
      .col(QStringLiteral("codigo"), ColumnType::Identity)
      .col(QStringLiteral("Descricao"), ColumnType::Text, 120)
      .col(QStringLiteral("data abertura"), ColumnType::Date)
      .col(QStringLiteral("Banco"), ColumnType::Text, 3)
      .col(QStringLiteral("conta"), ColumnType::Text, 18)
      .col(QStringLiteral("padrao"), ColumnType::Bool)
      .col(QStringLiteral("Saldo Inicial"), ColumnType::Money)
      .col(QStringLiteral("saldo Atual"), ColumnType::Money)
      .col(QStringLiteral("titular"), ColumnType::Text, 80)
      .col(QStringLiteral("Centro de custo"), ColumnType::Text, 12)
      .col(QStringLiteral("obs"), ColumnType::Memo)
      .col(QStringLiteral("Saldo Inicial titular"), ColumnType::Money)
      .col(QStringLiteral("Saldo Atual titular"), ColumnType::Money)
      .col(QStringLiteral("observacoes enc"), ColumnType::Text, 250)
      .col(QStringLiteral("data encerramento"), ColumnType::Date)
      .col(QStringLiteral("encerrado"), ColumnType::Bool)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .repeats(QStringLiteral("registers are numbered by the database; two may share a description"))
      .neverFinal(QStringLiteral("a register its form changes, closes and reopens; no road deletes one, and its balances "
                                 "move with every posting"))
      // The register writes back only what its user changed of the cash
      // register it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("no road deletes a register: its movements and balances hold its number"));
  // The users allowed on a register.
  s.table(QStringLiteral("mestre1"), QStringLiteral("autorizados"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("autorizado"), ColumnType::Text, 20)
      .col(QStringLiteral("caixa"), ColumnType::Text, 6)
      // One row per user and register. A pair stored twice is one
      // authorisation: the first row is kept, and no row names either.
      .unique({QStringLiteral("autorizado"), QStringLiteral("caixa")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("an authorisation the form adds and removes"))
      .shared(QStringLiteral("a user may be authorised on the registers of any company; the rows name none"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // The cheques received from posts and clients, one row per cheque, found
  // by number and party; the first ten columns are addressed by position,
  // so the order binds. A cheque is entered open (pago false).
  s.table(QStringLiteral("mestre4"), QStringLiteral("CHEQUES"))
      .col(QStringLiteral("POSTO"), ColumnType::Bool)
      .col(QStringLiteral("NUMERO DO CHEQUE"), ColumnType::Text, 18)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("CONTA CORRENTE"), ColumnType::Text, 18)
      .col(QStringLiteral("BOM PARA"), ColumnType::Date)
      .col(QStringLiteral("BANCO"), ColumnType::Text, 25)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("pago"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("caixa"), ColumnType::Int32)
      .col(QStringLiteral("saldo"), ColumnType::Int16)
      .col(QStringLiteral("nome cliente"), ColumnType::Text, 100)
      .index({QStringLiteral("NUMERO DO CHEQUE"), QStringLiteral("CODIGO DO CLIENTE")})
      .index({QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("NUMERO DO CHEQUE")})
      // One row per cheque: its number, the party that handed it over and
      // the account it is drawn on (the cheques form finds a party's number
      // whatever its account, a route order's save by all three). Of a
      // cheque stored twice the first is kept, the one whose deposit the
      // book names, unless a later twin of the same figures is deposited.
      .unique({QStringLiteral("NUMERO DO CHEQUE"), QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CONTA CORRENTE")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, chequesgemeos})
      .index({QStringLiteral("BOM PARA")})
      // A cheque deposited is money in the book: it keeps its number,
      // party, amount and good-for date, and stays deposited.
      .finalWhen(ChequePago,
                 {QStringLiteral("NUMERO DO CHEQUE"), QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("VALOR"),
                  QStringLiteral("BOM PARA")},
                 {{QStringLiteral("pago"), true}})
      .shared(QStringLiteral("cheques carry no company: the cheques of every company form one list"))
      // The cheques form writes back only what its user changed of the
      // cheque it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // One receipt per document: the amount, in figures and in words, what it
  // refers to, remarks, from whom and its date.
  s.table(QStringLiteral("mestre5"), QStringLiteral("recibos"))
      .col(QStringLiteral("documento"), ColumnType::Text, 20)
      .col(QStringLiteral("valor"), ColumnType::Money)
      .col(QStringLiteral("valor extenso"), ColumnType::Text, 250)
      .col(QStringLiteral("referente"), ColumnType::Memo)
      .col(QStringLiteral("obs"), ColumnType::Memo)
      .col(QStringLiteral("recebemos"), ColumnType::Text, 100)
      .col(QStringLiteral("data"), ColumnType::DateTime)
      // Every print of a document's receipt rewrites its row. Of a
      // document's receipt stored twice (two prints at once) the last
      // written is kept: no row names a receipt.
      .unique({QStringLiteral("documento")})
      .twins(db::Twins{db::Twins::Keep::Newest, {}, {}})
      .neverFinal(QStringLiteral("each print of its document's receipt rewrites it"))
      .shared(QStringLiteral("receipts carry no company: one per document code"))
      .namedByNothing(QStringLiteral("a receipt rewritten at each print: nothing holds its key"));
  // The bank slips staged for printing, one row per slip, refilled by each
  // staging run and read whole by the slip and trade-bill templates. The
  // amount in words is the twentieth column.
  auto boletos = s.table(QStringLiteral("mestre2"), QStringLiteral("BOLETOS"));
  boletos.col(QStringLiteral("VENCIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("DATADOC"), ColumnType::DateTime)
      .col(QStringLiteral("NR DOC"), ColumnType::Text, 25)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Text, 5)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("SACADO"), ColumnType::Text, 120)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 100)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CEP"), ColumnType::Text, 10)
      .col(QStringLiteral("INSCESTAT"), ColumnType::Text, 20)
      .col(QStringLiteral("PRAÇAPG"), ColumnType::Text, 120)
      .col(QStringLiteral("MORA DIARIA"), ColumnType::Double)
      .col(QStringLiteral("MULTA"), ColumnType::Double)
      .col(QStringLiteral("INSTRUCOES 1"), ColumnType::Text, 50)
      .col(QStringLiteral("INSTRUCOES 2"), ColumnType::Text, 50)
      .col(QStringLiteral("INSTRUCOES 3"), ColumnType::Text, 50)
      .col(QStringLiteral("VALOR DOC"), ColumnType::Money)
      .col(QStringLiteral("VALOR EXTENSO"), ColumnType::Text, 250);
  for (int i = 1; i <= 5; ++i) boletos.col(QStringLiteral("FATURA%1").arg(i), ColumnType::Text, 7);
  for (int i = 1; i <= 5; ++i) boletos.col(QStringLiteral("DATA FATURA%1").arg(i), ColumnType::Text, 10);
  for (int i = 1; i <= 5; ++i) boletos.col(QStringLiteral("IMPORTANCIA%1").arg(i), ColumnType::Money);
  boletos.repeats(QStringLiteral("staging of the slip prints, refilled by each staging run"))
      .neverFinal(QStringLiteral("staging, emptied and filled anew for each print"))
      .shared(QStringLiteral("staging of one print, which stages the company in hand's slips"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The totals of the payables staged for a report, one row per supplier,
  // which the payables report prints under each supplier's rows.
  s.table(QStringLiteral("mestre2"), QStringLiteral("TOTAIS CONTAS"))
      .col(QStringLiteral("CODIGO DO CEDENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Int32)
      .col(QStringLiteral("VALOR TOTAL A PAGAR"), ColumnType::Money)
      .col(QStringLiteral("VALOR PAGO"), ColumnType::Money)
      .col(QStringLiteral("SALDO"), ColumnType::Money)
      .repeats(QStringLiteral("staging of the payables report, refilled for each print"))
      .neverFinal(QStringLiteral("staging, emptied and filled anew for each print"))
      .shared(QStringLiteral("staging of one print, which stages the company in hand's payables"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The rows earlier versions stored, carried to what they mean now.
  s.dataStep(QStringLiteral("finance: recebimentos do retorno bancário no caixa sob o código do título"), recebimentosdoretorno);
  s.dataStep(QStringLiteral("finance: depósitos de cheques no caixa sob número e parte"), depositosdecheques);
  s.dataStep(QStringLiteral("finance: cada lançamento do caixa com a identidade do seu evento"), eventosdolivro);
  s.dataStep(QStringLiteral("finance: empresa do histórico das contas pelo título que cada linha nomeia"), empresadohistorico);
  s.dataStepAfterKeys(QStringLiteral("finance: lançamentos do caixa dos títulos gêmeos com a identidade do título mantido"),
                      eventosdosgemeos);
}

}  // namespace finance
