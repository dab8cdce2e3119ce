#include "sales/schema.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <functional>
#include <vector>

#include "common/note_company.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/progress.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "sales/commission_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"

namespace sales {

using db::ColumnType;

namespace {

// The first eight columns of both logs of quotes sent: the quote, its day,
// its client, its value, its salesman, the expected closing and the phone.
db::TableBuilder enviado(db::TableBuilder t, int codigo) {
  return t.col(QStringLiteral("CODIGO"), ColumnType::Text, codigo)
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("VALOR TOTAL"), ColumnType::Money)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 50)
      .col(QStringLiteral("PREVISÃO DE FECHAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 20);
}

// A quote line of the separation by quote, as staged and as reported.
db::TableBuilder linhaorcamento(db::TableBuilder t) {
  return t.col(QStringLiteral("NUMERO DO ORCAMENTO"), ColumnType::Text, 20)
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("DATADE EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 10)
      .col(QStringLiteral("UNITARIO"), ColumnType::Double)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("SUBTOTAL"), ColumnType::Double)
      .col(QStringLiteral("ORIGINAL"), ColumnType::Double)
      .col(QStringLiteral("valor da nota"), ColumnType::Double);
}

// A note's one commission entry was coded by its number alone (series U,
// NF-e and NFC-e) or its number and "M" (series A and service invoice), so
// notes of one number and different kinds shared one entry. Each such
// entry takes the mark of its note's kind (lancamentonota): its note is the
// one stored note of its number among those kinds written for the entry's
// salesman and quote, narrowed where several are by its client, its day
// and its products' value. An entry no stored note, or more than one,
// claims is marked "?" after its code, so that no later save takes it as
// its own; a paid entry stays paid whichever way. Run again (over entries
// copied in from an earlier version) it leaves the entries it carried and
// those saved since: a note whose own entry is stored claims no other.
void marcalancamentosdenota(db::Database& d) {
  const QString catalogo = QStringLiteral("mestre1");
  // A database that keeps no commission entries, or no notes, has nothing to carry.
  if (!db::tableExists(d, catalogo, QStringLiteral("COMISSOES DE VENDA"))) return;
  struct Nota {
    int tipo;
    QString pedido, cliente, vendedor, cnpj;
    QDate emissao;
    db::Money produtos;
  };
  QHash<QString, std::vector<Nota>> notas;  // by number, case-folded
  // A note stored without its company is the first company's (the only
  // one when it was stored), as the commission entries were stamped.
  const QString primeira = common::primeiraempresa(d, catalogo);
  const struct {
    const char* tabela;
    int semstatus, comstatus;
  } tabelas[] = {{"NOTAS", 1, 3}, {"NOTAS1", 2, 4}, {"NFCE", 5, 5}};
  for (const auto& t : tabelas) {
    if (!db::tableExists(d, catalogo, QLatin1String(t.tabela))) continue;
    const db::Rows r = d.select(catalogo, QStringLiteral("SELECT [NUMERO DA NOTA], status, [CODIGO PEDIDO], [CODIGO DO CLIENTE], "
                                                         "VENDEDOR, cnpj, [DATA EMISSAO], [VALOR TOTAL DOS PRODUTOS] FROM [%1]")
                                              .arg(QLatin1String(t.tabela)));
    for (int i = 0; i < r.rowCount; ++i) {
      const QVariant* v = r.values.data() + size_t(i) * 8;
      notas[db::toText(v[0]).toCaseFolded()].push_back(
          {db::toFlag(v[1]) ? t.comstatus : t.semstatus, db::toText(v[2]), db::toText(v[3]), db::toText(v[4]),
           empresadarow(v[5], primeira), db::toDateTime(v[6]).date(), db::toMoney(v[7]).rounded(2)});
    }
  }
  const db::Rows r = d.select(catalogo, QStringLiteral("SELECT id, LANCAMENTO, [NUMERO NOTA], COMISSIONADO, [NUMERO DO ORC/PED], "
                                                       "CLIENTE, [DATA DA NOTA], [VALOR DOS PRODUTOS NEGOCIADO], cnpj "
                                                       "FROM [COMISSOES DE VENDA] WHERE [NUMERO NOTA] IS NOT NULL AND "
                                                       "LANCAMENTO NOT LIKE '%/%' ORDER BY id"));
  const auto igual = [](const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
  // Each entry's code with its salesman: a note whose own entry is stored
  // (carried before, or saved since) owns no other.
  QSet<QString> entradas;
  const auto entrada = [](const QString& codigo, const QString& vendedor) {
    return codigo.trimmed().toCaseFolded() + u'|' + vendedor.trimmed().toCaseFolded();
  };
  for (int i = 0; i < r.rowCount; ++i)
    entradas.insert(entrada(db::toText(r.values[size_t(i) * 9 + 1]), db::toText(r.values[size_t(i) * 9 + 3])));
  const QString andamento = QStringLiteral("comissões das notas");
  for (int i = 0; i < r.rowCount; ++i) {
    db::progress(andamento, i, r.rowCount);
    const QVariant* v = r.values.data() + size_t(i) * 9;
    const QString lancamento = db::toText(v[1]), numero = db::toText(v[2]);
    const bool serieM = igual(lancamento, numero + QLatin1Char('M'));
    if (!serieM && !igual(lancamento, numero)) continue;  // not a note's one entry
    const QString vendedor = db::toText(v[3]), pedido = db::toText(v[4]), cliente = db::toText(v[5]), cnpj = db::toText(v[8]);
    const QDate dia = db::toDateTime(v[6]).date();
    const db::Money produtos = db::toMoney(v[7]).rounded(2);
    std::vector<const Nota*> candidatas;
    const auto donumero = notas.constFind(numero.toCaseFolded());
    if (donumero != notas.cend())
      for (const Nota& n : *donumero) {
        const bool dotipo = serieM ? (n.tipo == 2 || n.tipo == 4) : (n.tipo == 1 || n.tipo == 3 || n.tipo == 5);
        const QString propria = lancamentonota(numero, n.tipo);
        if (dotipo && igual(n.vendedor, vendedor) && igual(n.pedido, pedido) && (cnpj.isEmpty() || igual(n.cnpj, cnpj)) &&
            (igual(propria, lancamento) || !entradas.contains(entrada(propria, vendedor))))
          candidatas.push_back(&n);
      }
    // Where several notes could hold it, what the entry recorded of its note.
    const std::function<bool(const Nota&)> estreitos[] = {[&](const Nota& n) { return igual(n.cliente, cliente); },
                                                          [&](const Nota& n) { return n.emissao == dia; },
                                                          [&](const Nota& n) { return n.produtos == produtos; }};
    for (const auto& criterio : estreitos) {
      if (candidatas.size() <= 1) break;
      std::vector<const Nota*> restantes;
      for (const Nota* n : candidatas)
        if (criterio(*n)) restantes.push_back(n);
      if (!restantes.empty()) candidatas = std::move(restantes);
    }
    const QString novo = candidatas.size() == 1 ? lancamentonota(numero, candidatas.front()->tipo) : lancamento + QLatin1Char('?');
    if (novo != lancamento)
      d.execute(catalogo, QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ? WHERE id = ?"), {novo, v[0]});
  }
  db::progress(andamento, r.rowCount, r.rowCount);
}

}  // namespace

void declareSchema(db::Schema& s) {
  // One quote or order sent to a client, found by CODIGO: its follow-up
  // until it is approved or lost.
  enviado(s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS")), 20)
      .col(QStringLiteral("aprovado"), ColumnType::Text, 1)
      .col(QStringLiteral("APROVADOR POR"), ColumnType::Text, 80)
      .col(QStringLiteral("DATA DA APROVACAO"), ColumnType::DateTime)
      .col(QStringLiteral("prazo entrega"), ColumnType::Text, 50)
      .col(QStringLiteral("OBS"), ColumnType::Text, 250)
      .col(QStringLiteral("POSIÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("APROVAÇÃO FINAL"), ColumnType::Bool)
      .col(QStringLiteral("data aprovacao final"), ColumnType::DateTime)
      .col(QStringLiteral("finalidade"), ColumnType::Text, 30)
      .col(QStringLiteral("comissao"), ColumnType::Money)
      .col(QStringLiteral("nota servicos"), ColumnType::Text, 20)
      .col(QStringLiteral("nota produtos"), ColumnType::Text, 20)
      .col(QStringLiteral("valor desconto"), ColumnType::Money)
      .col(QStringLiteral("TIPO"), ColumnType::Int16)
      .index({QStringLiteral("CODIGO CLIENTE")})
      // A quote's entry is one per CODIGO, its roads taking the code's turn;
      // a route order adds one each time it is closed.
      .repeats(QStringLiteral("a log: a route order adds an entry at each closing, beside the quotes' one per code"))
      .neverFinal(QStringLiteral("a follow-up the approvals rewrite and the quote's cancellation and its client's deletion remove"))
      .shared(QStringLiteral("the follow-up of quotes and route orders, which carry no company"))
      .namedByNothing(QStringLiteral("a quote's follow-up: nothing holds its key"));

  const QString orcamentos = QStringLiteral("ORCAMENTOS");

  // The sent-and-approval log of the topic quotes, one entry per quote
  // (TIPO 2). Places 0 to 14 are read by position, so the order binds.
  enviado(s.table(orcamentos, QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS")), 10)
      .col(QStringLiteral("OBS"), ColumnType::Text, 250)
      .col(QStringLiteral("aprovado"), ColumnType::Text, 1)
      .col(QStringLiteral("POSIÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("APROVAÇÃO FINAL"), ColumnType::Bool)
      .col(QStringLiteral("APROVADOR POR"), ColumnType::Text, 80)
      .col(QStringLiteral("DATA DA APROVACAO"), ColumnType::DateTime)
      .col(QStringLiteral("TIPO"), ColumnType::Int16)
      .col(QStringLiteral("data aprovacao final"), ColumnType::DateTime)
      .key({QStringLiteral("CODIGO"), QStringLiteral("TIPO")})
      .index({QStringLiteral("CODIGO CLIENTE")})
      // The topic quote form writes back only what its user changed of the
      // log entry it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a follow-up the approvals rewrite and the topic quote's deletion removes"))
      .shared(QStringLiteral("the follow-up of topic quotes, which carry no company"))
      .namedByNothing(QStringLiteral("a quote's follow-up: nothing holds its key"));

  // The topic quotes: one header per quote code (client code, two-digit
  // year, three-digit number), its numbered topics and the priced lines
  // under them; topic 999 holds the expense lines. Handlers read and write
  // header places 0 to 3, 10, 11, 20, 30, 31 and 33, topic places 0 to 8
  // and line places 0 to 4 by position, so the order binds.
  s.table(orcamentos, QStringLiteral("orcamentos topicos"))
      .col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 5)  // 0
      .col(QStringLiteral("CONDICOES"), ColumnType::Text, 80)
      .col(QStringLiteral("VALIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("PRAZO ENTREGA"), ColumnType::Text, 50)
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DATADE EMISSAO"), ColumnType::DateTime)  // 5
      .col(QStringLiteral("CONTATO"), ColumnType::Text, 80)
      .col(QStringLiteral("garantia"), ColumnType::Text, 80)
      .col(QStringLiteral("cabecalho"), ColumnType::Memo)
      .col(QStringLiteral("rodape"), ColumnType::Memo)
      .col(QStringLiteral("DATA GRAVACAO"), ColumnType::DateTime)  // 10
      .col(QStringLiteral("data ultima alteracao"), ColumnType::DateTime)
      .col(QStringLiteral("vendedor"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("valor desconto"), ColumnType::Money)
      .col(QStringLiteral("MEDIA DESCONTO"), ColumnType::Double)  // 15
      .col(QStringLiteral("total do orçamento"), ColumnType::Money)
      .col(QStringLiteral("custo total"), ColumnType::Money)
      .col(QStringLiteral("formato"), ColumnType::Int16)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("transportadora"), ColumnType::Text, 5)  // 20
      .col(QStringLiteral("pecas"), ColumnType::Int16)
      .col(QStringLiteral("padrao"), ColumnType::Bool)
      .col(QStringLiteral("RECARGAS"), ColumnType::Double)
      .col(QStringLiteral("MANGUEIRAS"), ColumnType::Double)
      .col(QStringLiteral("DIVERSOS"), ColumnType::Double)  // 25
      .col(QStringLiteral("OBSERVA CORPO"), ColumnType::Memo)
      .col(QStringLiteral("OBSERVA RODAPE1"), ColumnType::Memo)
      .col(QStringLiteral("OBSERVA RODAPE2"), ColumnType::Memo)
      .col(QStringLiteral("OBSERVA RODAPE3"), ColumnType::Memo)
      .col(QStringLiteral("PEDIDO NUMERO"), ColumnType::Text, 25)  // 30
      .col(QStringLiteral("TRANSPORTADORA APROVACAO"), ColumnType::Text, 5)
      .col(QStringLiteral("OBSERVA RODAPE4"), ColumnType::Memo)
      .col(QStringLiteral("NOME VENDEDOR"), ColumnType::Text, 50)
      .col(QStringLiteral("Numero"), ColumnType::Text, 3)
      .col(QStringLiteral("ANO"), ColumnType::Text, 2)  // 35
      .key({QStringLiteral("ORCAMENTO")})
      .index({QStringLiteral("NUMERO DO CLIENTE")})
      // The topic quote form writes back only what its user changed of the
      // header it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("a quote its form reopens, rewrites and deletes with its topics and lines"))
      .shared(QStringLiteral("quotes carry no company: they are numbered per client and year for every company"))
      .deletedWith(QStringLiteral("ORCAMENTOS"), QStringLiteral("EQUIPAMENTOS POR ORCAMENTO"), {{QStringLiteral("NUMERO ORCAMENTO"), QStringLiteral("ORCAMENTO")}})
      .deletedWith(QStringLiteral("ORCAMENTOS"), QStringLiteral("produtos topicos"), {{QStringLiteral("ORCAMENTO"), QStringLiteral("ORCAMENTO")}})
      // Its entry in the sent-quotes log, which its deletion removes too.
      .deletedWith(orcamentos, QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS"), {{QStringLiteral("CODIGO"), QStringLiteral("ORCAMENTO")}});

  s.table(orcamentos, QStringLiteral("EQUIPAMENTOS POR ORCAMENTO"))
      .col(QStringLiteral("NUMERO ORCAMENTO"), ColumnType::Text, 10)  // 0
      .col(QStringLiteral("CODIGO TOPICO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRICAO DO TOPICO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("VALOR LOCACAO"), ColumnType::Money)  // 5
      .col(QStringLiteral("NUMERO ITEM"), ColumnType::Double)
      .col(QStringLiteral("CILINDRO"), ColumnType::Text, 20)
      .col(QStringLiteral("APROVADO"), ColumnType::Bool)
      .col(QStringLiteral("REQUISICAO"), ColumnType::Text, 50)
      .col(QStringLiteral("consideracoes"), ColumnType::Memo)  // 10
      .key({QStringLiteral("NUMERO ORCAMENTO"), QStringLiteral("NUMERO ITEM")})
      .neverFinal(QStringLiteral("a quote's topics, which its form rewrites and deletes with their lines"))
      .shared(QStringLiteral("a quote's topics: quotes carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  s.table(orcamentos, QStringLiteral("produtos topicos"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 10)  // 0
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("UNITARIO"), ColumnType::Money)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("ORIGINAL"), ColumnType::Money)  // 5
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("SUBTOTAL"), ColumnType::Money)
      .col(QStringLiteral("custo"), ColumnType::Money)
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("NUMERO ITEM"), ColumnType::Double)  // 10
      .col(QStringLiteral("REQUISICAO"), ColumnType::Text, 50)
      .col(QStringLiteral("consideracoes"), ColumnType::Memo)
      .col(QStringLiteral("NOVO"), ColumnType::Text, 1)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .key({QStringLiteral("id")})
      .index({QStringLiteral("ORCAMENTO"), QStringLiteral("NUMERO ITEM")})
      // One line per item and description under a topic of a quote (the
      // expense lines under topic 999): the item save and the expense entry
      // find it and write over it once their user says so. Lines an earlier
      // version stored twice keep the first by id, the one those roads found
      // and rewrote; nothing names a line by its id.
      .unique({QStringLiteral("ORCAMENTO"), QStringLiteral("NUMERO ITEM"), QStringLiteral("SERVICO"), QStringLiteral("DESCRICAO")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a quote's priced lines, which its form rewrites and deletes"))
      .shared(QStringLiteral("a quote's lines: quotes carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // A scratch list of equipment the topic quote form keeps open.
  s.table(orcamentos, QStringLiteral("EQUIPAMENTOS TEMP"))
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .key({QStringLiteral("id")})
      .repeats(QStringLiteral("a scratch list the form fills and empties"))
      .neverFinal(QStringLiteral("a scratch list the form fills and empties"))
      .shared(QStringLiteral("a scratch list of the topic quote form, which carries no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // Products a client holds on consignment, by client and product (the
  // pair may repeat: a further consignment adds a row).
  s.table(orcamentos, QStringLiteral("PRODUTOS CONSIGNADOS"))
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 5)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("ESTOQUE ANTERIOR"), ColumnType::Double)
      .col(QStringLiteral("dataconsig"), ColumnType::DateTime)
      .col(QStringLiteral("valor"), ColumnType::Money)
      .index({QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO PRODUTO")})
      .repeats(QStringLiteral("a further consignment of a client's product adds a row beside the first"))
      // Goods lent to a client: no row is ever deleted, nor made another
      // client's or another product's; what the client holds, when and at
      // what price follow the quote lines that consign and give back.
      .finalWhen(QStringLiteral("[CODIGO DO CLIENTE] IS NOT NULL"),
                 {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO PRODUTO")},
                 {{QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("00001")}})
      .shared(QStringLiteral("a client's goods on consignment, which carry no company"))
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));

  // The payment conditions a quote offers, listed by CODIGO; taxa is the
  // rate the hand-held order product reads (a condition without one is not
  // offered on quotes). One row per condition text: rows stored twice keep
  // the first by CODIGO, the one the register found and rewrote.
  s.table(orcamentos, QStringLiteral("condicoes"))
      .col(QStringLiteral("CODIGO"), ColumnType::Identity)
      .col(QStringLiteral("condicao"), ColumnType::Text, 50)
      .col(QStringLiteral("taxa"), ColumnType::Double)
      .col(QStringLiteral("vendor"), ColumnType::Bool)
      .col(QStringLiteral("especial"), ColumnType::Bool)
      .col(QStringLiteral("web"), ColumnType::Bool)
      .key({QStringLiteral("CODIGO")})
      .unique({QStringLiteral("condicao")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a register of texts its user rewrites and deletes"))
      .shared(QStringLiteral("a register every company's quotes use"))
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));

  // The observation lines of a quote (body and footer), read in id order;
  // the topic quotes keep theirs here too, under their own keys.
  for (const char* tabela : {"observacoes no corpo", "observacoes no rodape"})
    s.table(orcamentos, QString::fromUtf8(tabela))
        .col(QStringLiteral("Observacao"), ColumnType::Text, 250)
        .col(QStringLiteral("orcamento"), ColumnType::Text, 20)
        .col(QStringLiteral("id"), ColumnType::Identity)
        .key({QStringLiteral("id")})
        .index({QStringLiteral("orcamento")})
        .repeats(QStringLiteral("a quote's observation lines in id order: a text may stand twice"))
        .neverFinal(QStringLiteral("a quote's observations, which its forms rewrite and delete"))
        .shared(QStringLiteral("a quote's observations: quotes carry no company"))
        .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The standard observation texts the quotes pick from, in id order;
  // incluir marks a text for the quote in hand.
  for (const char* tabela : {"observacoes corpo cadastro", "observacoes no rodape cadastro"})
    s.table(orcamentos, QString::fromUtf8(tabela))
        .col(QStringLiteral("Observacao"), ColumnType::Text, 250)
        .col(QStringLiteral("incluir"), ColumnType::Bool)
        .def(false)
        .col(QStringLiteral("id"), ColumnType::Identity)
        .key({QStringLiteral("id")})
        .repeats(QStringLiteral("a catalogue of texts in id order, which its form adds to without looking a text up"))
        .neverFinal(QStringLiteral("a catalogue of texts its user rewrites and deletes"))
        .shared(QStringLiteral("a catalogue every company's quotes pick from"))
        .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));

  // One header per quote, keyed by its ten-character number (client code,
  // two-digit year, three-digit number). Handlers read and write places 0
  // to 4, 7, 8, 9, 11, 14, 17 and 35 by position, so the order binds: 14
  // takes the 1 of the fixed-data generation, 35 is Atualizado.
  s.table(orcamentos, QStringLiteral("DADOS ORC AVULSOS"))
      .col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 5)  // 0
      .col(QStringLiteral("CONDICOES"), ColumnType::Text, 50)
      .col(QStringLiteral("VALIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("PRAZO ENTREGA"), ColumnType::Text, 50)
      .col(QStringLiteral("OBS 1"), ColumnType::Memo)
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)  // 5
      .col(QStringLiteral("PECAS"), ColumnType::Bool)
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("NUMERO"), ColumnType::Text, 3)
      .col(QStringLiteral("ANO"), ColumnType::Text, 2)
      .col(QStringLiteral("MEDIA DESCONTO"), ColumnType::Double)  // 10
      .col(QStringLiteral("DATADE EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("RECARGAS"), ColumnType::Double)
      .col(QStringLiteral("MANGUEIRAS"), ColumnType::Double)
      .col(QStringLiteral("DIVERSOS"), ColumnType::Double)
      .col(QStringLiteral("PEDIDO NUMERO"), ColumnType::Text, 25)  // 15
      .col(QStringLiteral("TRANSPORTADORA"), ColumnType::Text, 5)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("Total do Orçamento"), ColumnType::Money)
      .col(QStringLiteral("formato"), ColumnType::Int16)
      .col(QStringLiteral("NOME VENDEDOR"), ColumnType::Text, 50)  // 20
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("TOTAL PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("TOTAL SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("data ultima alteracao"), ColumnType::DateTime)
      .col(QStringLiteral("valor desconto"), ColumnType::Money)  // 25
      .col(QStringLiteral("padrao"), ColumnType::Bool)
      .col(QStringLiteral("nao atualizar mais"), ColumnType::Bool)
      .col(QStringLiteral("topicos"), ColumnType::Int16)
      .col(QStringLiteral("contato"), ColumnType::Text, 50)
      .col(QStringLiteral("OBSERVA CORPO"), ColumnType::Memo)  // 30
      .col(QStringLiteral("OBSERVA RODAPE1"), ColumnType::Memo)
      .col(QStringLiteral("OBSERVA RODAPE2"), ColumnType::Memo)
      .col(QStringLiteral("OBSERVA RODAPE3"), ColumnType::Memo)
      .col(QStringLiteral("OBSERVA RODAPE4"), ColumnType::Memo)
      .col(QStringLiteral("Atualizado"), ColumnType::Bool)  // 35
      .col(QStringLiteral("custo Total"), ColumnType::Money)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("NAVIO"), ColumnType::Text, 80)
      .col(QStringLiteral("invoice"), ColumnType::Text, 20)
      .col(QStringLiteral("NOTA PRODUTOS"), ColumnType::Text, 20)  // 40
      .col(QStringLiteral("NOTA SERVICOS"), ColumnType::Text, 20)
      .key({QStringLiteral("ORCAMENTO")})
      .index({QStringLiteral("NUMERO DO CLIENTE")})
      // The quote form writes its header back only over the row it loaded.
      .versioned()
      .neverFinal(QStringLiteral("a quote its form reopens with the release password and rewrites; its cancellation, the "
                                 "web-order import and its client's deletion remove it whatever its state"))
      .shared(QStringLiteral("quotes carry no company: they are numbered per client and year for every company"))
      .namedByNothing(QStringLiteral("a quote: its lines hold its number and go with it; an order or note made from it copies its number and keeps it"));

  // The lines of the quotes, many per ORCAMENTO, shown in NUMERO ITEM
  // order; places 0 to 4 and 11 (SUBTOTAL) are read by position.
  s.table(orcamentos, QStringLiteral("XPRODUTOS ORC AVULSO"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("UNITARIO"), ColumnType::Money)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)  // always written empty
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("ANO"), ColumnType::Text, 2)
      .col(QStringLiteral("NUMERO"), ColumnType::Text, 3)
      .col(QStringLiteral("NOVO"), ColumnType::Text, 1)
      .col(QStringLiteral("AGREGADO"), ColumnType::Bool)
      .col(QStringLiteral("SUBTOTAL"), ColumnType::Money)
      .col(QStringLiteral("TRANSFERIDO"), ColumnType::Bool)
      .col(QStringLiteral("ORIGINAL"), ColumnType::Money)
      .col(QStringLiteral("PAGA COMISSAO"), ColumnType::Bool)
      .col(QStringLiteral("COMISSAO PAGA"), ColumnType::Bool)
      .col(QStringLiteral("IPI"), ColumnType::Double)
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("REQUISICAO"), ColumnType::Text, 50)
      .col(QStringLiteral("unidade"), ColumnType::Text, 10)
      .col(QStringLiteral("ncm"), ColumnType::Text, 9)
      .col(QStringLiteral("custo"), ColumnType::Money)
      .col(QStringLiteral("NUMERO ITEM"), ColumnType::Identity)
      // What the line's consignment put with its client (PRODUTOS
      // CONSIGNADOS), which its removal takes back; null: none.
      .col(QStringLiteral("consignado"), ColumnType::Double)
      // The consignment row it moved (its hidden key): the row the
      // line's removal gives back to, and no other; 0 for a line an
      // earlier version stored where the stored rows cannot tell which
      // row it moved, which gives back to none.
      .col(QStringLiteral("consignacao"), ColumnType::Int64)
      .index({QStringLiteral("ORCAMENTO")})
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      .repeats(QStringLiteral("a quote's lines: the item entry keeps one per item and description, but the conversion, the "
                              "update from the service order and the imports write every line they make"))
      // A line's paid commission moves no money (the write-off by quote
      // posts nothing): the line goes with its quote as any other.
      .neverFinal(QStringLiteral("a quote's lines, which its forms rewrite and delete with it"))
      .shared(QStringLiteral("a quote's lines: quotes carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  // The lines an earlier version stored keep what its removal took back,
  // and the consignment row it moved where the stored rows tell it.
  s.dataStep(QStringLiteral("sales: consignação das linhas de orçamento guardadas antes"), consignacoesanteriores);
  s.dataStep(QStringLiteral("sales: a linha de orçamento nomeia a consignação que moveu"), ligaconsignacoesanteriores);

  // The lines of withdrawal orders' quotes that an earlier version left
  // under the order's number with no header, which the schema update could
  // not join to the header it wrote under a later number: the lines'
  // number and the headers that could be theirs.
  s.table(orcamentos, QStringLiteral("orcamentos separados"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("orcamento"), ColumnType::Text, 10)
      .col(QStringLiteral("cabecalhos"), ColumnType::Memo)
      .key({QStringLiteral("id")})
      .index({QStringLiteral("orcamento")})
      .repeats(QStringLiteral("a list the schema update writes once, a quote's lines at most once"))
      .neverFinal(QStringLiteral("a list of what the schema update could not decide"))
      .shared(QStringLiteral("quotes carry no company"))
      .namedByNothing(QStringLiteral("a list of quote numbers: nothing holds its key"));
  s.dataStep(QStringLiteral("sales: o orçamento da ordem de retirada volta a ter cabeçalho e linhas sob um número"),
             juntaorcamentosseparados);

  // The equipment lines of a withdrawal order before identification, made
  // from the approved quote; a line is addressed by its order and code.
  s.table(QStringLiteral("mestre3"), QStringLiteral("ITENS"))
      .col(QStringLiteral("NUMERO RETIRADA"), ColumnType::Text, 13)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("RETIRADO"), ColumnType::Double)
      .col(QStringLiteral("CAPACIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 15)
      .col(QStringLiteral("os"), ColumnType::Bool)
      .index({QStringLiteral("NUMERO RETIRADA")})
      .index({QStringLiteral("CODIGO CLIENTE")})
      .repeats(QStringLiteral("an order's equipment lines, rebuilt from its quote's lines: two lines of one service give two"))
      .neverFinal(QStringLiteral("a list before identification, which the approvals rebuild and the order form edits"))
      .shared(QStringLiteral("the workshop's order lines, which carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // One counter sale, its code given by the database. The sale's load
  // reads places 0 to 25 by position, so the order binds.
  s.table(QStringLiteral("mestre1"), QStringLiteral("BALCAO"))
      .col(QStringLiteral("CODIGO LANCAMENTO"), ColumnType::Identity)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 60)
      .col(QStringLiteral("DDD"), ColumnType::Text, 6)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 30)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 30)
      .col(QStringLiteral("UF"), ColumnType::Text, 2)
      .col(QStringLiteral("PLACA DO VEICULO"), ColumnType::Text, 8)
      .col(QStringLiteral("CPF"), ColumnType::Text, 18)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("DATA DA VENDA"), ColumnType::DateTime)
      .col(QStringLiteral("OBSERVAÇÃO"), ColumnType::Text, 250)
      .col(QStringLiteral("CONDICOES DE PAGAMENTO"), ColumnType::Text, 2)
      .col(QStringLiteral("DATA DO VENCIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("FORMA DO PAGAMENTO"), ColumnType::Text, 1)
      .col(QStringLiteral("EM DINHEIRO"), ColumnType::Money)
      .col(QStringLiteral("EM CHEQUE"), ColumnType::Money)
      .col(QStringLiteral("NUMERO DO CHEQUE"), ColumnType::Text, 10)
      .col(QStringLiteral("BANCO"), ColumnType::Text, 3)
      .col(QStringLiteral("CONTA CORRENTE"), ColumnType::Text, 15)
      .col(QStringLiteral("BOM PARA"), ColumnType::DateTime)
      .col(QStringLiteral("NOME DO CHEQUE"), ColumnType::Text, 35)
      .col(QStringLiteral("CGC/CPF"), ColumnType::Text, 18)
      .col(QStringLiteral("RECARREGAR EM"), ColumnType::Text, 10)
      .col(QStringLiteral("caixa"), ColumnType::Int32)
      .col(QStringLiteral("FECHADA"), ColumnType::Bool)
      .def(false)
      .key({QStringLiteral("CODIGO LANCAMENTO")})
      .index({QStringLiteral("CODIGO DO CLIENTE")})
      // The register writes back only what its user changed of the sale it
      // loaded: the closing's mark stays its own (platform/db/row_version.h).
      .versioned()
      .repeats(QStringLiteral("one row per sale, numbered by the database: a client's two sales are two"))
      // A sale closed into a cash register (a null mark counts as closed) is
      // closed for good: neither deleted nor opened again. Its header is
      // still saved as an open sale's is.
      .finalWhen(QStringLiteral("[FECHADA] = TRUE OR [FECHADA] IS NULL"), {QStringLiteral("FECHADA")},
                 {{QStringLiteral("FECHADA"), true}})
      .shared(QStringLiteral("the counter's sales, which carry no company: the registers they close into are every company's"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // The item lines of the counter sales, many per CODIGO DA VENDA; no key
  // of their own (a hidden one). Places 0 to 10 are read and written by
  // position, so the order binds.
  s.table(QStringLiteral("mestre1"), QStringLiteral("BALCAO MOVIMENTOS"))
      .col(QStringLiteral("CODIGO DA VENDA"), ColumnType::Int32)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 6)
      .col(QStringLiteral("Descricao"), ColumnType::Text, 250)
      .col(QStringLiteral("Quantidade"), ColumnType::Double)
      .col(QStringLiteral("Unitario"), ColumnType::Double)
      .col(QStringLiteral("Desconto"), ColumnType::Double)
      .col(QStringLiteral("NOVO"), ColumnType::Text, 1)
      .col(QStringLiteral("Selo"), ColumnType::Text, 80)
      .col(QStringLiteral("LOTE"), ColumnType::Text, 8)
      .col(QStringLiteral("BAIXADO"), ColumnType::Bool)
      .index({QStringLiteral("CODIGO DA VENDA")})
      // One line per item code and description of a sale: the line writer
      // finds it and writes over it once its user says so. Lines an earlier
      // version stored twice keep the first, the one the grid's replace
      // found; nothing names a line but by these three.
      .unique({QStringLiteral("CODIGO DA VENDA"), QStringLiteral("SERVICO"), QStringLiteral("Descricao")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // A line written off (the form writes every line so) stays its sale's:
      // deleted only by its own removal, under a named undo, and never moved
      // to another sale, item or description. Its quantity, prices, seal and
      // batch are still written over, as the line writer does.
      .finalWhen(QStringLiteral("[BAIXADO] = TRUE"),
                 {QStringLiteral("CODIGO DA VENDA"), QStringLiteral("SERVICO"), QStringLiteral("Descricao")},
                 {{QStringLiteral("BAIXADO"), true}})
      .shared(QStringLiteral("the counter's sale lines, which carry no company"))
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // The sale being printed, staged for the counter-sale print.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("BALCAO"), QStringLiteral("mestre2"));
  s.copy(QStringLiteral("mestre1"), QStringLiteral("BALCAO MOVIMENTOS"), QStringLiteral("mestre2"));

  // One commission entry per salesman and unit of sale. Writers address
  // columns by position, so the order binds; LANCAMENTO may repeat.
  s.table(QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"))
      .col(QStringLiteral("COMISSIONADO"), ColumnType::Text, 5)
      .col(QStringLiteral("LANCAMENTO"), ColumnType::Text, 30)
      .col(QStringLiteral("DATA DA NOTA"), ColumnType::DateTime)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA DO ORC/PEDIDO"), ColumnType::DateTime)
      .col(QStringLiteral("NUMERO DO ORC/PED"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR DOS PRODUTOS LISTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS SERVICOS LISTA"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), ColumnType::Money)
      .col(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), ColumnType::Money)
      .col(QStringLiteral("PRODUTOS % COMISSÃO"), ColumnType::Double)
      .col(QStringLiteral("MAO DE OBRA % COMISSÃO"), ColumnType::Double)
      .col(QStringLiteral("MEDIA DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("COMISSAO PRODUTOS"), ColumnType::Money)
      .col(QStringLiteral("COMISSAO MAO DE OBRA"), ColumnType::Money)
      .col(QStringLiteral("DIFERENÇA"), ColumnType::Money)
      .col(QStringLiteral("TOTAL"), ColumnType::Money)
      .col(QStringLiteral("PAGO"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("DATA DO PAGAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("NOME CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("QUITADO"), ColumnType::Bool)
      .def(false)
      .col(QStringLiteral("NOVOS COMISSAO"), ColumnType::Money)
      .col(QStringLiteral("NOVOS NEGOCIADO"), ColumnType::Money)
      .col(QStringLiteral("NOVOS PERCENTUAL"), ColumnType::Double)
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("VALOR DESCONTO PECAS"), ColumnType::Money)
      .col(QStringLiteral("VALOR DESCONTO SERVICOS"), ColumnType::Money)
      .col(QStringLiteral("valor da parcela"), ColumnType::Money)
      .col(QStringLiteral("id"), ColumnType::Identity)
      // The company of the entry, after the positions writers address.
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      // An instalment row an earlier version coded as a series U or A
      // note's, which the notes of its number stored could each own: their
      // kinds (1 to 5), until the first of them takes it; null otherwise.
      .col(QStringLiteral("tipos anteriores"), ColumnType::Text, 10)
      // The commission payment that paid the row (PAGAMENTOS DE COMISSOES
      // NUMERO); null while unpaid, 0 for a row an earlier version marked
      // paid by a payment the stored rows do not tell.
      .col(QStringLiteral("pagamento"), ColumnType::Int64)
      // The entries of a unit of sale, and those a payment paid.
      .index({QStringLiteral("LANCAMENTO")})
      .index({QStringLiteral("pagamento")})
      .repeats(QStringLiteral("a unit of sale's paid entries stay beside the entry a recompute makes of its rest, two "
                              "salesmen share a code, and an entry from a receivable stands beside its note's"))
      // A commission paid to the salesman is his: neither deleted nor
      // rewritten in its salesman, code, company, amounts or payment, nor
      // made unpaid again. Its DATA DO PAGAMENTO, the client's payment day
      // while the salesman is owed, is the day he was paid from then on.
      .finalWhen(QStringLiteral("[PAGO] = TRUE"),
                 {QStringLiteral("COMISSIONADO"), QStringLiteral("LANCAMENTO"), QStringLiteral("cnpj"), QStringLiteral("TOTAL"),
                  QStringLiteral("COMISSAO PRODUTOS"), QStringLiteral("COMISSAO MAO DE OBRA"), QStringLiteral("NOVOS COMISSAO"),
                  QStringLiteral("DATA DO PAGAMENTO"), QStringLiteral("pagamento")},
                 {{QStringLiteral("PAGO"), true}})
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // The working copy of the last separation by notes.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("mestre"));
  // The instalment rows of an NF-e, an NFC-e and a service invoice that an
  // earlier version coded as a series U or A note's take their note's code.
  s.dataStep(QStringLiteral("sales: código das comissões por parcela das notas eletrônicas"), recodificacomissoesanteriores);
  s.dataStep(QStringLiteral("sales: o lançamento único de comissão da nota leva o tipo da nota"), marcalancamentosdenota);

  // One payment of commissions to a salesman: a write-off of his entries
  // by notes or by instalments, or a settlement of his route orders' lines.
  // The rows it paid name its NUMERO (drawn by next_number, one numbering
  // for every company); the cash book's movement of it is posted under its
  // identity, the company and the number.
  s.table(QStringLiteral("mestre1"), QStringLiteral("PAGAMENTOS DE COMISSOES"))
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("NUMERO"), ColumnType::Int64)
      .col(QStringLiteral("COMISSIONADO"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      // What was paid: "Comissões de Venda", "Pedidos"; the movement's code
      // as the cash book shows it (none without a movement).
      .col(QStringLiteral("ORIGEM"), ColumnType::Text, 30)
      .col(QStringLiteral("CODIGO DO MOVIMENTO"), ColumnType::Text, 30)
      .eventIdentity({QStringLiteral("cnpj"), QStringLiteral("NUMERO")})
      // A number is drawn once for every company and the table was made
      // with this identity, so no earlier rows hold twins; were any found,
      // the first written is kept, the rows it paid naming its number alike.
      .twins(db::Twins{db::Twins::Keep::Oldest,
                       {{QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("pagamento"),
                         QStringLiteral("NUMERO")},
                        {QStringLiteral("mestre4"), QStringLiteral("PRODUTOS DOS PEDIDOS"), QStringLiteral("pagamento"),
                         QStringLiteral("NUMERO")}},
                       {}})
      .index({QStringLiteral("NUMERO")})
      // A payment made is the salesman's and the cash book's: no row is
      // deleted or rewritten, in its company, number, salesman, day, value,
      // what it paid or its movement.
      .finalWhen(QStringLiteral("[NUMERO] IS NOT NULL"),
                 {QStringLiteral("cnpj"), QStringLiteral("NUMERO"), QStringLiteral("COMISSIONADO"), QStringLiteral("DATA"),
                  QStringLiteral("VALOR"), QStringLiteral("ORIGEM"), QStringLiteral("CODIGO DO MOVIMENTO")},
                 {{QStringLiteral("NUMERO"), 1}})
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));
  // The rows stored before they carried their company get it from the
  // notes and receivables they belong to; the rows stored paid name the
  // payment of the cash movement that paid them.
  s.dataStep(QStringLiteral("sales: a comissão leva a empresa da sua nota"), carimbaempresadascomissoes);
  s.dataStep(QStringLiteral("sales: a comissão paga nomeia o pagamento que a pagou"), ligapagamentosdascomissoes);
  // The rows the first of them left of no company get it where their day
  // and total tell which company's note is theirs.
  s.dataStep(QStringLiteral("sales: a comissão sem empresa leva a da nota do seu dia e do seu total"), decideempresadasindecisas);

  // The quote lines of one salesman staged by the separation by quote.
  linhaorcamento(
      s.table(QStringLiteral("mestre2"), QStringLiteral("COMISSOES")).col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5))
      .col(QStringLiteral("PAGA COMISSAO"), ColumnType::Bool)
      .index({QStringLiteral("VENDEDOR")})
      .repeats(QStringLiteral("a staging table of the separation by quote: a quote's lines as they stand"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  // One commission row per staged quote line, as the separation shows it.
  linhaorcamento(s.table(QStringLiteral("mestre2"), QStringLiteral("RELATORIO COMISSOES")))
      .col(QStringLiteral("LIMITE SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("COMISSAO SERVICO"), ColumnType::Double)
      .col(QStringLiteral("COMISSAO PRODUTOS"), ColumnType::Double)
      .col(QStringLiteral("VALOR DA COMISSÃO"), ColumnType::Double)
      .col(QStringLiteral("TOTAL"), ColumnType::Double)
      .col(QStringLiteral("PERC PAGO"), ColumnType::Double)
      .col(QStringLiteral("NOME VENDEDOR"), ColumnType::Text, 34)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("PAGA COMISSÃO"), ColumnType::Bool)
      .repeats(QStringLiteral("a staging table of the separation by quote: one row per staged line"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The salesman's sold lines of a period staged by the separation by
  // suggested minimum, each with its minimum and its commission. The
  // commission is computed in the database from V1 and V2 divided by 100,
  // so the numbers are floating point.
  s.table(QStringLiteral("mestre2"), QStringLiteral("COMISSAO POR MINIMO"))
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VENDA"), ColumnType::Double)
      .col(QStringLiteral("MINIMO"), ColumnType::Double)
      .col(QStringLiteral("V1"), ColumnType::Double)
      .col(QStringLiteral("V2"), ColumnType::Double)
      .col(QStringLiteral("V3"), ColumnType::Double)
      .col(QStringLiteral("V4"), ColumnType::Double)
      .col(QStringLiteral("V5"), ColumnType::Double)
      .col(QStringLiteral("RESULTADO"), ColumnType::Double)
      .col(QStringLiteral("PERCENTUAL PAGO"), ColumnType::Double)
      // The kind of the line's note (1 to 5): a note is its number and its
      // kind (the company in hand's alone are staged).
      .col(QStringLiteral("TIPO NOTA"), ColumnType::Int16)
      .index({QStringLiteral("NUMERO NOTA")})
      .repeats(QStringLiteral("a staging table of the separation by suggested minimum: one row per sold line"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  // The paid instalments of one pass of that separation.
  s.table(QStringLiteral("mestre2"), QStringLiteral("ACUMULA CONTAS"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 25)
      .col(QStringLiteral("DATA VENCIMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("TOTAL DA NOTA"), ColumnType::Money)
      .col(QStringLiteral("PERCENTUAL"), ColumnType::Double)
      .col(QStringLiteral("VALOR DESTA PARCELA"), ColumnType::Money)
      .col(QStringLiteral("PAGO"), ColumnType::Bool)
      .col(QStringLiteral("Expr2"), ColumnType::Int32)
      .col(QStringLiteral("DATA DO PAGAMENTO"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO DO VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      // The kind of the instalment's note, by the mark of its code.
      .col(QStringLiteral("TIPO NOTA"), ColumnType::Int16)
      .index({QStringLiteral("NUMERO NOTA")})
      .repeats(QStringLiteral("a staging table of one pass of the separation by suggested minimum"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  // The separation by quote's crossing with the notes: the salesman's notes
  // of the period that came from a quote, their goods and service lines,
  // and the summary of the crossed notes.
  s.table(QStringLiteral("mestre3"), QStringLiteral("NOTAS POR ORCAMENTO"))
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA EMISSAO"), ColumnType::DateTime)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("VALOR TOTAL DA NOTA"), ColumnType::Money)
      // The note's kind (1 to 5): of the company in hand, a note is its
      // number and its kind.
      .col(QStringLiteral("TIPO NOTA"), ColumnType::Int16)
      .index({QStringLiteral("CODIGO PEDIDO")})
      .repeats(QStringLiteral("a staging table of the separation by quote: the notes of the period"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("MOVIMENTOS POR ORCAMENTO"))
      .col(QStringLiteral("NUMERO NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO PEDIDO"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO DO PRODUTO"), ColumnType::Text, 10)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("TIPO NOTA"), ColumnType::Int16)
      .index({QStringLiteral("CODIGO PEDIDO")})
      .repeats(QStringLiteral("a staging table of the separation by quote: the notes' lines of the period"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.table(QStringLiteral("mestre2"), QStringLiteral("SUMARIO DE NOTAS"))
      .col(QStringLiteral("NUMERO DA NOTA"), ColumnType::Text, 20)
      .col(QStringLiteral("LINHAS"), ColumnType::Int32)
      .col(QStringLiteral("valor da nota"), ColumnType::Double)
      .repeats(QStringLiteral("a staging table of the separation by quote: the summary of the crossed notes"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of the company in hand's run, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // One row per salesman. The register addresses positions 0 to 20 by
  // position, so the order binds ("COMISSAO  VENDAS" has two blanks).
  s.table(QStringLiteral("mestre1"), QStringLiteral("VENDEDOR"))
      .col(QStringLiteral("CODIGO DO VENDEDOR"), ColumnType::Text, 5)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 34)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 34)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("FAX"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA DE ANIVERSARIO"), ColumnType::Date)
      .col(QStringLiteral("CGC"), ColumnType::Text, 20)
      .col(QStringLiteral("INSC ESTADUAL"), ColumnType::Text, 15)
      .col(QStringLiteral("DATA ATUALIZACÃO"), ColumnType::Date)
      .col(QStringLiteral("COMISSAO  VENDAS"), ColumnType::Double)
      .col(QStringLiteral("COMISSÃO SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("INTERNO"), ColumnType::Bool)
      .col(QStringLiteral("COMISSAO DE NOVOS"), ColumnType::Double)
      .col(QStringLiteral("SUB PECAS"), ColumnType::Double)
      .col(QStringLiteral("SUB SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("Email"), ColumnType::Text, 200)
      .col(QStringLiteral("web"), ColumnType::Bool)
      .key({QStringLiteral("CODIGO DO VENDEDOR")})
      .versioned()
      .neverFinal(QStringLiteral("a register its user rewrites and deletes"))
      .shared(QStringLiteral("a register every company uses"))
      // A note's salesman box takes any code: the note form only warns of
      // one no salesman has, and its save frees that naming alone.
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("NOTAS"), {{QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO DO VENDEDOR")}})
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("NOTAS1"), {{QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO DO VENDEDOR")}})
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("NFCE"), {{QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO DO VENDEDOR")}})
      .namedBy(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"), {{QStringLiteral("vendedor"), QStringLiteral("CODIGO DO VENDEDOR")}});
  // The copy the register rebuilds whole each time it closes.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("VENDEDOR"), QStringLiteral("mestre4"));
  // The salesman in hand, staged for the commission separations and prints.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("VENDEDOR"), QStringLiteral("mestre2"));

  // A salesman's own rates on an item (a SERVICOS code), one row per
  // salesman and item; written by position, so the order binds.
  s.table(QStringLiteral("mestre4"), QStringLiteral("produto vendedor"))
      .col(QStringLiteral("vendedor"), ColumnType::Text, 5)
      .col(QStringLiteral("produto"), ColumnType::Text, 5)
      .col(QStringLiteral("descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("comissao"), ColumnType::Double)
      .col(QStringLiteral("SUB COMISSAO"), ColumnType::Double)
      .col(QStringLiteral("comistroca"), ColumnType::Double)
      .col(QStringLiteral("sub comistroca"), ColumnType::Double)
      .key({QStringLiteral("vendedor"), QStringLiteral("produto")})
      .neverFinal(QStringLiteral("a salesman's rates, which the register rewrites and deletes"))
      .shared(QStringLiteral("a register every company uses"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The print lines of the quote being printed, one row per quote line,
  // each repeating the quote's header, client and issuing company. Staged
  // by EXPORTAORCAMENTO(1) under the station-wide staging lock and read by
  // the quote templates and the coupon.
  {
    auto t = s.table(QStringLiteral("mestre"), QStringLiteral("NOVA AVULSOS"));
    t.col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)
        .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
        .col(QStringLiteral("data impressao"), ColumnType::DateTime)
        .col(QStringLiteral("NOVO"), ColumnType::Text, 1)
        .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
        .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
        .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
        .col(QStringLiteral("unitario"), ColumnType::Money)
        .col(QStringLiteral("Requisicao"), ColumnType::Text, 50);
    for (const char* c : {"CLIENTE", "ENDEREÇO", "BAIRRO", "CIDADE", "estado", "CEP", "DDD 1", "TELEFONE 1", "DDD FAX",
                          "FAX", "CGC", "INCESTAT", "RESPONSAVEL", "VENDEDOR", "nome VENDEDOR"})
      t.col(QString::fromUtf8(c), ColumnType::Text, 100);
    t.col(QStringLiteral("datade emissao"), ColumnType::DateTime)
        .col(QStringLiteral("CONDICOES"), ColumnType::Text, 50)
        .col(QStringLiteral("PRAZO ENTREGA"), ColumnType::Text, 50)
        .col(QStringLiteral("OUTRA COMBINACAO"), ColumnType::Memo)
        .col(QStringLiteral("valor desconto"), ColumnType::Money)
        .col(QStringLiteral("total do orcamento"), ColumnType::Money);
    for (const char* c : {"NOME", "NATUREZA", "ENDERECO1", "BAIRRO1", "CIDADE1", "CEP1", "TELEFONE", "FAX1", "CGC1",
                          "INSC ESTADUAL", "VALIDADE DO ORCAMENTO", "CONDICOES DE PAGAMENTO", "PRAZO DE ENTREGA",
                          "AUMENTAR NA PINTURA", "AUMENTAR NA RECARGA", "AUMENTAR NO TESTE", "AUMENTAR NA INSPEÇAO",
                          "AUMENTAREM NOVOS", "AUMENTAR EM LIVRES"})
      t.col(QString::fromUtf8(c), ColumnType::Text, 100);
    t.col(QStringLiteral("LEGENDA"), ColumnType::Memo)
        .col(QStringLiteral("OBSERVAÇOES"), ColumnType::Memo)
        .col(QStringLiteral("AUMENTAR A BASE DE TROCA"), ColumnType::Double)
        .col(QStringLiteral("AUMENTAR EM EXTRAS"), ColumnType::Double)
        .index({QStringLiteral("ORCAMENTO")})
        .repeats(QStringLiteral("a print staging table: one row per line of the quote being printed"))
        .neverFinal(QStringLiteral("a print staging table, emptied and filled anew for each print"))
        .shared(QStringLiteral("a print staging table: the issuing company's data stand in its rows as text"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  }

  // The conversion of a quote: its lines staged by EXPORTA_ORCAMENTO_AVULSO
  // under the station-wide staging lock. Read by position: 0 the line's key,
  // 2 the description, 3 the unit price, 4 the service code (a line without
  // one is not broken up), 11 the line total.
  s.table(orcamentos, QStringLiteral("XPRODUTOS DO ORCAMENTO"))
      .col(QStringLiteral("NUMERO ITEM"), ColumnType::Int32)  // 0
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 10)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("UNITARIO"), ColumnType::Money)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)  // 5
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("NOVO"), ColumnType::Text, 1)
      .col(QStringLiteral("DESCONTO"), ColumnType::Double)
      .col(QStringLiteral("ORIGINAL"), ColumnType::Money)
      .col(QStringLiteral("PAGA COMISSAO"), ColumnType::Bool)  // 10
      .col(QStringLiteral("SUBTOTAL"), ColumnType::Money)
      .col(QStringLiteral("REQUISICAO"), ColumnType::Text, 50)
      .col(QStringLiteral("unidade"), ColumnType::Text, 10)
      .col(QStringLiteral("ncm"), ColumnType::Text, 9)
      .col(QStringLiteral("IPI"), ColumnType::Double)  // 15
      .col(QStringLiteral("custo"), ColumnType::Money)
      // What the line consigned and the row it moved, carried back with it.
      .col(QStringLiteral("consignado"), ColumnType::Double)
      .col(QStringLiteral("consignacao"), ColumnType::Int64)
      .index({QStringLiteral("NUMERO ITEM")})
      .repeats(QStringLiteral("a staging table of the conversion, emptied and filled from a quote's lines"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of a quote's lines: quotes carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  // The conversion's working lines: the service lines the append procedures
  // make for one staged line, tagged in TIPO with that line's key.
  s.copy(orcamentos, QStringLiteral("XPRODUTOS ORC AVULSO"), QStringLiteral("mestre1"));

  // The tested hoses of an order staged for its quote by the update from
  // the order (one row per diameter and length).
  s.table(QStringLiteral("mestre4"), QStringLiteral("NOVA TEMP"))
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 13)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("UNITARIO"), ColumnType::Money)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .key({QStringLiteral("id")})
      .repeats(QStringLiteral("a staging table of the update from the order: its tested hoses"))
      .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
      .shared(QStringLiteral("a staging table of a quote's lines: quotes carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The clients' service requests left on the web, pending while feito is
  // false; the quote form turns them into lines and marks them done.
  s.table(orcamentos, QStringLiteral("servicos web"))
      .col(QStringLiteral("cliente"), ColumnType::Text, 5)
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("tipo"), ColumnType::Text, 20)
      .col(QStringLiteral("cap"), ColumnType::Double)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 50)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("feito"), ColumnType::Bool)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .key({QStringLiteral("id")})
      .index({QStringLiteral("cliente")})
      .repeats(QStringLiteral("the requests as the clients left them, one row each: a client may ask twice"))
      .neverFinal(QStringLiteral("requests the quote form marks done; they hold no money, stock or document"))
      .shared(QStringLiteral("the clients' web requests, which carry no company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // The fixed monthly quotes. The clients of the list (one row each, rebuilt
  // by the due analysis and by the monthly separation), the staged lines of
  // their quotes, and the one row of conditions all fixed quotes share,
  // read by position (0 to 13), so the order binds.
  {
    db::TableBuilder t = s.table(QStringLiteral("mestre"), QStringLiteral("CLIENTES DE ORCAMENTO FX"));
    t.col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5);
    for (const char* c : {"CLIENTE", "ENDEREÇO", "TELEFONE 1", "FAX", "RESPONSAVEL", "VENDEDOR", "ATIVO", "MES ORCAMENTO",
                          "CGC", "INCESTAT"})
      t.col(QString::fromUtf8(c), ColumnType::Text, 100);
    t.col(QStringLiteral("ENDEREÇO E MAIL"), ColumnType::Text, 250)
        // The rest of the address, for the labels, after the columns read by position.
        .col(QStringLiteral("NUMERO"), ColumnType::Text, 10)
        .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
        .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
        .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
        .col(QStringLiteral("CEP"), ColumnType::Text, 10)
        .key({QStringLiteral("CODIGO DO CLIENTE")})
        .neverFinal(QStringLiteral("a list the due analysis and the monthly separation rebuild"))
        .shared(QStringLiteral("a list of clients, which carry no company"))
      .namedByNothing(QStringLiteral("a list rebuilt by each analysis: nothing holds its key"));

    // VALOR BASE is the unit price as staged: the recalculation derives
    // VALOR 2 from it, so recalculating again changes nothing.
    db::TableBuilder o = s.table(QStringLiteral("mestre2"), QStringLiteral("ORCAMENTOS"));
    o.col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
        .col(QStringLiteral("SERVICO"), ColumnType::Text, 10)
        .col(QStringLiteral("DISCRIMINACAO"), ColumnType::Text, 250)
        .col(QStringLiteral("VALOR 2"), ColumnType::Double)
        .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
        .col(QStringLiteral("subtotal1"), ColumnType::Double)
        .col(QStringLiteral("TOTAL GERAL"), ColumnType::Double)
        .col(QStringLiteral("desconto"), ColumnType::Double)
        .col(QStringLiteral("VALIDADE"), ColumnType::Text, 100)
        .col(QStringLiteral("PRAZO DE ENTREGA"), ColumnType::Text, 100)
        .col(QStringLiteral("CONDICOES PARA ATE 50"), ColumnType::Text, 100);
    for (const char* c : {"PRIMEIRA LINHA OBSERVACAO", "SEGUNDA LINHA OBSERVACAO", "TERCEIRA LINHA OBSERVACAO"})
      o.col(QString::fromUtf8(c), ColumnType::Text, 250);
    o.col(QStringLiteral("ATIVO"), ColumnType::Text, 30)
        .col(QStringLiteral("VALOR BASE"), ColumnType::Double)
        .col(QStringLiteral("id"), ColumnType::Identity)
        .key({QStringLiteral("id")})
        .index({QStringLiteral("CODIGO DO CLIENTE")})
        .fillFactor(30)  // the recalculation rewrites every line, pass after pass
        .repeats(QStringLiteral("a staging table of the fixed quotes' lines, refilled by each separation"))
        .neverFinal(QStringLiteral("a staging table, emptied and filled anew by each run"))
        .shared(QStringLiteral("a staging table of quotes' lines: quotes carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

    // Each fixed quote's sums, made by the recalculation.
    s.table(QStringLiteral("mestre2"), QStringLiteral("SOMAS DOS ORCAMENTOS"))
        .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
        .col(QStringLiteral("VALOR BASE"), ColumnType::Double)
        .col(QStringLiteral("TOTAL"), ColumnType::Double)
        .col(QStringLiteral("FAIXA"), ColumnType::Int16)  // 0, 1 or 2, by the base value
        .col(QStringLiteral("DESCONTO"), ColumnType::Double)
        .col(QStringLiteral("TOTAL GERAL"), ColumnType::Double)
        .col(QStringLiteral("CONDICOES"), ColumnType::Text, 100)
        .key({QStringLiteral("CODIGO DO CLIENTE")})
        .neverFinal(QStringLiteral("sums the recalculation makes anew"))
        .shared(QStringLiteral("sums of quotes: quotes carry no company"))
      .namedByNothing(QStringLiteral("sums made anew by each recalculation: nothing holds their key"));

    db::TableBuilder d = s.table(orcamentos, QStringLiteral("DADOS DO ORCAMENTO"));
    d.col(QStringLiteral("VALIDADE"), ColumnType::Text, 100)
        .col(QStringLiteral("PRAZO DE ENTREGA"), ColumnType::Text, 100);
    for (const char* c : {"DESCONTOS ATE 50", "DESCONTOS DE 50 A 100", "DESCONTOS ACIMA 100"})
      d.col(QString::fromUtf8(c), ColumnType::Double);
    for (const char* c : {"CONDICOES PARA ATE 50", "CONDICOES PARA DE 50 A 100", "CONDICOES PARA ACIMA DE 100"})
      d.col(QString::fromUtf8(c), ColumnType::Text, 100);
    for (const char* c : {"PRIMEIRA LINHA OBSERVACAO", "SEGUNDA LINHA OBSERVACAO", "TERCEIRA LINHA OBSERVACAO"})
      d.col(QString::fromUtf8(c), ColumnType::Text, 250);
    for (const char* c : {"ACRESCIMO ATE 50", "ACRESCIMO DE 50 A 100", "ACRESCIMO ACIMA 100"})
      d.col(QString::fromUtf8(c), ColumnType::Double);
    d.col(QStringLiteral("id"), ColumnType::Identity).key({QStringLiteral("id")});
    // The register writes back only what its user changed of the conditions
    // it loaded (platform/db/row_version.h).
    d.versioned()
        .repeats(QStringLiteral("a single row of conditions, kept one by its register's turn"))
        .neverFinal(QStringLiteral("settings an administrator corrects"))
        .shared(QStringLiteral("the conditions every fixed quote shares"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
  }

  // The topic quote being printed, staged for the topic templates: its
  // header (texts as HTML), its topics and its lines.
  for (const char* tabela : {"orcamentos topicos", "EQUIPAMENTOS POR ORCAMENTO", "produtos topicos"})
    s.copy(orcamentos, QString::fromUtf8(tabela), QStringLiteral("mestre2"));

  // The log of the monthly due analysis: who ran it and when it ended.
  s.table(QStringLiteral("mestre3"), QStringLiteral("analise"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .key({QStringLiteral("id")})
      .repeats(QStringLiteral("the log of the analysis runs: one row per run"))
      .neverFinal(QStringLiteral("a log of runs"))
      .shared(QStringLiteral("the log of a run over every client, which names no company"))
      .namedByNothing(QStringLiteral("a log's entries: nothing holds their key"));

  // The work tables of the analysis run, filled and read by its procedures
  // only. A unit of equipment is its client, service and manufacturer's
  // number; the preview holds the latest entry of each unit of the service
  // orders, with its recharge month and test year; units whose next
  // recharge is no "MM/YYYY" wait in the errors table; the units entered
  // once only, and each client's last service order, are noted beside.
  {
    const auto unidade = [&s](const QString& catalogo, const char* nome) {
      db::TableBuilder t = s.table(catalogo, QString::fromUtf8(nome));
      t.col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 5)
          .col(QStringLiteral("CODIGO EXTINTOR"), ColumnType::Text, 5)
          .col(QStringLiteral("NUMERO FABRICANTE"), ColumnType::Text, 25);
      return t;
    };
    for (const char* nome : {"PREVIA NOVA HIDRO", "CILINDROS COM ERRO"})
      unidade(QStringLiteral("mestre3"), nome)
          .col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 12)
          .col(QStringLiteral("PROXIMA INSP/REC"), ColumnType::Text, 7)
          .col(QStringLiteral("VENCIMENTO RECARGA"), ColumnType::Text, 2)
          .col(QStringLiteral("DATA VENCIMENTO"), ColumnType::Text, 4)
          .col(QStringLiteral("INDICE"), ColumnType::Int32)
          .repeats(QStringLiteral("a work table of the analysis run, emptied and filled by its procedures"))
          .neverFinal(QStringLiteral("a work table of the analysis run"))
          .shared(QStringLiteral("a work table of a run over every client, which names no company"))
          .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
    unidade(orcamentos, "CILINDROS UNICOS")
        .repeats(QStringLiteral("a work table of the analysis run, emptied and filled by its procedures"))
        .neverFinal(QStringLiteral("a work table of the analysis run"))
        .shared(QStringLiteral("a work table of a run over every client, which names no company"))
        .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
    s.table(QStringLiteral("mestre3"), QStringLiteral("ULTIMAS OS"))
        .col(QStringLiteral("NUMERO DO CLIENTE"), ColumnType::Text, 5)
        .col(QStringLiteral("ORDEM RETIRADA"), ColumnType::Text, 12)
        .key({QStringLiteral("NUMERO DO CLIENTE")})
        .neverFinal(QStringLiteral("a work table of the analysis run"))
        .shared(QStringLiteral("a work table of a run over every client, which names no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  }

  // The lines of the quotes sent in a period (the exits), and their sum per
  // item, as the follow-up desk prints them.
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("RELATORIO DE SAIDAS"))
      .col(QStringLiteral("ORCAMENTO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA"), ColumnType::DateTime)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("VENDEDOR"), ColumnType::Text, 50)
      .col(QStringLiteral("APROVAÇÃO FINAL"), ColumnType::Bool)
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("SUBTOTAL"), ColumnType::Money)
      .repeats(QStringLiteral("a print staging table: the lines of the quotes sent in a period"))
      .neverFinal(QStringLiteral("a print staging table, emptied and filled anew for each print"))
      .shared(QStringLiteral("a print staging table of quotes, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("TOTAL SAIDAS"))
      .col(QStringLiteral("SERVICO"), ColumnType::Text, 5)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 250)
      .col(QStringLiteral("QUANTIDADE"), ColumnType::Double)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .repeats(QStringLiteral("a print staging table: the sums of a period's exits per item"))
      .neverFinal(QStringLiteral("a print staging table, emptied and filled anew for each print"))
      .shared(QStringLiteral("a print staging table of quotes, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));

  // The notes of calls a schedule report lists (the notes are the client
  // register's, declared before this area where both are).
  if (s.find(QStringLiteral("mestre1"), QStringLiteral("CONTATOS MARKETING")))
    s.copy(QStringLiteral("mestre1"), QStringLiteral("CONTATOS MARKETING"), QStringLiteral("mestre2"));

  // The quotes sent in a period as the follow-up desk prints them, each
  // value apart as approved (TTAPROVADO) or not (NAPROVADO).
  enviado(s.table(QStringLiteral("mestre2"), QStringLiteral("ORCAMENTOS ENVIADOS")), 20)
      .col(QStringLiteral("OBS"), ColumnType::Text, 250)
      .col(QStringLiteral("APROVADO"), ColumnType::Text, 1)
      .col(QStringLiteral("POSIÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("TTAPROVADO"), ColumnType::Money)
      .col(QStringLiteral("NAPROVADO"), ColumnType::Money)
      .col(QStringLiteral("finalidade"), ColumnType::Text, 30)
      .col(QStringLiteral("nota servicos"), ColumnType::Text, 20)
      .col(QStringLiteral("nota produtos"), ColumnType::Text, 20)
      .col(QStringLiteral("comissao"), ColumnType::Money)
      .repeats(QStringLiteral("a print staging table: the log's entries of a period"))
      .neverFinal(QStringLiteral("a print staging table, emptied and filled anew for each print"))
      .shared(QStringLiteral("a print staging table of quotes, which carry no company"))
      .namedByNothing(QStringLiteral("staging rows, emptied and filled anew: nothing holds their key"));
}

}  // namespace sales
