#include "finance/receivable_settlement.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/note_company.h"
#include "common/dates.h"
#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/free_naming.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/register_values.h"

namespace finance {
namespace {

const QString kRecebe = QStringLiteral("CONTAS A RECEBER");

// A typed date as its column takes it: null when it is no date.
QVariant datadigitada(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  return d ? QVariant(*d) : QVariant(QMetaType::fromType<QDateTime>());
}

db::Money montante(const QString& texto) {
  const std::optional<db::Money> v = valordacaixa(texto);
  if (!v) throw platform::NumberedError(db::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
  return *v;
}

// A whole number box: null when empty, error 13 when it holds no number.
QVariant inteiro(const QString& texto) {
  if (texto.trimmed().isEmpty()) return QVariant(QMetaType::fromType<int>());
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  if (!ok) throw platform::NumberedError(db::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
  return n;
}

QVariant dinheiro(db::Money m) { return QVariant::fromValue(m); }

// The columns a settlement's amount due comes from.
QStringList figurasdabaixa() {
  return {QStringLiteral("VALOR DESTA PARCELA"), QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR DA MORA"),
          QStringLiteral("TOTAL DA MORA"),       QStringLiteral("VALOR DA MULTA"), QStringLiteral("VALOR TOTAL A PAGAR"),
          QStringLiteral("DATA VENCIMENTO")};
}

// The stored title of the code: its key, its paid flag as stored (an
// empty PAGO is neither paid nor unpaid), what the database keeps of it
// and the money it holds received.
struct Guardado {
  qint64 id = 0;
  QVariant pago;
  EstadoTitulo estado = EstadoTitulo::Aberto;
  db::Money recebido;  // VALOR EM DINHEIRO + VALOR PAGO  EM CHEQUE
};
// `travado`: inside a save's transaction, the rows locked until it ends,
// so a settlement on another station waits for it and finds it paid.
std::optional<Guardado> leguardado(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro,
                                   bool travado = false) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT id, PAGO, %1, [VALOR EM DINHEIRO], [VALOR PAGO  EM CHEQUE] FROM [CONTAS A RECEBER] WHERE CODIGO = ?")
              .arg(estadodotitulo()) +
          filtro.sql + QStringLiteral(" ORDER BY id") + (travado ? QStringLiteral(" FOR UPDATE") : QString()),
      db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  return Guardado{db::toInteger(rs.valueAt(0, 0)), rs.valueAt(0, 1), estadodotitulo(rs.valueAt(0, 2)),
                  db::toMoney(rs.valueAt(0, 3)) + db::toMoney(rs.valueAt(0, 4))};
}
bool pago(const Guardado& g) { return !db::isNull(g.pago) && db::toFlag(g.pago); }

QString codigodocaixa(const QString& entrada) { return entrada.section(u'-', 0, 0); }

// The title's first commission row (COMISSOES DE VENDA, on bnc) of the
// company in hand: its key.
std::optional<qint64> linhadecomissao(const db::Connection& bnc, const QString& codigo) {
  const db::SqlCondition f = common::filtrodocnpj(common::empresa().cnpjempresa);
  const QVariant id = bnc.scalar(
      QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ?%1 ORDER BY LANCAMENTO, id LIMIT 1").arg(f.sql),
      db::Params{codigo} + f.params);
  if (db::isNull(id)) return std::nullopt;
  return db::toInteger(id);
}

// One column write of a row: its step, its column and its value, made
// when the step runs so that a box that holds no amount fails there.
struct Escrita {
  int passo;
  const char* coluna;
  std::function<QVariant()> valor;
};

// The values of the column writes, each step recorded as it runs.
db::ColumnValues avalia(const std::vector<Escrita>& escritas, int& etapa) {
  db::ColumnValues v;
  for (const Escrita& e : escritas) {
    etapa = e.passo;
    v.push_back({QString::fromUtf8(e.coluna), e.valor()});
  }
  return v;
}

// Writes the columns: an update of `id`, or a new row when there is none.
void grava(const db::Connection& bnc, const db::ColumnValues& valores, std::optional<qint64> id, int passogravar,
           int& etapa) {
  etapa = passogravar;
  QStringList colunas;
  db::Params params;
  for (const db::ColumnValue& v : valores) {
    colunas << QStringLiteral("[%1]").arg(v.name);
    params << v.value;
  }
  if (id) {
    if (colunas.isEmpty()) return;
    QStringList atribuicoes;
    for (const QString& c : colunas) atribuicoes << c + QStringLiteral(" = ?");
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET %1 WHERE id = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                params + db::Params{*id});
  } else {
    bnc.execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (%1) VALUES (%2)")
                    .arg(colunas.join(QStringLiteral(", ")), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
                params);
  }
}

Verificacao recusada(RecusaGravacao r) {
  Verificacao v;
  v.recusa = r;
  return v;
}
ResultadoGravacao recusa(RecusaGravacao r) {
  ResultadoGravacao g;
  g.fim = FimGravacao::Recusado;
  g.recusa = r;
  return g;
}
ResultadoGravacao falha(int passo, int erro, const QString& texto) {
  ResultadoGravacao g;
  g.fim = FimGravacao::Falhou;
  g.passo = passo;
  g.erro = erro;
  g.texto = texto;
  return g;
}

}  // namespace

std::optional<QDateTime> datadabaixa(const PedidoGravacao& p) { return common::readDayMonthYear(p.ficha.datapagamento); }

std::optional<db::Money> valordacaixa(const QString& texto) {
  QString t = texto;
  t.remove(QStringLiteral("R$")).remove(u' ');
  if (t.isEmpty()) return db::Money();
  return db::Money::parseLocal(t);
}

QString mensagemrecusa(RecusaGravacao r, const QString& codigo) {
  using R = RecusaGravacao;
  switch (r) {
    case R::Nenhuma:
    case R::SemCodigo: return {};
    case R::SemDireito: return QStringLiteral("Você não esta autorizado a gravar!");
    case R::JaBaixada: return QStringLiteral("Conta ja foi baixada e Não pode Ser Alterada!");
    case R::CodigoUsado: return QStringLiteral("Este Código já foi usado, Gere Novamente!");
    case R::SemCaixa: return QStringLiteral("Selecione um Caixa por Favor!");
    case R::CaixaInvalido: return QStringLiteral("Caixa e Conta não Cadastrados!") + QChar(13) + QStringLiteral("Impossivel Lançar!");
    case R::ContaPaga:
      return QStringLiteral("Esta parcela já tem um pagamento: a data e o valor recebido não podem ser alterados nem "
                            "diminuídos. Ficou como estava.");
    case R::NovaExiste: return QStringLiteral("Já existe a conta ") + codigo + QStringLiteral("/A!");
    case R::Conflito: return {};
  }
  return {};
}

Verificacao verificagravacao(const db::Connection& bnc, const PedidoGravacao& p, const db::SqlCondition& filtro,
                             bool podegravar) {
  using R = RecusaGravacao;
  Verificacao v;
  const FichaTitulo& f = p.ficha;
  if (f.codigo.isEmpty()) return recusada(R::SemCodigo);
  if (!podegravar) return recusada(R::SemDireito);
  int etapa = 40;
  try {
    const std::optional<Guardado> g = leguardado(bnc, f.codigo, filtro);
    if (g && pago(*g)) return recusada(R::JaBaixada);
    if (g && p.novo) return recusada(R::CodigoUsado);
    const bool baixa = datadabaixa(p).has_value();
    etapa = 130;
    if (baixa && p.caixa.isEmpty()) return recusada(R::SemCaixa);
    etapa = 290;
    if (baixa) {
      const std::optional<Caixa> c = lecaixa(bnc, numerocaixa(codigodocaixa(p.caixa)), filtro);
      if (!c || !c->aberto() || c->conta.compare(f.contacaixa, Qt::CaseInsensitive) != 0) return recusada(R::CaixaInvalido);
    }
    etapa = 420;
    v.pagos = montante(f.dinheiro) + montante(f.cheque);
    v.apagar = montante(f.totalapagar);
    v.pagamenor = g && !db::isNull(g->pago) && baixa && v.pagos < v.apagar.rounded(2);
    etapa = 2060;
    if (baixa && linhadecomissao(bnc, f.codigo)) {
      const std::optional<registers::Cliente> cliente = registers::lecliente(bnc, f.codigocliente);
      v.perguntavendedor = cliente && cliente->vendedor.isEmpty();
    }
  } catch (const platform::NumberedError& e) {
    v.passo = etapa;
    v.erro = e.number();
    v.texto = platform::errorText(e);
  }
  return v;
}

QString perguntapagamenor(db::Money pagos, db::Money apagar) {
  return QStringLiteral("Atenção: o valor pago: ") + pagos.formatKept() + QStringLiteral(" é inferior ao valor a pagar: ") +
         apagar.formatKept() + QStringLiteral(" !") + QChar(13) +
         QStringLiteral("Deseja lançar um nova conta a pagar com a diferença?");
}

bool vendedorcadastrado(const db::Connection& bnc, const QString& codigo) {
  return !bnc.query(QStringLiteral("SELECT [CODIGO DO VENDEDOR] FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?"), {codigo})
              .eof();
}

ResultadoGravacao gravatitulo(const db::Connection& bnc, const db::Connection& bnc1, const PedidoGravacao& p,
                              const Respostas& r, const db::SqlCondition& filtro, const QString& cnpj, bool lancarnocaixa,
                              const QDate& hoje, const QString& formulario) {
  const FichaTitulo& f = p.ficha;
  ResultadoGravacao res;
  const std::optional<QDateTime> baixa = datadabaixa(p);
  const QString caixa = codigodocaixa(p.caixa);
  const QString nova = f.codigo + QStringLiteral("/A");
  int etapa = 30;
  try {
    db::Transaction tr(bnc.database());
    // A post's code (one holding "PD", looked up among the posts) names a
    // post, no client.
    std::optional<db::FreeNaming> dopost;
    if (f.codigocliente.contains(QStringLiteral("PD"), Qt::CaseInsensitive))
      dopost.emplace(bnc.database(), QStringLiteral("CONTAS A RECEBER"), QStringList{QStringLiteral("CODIGO CLIENTE")},
                     QStringLiteral("CADASTRO DE CLIENTES"));
    // The title's turn, which every road writing a receivable takes: of two
    // saves of one title the second finds it paid, and one of a code
    // another road wrote meanwhile finds its row.
    vezdoreceber(bnc, cnpj, f.codigo);
    const std::optional<Guardado> g = leguardado(bnc, f.codigo, filtro, true);
    if (g && pago(*g)) return recusa(RecusaGravacao::JaBaixada);
    if (g && p.novo) return recusa(RecusaGravacao::CodigoUsado);
    etapa = 410;
    const db::Money pagos = montante(f.dinheiro) + montante(f.cheque);
    const db::Money diferenca = r.gerarnova ? montante(f.totalapagar) - pagos : db::Money();
    const bool parcial = diferenca > db::Money();
    res.pagamentoparcial = parcial;

    // 740-1260: the title, one step per column.
    std::vector<Escrita> titulo{
        {740, "CODIGO", [&] { return QVariant(f.codigo); }},
        {750, "DATA LANCAMENTO", [&] { return datadigitada(f.datalancamento); }},
        {760, "DATA EMISSAO", [&] { return datadigitada(f.dataemissao); }},
        {770, "DATA VENCIMENTO", [&] { return datadigitada(f.datavencimento); }},
        {780, "CODIGO CLIENTE", [&] { return QVariant(f.codigocliente); }},
        {790, "TITULO", [&] { return QVariant(f.titulo); }},
        {800, "CENTRO DE CUSTO", [&] { return QVariant(f.centrocusto); }},
        {810, "TOTAL DA NOTA", [&] { return dinheiro(montante(f.totalnota)); }},
        {820, "VALOR DESTA PARCELA", [&] { return dinheiro(montante(f.parcela)); }},
        {830, "VALOR DESCONTO", [&] { return dinheiro(montante(f.desconto)); }},
        {840, "VALOR DA MORA", [&] { return dinheiro(montante(f.mora)); }},
        {850, "TOTAL DA MORA", [&] { return dinheiro(montante(f.totalmora)); }},
        {860, "VALOR DA MULTA", [&] { return dinheiro(montante(f.multa)); }},
        {870, "VALOR TOTAL A PAGAR", [&] { return dinheiro(montante(f.totalapagar)); }},
        {880, "PAGO", [&] { return QVariant(p.pago); }},
        {890, "VENCIDO", [&] { return QVariant(p.vencido); }},
        {900, "cnpj", [&] { return QVariant(cnpj); }},
        {910, "DATA DO PAGAMENTO", [&] { return datadigitada(f.datapagamento); }},
        {930, "ATRASOS EM DIAS", [&] { return inteiro(f.atrasos); }},
        {940, "NUMERO DO BANCO", [&] { return QVariant(f.numerobanco); }},
        {950, "conta", [&] { return QVariant(f.contacaixa); }},
        {960, "VALOR EM DINHEIRO", [&] { return dinheiro(montante(f.dinheiro)); }},
        {970, "COMISSAO", [&] { return dinheiro(montante(f.comissao)); }},
        {980, "VALOR PAGO  EM CHEQUE", [&] { return dinheiro(montante(f.cheque)); }},
        {990, "NUMERO DO CHEQUE", [&] { return QVariant(f.numerocheque); }},
        {1000, "BOM PARA", [&] { return datadigitada(f.bompara); }},
        {1010, "BANCO", [&] { return QVariant(f.bancocheque); }},
        {1020, "carteira", [&] { return QVariant(f.carteira); }},
        {1030, "CONTA CORRENTE", [&] { return QVariant(f.contacorrente); }},
        {1040, "NOME CLIENTE", [&] { return QVariant(p.nomecliente); }},
        {1050, "observacoes", [&] { return QVariant(f.observacoes); }},
        {1060, "finalidade", [&] { return QVariant(p.finalidade); }},
        {1110, "SALDO empresa", [&] { return QVariant(p.saldoempresa ? 1 : 0); }},
        {1120, "vendedor", [&] { return QVariant(p.nomevendedor.left(34)); }},
        {1130, "CODIGO DO VENDEDOR", [&] { return QVariant(f.codigovendedor); }},
    };
    if (!p.caixa.isEmpty()) titulo.push_back({1070, "caixa", [&] { return QVariant(caixa); }});
    const db::ColumnValues tela = avalia(titulo, etapa);
    // The save's own marks: a settlement clears the filter and says whether
    // it was partial (as does a new title), a difference names its title.
    std::vector<Escrita> marcas;
    if (baixa) marcas.push_back({920, "filtro", [] { return QVariant(QStringLiteral("")); }});
    if (baixa || !g) marcas.push_back({1080, "PARCIAL", [&] { return QVariant(parcial); }});
    if (r.gerarnova) {
      marcas.push_back({1090, "numero nova", [&] { return QVariant(nova); }});
      marcas.push_back({1100, "gerou nova", [] { return QVariant(true); }});
    }
    db::ColumnValues escritas = tela;
    std::optional<db::RowClaim> reclamado;
    // The rest of a part payment goes on one title per code: the
    // difference title stored already, while it is open, carries the rest
    // now; one paid, or paid in part, leaves everything as it was.
    std::optional<qint64> diferencaguardada;
    if (parcial) {
      const std::optional<Guardado> d = leguardado(bnc, nova, filtro, true);
      if (d && d->estado != EstadoTitulo::Aberto) return recusa(RecusaGravacao::NovaExiste);
      if (d) diferencaguardada = d->id;
    }

    // The title loaded writes only the columns its user changed since, and
    // only while nobody changed those meanwhile; a deleted one is written
    // again only when asked (loaded as none).
    if (p.lido && !p.novo && (g || p.lido->stored)) {
      db::RowClaim c;
      // A settlement rests on the amounts and the due date it settles: one
      // changed meanwhile is asked about even where its user left it.
      if (g)
        c = db::claimRow(bnc, kRecebe, {QStringLiteral("id = ?"), {g->id}}, *p.lido, tela,
                         baixa ? figurasdabaixa() : QStringList{});
      else
        c.state = db::RowClaim::State::Deleted;
      if (!c.free()) {
        ResultadoGravacao r = recusa(RecusaGravacao::Conflito);
        r.conflito = c;
        return r;
      }
      if (g) {
        escritas = c.writes;
        reclamado = c;
      }
    }
    for (const db::ColumnValue& v : avalia(marcas, etapa)) escritas.push_back(v);
    // A title paid in part keeps its payment: its date and the money it
    // received stay, but that a further payment adds to the money, under
    // its own named undo; what it still owes is written as on any title.
    std::optional<db::NamedUndo> maispago;
    const bool pagaemparte = g && g->estado == EstadoTitulo::Parcial;
    if (pagaemparte) {
      const db::RecordSet guardado = bnc.query(QStringLiteral("SELECT * FROM [CONTAS A RECEBER] WHERE id = ?"), {g->id});
      const auto coluna = [&](const QString& c) { return guardado[c].variant(); };
      const auto dinheiro = [](const QString& c) {
        return c.compare(QLatin1String("VALOR EM DINHEIRO"), Qt::CaseInsensitive) == 0 ||
               c.compare(QLatin1String("VALOR PAGO  EM CHEQUE"), Qt::CaseInsensitive) == 0;
      };
      // Money as received is written only when it grows: the same amount
      // stays as stored (an empty amount is none).
      escritas.erase(std::remove_if(escritas.begin(), escritas.end(),
                                    [&](const db::ColumnValue& e) {
                                      return dinheiro(e.name) && db::toMoney(coluna(e.name)) == db::toMoney(e.value);
                                    }),
                     escritas.end());
      db::ColumnValues semdinheiro;
      for (const db::ColumnValue& e : escritas)
        if (!dinheiro(e.name)) semdinheiro.push_back(e);
      if (alteraparcial(QStringLiteral("mestre1"), kRecebe, semdinheiro, coluna)) return recusa(RecusaGravacao::ContaPaga);
      if (alteraparcial(QStringLiteral("mestre1"), kRecebe, escritas, coluna)) {
        if (pagos <= g->recebido) return recusa(RecusaGravacao::ContaPaga);
        maispago.emplace(bnc.database(), QStringLiteral("novo pagamento de conta paga em parte"));
      }
    }
    grava(bnc, escritas, g ? std::optional<qint64>(g->id) : std::nullopt, 1270, etapa);
    maispago.reset();

    // 1280-1790: the title of the difference, unpaid, due on the day given,
    // under its code's turn (after the title's own, in the key's order).
    if (parcial) {
      vezdoreceber(bnc, cnpj, nova);
      const std::vector<Escrita> difer{
          {1300, "CODIGO", [&] { return QVariant(nova); }},
          {1310, "DATA LANCAMENTO", [&] { return QVariant(hoje.startOfDay()); }},
          {1320, "DATA EMISSAO", [&] { return QVariant(hoje.startOfDay()); }},
          {1330, "DATA VENCIMENTO", [&] { return QVariant(r.vencimentonova.startOfDay()); }},
          {1340, "CODIGO CLIENTE", [&] { return QVariant(f.codigocliente); }},
          {1350, "TITULO", [&] { return QVariant(f.titulo); }},
          {1360, "CENTRO DE CUSTO", [&] { return QVariant(f.centrocusto); }},
          {1370, "TOTAL DA NOTA", [&] { return dinheiro(montante(f.totalnota)); }},
          {1380, "VALOR DESTA PARCELA", [&] { return dinheiro(diferenca); }},
          {1390, "VALOR DESCONTO", [] { return dinheiro(db::Money()); }},
          {1400, "VALOR DA MORA", [] { return dinheiro(db::Money()); }},
          {1410, "TOTAL DA MORA", [] { return dinheiro(db::Money()); }},
          {1420, "VALOR DA MULTA", [] { return dinheiro(db::Money()); }},
          {1430, "VALOR TOTAL A PAGAR", [&] { return dinheiro(diferenca); }},
          {1440, "PAGO", [] { return QVariant(false); }},
          {1450, "VENCIDO", [] { return QVariant(false); }},
          {1460, "cnpj", [&] { return QVariant(cnpj); }},
          {1470, "DATA DO PAGAMENTO", [] { return QVariant(QMetaType::fromType<QDateTime>()); }},
          {1480, "ATRASOS EM DIAS", [&] { return inteiro(f.atrasos); }},
          {1490, "NUMERO DO BANCO", [&] { return QVariant(f.numerobanco); }},
          {1500, "conta", [&] { return QVariant(f.contacaixa); }},
          {1510, "VALOR EM DINHEIRO", [] { return dinheiro(db::Money()); }},
          {1520, "COMISSAO", [] { return dinheiro(db::Money()); }},
          {1530, "VALOR PAGO  EM CHEQUE", [] { return dinheiro(db::Money()); }},
          {1540, "NUMERO DO CHEQUE", [] { return QVariant(QStringLiteral("")); }},
          {1550, "BOM PARA", [] { return QVariant(QMetaType::fromType<QDateTime>()); }},
          {1560, "BANCO", [] { return QVariant(QStringLiteral("")); }},
          {1570, "carteira", [&] { return QVariant(f.carteira); }},
          {1580, "CONTA CORRENTE", [] { return QVariant(QStringLiteral("")); }},
          {1590, "NOME CLIENTE", [&] { return QVariant(p.nomecliente); }},
          {1600, "NUMERO DA NOTA", [&] { return QVariant(f.numeronota); }},
          {1610, "observacoes", [&] { return QVariant(f.observacoes); }},
          {1620, "finalidade", [&] { return QVariant(p.finalidade); }},
          {1630, "caixa", [&] { return p.caixa.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(caixa); }},
          {1640, "PARCIAL", [] { return QVariant(true); }},
          {1650, "numero nova", [&] { return QVariant(nova); }},
          {1660, "gerou nova", [] { return QVariant(true); }},
          {1670, "SALDO empresa", [&] { return QVariant(p.saldoempresa ? 1 : 0); }},
          {1680, "vendedor", [&] { return QVariant(p.nomevendedor.left(34)); }},
          {1690, "CODIGO DO VENDEDOR", [&] { return QVariant(f.codigovendedor); }},
      };
      if (diferencaguardada) {
        // The open difference title now owes the rest, due on the day given.
        db::ColumnValues resto;
        for (const db::ColumnValue& v : avalia(difer, etapa))
          for (const char* c : {"DATA VENCIMENTO", "VALOR DESTA PARCELA", "VALOR TOTAL A PAGAR"})
            if (v.name == QLatin1String(c)) resto.push_back(v);
        grava(bnc, resto, diferencaguardada, 1790, etapa);
      } else {
        grava(bnc, avalia(difer, etapa), std::nullopt, 1790, etapa);
      }
    }

    etapa = 1800;
    res.ultimo = letitulo(bnc, parcial ? nova : f.codigo, filtro);
    // The title as the screen holds it: what it loaded, with what it wrote.
    if (!parcial && reclamado && res.ultimo && res.ultimo->lido) res.ultimo->lido = reclamado->saved(*res.ultimo->lido);
    if (!baixa) {
      tr.commit();
      return res;
    }

    // 1950-1960: the posting, when receivables go to the cash book, under
    // the title's own receipt. The title is settled only with its money in
    // the book (posted now, or there for this title already) or with none
    // to post: a posting the register refuses (closed meanwhile, missing,
    // a negative amount) or a failed one leaves the title as it was.
    etapa = 1960;
    if (lancarnocaixa) {
      const std::optional<Guardado> titulo = g ? g : leguardado(bnc, f.codigo, filtro);
      const QString chave = titulo ? QString::number(titulo->id) : f.codigo;
      // A further payment of a title paid in part is an event of its own,
      // named by the money received it brings the title to, and posts what
      // it adds; any other settlement is the title's receipt.
      const bool maisum = pagaemparte && pagos > g->recebido;
      res.caixa = lancacaixa(bnc, bnc1, formulario,
                             maisum ? identidadedoevento(FonteEvento::Recebimento, chave, textovalor(pagos))
                                    : identidadedoevento(FonteEvento::Recebimento, chave),
                             qint16(numerocaixa(caixa)), p.saldoempresa ? 1 : 0, QString(), res.pagamentoparcial,
                             r.gerarnova ? nova : QString(), f.codigo, f.centrocusto, p.nomecliente,
                             maisum ? pagos - g->recebido : pagos, QStringLiteral("E"),
                             QStringLiteral("Transferido do Contas a receber"), f.datapagamento);
      if (res.caixa.lancamento == Lancamento::Falhou) {
        res.fim = FimGravacao::Falhou;
        res.passo = etapa;
        return res;
      }
      if (!lancamentocumprido(res.caixa)) {
        res.fim = FimGravacao::NaoLancada;
        return res;
      }
    }

    // 2060-2390: the title's first commission row, paid on the payment day
    // once its salesman is known.
    etapa = 2060;
    const std::optional<qint64> comissao = linhadecomissao(bnc, f.codigo);
    etapa = 2150;
    const std::optional<registers::Cliente> cliente =
        comissao ? registers::lecliente(bnc, f.codigocliente) : std::nullopt;
    if (!comissao) {
      res.fim = FimGravacao::SemComissao;
    } else if (!cliente) {
      res.fim = FimGravacao::ClienteNaoCadastrado;
    } else if (cliente->vendedor.isEmpty() && !r.vendedor) {
      res.fim = FimGravacao::VendedorCancelado;
    } else {
      etapa = 2320;
      const bool docliente = !cliente->vendedor.isEmpty();
      const QString vendedor = (docliente ? cliente->vendedor : *r.vendedor).rightJustified(5, u'0');
      if (docliente && !vendedorcadastrado(bnc, vendedor)) {
        res.fim = FimGravacao::VendedorNaoCadastrado;
      } else {
        etapa = 2380;
        // A commission paid to the salesman already keeps the day he was paid.
        bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET QUITADO = TRUE, [DATA DO PAGAMENTO] = "
                                   "CASE WHEN PAGO = TRUE THEN [DATA DO PAGAMENTO] ELSE ? END WHERE id = ?"),
                    {*baixa, *comissao});
      }
    }
    etapa = 2400;
    tr.commit();
  } catch (const platform::NumberedError& e) {
    return falha(etapa, e.number(), platform::errorText(e));
  } catch (const std::exception& e) {
    return falha(etapa, 5, platform::errorText(e));
  }
  return res;
}

void marcaremoto(const db::Connection& central, const QString& cnpj, const QString& codigo, const QDate& pagamento) {
  central.execute(
      QStringLiteral("UPDATE titulosempresas SET pago = TRUE, [data do pagamento] = ? WHERE empresacnpj = ? AND SeuNumero = ?"),
      {pagamento.startOfDay(), cnpj, codigo});
}

}  // namespace finance
