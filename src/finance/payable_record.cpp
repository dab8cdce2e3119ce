#include "finance/payable_record.h"

#include <algorithm>
#include <functional>

#include "common/note_company.h"
#include "common/dates.h"
#include "finance/cash_registers_record.h"
#include "finance/receivable_settlement.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"

namespace finance {
namespace {

QString selectconta(const db::SqlCondition& filtro) {
  return QStringLiteral("SELECT * FROM [CONTAS PAGAR] WHERE CODIGO = ?") + filtro.sql;
}

db::RecordSet abreconta(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  db::RecordSet rs;
  rs.open(bnc, selectconta(filtro), db::Params{codigo} + filtro.params);
  return rs;
}

// What the database keeps of the stored payable of the code, by the
// table's own conditions (TituloPago, PagamentoParcial); open when there is
// none.
EstadoTitulo estadodaconta(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT %1 FROM [CONTAS PAGAR] WHERE CODIGO = ?").arg(estadodotitulo()) + filtro.sql + QStringLiteral(" LIMIT 1"),
      db::Params{codigo} + filtro.params);
  return rs.count() == 0 ? EstadoTitulo::Aberto : estadodotitulo(rs.valueAt(0, 0));
}

// A stored PAGO as the save reads it: only a true flag is paid, and asks
// for the release password.
bool pagodarow(const db::RecordSet& rs) { return !rs.eof() && rs["PAGO"].toBool(); }
// Only a stored payable whose PAGO is false is paid (and posted) by a
// save; a true or empty one keeps its PAGO and posts nothing.
bool apagar(const db::RecordSet& rs) { return !rs.eof() && !rs["PAGO"].isNull() && !rs["PAGO"].toBool(); }

QVariant semdata() { return QVariant(QMetaType::fromType<QDateTime>()); }
// A typed date as its column takes it: null when it is no date.
QVariant datadigitada(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  return d ? QVariant(*d) : semdata();
}
std::optional<QDateTime> baixade(const PedidoConta& p) { return common::readDayMonthYear(p.ficha.datapagamento); }

// A money box as the save reads it; error 13 for a text that is no amount.
db::Money montante(const QString& texto) {
  const std::optional<db::Money> v = valordacaixa(texto);
  if (!v) throw platform::NumberedError(db::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
  return *v;
}
QVariant dinheiro(db::Money m) { return QVariant::fromValue(m); }
// A rate or a count box: its number, 0 when empty; error 13 otherwise.
double numero(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const double v = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok) throw platform::NumberedError(db::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
  return v;
}

struct Caixaescolhida {
  RecusaConta recusa = RecusaConta::Nenhuma;
  qint64 codigo = 0;
};
// The register of a payment: chosen, of a "codigo-descricao" entry, open
// and of the company.
Caixaescolhida caixadabaixa(const db::Connection& bnc, const PedidoConta& p, const db::SqlCondition& filtro) {
  const std::optional<qint64> codigo = codigocaixa(p.caixa);
  if (p.caixa.isEmpty() || !codigo) return {RecusaConta::SemCaixa, 0};
  const std::optional<Caixa> c = lecaixa(bnc, *codigo, filtro);
  if (!c || !c->aberto()) return {RecusaConta::CaixaInvalido, 0};
  return {RecusaConta::Nenhuma, *codigo};
}

ResultadoConta recusa(RecusaConta r) {
  ResultadoConta g;
  g.fim = FimConta::Recusado;
  g.recusa = r;
  return g;
}

}  // namespace

// --- A payable ------------------------------------------------------------------------

ContaPagar lecontapagar(const db::RecordSet& rs) {
  ContaPagar c;
  c.codigo = rs["CODIGO"].text();
  c.datalancamento = rs["DATA LANCAMENTO"].toDateTime();
  c.dataemissao = rs["DATA EMISSAO"].toDateTime();
  c.datavencimento = rs["DATA VENCIMENTO"].toDateTime();
  c.codigocedente = rs["CODIGO DO CEDENTE"].text();
  c.nomecedente = rs["NOME DO CEDENTE"].text();
  c.titulo = rs["TITULO"].text();
  c.centrocusto = rs["CENTRO DE CUSTO"].text();
  c.parcela = rs["VALOR DESTA PARCELA"].toMoney();
  c.desconto = rs["VALOR DESCONTO"].toMoney();
  c.mora = rs["VALOR DA MORA"].toMoney();
  c.multa = rs["VALOR DA MULTA"].toMoney();
  c.totalapagar = rs["VALOR TOTAL A PAGAR"].toMoney();
  c.pago = rs["PAGO"].toBool();
  c.vencido = rs["VENCIDO"].toBool();
  c.datapagamento = rs["DATA DO PAGAMENTO"].toDateTime();
  c.atrasos = rs["ATRASOS EM DIAS"].toInt();
  c.dinheiro = rs["VALOR PAGO EM DINHEIRO"].toMoney();
  c.cheque = rs["VALOR PAGO  EM CHEQUE"].toMoney();
  c.numerocheque = rs["NUMERO DO CHEQUE"].text();
  c.contacorrente = rs["CONTA CORRENTE"].text();
  c.obs = rs["OBS"].text();
  if (!rs["CAIXA"].isNull()) c.caixa = rs["CAIXA"].toInt();
  c.parcial = rs["PARCIAL"].toBool();
  c.gerounova = rs["GEROU NOVA"].toBool();
  c.numeronova = rs["NUMERO NOVA"].text();
  c.saldoempresa = rs["SALDO EMPRESA"].toInt();
  if (!rs["MORA"].isNull()) c.taxamora = rs["MORA"].toDouble();
  if (!rs["MULTA"].isNull()) c.taxamulta = rs["MULTA"].toDouble();
  c.ipte = rs["ipte"].text();
  c.cnpj = rs["cnpj"].text();
  c.filtro = rs["filtro"].text();
  c.lido = db::loadedRow(rs);
  return c;
}

std::optional<ContaPagar> lecontapagar(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = abreconta(bnc, codigo, filtro);
  if (rs.eof()) return std::nullopt;
  return lecontapagar(rs);
}

QString linhadigitavel(const QString& ipte) {
  QString t = ipte;
  t.remove(u'.').remove(u'-').remove(u'/');
  return t;
}

FichaConta fichadaconta(const ContaPagar& c) {
  const auto data = [](const QDateTime& d) { return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  const auto taxa = [](const std::optional<double>& v) { return v ? QString::number(*v) : QStringLiteral("0"); };
  FichaConta f;
  f.codigo = c.codigo;
  f.ipte = c.ipte;
  f.datalancamento = data(c.datalancamento);
  f.dataemissao = data(c.dataemissao);
  f.datavencimento = data(c.datavencimento);
  f.codigocedente = c.codigocedente;
  f.nomecedente = c.nomecedente;
  f.titulo = c.titulo;
  f.centrocusto = c.centrocusto;
  f.parcela = c.parcela.formatKept();
  f.desconto = c.desconto.formatKept();
  f.mora = c.mora.formatKept();
  f.multa = c.multa.formatKept();
  f.totalapagar = c.totalapagar.formatKept();
  f.datapagamento = data(c.datapagamento);
  f.atrasos = QString::number(c.atrasos);
  f.dinheiro = c.dinheiro.formatKept();
  f.cheque = c.cheque.formatKept();
  f.numerocheque = c.numerocheque;
  f.contacorrente = c.contacorrente;
  f.obs = c.obs;
  f.taxamora = taxa(c.taxamora);
  f.taxamulta = taxa(c.taxamulta);
  return f;
}

// --- Saving -----------------------------------------------------------------------------

QString mensagemrecusaconta(RecusaConta r, const QString& codigo) {
  using R = RecusaConta;
  switch (r) {
    case R::Nenhuma: return {};
    case R::JaPaga: return QStringLiteral("Conta já paga não pode ser alterada sem Senha!");
    case R::SemCaixa: return QStringLiteral("Selecione um Caixa por Favor!");
    case R::CaixaInvalido: return QStringLiteral("Caixa e Conta não Cadastrados!") + QChar(13) + QStringLiteral("Impossivel Lançar!");
    case R::NovaExiste: return QStringLiteral("Já existe a conta ") + codigo + QStringLiteral("/A!");
    case R::ContaPaga: return QStringLiteral("Esta parcela já tem pagamento: ficou como estava.");
    case R::Conflito: return {};
  }
  return {};
}

VerificacaoConta verificaconta(const db::Connection& bnc, const PedidoConta& p, const db::SqlCondition& filtro) {
  VerificacaoConta v;
  int etapa = 190;
  try {
    const db::RecordSet rs = abreconta(bnc, p.ficha.codigo, filtro);
    if (pagodarow(rs) && !p.liberada) {
      v.recusa = RecusaConta::JaPaga;
      return v;
    }
    const bool baixa = baixade(p).has_value();
    if (baixa) {
      etapa = 250;
      v.recusa = caixadabaixa(bnc, p, filtro).recusa;
      if (v.recusa != RecusaConta::Nenhuma) return v;
    }
    etapa = 380;
    const db::Money pagos = montante(p.ficha.dinheiro) + montante(p.ficha.cheque);
    v.pagamenor = apagar(rs) && baixa && pagos < montante(p.ficha.totalapagar).rounded(2);
  } catch (const platform::NumberedError& e) {
    v.passo = etapa;
    v.erro = e.number();
    v.texto = platform::errorText(e);
  }
  return v;
}

ResultadoConta gravaconta(const db::Connection& bnc, const db::Connection& bnc1, const PedidoConta& p,
                          const RespostasConta& r, const db::SqlCondition& filtro, const QString& cnpj, bool lancarnocaixa,
                          const QDate& hoje, const QString& formulario) {
  const FichaConta& f = p.ficha;
  const QString nova = f.codigo + QStringLiteral("/A");
  const std::optional<QDateTime> baixa = baixade(p);
  ResultadoConta res;
  int etapa = 10;
  try {
    db::Transaction tr(bnc.database());
    // The payable's turn, which every road writing a payable takes: of two
    // saves of one payable the second finds it paid and posts nothing, and
    // one of a code another road wrote meanwhile finds its row.
    vezdopagar(bnc, cnpj, f.codigo);
    // 890-1180, 1190 and 1310: the columns of the form, as this save would
    // write them.
    db::ColumnValues tela;
    const struct {
      int passo;
      const char* coluna;
      std::function<QVariant()> valor;
    } colunas[] = {
        {890, "VENCIDO", [&] { return QVariant(p.vencido); }},
        {900, "DATA DO PAGAMENTO", [&] { return baixa ? QVariant(*baixa) : semdata(); }},
        {960, "ATRASOS EM DIAS", [&] { return QVariant(qint64(numero(f.atrasos))); }},
        {970, "CODIGO", [&] { return QVariant(f.codigo); }},
        {980, "ipte", [&] { return QVariant(f.ipte); }},
        {990, "DATA LANCAMENTO", [&] { return datadigitada(f.datalancamento); }},
        {1000, "DATA EMISSAO", [&] { return datadigitada(f.dataemissao); }},
        {1010, "DATA VENCIMENTO", [&] { return datadigitada(f.datavencimento); }},
        {1020, "CODIGO DO CEDENTE", [&] { return QVariant(f.codigocedente); }},
        {1030, "NOME DO CEDENTE", [&] { return QVariant(f.nomecedente); }},
        {1040, "TITULO", [&] { return QVariant(f.titulo); }},
        {1050, "CENTRO DE CUSTO", [&] { return QVariant(f.centrocusto); }},
        {1060, "VALOR DESTA PARCELA", [&] { return dinheiro(montante(f.parcela)); }},
        {1070, "VALOR DESCONTO", [&] { return dinheiro(montante(f.desconto)); }},
        {1080, "VALOR DA MORA", [&] { return dinheiro(montante(f.mora)); }},
        {1090, "VALOR DA MULTA", [&] { return dinheiro(montante(f.multa)); }},
        {1100, "VALOR TOTAL A PAGAR", [&] { return dinheiro(montante(f.totalapagar)); }},
        {1110, "cnpj", [&] { return QVariant(cnpj); }},
        {1120, "MORA", [&] { return QVariant(numero(f.taxamora)); }},
        {1130, "MULTA", [&] { return QVariant(numero(f.taxamulta)); }},
        {1140, "VALOR PAGO EM DINHEIRO", [&] { return dinheiro(montante(f.dinheiro)); }},
        {1150, "VALOR PAGO  EM CHEQUE", [&] { return dinheiro(montante(f.cheque)); }},
        {1160, "NUMERO DO CHEQUE", [&] { return QVariant(f.numerocheque); }},
        {1170, "CONTA CORRENTE", [&] { return QVariant(f.contacorrente); }},
        {1180, "OBS", [&] { return QVariant(f.obs); }},
    };
    for (const auto& c : colunas) {
      etapa = c.passo;
      tela.push_back({QString::fromUtf8(c.coluna), c.valor()});
    }
    if (!p.caixa.isEmpty()) tela.push_back({QStringLiteral("CAIXA"), codigocaixa(p.caixa).value_or(0)});
    tela.push_back({QStringLiteral("SALDO EMPRESA"), p.saldoempresa ? 1 : 0});

    etapa = 10;
    db::RecordSet rs;
    db::RowClaim lida;
    // A payment rests on the amounts and the due date it pays: one changed
    // meanwhile is asked about even where its user left it.
    if (p.lido)
      lida = db::openForSave(rs, bnc, selectconta(filtro), db::Params{f.codigo} + filtro.params, *p.lido, tela,
                             baixa ? QStringList{QStringLiteral("VALOR DESTA PARCELA"), QStringLiteral("VALOR DESCONTO"),
                                                 QStringLiteral("VALOR DA MORA"), QStringLiteral("VALOR DA MULTA"),
                                                 QStringLiteral("VALOR TOTAL A PAGAR"), QStringLiteral("DATA VENCIMENTO"),
                                                 QStringLiteral("MORA"), QStringLiteral("MULTA")}
                                   : QStringList{});
    else
      rs = abreconta(bnc, f.codigo, filtro);
    const bool guardada = !rs.eof();
    if (pagodarow(rs) && !p.liberada) return recusa(RecusaConta::JaPaga);
    if (!lida.free()) {
      ResultadoConta r = recusa(RecusaConta::Conflito);
      r.conflito = lida;
      return r;
    }
    const bool pagavel = !guardada || apagar(rs);
    // A payable paid is money paid out, and one paid in part keeps its
    // payment date and the money paid: a new code, due date or amount owed
    // of a paid one, or another payment date or money of one paid in part,
    // leaves it as it is (the release password aside).
    const EstadoTitulo estado = guardada ? estadodaconta(bnc, f.codigo, filtro) : EstadoTitulo::Aberto;
    const auto guardado = [&](const QString& coluna) { return rs[coluna].variant(); };
    const db::ColumnValues& mudadas = p.lido ? lida.writes : tela;
    if (!p.liberada && ((estado == EstadoTitulo::Pago &&
                         alterafinal(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"), mudadas, guardado)) ||
                        (estado == EstadoTitulo::Parcial &&
                         alteraparcial(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"), mudadas, guardado))))
      return recusa(RecusaConta::ContaPaga);

    // 190-290: the register of a payment.
    qint64 caixa = 0;
    if (baixa) {
      etapa = 250;
      // Read under the register's turn, which its closing takes: a register
      // closed meanwhile is found closed.
      if (const std::optional<qint64> escolhido = codigocaixa(p.caixa)) travacaixa(bnc, *escolhido);
      const Caixaescolhida c = caixadabaixa(bnc, p, filtro);
      if (c.recusa != RecusaConta::Nenhuma) return recusa(c.recusa);
      caixa = c.codigo;
    } else if (const std::optional<qint64> c = codigocaixa(p.caixa)) {
      caixa = *c;
    }

    // 330-410: the difference, when the user asked for a payable of it.
    etapa = 410;
    const db::Money pagos = montante(f.dinheiro) + montante(f.cheque);
    db::Money diferenca;
    if (r.geranova && guardada && pagavel && baixa) {
      diferenca = montante(f.totalapagar) - pagos;
      // The difference's code is a payable's key too (after the payable's
      // own, in the key's order).
      vezdopagar(bnc, cnpj, nova);
      if (!bnc.query(QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR] WHERE CODIGO = ?") + filtro.sql,
                     db::Params{nova} + filtro.params)
               .eof())
        return recusa(RecusaConta::NovaExiste);
    }
    res.geranova = diferenca > db::Money();

    // 660-850: the row and its paid state; only a new payable or one
    // stored unpaid is paid (and posted) by this save, and only a payment
    // (or a new payable) says whether it was partial.
    etapa = 670;
    if (!guardada) rs.addNew();
    if (pagavel) {
      rs.set(QStringLiteral("PAGO"), baixa.has_value());
      res.naolancacaixa = !baixa;
    }
    etapa = 900;
    if (baixa) rs.set(QStringLiteral("filtro"), QStringLiteral(""));
    // The form's columns: a stored payable it loaded takes only those its
    // user changed since (the others as they stand, whoever wrote them).
    const db::ColumnValues& escritas = guardada && p.lido ? lida.writes : tela;
    etapa = 1190;
    for (const db::ColumnValue& c : escritas) rs.set(c.name, c.value);
    etapa = 1200;
    if (!guardada || (pagavel && baixa)) rs.set(QStringLiteral("PARCIAL"), res.geranova);
    res.contaparcial = res.geranova;
    if (res.geranova) {
      etapa = 1270;
      rs.set(QStringLiteral("NUMERO NOVA"), nova);
      rs.set(QStringLiteral("GEROU NOVA"), true);
    }
    etapa = 1320;
    {
      // A paid payable released by the password is rewritten with the
      // form's values, its payment kept.
      std::optional<db::NamedUndo> liberada;
      if (guardada && p.liberada && estado != EstadoTitulo::Aberto)
        liberada.emplace(bnc.database(), QStringLiteral("gravação de conta paga, liberada pela senha"));
      rs.update();
    }
    res.atual = p.lido ? lida.saved(db::loadedRow(rs)) : db::loadedRow(rs);

    // 1330-1600: the payable of the difference, unpaid, due on the day given.
    if (res.geranova) {
      etapa = 1340;
      db::RecordSet d = abreconta(bnc, nova, filtro);
      d.addNew();
      const struct {
        int passo;
        const char* coluna;
        QVariant valor;
      } difer[] = {
          {1350, "CODIGO", nova},
          {1360, "DATA LANCAMENTO", hoje.startOfDay()},
          {1370, "DATA EMISSAO", hoje.startOfDay()},
          {1380, "DATA VENCIMENTO", r.vencimentonova.startOfDay()},
          {1390, "CODIGO DO CEDENTE", f.codigocedente},
          {1400, "NOME DO CEDENTE", f.nomecedente},
          {1410, "TITULO", f.titulo},
          {1420, "CENTRO DE CUSTO", f.centrocusto},
          {1430, "VALOR DESTA PARCELA", dinheiro(diferenca)},
          {1440, "VALOR DESCONTO", dinheiro({})},
          {1450, "VALOR DA MORA", dinheiro({})},
          {1460, "VALOR DA MULTA", dinheiro({})},
          {1470, "VALOR TOTAL A PAGAR", dinheiro(diferenca)},
          {1480, "PAGO", false},
          {1490, "VENCIDO", false},
          {1500, "DATA DO PAGAMENTO", semdata()},
          {1510, "ATRASOS EM DIAS", 0},
          {1520, "VALOR PAGO EM DINHEIRO", dinheiro({})},
          {1530, "VALOR PAGO  EM CHEQUE", dinheiro({})},
          {1540, "cnpj", cnpj},
          {1550, "MORA", numero(f.taxamora)},
          {1560, "MULTA", numero(f.taxamulta)},
          {1570, "NUMERO DO CHEQUE", QStringLiteral("")},
          {1580, "CONTA CORRENTE", QStringLiteral("")},
          {1590, "OBS", QStringLiteral("Esta Fatura foi originada de diferença de valores da fatura:") + f.codigo},
      };
      for (const auto& c : difer) {
        etapa = c.passo;
        d.set(QString::fromUtf8(c.coluna), c.valor);
      }
      etapa = 1600;
      d.update();
    }

    // The money leaving the register, posted with the payable or not at all.
    etapa = 1700;
    // The payable is paid only with its money out of the book (posted now,
    // or there for this payable already) or with none to post: a posting
    // the register refuses (closed meanwhile, missing, a negative amount)
    // leaves the payable as it was.
    if (!res.naolancacaixa && baixa && lancarnocaixa) {
      const db::Rows chave = bnc.database().select(
          bnc.catalog(),
          QStringLiteral("SELECT [__chave] FROM [CONTAS PAGAR] WHERE CODIGO = ?") + filtro.sql + QStringLiteral(" LIMIT 1"),
          db::Params{f.codigo} + filtro.params);
      const Evento evento =
          identidadedoevento(FonteEvento::Pagamento, db::toText(chave.values.empty() ? QVariant() : chave.values.front()));
      res.caixa = lancacaixa(bnc, bnc1, formulario, evento, qint16(caixa),
                             p.saldoempresa ? 1 : 0, f.obs, res.contaparcial, res.geranova ? nova : QString(), f.codigo,
                             f.centrocusto, f.nomecedente, pagos, QStringLiteral("S"), QStringLiteral("Saida do Contas a pagar"),
                             f.datapagamento);
      if (res.caixa.lancamento == Lancamento::Falhou) {
        ResultadoConta falhou;
        falhou.fim = FimConta::Falhou;
        falhou.passo = etapa;
        falhou.texto = res.caixa.aviso;
        falhou.caixa = res.caixa;  // the posting's notice is the one to show
        return falhou;
      }
      if (!lancamentocumprido(res.caixa)) {
        ResultadoConta recusada;
        recusada.fim = FimConta::NaoLancada;
        recusada.caixa = res.caixa;
        return recusada;
      }
      res.lancado = res.caixa.lancamento == Lancamento::Lancado;
    }
    tr.commit();
  } catch (const platform::NumberedError& e) {
    ResultadoConta falhou;
    falhou.fim = FimConta::Falhou;
    falhou.passo = etapa;
    falhou.erro = e.number();
    falhou.texto = e.description();
    return falhou;
  }
  return res;
}

// --- Deleting ---------------------------------------------------------------------------

Exclusao excluiconta(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = abreconta(bnc, codigo, filtro);
  if (rs.eof()) return Exclusao::Inexistente;
  if (estadodaconta(bnc, codigo, filtro) != EstadoTitulo::Aberto) return Exclusao::Paga;
  // Only while it is unpaid: a payment another station makes meanwhile
  // keeps it, and is told.
  if (bnc.execute(QStringLiteral("DELETE FROM [CONTAS PAGAR] WHERE CODIGO = ? AND ") + TituloAberto + filtro.sql,
                  db::Params{codigo} + filtro.params) > 0)
    return Exclusao::Excluida;
  return abreconta(bnc, codigo, filtro).eof() ? Exclusao::Inexistente : Exclusao::Paga;
}

// --- Instalments of a purchase note -------------------------------------------------

bool gravaparcelacompra(const db::Connection& bnc, const ParcelaCompra& p, const db::SqlCondition& filtro) {
  db::Transaction tx(bnc.database());
  vezdopagar(bnc, p.cnpj, p.codigo);
  db::RecordSet rs = abreconta(bnc, p.codigo, filtro);
  if (rs.count() == 0) {
    rs.addNew();
    rs.set(QStringLiteral("CODIGO"), p.codigo);
    rs.set(QStringLiteral("DATA LANCAMENTO"), QDateTime(p.lancamento, QTime()));
  } else {
    rs.moveFirst();
    // A paid instalment, or one paid in part, is settled business: its
    // amount, due date and cost centre stay what was paid.
    if (estadodaconta(bnc, p.codigo, filtro) != EstadoTitulo::Aberto) return false;
  }
  rs.set(QStringLiteral("DATA EMISSAO"), QDateTime(p.emissao, QTime()));
  rs.set(QStringLiteral("DATA VENCIMENTO"), QDateTime(p.vencimento, QTime()));
  rs.set(QStringLiteral("CODIGO DO CEDENTE"), p.cedente);
  rs.set(QStringLiteral("NOME DO CEDENTE"), p.nomecedente.left(40));
  rs.set(QStringLiteral("CENTRO DE CUSTO"), p.centrocusto);
  rs.set(QStringLiteral("VALOR DESTA PARCELA"), QVariant::fromValue(p.valor));
  rs.set(QStringLiteral("VALOR TOTAL A PAGAR"), QVariant::fromValue(p.valor));
  rs.set(QStringLiteral("PAGO"), false);
  rs.set(QStringLiteral("CNPJ"), p.cnpj);
  rs.update();
  tx.commit();
  return true;
}

RenumeracaoParcelas renumeraparcelascompra(const db::Connection& bnc, const QString& de, const QString& para,
                                           const db::SqlCondition& filtro) {
  RenumeracaoParcelas r;
  db::Transaction tx(bnc.database());
  std::vector<std::pair<QString, QString>> mudancas;
  for (int i = 0; i < 6; ++i) {
    const QChar letra(u'A' + i);
    const db::RecordSet antiga = abreconta(bnc, de + letra, filtro);
    if (antiga.count() == 0) continue;
    // The code it would take is a new payable's key of its company: its
    // turn, in the order of the letters, before the look-up.
    vezdopagar(bnc, db::toText(antiga.valueAt(0, antiga.fieldIndex(QStringLiteral("cnpj")))), para + letra);
    if (estadodaconta(bnc, de + letra, filtro) != EstadoTitulo::Aberto) r.pagas << de + letra;
    if (abreconta(bnc, para + letra, filtro).count() > 0) r.ocupados << para + letra;
    mudancas.push_back({de + letra, para + letra});
  }
  if (!r.ok()) return r;
  for (const auto& [antigo, novo] : mudancas)
    bnc.execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET CODIGO = ? WHERE CODIGO = ?") + filtro.sql,
                db::Params{novo, antigo} + filtro.params);
  tx.commit();
  return r;
}

// --- Fixed entries ----------------------------------------------------------------------

std::vector<QDate> vencimentosdaserie(const QDate& primeiro, int intervalo, int quantidade, bool manterdia,
                                      bool somenteesteano, const QDate& hoje) {
  int passo = intervalo;
  if (intervalo == 30 && primeiro.day() <= 2) passo = 31;
  if (intervalo == 60) passo = 62;
  if (intervalo == 90) passo = 93;
  const bool mantem = manterdia && (intervalo == 30 || intervalo == 60 || intervalo == 90);
  std::vector<QDate> datas;
  for (int i = 0; i < quantidade; ++i) {
    const QDate bruta = primeiro.addDays(qint64(passo) * i);
    if (somenteesteano && bruta.year() > hoje.year()) break;
    if (!mantem) {
      datas.push_back(bruta);
      continue;
    }
    const int dia = bruta.month() == 2 && primeiro.day() >= 29 ? 28 : std::min(primeiro.day(), bruta.daysInMonth());
    datas.push_back(QDate(bruta.year(), bruta.month(), dia));
  }
  return datas;
}

QString codigodaserie(const QString& origem, int i, const QString& ano, const QString& letra) {
  return origem + QString::number(i) + ano + letra;
}

QString mensagemrecusaserie(RecusaSerie r) {
  switch (r) {
    case RecusaSerie::Nenhuma: return {};
    case RecusaSerie::SemAno: return QStringLiteral("Selecione o Ano do Lançamento!");
    case RecusaSerie::DataInvalida: return QStringLiteral("Data Inválida!");
    case RecusaSerie::QuantidadeAlta: return QStringLiteral("A Quantidade de Parcelas não pode passar de 32767!");
  }
  return {};
}

ResultadoSerie lancaserie(const db::Connection& bnc, const SerieFixa& s, const QString& cnpj, const QDate& hoje) {
  ResultadoSerie res;
  const std::optional<QDateTime> emissao = common::readDayMonthYear(s.emissao);
  const std::optional<QDateTime> primeiro = common::readDayMonthYear(s.vencimento);
  if (s.ano.isEmpty())
    res.recusa = RecusaSerie::SemAno;
  else if (!emissao || !primeiro)
    res.recusa = RecusaSerie::DataInvalida;
  else if (s.quantidade > 32767)
    res.recusa = RecusaSerie::QuantidadeAlta;
  if (res.recusa != RecusaSerie::Nenhuma) return res;

  const bool pagar = s.apagar;
  const QString tabela = pagar ? QStringLiteral("[CONTAS PAGAR]") : QStringLiteral("[CONTAS A RECEBER]");
  // A code the company holds already, one stored without a company being
  // the first company's.
  const db::SqlCondition jaexiste = common::filtrodocnpj(cnpj);
  const QString insere =
      QStringLiteral("INSERT INTO %1 (CODIGO, [DATA LANCAMENTO], [DATA EMISSAO], [DATA VENCIMENTO], %2, %3, [CENTRO DE CUSTO], "
                     "[VALOR DESTA PARCELA], [VALOR TOTAL A PAGAR], PAGO, VENCIDO, cnpj) "
                     "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, FALSE, ? "
                     "WHERE NOT EXISTS (SELECT CODIGO FROM %1 WHERE CODIGO = ?%4)")
          .arg(tabela, pagar ? QStringLiteral("[CODIGO DO CEDENTE]") : QStringLiteral("[CODIGO CLIENTE]"),
               pagar ? QStringLiteral("[NOME DO CEDENTE]") : QStringLiteral("[NOME CLIENTE]"), jaexiste.sql);
  const std::vector<QDate> datas =
      vencimentosdaserie(primeiro->date(), s.intervalo, s.quantidade, s.manterdia, s.somenteesteano, hoje);
  db::Transaction tr(bnc.database());
  res.interrompida = int(datas.size()) < s.quantidade;
  // Each code's turn, which every road writing a title of it takes, all
  // before the inserts and in one order.
  QStringList codigos;
  for (int i = 0; i < int(datas.size()); ++i) codigos << codigodaserie(s.origem, i, s.ano, s.letra);
  if (pagar)
    vezdopagar(bnc, cnpj, codigos);
  else
    vezdoreceber(bnc, cnpj, codigos);
  for (int i = 0; i < int(datas.size()); ++i) {
    const QString& codigo = codigos[i];
    const qint64 escritas = bnc.execute(insere, db::Params{codigo, hoje.startOfDay(), *emissao, datas[std::size_t(i)].startOfDay(),
                                                           s.origem.left(5), s.descricao, s.centrocusto, dinheiro(s.valor),
                                                           dinheiro(s.valor), cnpj, codigo} +
                                                    jaexiste.params);
    if (escritas > 0)
      ++res.lancadas;
    else
      res.existentes << codigo;
  }
  tr.commit();
  return res;
}

}  // namespace finance
