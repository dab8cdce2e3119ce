// The commission of a note being saved: its base, then its rows per
// instalment or its one row per note.

#include <QDateTime>
#include <QStringList>
#include <algorithm>

#include "common/dates.h"
#include "common/keys.h"
#include "common/rounding.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "registers/register_values.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_steps.h"
#include "sales/vendedor_record.h"

namespace sales {

using comissao::cur;
using comissao::divide;
using comissao::Entrada;
using comissao::numero;
using comissao::Passos;
using comissao::valor;

namespace {

platform::NumberedError semRegistro() { return platform::NumberedError(3021, QStringLiteral("Nenhum registro atual")); }
platform::NumberedError usoDeNulo() { return platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo")); }

double taxa(const std::optional<double>& v) {
  if (!v) throw usoDeNulo();
  return *v;
}

// One run of the routine: the note, its scratch values and what the base
// left for the branch.
struct Execucao {
  NotaComissao& nota;
  TrabalhoComissao& w;
  const common::SystemSettings& cfg = common::configuracoes();
  const db::Connection& bnc;
  Passos passos;
  bool clienteachado = false;
  bool reteriss = false;
  // The salesman's rates: [COMISSAO  VENDAS], [COMISSÃO SERVICOS], [COMISSAO DE NOVOS].
  std::optional<double> taxas[3];

  Execucao(const db::Connection& c, NotaComissao& n, TrabalhoComissao& t)
      : nota(n), w(t), bnc(c), passos(c.database(), [](int linha, const platform::NumberedError& e) {
          ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha: %2 - %3").arg(e.number()).arg(linha).arg(platform::errorText(e)),
                               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("errcom"));
        }) {}

  int digitos() const { return int(cfg.valor(nota.indicedigitos)); }

  void base();
  bool vendedor(int linha);
  // The columns that name the row: salesman, code, dates, client and
  // quote; then "0" into an empty discount box. Labels from linha on.
  void cabecalho(Entrada& e, const QString& codigo, int linha);
  // The margin commissions when they add up above 0, else the reduced-rate
  // ones; plus the new-products commission.
  db::Money total() const;
  void porparcela();
  void pornota();
  // Deletes the salesman's unpaid rows of these codes.
  void apaganaopagas(const QStringList& codigos);
  // The codes of the note's rows other than those of instalments 1 to n:
  // its one row and the instalments past n.
  QStringList alem(int n) const;
  // The codes of its ten instalments.
  QStringList parcelas() const;
  // What its rows hold, in n instalments, to tell them from another note's
  // of its number among the rows an earlier version left to either.
  NotaAnterior anterior(int n) const {
    NotaAnterior a;
    if (const auto d = common::readDayMonthYear(nota.emissao)) a.dia = d->date();
    a.produtos = db::Money::parseLocal(nota.produtos.trimmed());
    a.parcelas = n;
    return a;
  }
};

void Execucao::base() {
  passos.faz(20, [&] {
    w.acumulado2 = db::Money();
    w.acumulado3 = db::Money();
  });
  passos.faz(30, [&] {
    w.valortemp = 0;
    w.valorbase = db::Money();
  });
  passos.sql(50, [&] {
    const std::optional<registers::Cliente> c = registers::lecliente(bnc, nota.orcamento.left(5));
    clienteachado = c.has_value();
    reteriss = clienteachado && c->reteriss;
  });
  if (passos.se(70, [&] { return cfg.ligado(24); })) {
    passos.sql(90, [&] {
      const comissao::Margem m = comissao::margemprodutos(bnc, nota.numero, nota.tiponota, cfg.valor(19), cfg.valor(17));
      if (m.achou) {
        w.acumulado2 = m.resultado;
        w.valortemp = m.venda.toDouble();
      }
    });
    db::RecordSet rsgeral;
    passos.sql(150, [&] {
      // The header of this note: its number, its kind, its company.
      const db::SqlCondition n = comissao::notadotipo(nota.numero, nota.tiponota);
      const bool notas1 = nota.tiponota == 2 || nota.tiponota == 4;
      rsgeral = bnc.query(QStringLiteral("SELECT [VALOR TOTAL DOS SERVICOS], %1 AS iss FROM %2 WHERE %3")
                              .arg(notas1 ? QStringLiteral("valorissretido") : QStringLiteral("[VALOR DO ISS]"),
                                   tabelanotas(nota.tiponota), n.sql),
                          n.params);
    });
    if (passos.se(210, [&] { return rsgeral.isOpen() && rsgeral.count() > 0; })) {
      passos.faz(220, [&] {
        if (!rsgeral.isOpen() || rsgeral.count() == 0) throw semRegistro();
        const db::Money servicos = rsgeral[0].toMoney();
        const db::Money iss = rsgeral[1].toMoney();
        const double limite = cfg.limiteretencao;
        if (!clienteachado) throw semRegistro();
        if (!reteriss)
          w.valorbase = servicos;
        else if (limite > 0)
          w.valorbase = iss.toDouble() > limite ? servicos - iss : servicos;
        else
          w.valorbase = servicos - iss;
      });
    }
    passos.sql(360, [&] {
      const comissao::Margem m = comissao::margemservicos(bnc, nota.numero, nota.tiponota, cfg.valor(20), cfg.valor(18));
      if (m.achou) w.acumulado3 = m.resultado;
    });
  }
  passos.faz(550, [&] { w.acumulado1 = 1; });
}

// The salesman of t(4): false when the routine ends here (no code, no row,
// no services rate).
bool Execucao::vendedor(int linha) {
  if (!passos.portao(linha, [&] { return !nota.vendedor.isEmpty(); })) return false;
  std::optional<Vendedor> v;
  if (!passos.sql(linha + 20, [&] { v = levendedor(bnc, nota.vendedor); })) return false;
  if (!v) return false;
  passos.faz(linha + 40, [&] { nota.nomevendedor = v->nome; });
  taxas[0] = v->comissaovendas;
  taxas[1] = v->comissaoservicos;
  taxas[2] = v->comissaonovos;
  return taxas[1].has_value();
}

void Execucao::cabecalho(Entrada& e, const QString& codigo, int linha) {
  passos.faz(linha, [&] { e.set(QStringLiteral("COMISSIONADO"), nota.vendedor); });
  passos.faz(linha + 10, [&] { e.set(QStringLiteral("LANCAMENTO"), codigo); });
  passos.faz(linha + 20, [&] { e.set(QStringLiteral("DATA DA NOTA"), db::dateTimeFromText(nota.emissao)); });
  passos.faz(linha + 30, [&] { e.set(QStringLiteral("NOME CLIENTE"), nota.nomecliente); });
  passos.faz(linha + 40, [&] { e.set(QStringLiteral("CLIENTE"), nota.cliente); });
  passos.faz(linha + 50, [&] { e.set(QStringLiteral("DATA DO ORC/PEDIDO"), db::dateTimeFromText(nota.emissao)); });
  passos.faz(linha + 60, [&] { e.set(QStringLiteral("NUMERO DO ORC/PED"), nota.orcamento); });
  passos.faz(linha + 70, [&] {
    if (nota.desconto.trimmed().isEmpty()) nota.desconto = QStringLiteral("0");
  });
}

db::Money Execucao::total() const {
  const db::Money margem = w.acumulado2 + w.acumulado3;
  db::Money t = margem > db::Money() ? margem : w.numeroaux;
  if (taxas[2]) t += cur(taxa(taxas[2]) * nota.totalnovos.toDouble() / 100);
  return t;
}

void Execucao::porparcela() {
  int n = 1;
  passos.faz(570, [&] { n = contaparcelas(nota); });
  w.acumulado1 = n;
  if (!passos.portao(680, [&] { return !nota.naturezaentrada; })) return;
  if (!passos.portao(690, [&] { return nota.criareceber; })) return;
  if (!vendedor(710)) return;

  const bool margemligada = cfg.ligado(24);
  for (int i = 1; i <= n; ++i) {
    w.indiceaux = i;
    QString codigo;
    passos.faz(780, [&] { codigo = lancamentoparcela(nota.numero, digitos(), i, nota.tiponota); });
    passos.sql(790, [&] {
      // The rows an earlier version left to either note of its number (an
      // instalment's, the note's one entry) are this note's from now on,
      // one of each, paid ones as paid.
      if (i == 1) tomacomissoesanteriores(bnc, alem(0), nota.vendedor, anterior(n));
      const db::SqlCondition f = comissao::filtrodasentradas();
      bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ? AND PAGO = FALSE") +
                      f.sql,
                  db::Params{codigo, nota.vendedor} + f.params);
    });
    if (passos.se(870, [&] { return nota.cancelada; })) continue;

    Entrada e;
    cabecalho(e, codigo, 880);
    passos.faz(960, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), cur(numero(nota.produtos) / n)); });
    passos.faz(970, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), cur(numero(nota.servicos) / n)); });
    passos.faz(980, [&] { e.set(QStringLiteral("MEDIA DESCONTO"), numero(nota.desconto)); });
    passos.faz(990, [&] { e.set(QStringLiteral("NOVOS NEGOCIADO"), nota.totalnovos); });
    if (passos.se(1000, [&] { return taxas[2].has_value(); })) {
      passos.faz(1010, [&] { e.set(QStringLiteral("NOVOS COMISSAO"), cur(taxa(taxas[2]) * nota.totalnovos.toDouble() / 100)); });
      passos.faz(1020, [&] { e.set(QStringLiteral("NOVOS PERCENTUAL"), taxa(taxas[2])); });
    } else {
      passos.faz(1040, [&] { e.set(QStringLiteral("NOVOS NEGOCIADO"), db::Money()); });
      passos.faz(1050, [&] { e.set(QStringLiteral("NOVOS PERCENTUAL"), 0.0); });
    }

    // Products.
    passos.faz(1120, [&] { w.numeroaux = db::Money(); });
    double d = 0;
    passos.faz(1130, [&] { d = numero(nota.desconto); });
    if (passos.se(1140, [&] { return margemligada; })) {
      passos.faz(1150, [&] { e.set(QStringLiteral("PRODUTOS % COMISSÃO"), cfg.valor(17)); });
      passos.faz(1160, [&] { e.set(QStringLiteral("COMISSAO PRODUTOS"), w.acumulado2 / n); });
      passos.faz(1170, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), cur(w.valortemp)); });
      passos.faz(1180, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), cur(numero(nota.produtos) / n)); });
    } else if (passos.se(1190, [&] { return d <= cfg.valor(6); })) {
      passos.faz(1200, [&] { w.valortemp = common::arredondamultiplo(cfg.valor(6), cfg.valor(7), d, taxa(taxas[0])); });
      if (passos.se(1210, [&] { return w.valortemp > 0; })) {
        const double p = w.valortemp;
        passos.faz(1220, [&] { e.set(QStringLiteral("PRODUTOS % COMISSÃO"), p); });
        passos.faz(1230, [&] { e.set(QStringLiteral("COMISSAO PRODUTOS"), cur((numero(nota.produtos) / n) * p / 100)); });
        passos.faz(1240, [&] {
          e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), cur(divide((numero(nota.produtos) / n) * 100, 100 - p)));
        });
        passos.faz(1250, [&] { w.numeroaux = cur((numero(nota.produtos) / n) * p / 100); });
      }
    }

    // Services.
    if (passos.se(1290, [&] { return margemligada; })) {
      passos.faz(1300, [&] { e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), cfg.valor(18)); });
      passos.faz(1310, [&] { e.set(QStringLiteral("COMISSAO MAO DE OBRA"), w.acumulado3 / n); });
      passos.faz(1320, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), w.valorbase); });
      passos.faz(1330, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), cur(numero(nota.servicos) / n)); });
    } else if (passos.se(1340, [&] { return d <= cfg.valor(8); })) {
      passos.faz(1350, [&] { w.valortemp = common::arredondamultiplo(cfg.valor(8), cfg.valor(9), d, taxa(taxas[1])); });
      if (passos.se(1360, [&] { return w.valortemp > 0; })) {
        const double s = w.valortemp;
        passos.faz(1370, [&] { e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), s); });
        db::Money maodeobra;
        bool calculada = false;
        if (passos.se(1380, [&] {
              if (!clienteachado) throw semRegistro();
              return reteriss;
            })) {
          calculada = passos.faz(1390, [&] { maodeobra = cur(((numero(nota.servicos) - numero(nota.iss)) / n) * s / 100); });
        } else {
          calculada = passos.faz(1410, [&] { maodeobra = cur((numero(nota.servicos) / n) * s / 100); });
        }
        if (calculada) {
          passos.faz(1420, [&] { e.set(QStringLiteral("COMISSAO MAO DE OBRA"), maodeobra); });
          passos.faz(1430, [&] { w.numeroaux += maodeobra; });
        }
        passos.faz(1460, [&] {
          e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), cur(divide((numero(nota.servicos) / n) * 100, 100 - s)));
        });
      }
    }

    // Total.
    passos.faz(1500, [&] {
      const db::Money t = total();
      e.set(QStringLiteral("TOTAL"), t);
      w.comissoes[size_t(i - 1)] = t;
    });

    // The instalment's receivable of an earlier save.
    passos.faz(1630, [&] { e.set(QStringLiteral("NUMERO NOTA"), nota.numero); });
    passos.faz(1640, [&] { w.linha = codigo; });
    passos.sql(1650, [&] { comissao::marcareceber(e, bnc, w.linha, false); });
    // What was paid on instalments past the last, or on the whole note, is
    // paid on the last one.
    passos.sql(1710, [&] {
      QStringList pagos{codigo};
      if (i == n) pagos << alem(n);
      comissao::gravanaopaga(e, bnc, QVariant(), comissao::pagas(bnc, pagos, nota.vendedor));
    });
  }
  // The rows follow the instalments: none stays unpaid for an instalment
  // past the last, nor for the whole note.
  passos.sql(1720, [&] { apaganaopagas(alem(n)); });
}

QStringList Execucao::alem(int n) const {
  QStringList codigos{lancamentonota(nota.numero, nota.tiponota)};
  for (int i = n + 1; i <= 10; ++i) codigos << lancamentoparcela(nota.numero, digitos(), i, nota.tiponota);
  return codigos;
}

QStringList Execucao::parcelas() const {
  QStringList codigos = alem(0);
  codigos.removeFirst();
  return codigos;
}

void Execucao::apaganaopagas(const QStringList& codigos) {
  const db::SqlCondition f = comissao::filtrodasentradas();
  db::Params p{nota.vendedor};
  for (const QString& c : codigos) p << c;
  bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE COMISSIONADO = ? AND PAGO = FALSE AND LANCAMENTO IN (%1)")
                      .arg(db::placeholders(codigos.size())) +
                  f.sql,
              p + f.params);
}

void Execucao::pornota() {
  if (!passos.portao(1760, [&] { return !nota.naturezaentrada; })) return;
  if (!passos.portao(1770, [&] { return nota.criareceber; })) return;
  if (!vendedor(1780)) return;

  const QString codigo = lancamentonota(nota.numero, nota.tiponota);
  // The rows of the other way, one per instalment, go unless paid; what
  // was paid on them is paid on the note. Those an earlier version left to
  // either note of its number are this note's, one of each.
  passos.sql(1840, [&] {
    tomacomissoesanteriores(bnc, alem(0), nota.vendedor, anterior(contaparcelas(nota)));
    apaganaopagas(parcelas());
  });
  QVariant id;
  passos.sql(1850, [&] {
    const db::SqlCondition f = comissao::filtrodasentradas();
    id = bnc.scalar(QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ? AND PAGO = FALSE") +
                        f.sql + QStringLiteral(" ORDER BY id LIMIT 1"),
                    db::Params{codigo, nota.vendedor} + f.params);
  });
  if (passos.se(1870, [&] { return nota.cancelada; })) {
    // A cancelled note's commission goes, what was paid of it staying paid.
    if (!db::isNull(id))
      passos.sql(1880, [&] { bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE id = ? AND PAGO = FALSE"), {id}); });
    return;
  }

  Entrada e;
  cabecalho(e, codigo, 1900);
  passos.faz(1980, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), valor(nota.produtos)); });
  passos.faz(1990, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), valor(nota.servicos)); });
  passos.faz(2000, [&] { e.set(QStringLiteral("MEDIA DESCONTO"), numero(nota.desconto)); });
  if (passos.se(2010, [&] { return taxas[2].has_value(); })) {
    passos.faz(2020, [&] { e.set(QStringLiteral("NOVOS NEGOCIADO"), cur(taxa(taxas[2]) * nota.totalnovos.toDouble() / 100)); });
    passos.faz(2030, [&] { e.set(QStringLiteral("NOVOS PERCENTUAL"), taxa(taxas[2])); });
  } else {
    passos.faz(2050, [&] { e.set(QStringLiteral("NOVOS NEGOCIADO"), db::Money()); });
    passos.faz(2060, [&] { e.set(QStringLiteral("NOVOS PERCENTUAL"), 0.0); });
  }
  passos.faz(2070, [&] { w.numeroaux = db::Money(); });

  // Products.
  double d = 0;
  passos.faz(2080, [&] { d = numero(nota.desconto); });
  const int n = w.acumulado1;
  if (passos.se(2090, [&] { return cfg.valor(17) > 0; })) {
    passos.faz(2100, [&] { e.set(QStringLiteral("PRODUTOS % COMISSÃO"), cfg.valor(17)); });
    passos.faz(2110, [&] { e.set(QStringLiteral("COMISSAO PRODUTOS"), cur(divide(w.acumulado2.toDouble(), n))); });
    passos.faz(2120, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"), cur(w.valortemp)); });
    passos.faz(2130, [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), cur(divide(numero(nota.produtos), n))); });
  } else if (passos.se(2140, [&] { return d <= cfg.valor(6); })) {
    passos.faz(2150, [&] { w.valortemp = common::arredondamultiplo(cfg.valor(6), cfg.valor(7), d, taxa(taxas[0])); });
    if (passos.se(2160, [&] { return w.valortemp > 0; })) {
      const double r = w.valortemp;
      passos.faz(2170, [&] { e.set(QStringLiteral("PRODUTOS % COMISSÃO"), r); });
      passos.faz(2180, [&] { e.set(QStringLiteral("COMISSAO PRODUTOS"), cur(numero(nota.produtos) * r / 100)); });
      passos.faz(2190,
                 [&] { e.set(QStringLiteral("VALOR DOS PRODUTOS LISTA"), cur(divide(numero(nota.produtos) * 100, 100 - r))); });
      passos.faz(2200, [&] { w.numeroaux = cur(numero(nota.produtos) * r / 100); });
    }
  }

  // Services.
  if (passos.se(2210, [&] { return cfg.valor(18) > 0; })) {
    passos.faz(2220, [&] { e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), cfg.valor(18)); });
    passos.faz(2230, [&] { e.set(QStringLiteral("COMISSAO MAO DE OBRA"), cur(divide(w.acumulado3.toDouble(), n))); });
    passos.faz(2240, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"), w.valorbase); });
    passos.faz(2250, [&] { e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), cur(divide(numero(nota.servicos), n))); });
  } else if (passos.se(2260, [&] { return d <= cfg.valor(8); })) {
    passos.faz(2270, [&] { w.valortemp = common::arredondamultiplo(cfg.valor(8), cfg.valor(9), d, taxa(taxas[1])); });
    if (passos.se(2280, [&] { return w.valortemp > 0; })) {
      const double s = w.valortemp;
      passos.faz(2290, [&] { e.set(QStringLiteral("MAO DE OBRA % COMISSÃO"), s); });
      passos.faz(2300, [&] { e.set(QStringLiteral("COMISSAO MAO DE OBRA"), cur(numero(nota.servicos) * s / 100)); });
      passos.faz(2310,
                 [&] { e.set(QStringLiteral("VALOR DOS SERVICOS LISTA"), cur(divide(numero(nota.servicos) * 100, 100 - s))); });
      passos.faz(2320, [&] { w.numeroaux += cur(numero(nota.servicos) * s / 100); });
    }
  }

  passos.faz(2330, [&] {
    const db::Money t = total();
    e.set(QStringLiteral("TOTAL"), t);
    // The receivables share the note's commission by their amounts.
    std::vector<db::Money> valores;
    for (int k = 0; k < contaparcelas(nota); ++k)
      valores.push_back(nota.parcelas[size_t(k)].trimmed().isEmpty() ? db::Money() : valor(nota.parcelas[size_t(k)]));
    const std::vector<db::Money> partes = db::apportion(t, valores, 4);
    std::copy(partes.begin(), partes.end(), w.comissoes.begin());
  });
  passos.faz(2340, [&] { e.set(QStringLiteral("NUMERO NOTA"), nota.numero); });
  // The single row carries the payment of the note's first instalment.
  passos.faz(2350, [&] { w.linha = lancamentoparcela(nota.numero, digitos(), 1, nota.tiponota); });
  passos.sql(2360, [&] { comissao::marcareceber(e, bnc, w.linha, false); });
  passos.sql(2380, [&] {
    comissao::gravanaopaga(e, bnc, id, comissao::pagas(bnc, alem(0), nota.vendedor));
  });
}

}  // namespace

QString marcadanota(int tiponota) {
  static const char* const marcas[] = {"", "", "M", "NFE", "MNFSE", "NFCE"};
  return QLatin1String(tiponota >= 1 && tiponota <= 5 ? marcas[tiponota] : "");
}

QString codigoconta(const QString& numero, int parcela, int tiponota) {
  return numero + QLatin1Char('/') + QString::number(parcela) + marcadanota(tiponota);
}

QString lancamentoparcela(const QString& numero, int digitos, int i, int tiponota) {
  return codigoconta(numero.right(std::max(0, digitos)), i, tiponota);
}

QString lancamentonota(const QString& numero, int tiponota) { return numero + marcadanota(tiponota); }

int contaparcelas(const NotaComissao& nota) {
  int n = 1;
  for (int k = 0; k < 10; ++k) {
    const double dias = nota.dias[size_t(k)].trimmed().isEmpty() ? 0 : numero(nota.dias[size_t(k)]);
    const double v = nota.parcelas[size_t(k)].trimmed().isEmpty() ? 0 : numero(nota.parcelas[size_t(k)]);
    if ((k == 0 ? dias >= 0 : dias > 0) && v > 0) n = k + 1;
  }
  return n;
}

void calculacomissaonota(NotaComissao& nota, TrabalhoComissao& w) { calculacomissaonota(common::bnc(), nota, w); }

void calculacomissaonota(const db::Connection& bnc, NotaComissao& nota, TrabalhoComissao& w) {
  w.comissoes = {};
  Execucao x(bnc, nota, w);
  db::Transaction t(bnc.database());
  // The note's entries are written by one station at a time: a second
  // save of the note finds the first one's rows and replaces them. The
  // rows the save chooses are its own until it ends: a write-off paying
  // one meanwhile waits for it, or it for the write-off, and then finds
  // it paid and leaves it.
  db::takeKeyTurn(bnc, QStringLiteral("COMISSOES DE VENDA"),
                  {comissao::empresadaentrada(), lancamentonota(nota.numero, nota.tiponota)});
  if (!nota.vendedor.isEmpty()) comissao::travaentradas(bnc, x.alem(0), nota.vendedor);
  x.base();
  if (x.passos.se(560, [&] { return x.cfg.ligado(16); }))
    x.porparcela();
  else
    x.pornota();
  t.commit();
}

}  // namespace sales
