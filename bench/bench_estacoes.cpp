// Eight stations at once on one database, each a process of its own with
// its own connection, running a random mix of the roads that move money
// and stock: typed cash-book movements, receivable settlements, payable
// payments and a note's stock write-off, over two registers, a few
// products and the lowest open titles, so that they meet on the same
// rows. On PostgreSQL a supervisor cuts a random station's connection now
// and then. Every outcome is classed as the form would tell it: done, a
// conflict told as such, a refusal because another station did it first,
// a cut connection told as such (nothing written, or a write that may have
// been made), or anything else (a deadlock's text, a server text, a
// support notice, a bare error number), which must never happen. At the
// end the registers' balances, the running totals and the sum of the
// book's movements must equal the hand sum of what the stations were told
// was done (allowing for the writes that may have been made), and each
// product's stock the sum of its lots and its hand sum.
//
// bench_estacoes [--seconds N] [--stations N] [--backend sqlite|postgres]
// (TARVENDO_MIX_SECONDS also gives the duration; 20 s by default, both
// backends, PostgreSQL when TARVENDO_PG_PORT names a server).

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "bench_server.h"
#include "bench_stations.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_book_record.h"
#include "finance/cash_movements_record.h"
#include "finance/cash_registers_record.h"
#include "finance/payable_record.h"
#include "finance/receivable_settlement.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"

namespace {

using db::Money;

// One program plays two parts: main runs estacao when it finds --station, and otherwise hands
// mistura to the benchmark support. mistura seeds the database through Base, starts the station
// processes, cuts connections while they work and then compares the tables with the hand sums.
// Each station gathers its outcomes in a Relato, which texto writes to a file as lines and le adds
// up again in the parent. The processes share no memory, so the line keys in texto and le must
// stay in step.
const QString Empresa = QStringLiteral("11222333000181");
constexpr int Registros = 2;  // cash registers
constexpr int Produtos = 3;
// With eight lots of a million units and at most ten units a note, a lot is not expected to run
// out. That is why baixa can count a refusal for want of stock as an unexpected outcome.
constexpr int LotesPorProduto = 8;
constexpr int PorLote = 1000000;  // units in each lot at the start
// The same day as the QDate(2026, 3, 12) handed to the save calls and to the write-off; change
// them together.
const QString Hoje = QStringLiteral("12/03/2026");

void declara() {
  db::Schema& s = db::schema();
  company::declareSchema(s);
  finance::declareSchema(s);
  registers::declareSchema(s);
  sales::declareSchema(s);
  security::declareSchema(s);
  purchasing::declareSchema(s);
  fiscal::declareSchema(s);
}

// Takes over the database and gives it the keys the record functions look up. The key numbers do
// not follow the database names: BNC is mestre1 and BNC1 is mestre.
void adota(std::unique_ptr<db::Database> d) {
  benchsupport::adoptWithKeys(std::move(d),
                              {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC5", "mestre4"}, {"logevento", "mestre5"}});
}
// In this program BNC holds the titles, registers, running totals, products and lots, while BNC1
// holds the cash book and the notes' lines. The connection is looked up at each call, so nothing
// here keeps a reference across closeAll.
const db::Connection& bnc() { return db::connections().get(QStringLiteral("BNC")); }
const db::Connection& bnc1() { return db::connections().get(QStringLiteral("BNC1")); }

QString produto(int p) { return QStringLiteral("%1").arg(p + 1, 5, 10, QChar(u'0')); }
// Both the seeding and baixa build lot names here, so a drawn lot exists: product 0, lot 0 is
// L1-1.
QString lote(int p, int l) { return QStringLiteral("L%1-%2").arg(p + 1).arg(l + 1); }
// A money box as typed: decimal comma.
QString caixadevalor(Money m) { return m.toString().replace(u'.', u','); }

// --- A station -----------------------------------------------------------------------------

// What one station was told, and the hand sums of what it was told was done.
struct Relato {
  std::map<QString, int> feitos;  // by road
  // The first two are normal when stations meet on a row. The third must end at zero, or mistura
  // fails the run.
  int conflitos = 0, recusas = 0, outros = 0;
  int cortados = 0;  // a cut connection that could not be repeated, told as such: nothing written
  int incertos = 0;  // a cut connection that may have been made, told as such
  // Amounts of the writes that may have been made, with the same signs and indexes as the certain
  // sums below. They are never mixed, because the final check tries the books without them and
  // with them.
  qint64 incertotitular[Registros] = {}, incertobanco[Registros] = {}, incertobaixado[Produtos] = {};
  std::map<QString, int> textos;                // every other text, with its count
  qint64 titular[Registros] = {}, banco[Registros] = {};  // raw Money
  int movimentos = 0;                           // book movements told done
  qint64 baixado[Produtos] = {};
  // Titles told as settled and as paid, checked at the end against the number of rows marked PAGO
  // in each table.
  int recebidos = 0, pagos = 0;

  // Counts the outcome and groups equal texts under one key of road and text, so a repeated
  // message is printed once with its count.
  void outro(const QString& road, const QString& texto) {
    ++outros;
    ++textos[road + QStringLiteral(": ") + texto];
  }
  // A notice the form would show, classed; true when it says the write
  // may have been made (a commit cut off on its way), whose amounts are
  // then kept apart.
  bool aviso(const QString& road, const QString& texto) {
    // The lost-connection texts are compared whole, so callers must pass the notice unaltered; a
    // prefix added to it would land it in the last branch.
    if (db::isConflict(db::err::FileInUse, texto))
      ++conflitos;
    else if (texto == db::lostWriteText() || texto == db::lostSharedTablesText())
      ++cortados;
    else if (texto == db::lostCommitText() || texto == db::lostStatementText())
      return ++incertos, true;
    else
      outro(road, texto);
    // False tells the caller that there is no amount to set aside.
    return false;
  }
};

// One station's work. umavez draws a road and runs it to its end, and the road adds its outcome to
// the Relato it is given. The generator and the sequence number live as long as the station, so
// its document and note numbers do not repeat within a run.
class Estacao {
 public:
  Estacao(int numero, quint32 semente) : numero_(numero), sorte_(semente) {}

  void umavez(Relato& r) {
    const int k = int(sorte_() % 100);
    // Each road gets a quarter of the draws. The name is stored before the road runs, so that an
    // exception leaving it can still be reported under that road. A settlement or payment that
    // finds no open title runs movimento instead, but the name stays that of the road drawn.
    estrada_ = k < 25 ? "movimento" : k < 50 ? "recebimento" : k < 75 ? "pagamento" : "baixa";
    if (k < 25)
      movimento(r);
    else if (k < 50)
      recebimento(r);
    else if (k < 75)
      pagamento(r);
    else
      baixa(r);
  }
  // The road of the last try.
  QString estrada() const { return QString::fromLatin1(estrada_); }

 private:
  int numero_;
  std::mt19937 sorte_;
  // Shared by the movements' documents and the notes' numbers, and raised before each use.
  int seq_ = 0;
  const char* estrada_ = "";

  int registro() { return int(sorte_() % Registros); }
  // Both %1 marks take the same number, so register 0 gives 1-CAIXA1. This matches the code and
  // the description that Base gives the register.
  QString entrada(int reg) { return QStringLiteral("%1-CAIXA%1").arg(reg + 1); }
  // From 1.00 to 500.99, so never zero.
  Money algum() { return Money::fromCents(100 + qint64(sorte_() % 50000)); }

  // One of the lowest open titles of a table, as the form's list offers
  // them: stations pick among the same few.
  std::optional<std::pair<QString, Money>> aberto(const QString& tabela) {
    // Only six titles are offered, so several stations often pick the same one. The row is neither
    // locked nor reserved here: another station may settle it before this one writes, and that is
    // where the counted refusals come from.
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT CODIGO, [VALOR TOTAL A PAGAR] FROM [%1] WHERE PAGO = FALSE ORDER BY CODIGO LIMIT 6").arg(tabela));
    // No open title is left; the caller falls back on a typed movement.
    if (rs.count() == 0) return std::nullopt;
    // An index from 0 to count - 1, reached below by stepping forward from the first row.
    const int escolhido = int(sorte_() % rs.count());
    db::RecordSet linhas = rs;
    linhas.moveFirst();
    for (int i = 0; i < escolhido; ++i) linhas.moveNext();
    return std::pair{linhas[0].text(), linhas[1].toMoney()};
  }

  void movimento(Relato& r) {
    const int reg = registro();
    finance::FichaMovimento f;
    // The station number keeps documents apart between stations: station 3 on its 17th number
    // gives E3-17.
    f.documento = QStringLiteral("E%1-%2").arg(numero_).arg(++seq_);
    f.destino = QStringLiteral("3.1");
    f.descricao = QStringLiteral("MISTURA");
    f.data = Hoje;
    const Money valor = algum();
    f.valor = caixadevalor(valor);
    const char* tipos[] = {"E", "S", "T"};
    f.tipo = QString::fromLatin1(tipos[sorte_() % 3]);
    f.caixa = entrada(reg);
    // Decides which balance the movement changes, the company's when true and the bank's when
    // false. The hand sums below follow the same flag.
    f.saldoempresa = sorte_() % 2 == 0;
    const finance::ResultadoMovimento m = finance::lancamovimento(bnc(), bnc1(), QStringLiteral("Caixa"), f, true);
    // The slip is filled in full, so a refusal here is unexpected and not a sign of another
    // station's work.
    if (m.recusa != finance::RecusaMovimento::Nenhuma) return r.outro(QStringLiteral("movimento"), QStringLiteral("recusado"));
    // The sign comes from the same finance::subtrai that mistura applies to the stored movements,
    // so both sides treat the type letter alike.
    const qint64 v = finance::subtrai(f.tipo) ? -valor.raw() : valor.raw();
    // Nothing goes into the certain sums unless the posting was told as done. A failed one adds
    // its amount to the uncertain sums only if aviso says it may have been made.
    if (m.lancamento.lancamento != finance::Lancamento::Lancado) {
      if (r.aviso(QStringLiteral("movimento"), m.lancamento.aviso)) (f.saldoempresa ? r.incertotitular : r.incertobanco)[reg] += v;
      return;
    }
    (f.saldoempresa ? r.titular : r.banco)[reg] += v;
    ++r.movimentos;
    ++r.feitos[QStringLiteral("movimento")];
  }

  void recebimento(Relato& r) {
    const auto titulo = aberto(QStringLiteral("CONTAS A RECEBER"));
    if (!titulo) return movimento(r);
    const int reg = registro();
    finance::PedidoGravacao p;
    finance::FichaTitulo& f = p.ficha;
    f.codigo = titulo->first;
    f.codigocliente = QStringLiteral("00042");
    f.datapagamento = Hoje;
    f.contacaixa = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    // Instalment, total and cash are the same amount, so the title is paid in full and a short
    // payment reported by the check is an unexpected outcome.
    f.parcela = f.totalapagar = f.dinheiro = caixadevalor(titulo->second);
    p.pago = true;
    p.caixa = entrada(reg);
    p.nomecliente = QStringLiteral("ACME");
    const QString road = QStringLiteral("recebimento");
    const db::SqlCondition filtro = common::empresa().filtrovarias();
    const finance::Verificacao v = finance::verificagravacao(bnc(), p, filtro, true);
    // Another station settled the title after aberto read it. The same refusal is accepted again
    // from the save, since the title can also be settled between this check and the write.
    if (v.recusa == finance::RecusaGravacao::JaBaixada) return void(++r.recusas);
    if (v.recusa != finance::RecusaGravacao::Nenhuma) return r.outro(road, finance::mensagemrecusa(v.recusa, f.codigo));
    // Only counted: the settlement has not been tried yet, so there is no amount to set aside.
    if (v.erro != 0 && db::isToldAsItStands(v.erro, v.texto)) return void(r.aviso(road, v.texto));
    if (v.erro != 0 || v.pagamenor) return r.outro(road, QStringLiteral("Erro %1 na linha: %2 - %3").arg(v.erro).arg(v.passo).arg(v.texto));
    const finance::ResultadoGravacao g =
        finance::gravatitulo(bnc(), bnc1(), p, {}, filtro, Empresa, true, QDate(2026, 3, 12), QStringLiteral("Contas a Receber"));
    using F = finance::FimGravacao;
    if (g.fim == F::Recusado) {
      if (g.recusa == finance::RecusaGravacao::JaBaixada) return void(++r.recusas);
      return r.outro(road, finance::mensagemrecusa(g.recusa, f.codigo));
    }
    if (g.fim == F::Falhou) {
      // A failed save can carry two kinds of notice. If the cash posting failed, its own text is
      // classed further down; otherwise the error of the title's save is classed here, or reported
      // with its step when it is not a text told as it stands.
      if (g.caixa.lancamento != finance::Lancamento::Falhou) {
        if (db::isToldAsItStands(g.erro, g.texto)) {
          if (r.aviso(road, g.texto)) r.incertotitular[reg] += titulo->second.raw();
          return;
        }
        return r.outro(road, QStringLiteral("Erro %1 na linha: %2 - %3").arg(g.erro).arg(g.passo).arg(g.texto));
      }
      if (r.aviso(road, g.caixa.aviso)) r.incertotitular[reg] += titulo->second.raw();
      return;
    }
    // A title settled without its cash posting would leave the register short of the hand sum, so
    // it is reported even though the save itself ended.
    if (g.fim == F::NaoLancada || g.caixa.lancamento != finance::Lancamento::Lancado)
      return r.outro(road, QStringLiteral("settled without its posting: ") + g.caixa.aviso);
    // A settlement goes to the company balance only, with a plus sign; pagamento does the same
    // with a minus.
    r.titular[reg] += titulo->second.raw();
    ++r.movimentos;
    ++r.recebidos;
    ++r.feitos[road];
  }

  void pagamento(Relato& r) {
    const auto conta = aberto(QStringLiteral("CONTAS PAGAR"));
    if (!conta) return movimento(r);
    const int reg = registro();
    finance::PedidoConta p;
    finance::FichaConta& f = p.ficha;
    f.codigo = conta->first;
    f.codigocedente = QStringLiteral("00012");
    f.datavencimento = QStringLiteral("10/03/2026");
    f.datapagamento = Hoje;
    f.centrocusto = QStringLiteral("3.1");
    f.parcela = f.totalapagar = f.dinheiro = caixadevalor(conta->second);
    p.caixa = entrada(reg);
    const QString road = QStringLiteral("pagamento");
    const db::SqlCondition filtro = common::empresa().filtrovarias();
    const finance::VerificacaoConta v = finance::verificaconta(bnc(), p, filtro);
    // As with receivables, a bill paid by another station is accepted as a refusal both here and
    // after the save.
    if (v.recusa == finance::RecusaConta::JaPaga) return void(++r.recusas);
    if (v.recusa != finance::RecusaConta::Nenhuma) return r.outro(road, finance::mensagemrecusaconta(v.recusa, f.codigo));
    if (v.erro != 0 || v.pagamenor) return r.outro(road, QStringLiteral("Erro %1 na linha: %2").arg(v.erro).arg(v.passo));
    const finance::ResultadoConta g =
        finance::gravaconta(bnc(), bnc1(), p, {}, filtro, Empresa, true, QDate(2026, 3, 12), QStringLiteral("Contas a Pagar"));
    using F = finance::FimConta;
    if (g.fim == F::Recusado) {
      if (g.recusa == finance::RecusaConta::JaPaga) return void(++r.recusas);
      return r.outro(road, finance::mensagemrecusaconta(g.recusa, f.codigo));
    }
    if (g.fim == F::Falhou) {
      // One call classes both kinds of failure: the posting's own notice if the posting failed,
      // otherwise the notice built from the save's error. The uncertain amount is subtracted, as a
      // payment lowers the balance.
      if (r.aviso(road, g.caixa.lancamento == finance::Lancamento::Falhou ? g.caixa.aviso
                                                                         : db::supportNotice(g.erro, g.texto, g.passo)))
        r.incertotitular[reg] -= conta->second.raw();
      return;
    }
    // Three signs are checked, and if one of them says the posting is absent the payment is not
    // counted as done.
    if (g.fim == F::NaoLancada || !g.lancado || g.caixa.lancamento != finance::Lancamento::Lancado)
      return r.outro(road, QStringLiteral("paid without its posting: ") + g.caixa.aviso);
    r.titular[reg] -= conta->second.raw();
    ++r.movimentos;
    ++r.pagos;
    ++r.feitos[road];
  }

  // A note of one or two lines saved by this station: its working lines,
  // then its write-off.
  void baixa(Relato& r) {
    fiscal::PedidoDeBaixa p;
    // Station 3 on its 17th number gives 3000017. Stations share no note number as long as each
    // stays below a million.
    p.numero = QStringLiteral("%1").arg(numero_ * 1000000 + ++seq_);
    p.tiponota = 1;
    p.cnpjempresa = Empresa;
    p.nomedestino = QStringLiteral("ACME");
    p.agora = QDateTime(QDate(2026, 3, 12), QTime(10, 0));
    const int linhas = 1 + int(sorte_() % 2);
    // Summed by product, because two lines may draw the same product or even the same lot. It
    // reaches the Relato only once the write-off's outcome is known.
    qint64 quantos[Produtos] = {};
    for (int i = 0; i < linhas; ++i) {
      const int prod = int(sorte_() % Produtos);
      const QString l = lote(prod, int(sorte_() % LotesPorProduto));
      const int q = 1 + int(sorte_() % 5);
      // The note's line as its item save writes it, before the write-off:
      // a cut connection there is told as it stands, nothing written off.
      QVariant id;
      // Each line is inserted by its own call before the write-off, and stock is touched only by
      // baixaestoquenota. Ending the road here therefore leaves the stock sums right, whatever
      // aviso returns. Other errors go on to the catch in estacao.
      try {
        id = bnc1().scalar(
            QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE, cnpj) "
                           "VALUES (?, 1, ?, ?, ?, ?) RETURNING id"),
            {p.numero, produto(prod), l, q, Empresa});
      } catch (const db::DbError& e) {
        if (!db::isToldAsItStands(e.number(), e.description())) throw;
        r.aviso(QStringLiteral("baixa"), e.description());
        return;
      }
      // The id returned by the insert ties the write-off to the stored line.
      p.linhas.push_back({id.toLongLong(), p.numero, produto(prod), l, double(q), QStringLiteral("00042-0001")});
      quantos[prod] += q;
    }
    const fiscal::BaixaDaNota b = fiscal::baixaestoquenota(bnc(), bnc1(), p);
    const QString road = QStringLiteral("baixa");
    switch (b.resultado) {
      case fiscal::BaixaDaNota::Baixada:
        // The whole note is counted or none of it; products without a line add zero.
        for (int i = 0; i < Produtos; ++i) r.baixado[i] += quantos[i];
        ++r.feitos[road];
        return;
      case fiscal::BaixaDaNota::Falha:
        if (!db::isToldAsItStands(b.erro, b.texto))
          return r.outro(road, QStringLiteral("Erro: %1 na linha..: %2").arg(b.erro).arg(b.passo));
        // A write-off cut off at its commit may have lowered the stock, so its quantities are kept
        // apart for each product.
        if (r.aviso(road, b.texto))
          for (int i = 0; i < Produtos; ++i) r.incertobaixado[i] += quantos[i];
        return;
      // Results other than done or failed are taken as a refusal for want of stock, which the size
      // of the lots should rule out.
      default:
        return r.outro(road, QStringLiteral("refused for want of stock: ") + b.produto);
    }
  }
};

// One record a line, with fields parted by single spaces, for instance "feito baixa 12" or
// "titular 0 15000". Road names must hold no space, since le takes the second field as the whole
// name.
QString texto(const Relato& r) {
  QString s;
  QTextStream o(&s);
  for (const auto& [road, n] : r.feitos) o << "feito " << road << ' ' << n << '\n';
  o << "cortados " << r.cortados << "\nincertos " << r.incertos << '\n';
  for (int i = 0; i < Registros; ++i)
    o << "incertotitular " << i << ' ' << r.incertotitular[i] << "\nincertobanco " << i << ' ' << r.incertobanco[i] << '\n';
  for (int i = 0; i < Produtos; ++i) o << "incertobaixado " << i << ' ' << r.incertobaixado[i] << '\n';
  o << "conflitos " << r.conflitos << "\nrecusas " << r.recusas << "\noutros " << r.outros << "\nmovimentos " << r.movimentos
    << "\nrecebidos " << r.recebidos << "\npagos " << r.pagos << '\n';
  for (int i = 0; i < Registros; ++i) o << "titular " << i << ' ' << r.titular[i] << "\nbanco " << i << ' ' << r.banco[i] << '\n';
  for (int i = 0; i < Produtos; ++i) o << "baixado " << i << ' ' << r.baixado[i] << '\n';
  // The count stands before the text because the text has spaces of its own. Line breaks become
  // spaces so that a message stays one record.
  for (const auto& [t, n] : r.textos) o << "texto " << n << ' ' << QString(t).replace(u'\n', u' ') << '\n';
  return s;
}

// Adds one station's report to the totals, so it can be called once for each station on the same
// Relato.
void le(const QString& arquivo, Relato& total) {
  QFile f(arquivo);
  // A station that left no file counts as an unexpected outcome; its missing sums must not pass
  // unnoticed.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    total.outro(QStringLiteral("station"), QStringLiteral("ended without its report"));
    return;
  }
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString linha = in.readLine();
    // Splitting breaks up the text records too, so their branch rejoins everything from the third
    // field on. A key without a branch, such as avisos, is passed over here and read by mistura.
    const QStringList c = linha.split(u' ');
    if (c.size() < 2) continue;
    const QString& k = c[0];
    if (k == QLatin1String("feito")) total.feitos[c[1]] += c.value(2).toInt();
    else if (k == QLatin1String("conflitos")) total.conflitos += c[1].toInt();
    else if (k == QLatin1String("cortados")) total.cortados += c[1].toInt();
    else if (k == QLatin1String("incertos")) total.incertos += c[1].toInt();
    else if (k == QLatin1String("incertotitular")) total.incertotitular[c[1].toInt()] += c.value(2).toLongLong();
    else if (k == QLatin1String("incertobanco")) total.incertobanco[c[1].toInt()] += c.value(2).toLongLong();
    else if (k == QLatin1String("incertobaixado")) total.incertobaixado[c[1].toInt()] += c.value(2).toLongLong();
    else if (k == QLatin1String("recusas")) total.recusas += c[1].toInt();
    else if (k == QLatin1String("outros")) total.outros += c[1].toInt();
    else if (k == QLatin1String("movimentos")) total.movimentos += c[1].toInt();
    else if (k == QLatin1String("recebidos")) total.recebidos += c[1].toInt();
    else if (k == QLatin1String("pagos")) total.pagos += c[1].toInt();
    else if (k == QLatin1String("titular")) total.titular[c[1].toInt()] += c.value(2).toLongLong();
    else if (k == QLatin1String("banco")) total.banco[c[1].toInt()] += c.value(2).toLongLong();
    else if (k == QLatin1String("baixado")) total.baixado[c[1].toInt()] += c.value(2).toLongLong();
    else if (k == QLatin1String("texto")) total.textos[linha.section(u' ', 2)] += c[1].toInt();
  }
}

int estacao(const QStringList& a) {
  // Comes before the database is opened, so warnings logged while opening it are counted too.
  benchsupport::countWarnings();
  const auto valor = [&a](const char* nome) { return benchsupport::argument(a, nome); };
  const int numero = valor("--station").toInt();
  adota(db::Database::open(benchsupport::stationDatabase(a)));
  const QString nome = QStringLiteral("ESTACAO%1").arg(numero);
  db::connections().setWriter(nome);
  // The user and the company are globals of this process, so each station sets its own; the parent
  // does the same in Base.
  security::usuario().usuariologado = nome;
  common::empresa().cnpjempresa = Empresa;
  common::empresa().numeroempresas = 1;
  // Both are milliseconds since the epoch, worked out once by the parent, so all stations start
  // and stop by the same clock.
  const qint64 inicio = valor("--start").toLongLong(), fim = valor("--until").toLongLong();
  while (QDateTime::currentMSecsSinceEpoch() < inicio) QThread::msleep(5);
  // The station number goes into the seed, so stations given the same --seed still draw different
  // mixes.
  Estacao e(numero, quint32(numero * 7919 + valor("--seed").toUInt()));
  Relato r;
  // The time is checked only between roads, so a road begun before the end is carried through and
  // its outcome reported.
  while (QDateTime::currentMSecsSinceEpoch() < fim) {
    try {
      e.umavez(r);
    } catch (const std::exception& x) {
      // An exception is recorded and the station goes on, so one failure does not hide what
      // follows it.
      r.outro(QStringLiteral("exception of ") + e.estrada(), QString::fromUtf8(x.what()));
    }
  }
  db::connections().closeAll();
  QFile f(valor("--out"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return 2;
  f.write(texto(r).toUtf8());
  // Written after the lines of texto, and read by mistura in a pass of its own.
  f.write(QStringLiteral("avisos %1\n").arg(benchsupport::layerWarnings()).toUtf8());
  return 0;
}

// --- The supervisor ----------------------------------------------------------------------------

struct Base {
  // Declared first, so it is destroyed last, after the destructor's body has closed the
  // connections to a database that may lie in this folder.
  QTemporaryDir dir;
  db::ServerSettings servidor;
  int titulos = 0;

  Base(db::Backend backend, int titulos_) : titulos(titulos_) {
    // The settings are kept in the struct because mistura passes them to the stations and opens
    // the database with them again for the final checks.
    servidor = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(servidor);
    db::prepareServer(*d);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5")});
    adota(std::move(d));
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    for (int i = 0; i < Registros; ++i) {
      finance::FichaCaixa f;
      f.codigo = QStringLiteral("0");
      f.descricao = QStringLiteral("CAIXA%1").arg(i + 1);
      f.banco = QStringLiteral("341");
      f.conta = QStringLiteral("1111");
      f.centrocusto = QStringLiteral("3.1");
      // All balances start at zero, so at the end they can be compared directly with the hand
      // sums, with no opening amount to take off.
      for (QString* v : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *v = QStringLiteral("0");
      // The registers must get the codes 1 and 2, because entrada and the final queries work them
      // out from the index. Another code would make the comparisons meaningless, so the seeding
      // stops.
      if (finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo != i + 1) throw std::runtime_error("register code");
    }
    bnc().execute(QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00007', 'JOAO')"));
    // The client that recebimento names on its slips.
    bnc().execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, vendedor) VALUES ('00042', 'ACME', '00007')"));
    db::Database& b = bnc().database();
    {
      db::Transaction t(b);
      // A fixed seed, so the titles have the same amounts in each run.
      std::mt19937 sorte(17);
      constexpr int PorComando = 100;
      for (const char* tabela : {"CONTAS A RECEBER", "CONTAS PAGAR"})
        for (int i = 0; i < titulos; i += PorComando) {
          db::Params p;
          QStringList linhas;
          // The bound cuts the last batch short when the number of titles is not a multiple of a
          // hundred.
          for (int j = i; j < std::min(titulos, i + PorComando); ++j) {
            // The padding makes the text order of the codes their number order, which the ORDER BY
            // in aberto relies on. The amounts run from 10.00 to 499.99.
            p << QStringLiteral("T%1").arg(j, 7, 10, QChar(u'0')) << Empresa
              << QVariant::fromValue(Money::fromCents(1000 + qint64(sorte() % 49000)));
            linhas << QStringLiteral("(?, ?, ?, FALSE)");
          }
          bnc().execute(QStringLiteral("INSERT INTO [%1] (CODIGO, cnpj, [VALOR TOTAL A PAGAR], PAGO) VALUES ")
                                .arg(QLatin1String(tabela)) +
                            linhas.join(u','),
                        p);
        }
      for (int pr = 0; pr < Produtos; ++pr) {
        // The product starts with the sum of its lots, 8 x 1,000,000 = 8,000,000. The final checks
        // of the stock and of the lots both start from this figure.
        bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], BAIXAR, QUANTIDADE, [QUANTIDADE DE ACUMULO]) "
                                     "VALUES (?, TRUE, ?, 0)"),
                      {produto(pr), qint64(PorLote) * LotesPorProduto});
        for (int l = 0; l < LotesPorProduto; ++l)
          bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                       "VALUES (?, ?, ?, ?)"),
                        {lote(pr, l), produto(pr), PorLote, QDateTime(QDate(2025, 1, 1 + l), QTime(0, 0))});
      }
      t.commit();
    }
    // The tables were just filled in bulk; this gives PostgreSQL's planner statistics on them
    // before the stations start.
    if (backend == db::Backend::Postgres) b.executeNative(QStringLiteral("ANALYZE"));
  }
  ~Base() { db::connections().closeAll(); }
};

// Cuts a random station's connection, one in the middle of its work
// rather than one idle between roads when there is one; says which kind.
std::optional<bool> corta(db::Database& admin, const QString& banco, std::mt19937& sorte) {
  // Asks for client connections to the mix's database only, leaving out the server's own workers
  // and the connection that asks.
  const db::Rows r = admin.selectNative(
      QStringLiteral("SELECT pid, state FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid() "
                     "AND backend_type = 'client backend'"),
      {banco});
  // No station is connected at this moment, so there is no cut to count.
  if (r.rowCount == 0) return std::nullopt;
  std::vector<int> ocupadas, todas;
  for (int i = 0; i < r.rowCount; ++i) {
    todas.push_back(i);
    // The values lie row after row, pid then state. A connection idle inside an open transaction
    // has another state text, so it counts as busy.
    if (r.values[i * 2 + 1].toString() != QLatin1String("idle")) ocupadas.push_back(i);
  }
  // When some connection is busy, four draws in five pick among the busy ones; the fifth picks
  // among all, so idle connections are cut as well.
  const std::vector<int>& de = !ocupadas.empty() && sorte() % 5 != 0 ? ocupadas : todas;
  const int i = de[sorte() % de.size()];
  admin.selectNative(QStringLiteral("SELECT pg_terminate_backend(?)"), {r.values[i * 2]});
  // The state as it was read before the cut; the connection may have moved on in between.
  return r.values[i * 2 + 1].toString() != QLatin1String("idle");
}

bool mistura(db::Backend backend, const char* nome, int segundos, int estacoes) {
  const bool pg = backend == db::Backend::Postgres;
  std::printf("== %d stations for %d s on %s\n", estacoes, segundos, nome);
  std::fflush(stdout);
  // A mix of 20 s gets 8,000 titles of each kind and one of 60 s gets 24,000. The number grows
  // with the time so that the settlements and payments do not run dry and turn into plain
  // movements.
  Base base(backend, std::max(8000, segundos * 400));
  // The parent gives up its own connection here, so that during the mix only the stations work on
  // these tables.
  db::connections().closeAll();
  QTemporaryDir relatos;
  // The start lies two seconds ahead, which gives the processes time to come up and begin
  // together.
  const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 2000, fim = inicio + qint64(segundos) * 1000;
  const std::vector<std::unique_ptr<QProcess>> processos =
      benchsupport::startStations(estacoes, benchsupport::stationArguments(base.servidor, inicio, fim), relatos);
  // The server's log of the cluster: read from here on once the mix ends.
  const qint64 desde = pg ? benchsupport::serverLogEnd() : -1;
  int cortes = 0, cortesnomeio = 0;
  std::unique_ptr<db::Database> admin;
  // Connected to the server's postgres database, not to the mix's own, so corta cannot pick it.
  if (pg) admin = db::Database::open(benchsupport::postgres(QStringLiteral("postgres")));
  // Seeded from the clock, so the cuts fall differently in each run.
  std::mt19937 sorte(uint32_t(QDateTime::currentMSecsSinceEpoch()));
  while (QDateTime::currentMSecsSinceEpoch() < fim) {
    QThread::msleep(200 + sorte() % 1300);
    // On SQLite the loop merely waits. On PostgreSQL there are no cuts before the start or in the
    // last half second, when the stations are finishing.
    if (!pg || QDateTime::currentMSecsSinceEpoch() < inicio || QDateTime::currentMSecsSinceEpoch() >= fim - 500) continue;
    if (const std::optional<bool> meio = corta(*admin, base.servidor.database, sorte)) {
      ++cortes;
      cortesnomeio += *meio;
    }
  }
  Relato total;
  int avisos = 0;
  // Stations count from one, while processos counts from zero; the report file bears the station's
  // number.
  for (int n = 1; n <= estacoes; ++n) {
    QProcess& p = *processos[n - 1];
    if (!benchsupport::endedWell(p, fim))
      total.outro(QStringLiteral("station"), QStringLiteral("station %1 did not end well").arg(n));
    // The report is read even when the process ended badly, so that what it did write still counts
    // in the sums.
    le(relatos.filePath(QString::number(n)), total);
    QFile f(relatos.filePath(QString::number(n)));
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("avisos ")) avisos += l.mid(7).toInt();
  }

  // The books against the hand sums.
  auto d = db::Database::open(base.servidor);
  adota(std::move(d));
  bool certo = true;
  // Equal to the hand sum, or to it with every write told as one that
  // may have been made (a commit cut off on its way).
  const auto confere = [&certo](const QString& o, qint64 livro, qint64 mao, qint64 incerto) {
    // With a hand sum of 500 and 50 uncertain, 500 and 550 pass and 530 does not. One mismatch
    // makes certo false for good, but the remaining checks still run and print.
    const bool igual = livro == mao, comincertos = incerto != 0 && livro == mao + incerto;
    certo = certo && (igual || comincertos);
    std::printf("  %-48s book %16s  hand %16s  %s\n", qPrintable(o), qPrintable(Money::fromRaw(livro).toString()),
                qPrintable(Money::fromRaw(mao).toString()), igual ? "ok" : comincertos ? "ok with those it may have made" : "DIFFERS");
  };
  // A count or a quantity: equal, or within what the writes that may
  // have been made could add.
  const auto contagem = [&certo](const QString& o, qint64 livro, qint64 mao, qint64 incerto) {
    // Takes the whole range between the two ends: a stock of 100 by hand with -3 uncertain passes
    // from 97 to 100. The minimum and maximum are needed because the uncertain part is negative
    // for stock and positive for counts.
    const bool igual = livro == mao,
               comincertos = incerto != 0 && livro >= std::min(mao, mao + incerto) && livro <= std::max(mao, mao + incerto);
    certo = certo && (igual || comincertos);
    std::printf("  %-48s book %16lld  hand %16lld  %s\n", qPrintable(o), static_cast<long long>(livro), static_cast<long long>(mao),
                igual ? "ok" : comincertos ? "ok with those it may have made" : "DIFFERS");
  };
  int feitos = 0;
  for (const auto& [road, n] : total.feitos) feitos += n;
  std::printf("  done %d (", feitos);
  for (const auto& [road, n] : total.feitos) std::printf(" %s %d", qPrintable(road), n);
  std::printf(" ), conflicts told as such %d, refused as done by another station %d\n", total.conflitos, total.recusas);
  std::printf("  cut connections told as such: not repeated, nothing written %d; cut at the commit, may have been made %d\n",
              total.cortados, total.incertos);
  std::printf("  anything else shown to a user %d\n", total.outros);
  for (const auto& [t, n] : total.textos) std::printf("    %d x %s\n", n, qPrintable(t));
  std::printf("  warnings the stations logged %d\n", avisos);
  if (pg) {
    QThread::msleep(1500);  // the statistics are flushed within a second
    const benchsupport::ServerCounts s = benchsupport::serverCounts(*admin, base.servidor.database);
    std::printf("  connections cut %d (%d in the middle of their work), deadlocks on the server %lld, rollbacks %lld\n", cortes,
                cortesnomeio, static_cast<long long>(s.deadlocks), static_cast<long long>(s.rollbacks));
    if (const benchsupport::ServerLog l = benchsupport::readServerLog(desde); l.read)
      std::printf("  the server's log: deadlocks %d, serialization failures %d, connections ended by the supervisor %d\n",
                  l.deadlocks, l.serialization, l.terminated);
  }
  qint64 somalivro = 0, somamao = 0;
  for (int i = 0; i < Registros; ++i) {
    const db::RecordSet c =
        bnc().query(QStringLiteral("SELECT [Saldo Atual titular], [saldo Atual] FROM caixas WHERE codigo = ?"), {i + 1});
    confere(QStringLiteral("register %1, company balance").arg(i + 1), c[0].toMoney().raw(), total.titular[i],
            total.incertotitular[i]);
    confere(QStringLiteral("register %1, bank balance").arg(i + 1), c[1].toMoney().raw(), total.banco[i], total.incertobanco[i]);
    // The running total and the book do not tell the two balances apart, so they are checked
    // against the sum of both.
    const qint64 mao = total.titular[i] + total.banco[i], incerto = total.incertotitular[i] + total.incertobanco[i];
    const db::RecordSet s = bnc().query(QStringLiteral("SELECT [saldo atual] FROM saldos WHERE [id caixa] = ?"), {i + 1});
    // A register without a row in saldos counts as zero.
    confere(QStringLiteral("register %1, running total (saldos)").arg(i + 1), s.count() ? s[0].toMoney().raw() : 0, mao,
            incerto);
    db::RecordSet m = bnc1().query(QStringLiteral("SELECT valor, [tipo de movimento] FROM caixa WHERE caixa = ?"), {i + 1});
    qint64 eventos = 0;
    // Summed row by row because the sign depends on each movement's type.
    for (m.moveFirst(); !m.eof(); m.moveNext())
      eventos += finance::subtrai(m[1].text()) ? -m[0].toMoney().raw() : m[0].toMoney().raw();
    confere(QStringLiteral("register %1, sum of its book movements").arg(i + 1), eventos, mao, incerto);
    somalivro += eventos;
    somamao += mao;
  }
  // The uncertain count covers every road, including write-offs that post no movement, so for this
  // check and the two below it is an upper limit.
  contagem(QStringLiteral("book movements"), db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))),
           total.movimentos, total.incertos);
  contagem(QStringLiteral("receivables paid"),
           db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE PAGO = TRUE"))), total.recebidos, total.incertos);
  contagem(QStringLiteral("payables paid"),
           db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE PAGO = TRUE"))), total.pagos, total.incertos);
  for (int pr = 0; pr < Produtos; ++pr) {
    // Write-offs lower the stock, so both the certain and the uncertain quantities enter with a
    // minus sign.
    const qint64 mao = qint64(PorLote) * LotesPorProduto - total.baixado[pr], incerto = -total.incertobaixado[pr];
    contagem(QStringLiteral("product %1, stock").arg(produto(pr)),
             qRound64(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {produto(pr)})
                          .toDouble()),
             mao, incerto);
    // Checked apart from the product's own quantity, since a write-off could reach one table and
    // not the other.
    contagem(QStringLiteral("product %1, sum of its lots").arg(produto(pr)),
             qRound64(bnc()
                          .scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ?"),
                                  {produto(pr)})
                          .toDouble()),
             mao, incerto);
  }
  db::connections().closeAll();
  admin.reset();
  // Conflicts, refusals and cuts told as such do not fail the run, and warnings are only printed;
  // an unexpected outcome fails it even if every sum agrees.
  const bool limpo = total.outros == 0;
  std::printf("  %s\n", certo && limpo ? "every check holds" : "A CHECK FAILED");
  std::fflush(stdout);
  return certo && limpo;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Done before the parts divide, so the parent and the stations work with the same declared
  // schema.
  declara();
  const QStringList a = app.arguments();
  // The parent starts its stations with this argument; without it the program is the supervisor,
  // and the result of runMixes is the exit status.
  if (a.contains(QStringLiteral("--station"))) return estacao(a);
  return benchsupport::runMixes(a, mistura);
}
