// The recomputation of one stored note's commission entry for the
// commission separation: the base from the note's header row, then the
// entry of one instalment or the note's one row.

#include <QDateTime>

#include "common/keys.h"
#include "common/rounding.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "registers/register_values.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_record.h"
#include "sales/commission_steps.h"
#include "sales/vendedor_record.h"

namespace sales {

using comissao::cur;
using comissao::divide;
using comissao::Entrada;
using comissao::Passos;
using comissao::round2;

namespace {

// The label of the statements that carry none.
constexpr int SemLinha = 0;

// Turns a missing rate into error 94 instead of a silent 0, so the step that needed it fails and
// its column is not set from a made-up rate.
double taxa(const std::optional<double>& v) {
  if (!v) throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo"));
  return *v;
}

// Fails on a null date for the same reason as taxa: an entry should not receive an empty day as if
// the note had one.
QDate diadanota(const QVariant& v) {
  if (db::isNull(v)) throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo"));
  return db::toDate(v);
}

// A flag that must be true: a null fails.
bool verdadeiro(const QVariant& v) { return !db::isNull(v) && db::toFlag(v); }

// One recomputation of one entry. It keeps references to the caller's record sets and work record,
// so it must not outlive them. base() has to run first: it fills the amounts and shares that
// porparcela() and pornota() read, and its result tells whether either of them may run at all.
struct Recalculo {
  const db::RecordSet& rsnotas;
  db::RecordSet& rsvendedor;
  const QString numeronota;
  const QString vendedor;
  // Must stay declared before tiponota, whose initializer reads it; members are initialized in
  // declaration order.
  const QString lancamento;
  const db::Money valorparcela;
  // The caller's work record, which also carries values between the methods: acumulado2 and
  // acumulado3 hold the margin results of products and services, valortemp the rate being applied,
  // and numeroaux the commission summed so far.
  TrabalhoComissao& w;
  // The kind of the note, by the mark of its entry's code.
  const int tiponota = tiporeceber(lancamento);
  const common::SystemSettings& cfg = common::configuracoes();
  const db::Connection& bnc = common::bnc();
  // Runs the statements as separate steps. A failing step is reported and the code after it still
  // runs, so one bad column does not stop the others.
  Passos passos;

  // The number without its M marks, by which base() looks up the margins and which porparcela()
  // stores.
  QString limpo;
  // Kept as variants because null and false differ here: a null cancelada stops the entry just as
  // true does.
  QVariant cancelada, reter, saida;
  double descnegociado = 0;  // percent
  db::Money descpecas, descservicos, totalnota;
  // The lista amounts are the header's totals before discount, the liquido ones after it.
  db::Money prodlista, prodliquido, servlista, servliquido, novos;
  double percprodutos = 0, percservicos = 0;
  db::Money parteprodutos, parteservicos;  // the instalment's shares, to the cent
  // The position of the last instalment with a positive amount, not a count of them: amounts in
  // the first and third only give 3.
  int qtdparcelas = 0;
  bool totalzero = false;

  Recalculo(const db::RecordSet& n, db::RecordSet& v, const QString& numero, const QString& vend, const QString& lanc,
            db::Money parcela, TrabalhoComissao& t)
      : rsnotas(n),
        rsvendedor(v),
        numeronota(numero),
        vendedor(vend),
        lancamento(lanc),
        valorparcela(parcela),
        w(t),
        passos(common::bnc().database(), [](int linha, const platform::NumberedError& e) {
          // The label given to each step arrives here as linha, so it is what the user sees in the
          // message; steps run under SemLinha show 0.
          ui::dialogs().msgBox(QStringLiteral("Ocorreu um problema durante o Salvamento: %1 - %2 na linha %3")
                                   .arg(e.number())
                                   .arg(e.description())
                                   .arg(linha),
                               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("errcomx"));
        }) {}

  QVariant nota(const char* coluna) const { return rsnotas.value(QString::fromUtf8(coluna)); }

  bool base();
  void porparcela();
  void pornota();
};

// Reads the header, works out how the instalment divides between products and services, and looks
// up the margins. False means that no entry is to be written: the note earns nothing, or its total
// of 0 allowed no shares.
bool Recalculo::base() {
  // Clears what an earlier note may have left in the caller's record. A leftover margin would be
  // taken as this note's TOTAL, and a leftover valortemp could be read as its products rate.
  passos.faz(SemLinha, [&] {
    w.acumulado2 = db::Money();
    w.acumulado3 = db::Money();
    w.valortemp = 0;
    w.valorbase = db::Money();
  });
  limpo = numerolimpo(numeronota);
  passos.faz(SemLinha, [&] {
    if (rsnotas.eof() || rsnotas.bof()) throw platform::NumberedError(3021, QStringLiteral("Nenhum registro atual"));
    cancelada = nota("cancelada");
    reter = nota("RETER");
    saida = nota("SAIDA");
    descnegociado = db::toDouble(nota("DESCONTO NEGOCIADO"));
    descpecas = db::toMoney(nota("VALOR DESCONTO PECAS"));
    descservicos = db::toMoney(nota("VALOR DESCONTO SERVICOS"));
    totalnota = db::toMoney(nota("VALOR total da nota"));
    const QVariant p = nota("VALOR TOTAL DOS PRODUTOS");
    prodlista = db::toMoney(p);
    // With a null total the net is zero rather than minus the discount. A negative net would match
    // none of the share branches below, so the other kind would lose its 100 percent.
    prodliquido = db::isNull(p) ? db::Money() : prodlista - descpecas;
    const QVariant s = nota("VALOR TOTAL DOS SERVICOS");
    servlista = db::toMoney(s);
    servliquido = db::isNull(s) ? db::Money() : servlista - descservicos;
    novos = db::toMoney(nota("NOVOS"));
  });
  // A note that earns nothing (cancelled, withheld) keeps no unpaid entry.
  if (!ganhacomissao(tabelanotas(tiponota), cancelada, reter)) {
    // PAGO = FALSE protects entries already paid; they stay even if the note was cancelled
    // afterwards.
    passos.sql(SemLinha, [&] {
      const db::SqlCondition f = comissao::filtrodasentradas();
      bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ? AND PAGO = FALSE") +
                      f.sql,
                  db::Params{lancamento, vendedor} + f.params);
    });
    return false;
  }

  passos.faz(SemLinha, [&] {
    static const char* const parcelas[] = {"VALOR DA PRIMEIRA", "VALOR DA segunda", "VALOR DA TERCEIRA", "VALOR DA QUARTA",
                                           "valparc5",          "valparc6",         "valparc7",          "valparc8",
                                           "valparc9",          "valparc10"};
    qtdparcelas = 0;
    // Each positive amount overwrites the result with its own position, so a gap between
    // instalments does not end the search.
    for (int k = 0; k < 10; ++k)
      if (db::toMoney(nota(parcelas[k])) > db::Money()) qtdparcelas = k + 1;
  });
  w.acumulado1 = qtdparcelas;

  const db::Money zero;
  // Shares are taken over the note's total. With 600 of products and 400 of services in a total of
  // 1000 they are 60 and 40 percent, and an instalment of 250 splits into 150 and 100. If the
  // total holds other amounts too, the shares need not add up to 100.
  if (prodliquido > zero && servliquido > zero) {
    // A note total of 0 cannot share its amounts out: each division
    // reports, and the entry is not written.
    const bool s = passos.faz(SemLinha, [&] { percservicos = divide(100 * servliquido.toDouble(), totalnota.toDouble()); });
    const bool p = passos.faz(SemLinha, [&] { percprodutos = divide(100 * prodliquido.toDouble(), totalnota.toDouble()); });
    totalzero = !s && !p;
  } else if (prodliquido > zero && servliquido == zero) {
    percprodutos = 100;
  } else if (prodliquido == zero && servliquido > zero) {
    percservicos = 100;
  }
  // The percentage is rounded before it is applied, which can move a cent or more: products of 100
  // in a total of 300 give 33.33 percent, hence 99.99 of an instalment of 300, not 100.
  percprodutos = round2(percprodutos);
  percservicos = round2(percservicos);
  if (percprodutos > 0) parteprodutos = cur(round2(percprodutos * valorparcela.toDouble() / 100));
  if (percservicos > 0) parteservicos = cur(round2(percservicos * valorparcela.toDouble() / 100));

  // With setting 24 on, the commission comes from the margin of the note's lines. When no margin
  // is found, the zeros set at the start remain, and TOTAL falls back on the rate-based sum in
  // numeroaux.
  if (cfg.ligado(24)) {
    passos.sql(SemLinha, [&] {
      const comissao::Margem m = comissao::margemprodutos(bnc, limpo, tiponota, cfg.valor(19), cfg.valor(17));
      if (m.achou) {
        w.acumulado2 = m.resultado;
        w.valortemp = m.venda.toDouble();
      }
    });
    passos.sql(SemLinha, [&] {
      const comissao::Margem m = comissao::margemservicos(bnc, limpo, tiponota, cfg.valor(20), cfg.valor(18));
      if (m.achou) {
        w.acumulado3 = m.resultado;
        w.valorbase = m.venda;
      }
    });
  }
  return !totalzero;
}

// Replaces the unpaid entry of one instalment, working from the instalment's shares. The caller
// must have rsvendedor open and standing on this salesman's row, since the row is used as found.
void Recalculo::porparcela() {
  if (!passos.portao(SemLinha, [&] { return verdadeiro(saida); })) return;
  // A null cancelada does not count as "not cancelled": the entry is written only when the note is
  // known to stand.
  if (!passos.portao(SemLinha, [&] { return !db::isNull(cancelada) && !db::toFlag(cancelada); })) return;
  if (!passos.portao(SemLinha, [&] {
        if (!rsvendedor.isOpen()) throw platform::NumberedError(3704, QStringLiteral("O objeto está fechado"));
        return !rsvendedor.eof() && !rsvendedor.bof();
      }))
    return;
  const Vendedor v = levendedor(rsvendedor);
  const std::optional<double> ratep = v.comissaovendas, rates = v.comissaoservicos, raten = v.comissaonovos;
  // Leaves before the delete below, so a salesman without a services rate keeps the unpaid entry
  // already stored. It also means taxa(rates) cannot fail further down.
  if (!rates) return;

  // Removes the old unpaid row so that the new one takes its place; paid rows are left alone and
  // are looked up again at the end for gravanaopaga.
  passos.sql(SemLinha, [&] {
    const db::SqlCondition f = comissao::filtrodasentradas();
    bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ? AND PAGO = FALSE") + f.sql,
                db::Params{lancamento, vendedor} + f.params);
  });

  Entrada e;
  e.set(QStringLiteral("COMISSIONADO"), vendedor);
  e.set(QStringLiteral("LANCAMENTO"), lancamento);
  // An unknown client leaves the client columns and DATA DA NOTA unset, but the entry is still
  // written.
  passos.sql(SemLinha, [&] {
    if (const std::optional<registers::Cliente> c = registers::lecliente(bnc, db::toText(nota("codigo do cliente")))) {
      passos.faz(SemLinha, [&] { e.set(QStringLiteral("DATA DA NOTA"), QDateTime(diadanota(nota("DATA EMISSAO")), QTime())); });
      e.set(QStringLiteral("NOME CLIENTE"), c->cliente);
      e.set(QStringLiteral("CLIENTE"), c->codigo);
    }
  });
  passos.faz(SemLinha, [&] { e.set(QStringLiteral("DATA DO ORC/PEDIDO"), QDateTime(diadanota(nota("DATA EMISSAO")), QTime())); });
  // Read by position, so the first column of the caller's query decides what is stored here;
  // changing that query's column order changes the entry.
  e.set(QStringLiteral("NUMERO DO ORC/PED"), rsnotas.value(0));
  e.set(QStringLiteral("valor da parcela"), valorparcela);

  e.set(QStringLiteral("NOVOS NEGOCIADO"), novos);
  if (raten) {
    e.set(QStringLiteral("NOVOS COMISSAO"), cur(taxa(raten) * novos.toDouble() / 100));
    e.set(QStringLiteral("NOVOS PERCENTUAL"), taxa(raten));
  } else {
    // Without a rate for new items their amount is put back to zero, so the entry shows none
    // negotiated.
    e.set(QStringLiteral("NOVOS NEGOCIADO"), db::Money());
    e.set(QStringLiteral("NOVOS PERCENTUAL"), 0.0);
  }
  // base() does not clear this sum, and the parts below add to it; without the reset the previous
  // note's commission would be carried into this one.
  w.numeroaux = db::Money();

  // Products.
  const db::Money zero;
  const bool margemligada = cfg.ligado(24);
  if (margemligada) {
    passos.faz(SemLinha, [&] { w.valortemp = taxa(ratep); });
    const double t = w.valortemp;
    e.set(QStringLiteral("PRODUTOS % COMISSÃO"), t);
    // The column shows the plain rate on the instalment's share, for example 3 percent of 150
    // gives 4.50, while TOTAL below prefers the margin result when there is one.
    e.set(QStringLiteral("COMISSAO PRODUTOS"), cur(t * parteprodutos.toDouble() / 100));
    e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), parteprodutos);
    e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), prodlista);
    e.set(QStringLiteral("VALOR DESCONTO PECAS"), zero);
  } else {
    const bool dentro = descpecas.toDouble() <= cfg.valor(6);
    passos.faz(SemLinha,
               [&] { w.valortemp = common::arredondamultiplo(cfg.valor(6), cfg.valor(7), descnegociado, taxa(ratep)); });
    const double t = w.valortemp;
    if (dentro) {
      // At a rate of 0 the rate, commission and list columns stay unset and numeroaux stays 0.
      // With a rate but no products in the instalment they are written as zeros.
      if (t > 0) {
        const bool parte = parteprodutos > zero;
        e.set(QStringLiteral("PRODUTOS % COMISSÃO"), parte ? t : 0.0);
        e.set(QStringLiteral("COMISSAO PRODUTOS"), parte ? cur(t * parteprodutos.toDouble() / 100) : zero);
        e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), parte ? prodlista : zero);
        if (parte) w.numeroaux = cur(t * parteprodutos.toDouble() / 100);
      }
    } else {
      e.set(QStringLiteral("PRODUTOS % COMISSÃO"), t);
      e.set(QStringLiteral("COMISSAO PRODUTOS"), cur(t * parteprodutos.toDouble() / 100));
      e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), prodlista);
      w.numeroaux = cur(t * valorparcela.toDouble() / 100);
    }
    e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), parteprodutos);
    e.set(QStringLiteral("VALOR DESCONTO PECAS"), descpecas);
  }

  // Services.
  if (margemligada) {
    const double t = taxa(rates);
    e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), t);
    e.set(QStringLiteral("COMISSAO MAO DE OBRA"), cur(t * parteservicos.toDouble() / 100));
    e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), parteservicos);
    e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), servlista);
    e.set(QStringLiteral("VALOR DESCONTO SERVICOS"), zero);
  } else {
    if (descservicos.toDouble() <= cfg.valor(8)) {
      passos.faz(SemLinha, [&] {
        w.valortemp = common::arredondamultiplo(cfg.valor(8), cfg.valor(9), descservicos.toDouble(), taxa(rates));
      });
      const double t = w.valortemp;
      if (t > 0) {
        const bool liquido = servliquido > zero;
        e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), liquido ? t : 0.0);
        e.set(QStringLiteral("COMISSAO MAO DE OBRA"), liquido ? cur(t * parteservicos.toDouble() / 100) : zero);
        e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), liquido ? servlista : zero);
        if (liquido) w.numeroaux += cur(t * valorparcela.toDouble() / 100);
      }
    } else {
      const double t = taxa(rates);
      w.valortemp = t;
      e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), t);
      e.set(QStringLiteral("COMISSAO MAO DE OBRA"), cur(t * parteservicos.toDouble() / 100));
      e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), servlista);
      w.numeroaux += cur(servliquido.toDouble() * t / 100);
    }
    // Unlike the products amounts, these two are set only when positive; otherwise the columns
    // stay out of the entry.
    if (parteservicos > zero) e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), parteservicos);
    if (descservicos > zero) e.set(QStringLiteral("VALOR DESCONTO SERVICOS"), descservicos);
  }

  // A positive margin replaces the rate-based sum, it is not added to it, and the commission on
  // new items comes on top of either. With a margin of 40, numeroaux of 25 and 2 percent on 500 of
  // new items, TOTAL is 40 + 10 = 50; without the margin it is 25 + 10 = 35.
  passos.faz(SemLinha, [&] {
    const db::Money margem = w.acumulado2 + w.acumulado3;
    db::Money total = margem > zero ? margem : w.numeroaux;
    if (raten) total += cur(taxa(raten) * novos.toDouble() / 100);
    e.set(QStringLiteral("TOTAL"), total);
  });
  e.set(QStringLiteral("NUMERO NOTA"), limpo);

  passos.sql(SemLinha, [&] { comissao::marcareceber(e, bnc, lancamento, true); });
  // Passes no row id because the unpaid row was deleted above; pornota() passes the one it found.
  passos.sql(SemLinha, [&] { comissao::gravanaopaga(e, bnc, QVariant(), comissao::pagas(bnc, {lancamento}, vendedor)); });
}

// Computes the note's single entry from whole-note amounts, not from the instalment's shares. It
// keeps the stored unpaid row and hands its id to gravanaopaga instead of deleting it first.
void Recalculo::pornota() {
  if (!verdadeiro(saida) || !(!db::isNull(cancelada) && !db::toFlag(cancelada))) return;
  QVariant id;
  // If several unpaid rows match, the one with the lowest id is taken; if there is none, id stays
  // null.
  passos.sql(2640, [&] {
    const db::SqlCondition f = comissao::filtrodasentradas();
    id = bnc.scalar(QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ? AND PAGO = FALSE") +
                        f.sql + QStringLiteral(" ORDER BY id LIMIT 1"),
                    db::Params{lancamento, vendedor} + f.params);
  });
  if (vendedor.isEmpty()) return;
  std::optional<Vendedor> v;
  passos.sql(2670, [&] {
    // Opens the salesman's row itself, so the caller's record set need not be positioned, but it
    // no longer holds what it did before the call.
    abrevendedor(rsvendedor, bnc, vendedor);
    if (rsvendedor.count() > 0) v = levendedor(rsvendedor);
  });
  // Also reached when the lookup step failed, since v is filled only inside it.
  if (!v) return;
  const std::optional<double> ratep = v->comissaovendas, rates = v->comissaoservicos, raten = v->comissaonovos;
  if (!rates) return;

  Entrada e;
  // Every assignment is a step with its own label, so a null date or a failed division costs one
  // column and the message tells which.
  passos.faz(2750, [&] { e.set(QStringLiteral("COMISSIONADO"), vendedor); });
  passos.faz(2760, [&] { e.set(QStringLiteral("LANCAMENTO"), lancamento); });
  passos.faz(2770, [&] { e.set(QStringLiteral("DATA DA NOTA"), QDateTime(diadanota(nota("DATA EMISSAO")), QTime())); });
  passos.sql(2780, [&] {
    if (const std::optional<registers::Cliente> c = registers::lecliente(bnc, db::toText(nota("codigo do cliente")))) {
      e.set(QStringLiteral("NOME CLIENTE"), c->cliente.left(30));
      e.set(QStringLiteral("CLIENTE"), c->codigo);
    }
  });
  passos.faz(2840, [&] { e.set(QStringLiteral("DATA DO ORC/PEDIDO"), QDateTime(diadanota(nota("DATA EMISSAO")), QTime())); });
  passos.faz(2850, [&] { e.set(QStringLiteral("NUMERO DO ORC/PED"), nota("CODIGO PEDIDO")); });
  passos.faz(2860, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), prodliquido); });
  passos.faz(2870, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), servliquido); });
  passos.faz(2880, [&] { e.set(QStringLiteral("MEDIA DESCONTO"), descnegociado); });
  if (raten) {
    passos.faz(2900, [&] { e.set(QStringLiteral("NOVOS NEGOCIADO"), cur(taxa(raten) * novos.toDouble() / 100)); });
    passos.faz(2910, [&] { e.set(QStringLiteral("NOVOS PERCENTUAL"), taxa(raten)); });
  } else {
    passos.faz(2930, [&] { e.set(QStringLiteral("NOVOS NEGOCIADO"), db::Money()); });
    passos.faz(2940, [&] { e.set(QStringLiteral("NOVOS PERCENTUAL"), 0.0); });
  }
  w.numeroaux = db::Money();

  // Products: the rate in force is held in valortemp.
  if (cfg.ligado(24)) {
    passos.faz(2970, [&] { w.valortemp = taxa(ratep); });
    passos.faz(2980, [&] { e.set(QStringLiteral("PRODUTOS % COMISSÃO"), w.valortemp); });
    // The margin result is for the whole note, so it is spread over the instalments: 90 over 3
    // gives 30. With no positive instalment the division fails and the column stays unset.
    passos.faz(2990, [&] { e.set(QStringLiteral("COMISSAO PRODUTOS"), cur(divide(w.acumulado2.toDouble(), qtdparcelas))); });
    // Takes the place of the net products amount set earlier.
    passos.faz(3000, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), valorparcela); });
    passos.faz(3010,
               [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), cur(divide(valorparcela.toDouble(), qtdparcelas))); });
  } else if (descnegociado <= cfg.valor(6)) {
    passos.faz(3040, [&] { w.valortemp = common::arredondamultiplo(cfg.valor(6), cfg.valor(7), descnegociado, taxa(ratep)); });
    if (w.valortemp > 0) {
      // The products rate is paid on the note's discounted products: the
      // amount the row stands for is the note's total, whose services the
      // services part below pays on their own.
      const double r = w.valortemp;
      // A discount larger than the products would make the net negative; it then counts as zero,
      // so the entry gets no negative commission.
      const db::Money produtos = prodliquido > db::Money() ? prodliquido : db::Money();
      passos.faz(3060, [&] { e.set(QStringLiteral("PRODUTOS % COMISSÃO"), r); });
      passos.faz(3070, [&] { e.set(QStringLiteral("COMISSAO PRODUTOS"), cur(r * produtos.toDouble() / 100)); });
      // Raises the net amount to the price that leaves it once the rate is taken off: 950 at 5
      // percent gives 950 * 100 / 95 = 1000. A rate of 100 makes the divisor 0, which fails this
      // step alone.
      passos.faz(3080,
                 [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), cur(divide(produtos.toDouble() * 100, 100 - r))); });
      passos.faz(3090, [&] { w.numeroaux = cur(r * produtos.toDouble() / 100); });
    }
  }
  // With setting 24 off and a discount above the limit, nothing has set valortemp since base()
  // cleared it. The rate is then 0, and dividing by 100 - r leaves an amount unchanged.
  const double r = w.valortemp;

  // Services.
  if (cfg.valor(18) > 0) {
    passos.faz(3140, [&] { e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), cfg.valor(18)); });
    passos.faz(3150, [&] { e.set(QStringLiteral("COMISSAO MAO DE OBRA"), cur(divide(w.acumulado3.toDouble(), qtdparcelas))); });
    passos.faz(3160, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), db::Money()); });
    passos.faz(3170,
               [&] { e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), cur(divide(servliquido.toDouble() * 100, 100 - r))); });
  } else if (descnegociado <= cfg.valor(8)) {
    // Reuses valortemp for the services rate, so the products rate must have been read out of it
    // before this point.
    passos.faz(3200, [&] { w.valortemp = common::arredondamultiplo(cfg.valor(8), cfg.valor(9), descnegociado, taxa(rates)); });
    if (w.valortemp > 0) {
      const double s = w.valortemp;
      passos.faz(3220, [&] { e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), s); });
      passos.faz(3230, [&] { e.set(QStringLiteral("COMISSAO MAO DE OBRA"), cur(servliquido.toDouble() * s / 100)); });
      passos.faz(3240, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), servliquido); });
      // Added to the products part already in numeroaux: 30 on products and 40 on services make
      // 70.
      passos.faz(3250, [&] { w.numeroaux += cur(servliquido.toDouble() * s / 100); });
    }
  }

  // As in porparcela(), a positive margin stands in place of the summed commission, never beside
  // it.
  passos.faz(3300, [&] {
    const db::Money margem = w.acumulado2 + w.acumulado3;
    e.set(QStringLiteral("TOTAL"), margem > db::Money() ? margem : w.numeroaux);
  });
  passos.faz(3350, [&] { e.set(QStringLiteral("NUMERO NOTA"), numeronota); });
  passos.sql(3370, [&] {
    // The note's own first instalment: of its kind (the mark of its code)
    // and its company.
    const db::SqlCondition f = comissao::filtrodasnotas();
    const db::RecordSet rec = bnc.query(
        QStringLiteral("SELECT CODIGO, [DATA DO PAGAMENTO] FROM [CONTAS A RECEBER] WHERE [numero da nota] = ?") + f.sql +
            QStringLiteral(" ORDER BY CODIGO"),
        db::Params{numeronota} + f.params);
    // The kind is read from the code by tiporeceber, not by the query, so rows of another kind
    // sharing the number are skipped here. The order by CODIGO makes the first match the lowest
    // code.
    for (int i = 0; i < rec.count(); ++i)
      if (tiporeceber(db::toText(rec.valueAt(i, 0))) == tiponota) {
        e.set(QStringLiteral("DATA DO PAGAMENTO"), comissao::datapagamento(rec.valueAt(i, 1)));
        e.set(QStringLiteral("QUITADO"), true);
        break;
      }
  });
  passos.sql(3430, [&] {
    comissao::gravanaopaga(e, bnc, id, comissao::pagas(bnc, {lancamento}, vendedor));
  });
}

}  // namespace

// Removes every capital M wherever it stands, so M123 becomes 123; a small m is kept.
QString numerolimpo(const QString& numeronota) {
  QString s = numeronota;
  s.remove(QLatin1Char('M'), Qt::CaseSensitive);
  return s;
}

// Recomputes one entry in a single transaction. The rows are locked and the earlier ones taken
// over before base() runs, because base() may already delete the unpaid entry.
void recalculacomissao(const db::RecordSet& rsnotas, db::RecordSet& rsvendedor, const QString& numeronota,
                       const QString& vendedor, const QString& lancamento, db::Money valorparcela, TrabalhoComissao& w) {
  Recalculo x(rsnotas, rsvendedor, numeronota, vendedor, lancamento, valorparcela, w);
  db::Transaction t(x.bnc.database());
  // The unit's rows are the recomputation's until it ends (a write-off
  // paying one waits, or is waited for and found paid); a row an earlier
  // version left to either note of the number is this unit's first.
  if (!vendedor.isEmpty()) {
    comissao::travaentradas(x.bnc, {lancamento}, vendedor);
    tomacomissoesanteriores(x.bnc, {lancamento}, vendedor);
  }
  if (x.base()) {
    // Setting 16 also sets porparcela in the write-off by ZERAR_COMISSOES_VENDA, so entries are
    // computed and paid off by the same unit.
    if (x.cfg.ligado(16))
      x.porparcela();
    else
      x.pornota();
  }
  // Reached also when base() returns false, so that its removal of the unpaid entry is kept.
  t.commit();
}

// Creates an entry straight from a receivable, whose COMISSAO becomes both the products commission
// and the total. Nothing is inserted when the note of that kind is not found or earns no
// commission, or when an entry for this code and salesman still stands under EmpresaIndecisa.
qint64 lancaentradareceber(const db::Connection& bnc, const QString& codigo, const QString& vendedor, int tiponota) {
  const db::SqlCondition r = comissao::filtrodasnotas(QStringLiteral("r")), n = comissao::filtrodasnotas(QStringLiteral("n"));
  // Parameters bind by position, so their order must follow the question marks in the finished
  // text: the entry's company, the note's status, the filter on n, code and salesman, the filter
  // on r, and last the undecided mark. The ganhacomissao text sits between them and has no
  // parameters of its own here.
  return bnc.execute(
      QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA], CLIENTE, "
                     "[DATA DO ORC/PEDIDO], [COMISSAO PRODUTOS], TOTAL, [NUMERO NOTA], [NOME CLIENTE], "
                     "[data do pagamento], QUITADO, cnpj) "
                     "SELECT r.[CODIGO DO VENDEDOR], r.CODIGO, r.[DATA LANCAMENTO], r.[CODIGO CLIENTE], r.[DATA EMISSAO], "
                     "r.COMISSAO, r.COMISSAO, n.[NUMERO DA NOTA], r.[NOME CLIENTE], r.[data do pagamento], r.PAGO, ? "
                     "FROM [CONTAS A RECEBER] r INNER JOIN %1 n ON n.[NUMERO DA NOTA] = r.[NUMERO DA NOTA] AND n.status = ? "
                     "AND %4%2 WHERE r.CODIGO = ? AND r.[CODIGO DO VENDEDOR] = ?%3 AND NOT EXISTS (SELECT 1 FROM [COMISSOES DE VENDA] u "
                     "WHERE u.LANCAMENTO = r.CODIGO AND u.COMISSIONADO = r.[CODIGO DO VENDEDOR] AND u.cnpj = ?)")
          .arg(tabelanotas(tiponota), n.sql, r.sql, ganhacomissao(tabelanotas(tiponota), QStringLiteral("n"))),
      db::Params{comissao::empresadaentrada(), statusdanota(tiponota)} + n.params + db::Params{codigo, vendedor} + r.params +
          db::Params{QString::fromLatin1(EmpresaIndecisa)});
}

}  // namespace sales
