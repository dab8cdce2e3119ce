#include "sales/quote_update_record.h"

#include <QMap>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"

namespace sales {
namespace {

const QString kOrcamentos = QStringLiteral("ORCAMENTOS");
const QString kMestre3 = QStringLiteral("mestre3");
const QString kMestre4 = QStringLiteral("mestre4");

// The kind letter of a line a procedure adds, by its code: the 60000
// services "D", the other services `outro`.
QString tipopelocodigo(const QString& codigo, const char* outro) {
  return codigo.startsWith(QLatin1Char('6')) ? QStringLiteral("D") : QString::fromLatin1(outro);
}

const QString kInsereLinha = QStringLiteral(
    "INSERT INTO ORCAMENTOS.[XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, QUANTIDADE, TIPO, "
    "DESCONTO, ANO, NUMERO, NOVO, SUBTOTAL, ORIGINAL, [PAGA COMISSAO], ORCAMENTO) VALUES (?, ?, ?, ?, ?, '', 0, ?, ?, ?, ?, ?, "
    "TRUE, ?)");

// One quote line added by a procedure, priced at `unitario` (null: no price).
void inserelinha(const db::Connection& c, const QString& orcamento, const QVariant& servico, const QVariant& descricao,
                 double quantidade, const QVariant& unitario, const QString& novo) {
  QVariant subtotal;
  if (!db::isNull(unitario)) subtotal = QVariant::fromValue(db::toMoney(unitario) * quantidade);
  c.execute(kInsereLinha, {servico, orcamento.left(5), descricao, unitario, quantidade, orcamento.mid(5, 2), orcamento.mid(7, 3),
                           novo, subtotal, unitario, orcamento});
}

bool noservidor(const db::Connection& c) { return c.database().backend() == db::Backend::Postgres; }

// The values as the text of one PostgreSQL array, bound once and read back
// element by element; none when a value's type has no such form.
std::optional<QString> comoarray(const std::vector<QVariant>& valores) {
  QString a;
  a.reserve(qsizetype(valores.size()) * 8 + 2);
  a += u'{';
  for (size_t i = 0; i < valores.size(); ++i) {
    if (i > 0) a += u',';
    if (!db::appendArrayElement(a, valores[i])) return std::nullopt;
  }
  a += u'}';
  return a;
}

// The server's type of a declared column.
QString tipodacoluna(const QString& catalogo, const QString& tabela, const QString& coluna) {
  const db::ColumnDef* def = db::declaredTable(catalogo, tabela).column(coluna);
  return db::typeName(db::Backend::Postgres, def ? def->type : db::ColumnType::Text);
}

// The quote lines a procedure adds, as inserelinha writes them, in the
// order added: on the server in one statement, each column that varies
// bound once as an array whose elements are read back side by side into
// the column's type, so that each line costs its write alone; embedded,
// one statement prepared once run per line.
class LinhasNovas {
 public:
  LinhasNovas(const db::Connection& c, QString orcamento) : c_(c), orcamento_(std::move(orcamento)) {}
  void add(const QVariant& servico, const QVariant& descricao, double quantidade, const QVariant& unitario, const QString& novo) {
    linhas_.push_back({servico, descricao, quantidade, unitario, novo});
  }
  void grava() const {
    if (linhas_.empty()) return;
    if (noservidor(c_) && gravanoservidor()) return;
    for (const Linha& l : linhas_) inserelinha(c_, orcamento_, l.servico, l.descricao, l.quantidade, l.unitario, l.novo);
  }

 private:
  struct Linha {
    QVariant servico, descricao;
    double quantidade;
    QVariant unitario;
    QString novo;
  };
  // False, nothing written, where a value has no array form.
  bool gravanoservidor() const {
    static const char* const Colunas[] = {"SERVICO", "DESCRICAO", "UNITARIO", "QUANTIDADE", "NOVO", "SUBTOTAL"};
    std::array<std::vector<QVariant>, std::size(Colunas)> valores;
    for (const Linha& l : linhas_) {
      QVariant subtotal;
      if (!db::isNull(l.unitario)) subtotal = QVariant::fromValue(db::toMoney(l.unitario) * l.quantidade);
      const QVariant linha[] = {l.servico, l.descricao, l.unitario, l.quantidade, l.novo, subtotal};
      for (size_t c = 0; c < std::size(Colunas); ++c) valores[c].push_back(linha[c]);
    }
    db::Params arrays;
    QStringList lidas, listas;
    for (size_t c = 0; c < std::size(Colunas); ++c) {
      const std::optional<QString> a = comoarray(valores[c]);
      if (!a) return false;
      arrays << *a;
      listas << QStringLiteral("unnest(CAST(? AS _text)) AS column%1").arg(c + 1);
      lidas << QStringLiteral("CAST(v.column%1 AS %2)")
                   .arg(c + 1)
                   .arg(tipodacoluna(kOrcamentos, QStringLiteral("XPRODUTOS ORC AVULSO"), QString::fromLatin1(Colunas[c])));
    }
    // ORIGINAL is the unit price as written.
    c_.execute(QStringLiteral("INSERT INTO ORCAMENTOS.[XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                              "QUANTIDADE, TIPO, DESCONTO, ANO, NUMERO, NOVO, SUBTOTAL, ORIGINAL, [PAGA COMISSAO], ORCAMENTO) "
                              "SELECT %1, ?, %2, %3, %4, '', 0, ?, ?, %5, %6, %3, TRUE, ? FROM (SELECT %7) AS v")
                   .arg(lidas[0], lidas[1], lidas[2], lidas[3], lidas[4], lidas[5], listas.join(QStringLiteral(", "))),
               db::Params{orcamento_.left(5), orcamento_.mid(5, 2), orcamento_.mid(7, 3), orcamento_} + arrays);
    return true;
  }
  const db::Connection& c_;
  QString orcamento_;
  std::vector<Linha> linhas_;
};

// The services of the codes, each code's or none, in their order: on the
// server in one statement, the codes numbered side by side with their
// places, each found by its key; embedded, one statement
// prepared once run per code.
std::vector<std::optional<registers::Servico>> leservicos(const db::Connection& cadastro, const QStringList& codigos) {
  std::vector<std::optional<registers::Servico>> r(size_t(codigos.size()));
  if (codigos.isEmpty()) return r;
  if (noservidor(cadastro)) {
    const std::optional<QString> a = comoarray(std::vector<QVariant>(codigos.cbegin(), codigos.cend()));
    db::RecordSet rs = cadastro.query(QStringLiteral("SELECT k.n AS ordemdocodigo, s.* FROM (SELECT unnest(CAST(? AS _text)) AS "
                                                     "codigo, generate_series(1, ?) AS n) AS k JOIN SERVICOS s ON s.CODIGO = "
                                                     "CAST(k.codigo AS %1)")
                                          .arg(tipodacoluna(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"),
                                                            QStringLiteral("CODIGO"))),
                                      {*a, codigos.size()});
    const int n = rs.fieldIndex(QStringLiteral("ordemdocodigo"));
    for (; !rs.eof(); rs.moveNext()) r[size_t(rs.value(n).toLongLong() - 1)] = registers::leservico(rs);
    return r;
  }
  for (qsizetype i = 0; i < codigos.size(); ++i) r[size_t(i)] = registers::leservico(cadastro, codigos[i]);
  return r;
}

// The names (0, 2, ... 8) and abbreviations (1, 3, ... 9) of the five services.
std::array<QVariant, 10> tiposdeservicos(const db::Connection& bnc) {
  std::array<QVariant, 10> r{};
  const db::RecordSet t = bnc.query(QStringLiteral("SELECT * FROM mestre1.[TIPOS DE SERVICOS] ORDER BY id LIMIT 1"));
  if (t.count() > 0)
    for (int i = 0; i < 10; ++i) r[size_t(i)] = t.value(i);
  return r;
}

const char* const kPrecos[5] = {"inspecao", "recarga", "teste", "pintura", "decapagem"};

// The equipment the order identified, one line per service code and set of
// services done; with `decapagem` the tested ones carry stripping and
// painting in description and price.
void totalizanovahidro(db::ProcedureCall& call, bool decapagem) {
  const db::Connection& c = call.connection();
  const QString orcamento = call[0].text();
  const std::array<QVariant, 10> tipos = tiposdeservicos(c);
  auto abreviatura = [&](int servico) { return db::toText(tipos[size_t(servico * 2 + 1)]); };
  struct Grupo {
    QString codigo;
    bool inspecao = false, recarga = false, teste = false;
    double quantidade = 0;
  };
  QMap<QString, Grupo> grupos;
  QStringList ordem;
  db::RecordSet rs = c.query(QStringLiteral("SELECT [CODIGO EXTINTOR], [INSPEÇAO], RECARGA, TESTE FROM mestre3.[NOVA HIDRO] "
                                                  "WHERE [ORDEM RETIRADA] = ? ORDER BY [CODIGO EXTINTOR]"),
                                   {orcamento});
  for (db::RecordSet& r = rs; !r.eof(); r.moveNext()) {
    Grupo g;
    g.codigo = r[0].text();
    g.inspecao = r[1].toBool();
    g.recarga = r[2].toBool();
    g.teste = r[3].toBool();
    const QString chave = QStringLiteral("%1|%2%3%4").arg(g.codigo).arg(g.inspecao).arg(g.recarga).arg(g.teste);
    if (!grupos.contains(chave)) {
      grupos.insert(chave, g);
      ordem << chave;
    }
    grupos[chave].quantidade += 1;
  }
  const db::Connection& cadastro = call.connection().owner().get(common::chave::BNC);
  QStringList codigos;
  for (const QString& chave : ordem) codigos << grupos[chave].codigo;
  const std::vector<std::optional<registers::Servico>> servicos = leservicos(cadastro, codigos);
  LinhasNovas novas(c, orcamento);
  for (qsizetype i = 0; i < ordem.size(); ++i) {
    const Grupo& g = grupos[ordem[i]];
    const std::optional<registers::Servico>& s = servicos[size_t(i)];
    QStringList feitos;
    db::Money preco;
    // The price of service kind `servico` (0 inspection ... 4 stripping).
    auto soma = [&](bool feito, int servico) {
      if (!feito) return;
      feitos << abreviatura(servico);
      if (s) preco += s->valor[size_t(servico)].value_or(db::Money());
    };
    soma(g.inspecao, 0);
    soma(g.recarga, 1);
    soma(g.teste, 2);
    if (decapagem && g.teste) {
      soma(true, 3);
      soma(true, 4);
    }
    const QString nome = s ? s->discriminacao : QString();
    const QString descricao = (feitos.join(QLatin1Char('/')) + QLatin1Char(' ') + nome).trimmed();
    novas.add(g.codigo, descricao, g.quantidade, QVariant::fromValue(preco), tipopelocodigo(g.codigo, "C"));
  }
  novas.grava();
}

// Rows of a table of the order grouped by part or service and price, each
// group one quote line.
void agrupalinhas(db::ProcedureCall& call, const QString& tabela, const QString& quantidade, const char* tipo) {
  const db::Connection& c = call.connection();
  const QString orcamento = call[0].text();
  db::RecordSet rs = c.query(QStringLiteral("SELECT [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], SUM(%1) FROM %2 "
                                                  "WHERE [CODIGO RETIRADA] = ? GROUP BY [CODIGO PECA], [NOME DA PEÇA], "
                                                  "[VALOR DA PEÇA] ORDER BY [CODIGO PECA]")
                                       .arg(quantidade, tabela),
                                   {orcamento});
  LinhasNovas novas(c, orcamento);
  for (db::RecordSet& r = rs; !r.eof(); r.moveNext()) {
    const QString codigo = r[0].text();
    const QVariant valor = r.value(2);
    novas.add(codigo, r.value(1), r[3].isNull() ? 1.0 : r[3].toDouble(),
              db::isNull(valor) ? QVariant() : QVariant::fromValue(db::toMoney(valor)),
              QString::fromLatin1(tipo).isEmpty() ? tipopelocodigo(codigo, "C") : QString::fromLatin1(tipo));
  }
  novas.grava();
}

void marcatransferido(db::ProcedureCall& call, const QString& tabela) {
  call.connection().execute(QStringLiteral("UPDATE %1 SET TRANSFERIDO = TRUE WHERE [CODIGO RETIRADA] = ?").arg(tabela),
                            {call[0].text()});
}

// Runs a procedure of the update; a failure throws with its step.
void procedimento(int passo, const db::Connection& c, const QString& nome, const std::optional<QString>& orcamento) {
  const db::Procedure* p = db::procedures().find(c.catalog(), nome);
  if (!p) throw ErroAtualizacao(passo, db::err::CommandError, QStringLiteral("procedure %1 não encontrada").arg(nome));
  std::vector<std::optional<QVariant>> valores;
  if (orcamento) valores.push_back(QVariant(*orcamento));
  db::runProcedure(c, *p, valores);
}

// The client's list prices (PRECO, then inspecao to decapagem) of each
// line's service, in the lines' order, none for a service the list lacks:
// on the server in one statement, the services numbered side by side with
// their places, each found by the list's key; embedded,
// one statement prepared once run per line.
template <class Linha>
std::vector<std::optional<std::array<QVariant, 6>>> listadocliente(const db::Connection& bnc, const QString& cliente,
                                                                   const std::vector<Linha>& linhas, QString Linha::*servico) {
  std::vector<std::optional<std::array<QVariant, 6>>> r(linhas.size());
  if (linhas.empty()) return r;
  const auto precos = [](const db::RecordSet& rs, int primeira) {
    std::array<QVariant, 6> p;
    for (int i = 0; i < 6; ++i) p[size_t(i)] = rs.value(primeira + i);
    return p;
  };
  if (noservidor(bnc)) {
    std::vector<QVariant> itens;
    for (const Linha& l : linhas) itens.push_back(l.*servico);
    const QString tipo = tipodacoluna(QStringLiteral("mestre1"), QStringLiteral("LISTA"), QStringLiteral("ITEM"));
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT k.n, l.preco, l.inspecao, l.recarga, l.teste, l.pintura, l.decapagem FROM "
                                                "(SELECT unnest(CAST(? AS _text)) AS item, generate_series(1, ?) AS n) AS k JOIN LISTA "
                                                "l ON l.[CODIGO CLIENTE] = CAST(? AS %1) AND l.ITEM = CAST(k.item AS %1)")
                                     .arg(tipo),
                                 {*comoarray(itens), qsizetype(itens.size()), cliente});
    for (; !rs.eof(); rs.moveNext()) r[size_t(rs.value(0).toLongLong() - 1)] = precos(rs, 1);
    return r;
  }
  for (size_t i = 0; i < linhas.size(); ++i) {
    const db::RecordSet lista = bnc.query(
        QStringLiteral("SELECT preco, inspecao, recarga, teste, pintura, decapagem FROM LISTA WHERE [CODIGO CLIENTE] = ? "
                       "AND ITEM = ?"),
        {cliente, linhas[i].*servico});
    if (lista.count() > 0) r[i] = precos(lista, 0);
  }
  return r;
}

// The lines' new unit prices and subtotals, each line by its NUMERO ITEM:
// on the server in one statement, each column bound once as an array;
// embedded, one statement prepared once run per line.
void repreca(const db::Connection& bnc7, const std::vector<std::array<QVariant, 3>>& linhas) {
  if (linhas.empty()) return;
  if (noservidor(bnc7)) {
    std::array<std::vector<QVariant>, 3> colunas;
    for (const auto& l : linhas)
      for (size_t c = 0; c < 3; ++c) colunas[c].push_back(l[c]);
    std::array<std::optional<QString>, 3> a;
    for (size_t c = 0; c < 3; ++c) a[c] = comoarray(colunas[c]);
    if (a[0] && a[1] && a[2]) {
      const auto tipo = [](const char* coluna) {
        return tipodacoluna(kOrcamentos, QStringLiteral("XPRODUTOS ORC AVULSO"), QString::fromLatin1(coluna));
      };
      bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET UNITARIO = CAST(v.column2 AS %1), SUBTOTAL = CAST(v.column3 "
                                  "AS %2) FROM (SELECT unnest(CAST(? AS _text)) AS column1, unnest(CAST(? AS _text)) AS column2, "
                                  "unnest(CAST(? AS _text)) AS column3) AS v WHERE [NUMERO ITEM] = CAST(v.column1 AS %3)")
                       .arg(tipo("UNITARIO"), tipo("SUBTOTAL"), tipo("NUMERO ITEM")),
                   {*a[0], *a[1], *a[2]});
      return;
    }
  }
  for (const auto& l : linhas)
    bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET UNITARIO = ?, SUBTOTAL = ? WHERE [NUMERO ITEM] = ?"),
                 {l[1], l[2], l[0]});
}

}  // namespace

bool orcamentobloqueado(const db::Connection& bnc7, const QString& orcamento) {
  return db::toFlag(
      bnc7.scalar(QStringLiteral("SELECT [nao atualizar mais] FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento}));
}

bool orcamentoatualizado(const db::Connection& bnc7, const QString& orcamento) {
  return db::toFlag(bnc7.scalar(QStringLiteral("SELECT Atualizado FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento}));
}

ResultadoAtualizacao atualizaorcamento(const ConexoesAtualizacao& c, const Atualizacao& a) {
  const db::Connection& bnc7 = c.bnc7;
  const db::Connection& bnc4 = c.bnc4;
  const db::Connection& bnc5 = c.bnc5;
  const db::Connection& bnc = c.bnc;
  const OpcoesAtualizacao& o = a.opcoes;
  ResultadoAtualizacao resultado;
  int passo = 170;
  db::Transaction tx(bnc7.database());
  try {
    // The client first, as every write that may make a quote's header
    // takes it. The quote's lines take turns with its other line writers:
    // two stations updating it at once leave the order's lines once. The
    // header, under the year in hand, takes its own key's turn too, the
    // two in the order of their codes.
    registers::travacliente(bnc, a.cliente);
    QStringList turnos{a.orcamento};
    if (a.orcamentoano.compare(a.orcamento, Qt::CaseInsensitive) != 0) turnos << a.orcamentoano;
    turnos.sort(Qt::CaseInsensitive);
    for (const QString& codigo : turnos) travaorcamento(bnc7, codigo);
    const CabecalhoSeguido seguido(bnc7, a.orcamentoano, a.lido);
    // The quote of the order, a new one included, is this number's: its
    // header is made here with the lines the order gives it, so no later
    // save numbers it apart from them.
    passo = 600;
    if (!registers::existeorcamento(bnc7, a.orcamentoano)) {
      bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], NUMERO, ANO, ORCAMENTO, "
                                  "[DATADE EMISSAO], Atualizado) VALUES (?, ?, ?, ?, ?, FALSE)"),
                   {a.cliente, a.numero, a.ano, a.orcamentoano, QDateTime(ui::clock().today(), QTime())});
      registers::avancacontador(bnc, a.orcamentoano);
    }
    passo = 170;
    const struct {
      int passo;
      bool marcado;
      const char* tipo;
    } remocoes[] = {{180, o.livres, "A"}, {210, o.novos, "B"}, {240, o.serv100, "C"}, {270, o.serv60, "D"}, {300, o.pecmat, "F"}};
    for (const auto& r : remocoes) {
      passo = r.passo;
      if (r.marcado)
        bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE NOVO = ? AND ORCAMENTO = ?"),
                     {QString::fromLatin1(r.tipo), a.orcamento});
    }
    passo = o.chedec ? 350 : 330;
    procedimento(passo, bnc4, o.chedec ? QStringLiteral("TOTALIZA_NOVA_HIDRO1") : QStringLiteral("TOTALIZA_NOVA_HIDRO"),
                 a.orcamento);
    if (o.pecas) {
      passo = 380;
      procedimento(passo, bnc4, QStringLiteral("pecasbaixadas"), a.orcamento);
      if (o.chorc) {
        passo = 410;
        procedimento(passo, bnc4, QStringLiteral("pecasbaixadas1"), a.orcamento);
      }
    }
    if (o.mangueiras) {
      passo = 450;
      procedimento(passo, bnc5, QStringLiteral("EXCLUI_NOVA_TEMP"), std::nullopt);
      passo = 460;
      procedimento(passo, bnc5, QStringLiteral("TOTALIZA_TESTE_DE_MANGUEIRAS"), a.orcamento);
      passo = 470;
      procedimento(passo, bnc5, QStringLiteral("EXPORTA_NOVA_TEMP"), a.orcamento);
    }
    if (o.chorc) {
      // The flags are stored here, whatever the later steps write.
      passo = 500;
      bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET Atualizado = TRUE WHERE ORCAMENTO = ?"), {a.orcamentoano});
      passo = 510;
      bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [nao atualizar mais] = TRUE WHERE ORCAMENTO = ?"),
                   {a.orcamentoano});
    }
    if (o.observacao) {
      passo = 670;
      const db::RecordSet ordem = bnc4.query(
          QStringLiteral("SELECT [OBSERVA PRODUCAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ? LIMIT 1"), {a.orcamento});
      if (ordem.count() > 0 && !ordem[0].isNull()) {
        const QString obs = ordem[0].text();
        passo = 710;
        bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [OBS 1] = CASE WHEN [OBS 1] IS NULL THEN ? "
                                    "ELSE [OBS 1] || ? || ? END WHERE ORCAMENTO = ?"),
                     {obs, QStringLiteral("\r"), obs, a.orcamentoano});
        resultado.observacao = obs;
      }
    }
    if (o.extras) {
      passo = 840;
      procedimento(passo, bnc4, QStringLiteral("acrescentaservicoextra"), a.orcamento);
      if (o.chorc) {
        passo = 860;
        procedimento(passo, bnc4, QStringLiteral("acrescentaservicoextra1"), a.orcamento);
      }
    }
    // The re-pricing, line by line in NUMERO ITEM order.
    passo = 890;
    const std::array<QVariant, 10> tipos = tiposdeservicos(bnc);
    struct Linha {
      QVariant numero;
      QString servico, descricao;
      double quantidade;
    };
    std::vector<Linha> linhas;
    {
      db::RecordSet l = bnc7.query(
          QStringLiteral("SELECT [NUMERO ITEM], SERVICO, DESCRICAO, QUANTIDADE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? "
                         "AND NOVO <> 'X' ORDER BY [NUMERO ITEM]"),
          {a.orcamentoano});
      for (; !l.eof(); l.moveNext())
        if (!l[1].isNull()) linhas.push_back({l.value(0), l[1].text(), l[2].text(), l[3].toDouble()});
    }
    passo = 930;
    const std::vector<std::optional<std::array<QVariant, 6>>> precos = listadocliente(bnc, a.cliente, linhas, &Linha::servico);
    passo = 970;
    std::vector<std::array<QVariant, 3>> novos;
    for (size_t i = 0; i < linhas.size(); ++i) {
      if (!precos[i]) continue;
      const Linha& l = linhas[i];
      const std::array<QVariant, 6>& lista = *precos[i];
      QVariant preco = QVariant::fromValue(db::Money());
      if (!l.servico.startsWith(QLatin1Char('1'))) {
        preco = lista[0];
      } else {
        for (int k = 0; k < 5; ++k) {
          const QVariant& nome = tipos[size_t(2 * k)];
          const QVariant& abrev = tipos[size_t(2 * k + 1)];
          auto contem = [&](const QVariant& v) { return !db::isNull(v) && l.descricao.contains(db::toText(v), Qt::CaseSensitive); };
          if (contem(nome) || contem(abrev)) {
            preco = lista[size_t(k + 1)];
            break;
          }
        }
      }
      QVariant unitario, subtotal;
      if (!db::isNull(preco)) {
        unitario = QVariant::fromValue(db::toMoney(preco));
        subtotal = QVariant::fromValue(db::toMoney(preco) * l.quantidade);
      }
      novos.push_back({l.numero, unitario, subtotal});
    }
    passo = 1100;
    repreca(bnc7, novos);
    passo = 1150;
    resultado.cabecalho = seguido.atual();
    tx.commit();
  } catch (const ErroAtualizacao&) {
    throw;
  } catch (const platform::NumberedError& e) {
    throw ErroAtualizacao(passo, e.number(), e.description());
  } catch (const std::exception& e) {
    throw ErroAtualizacao(passo, 5, QString::fromUtf8(e.what()));
  }
  return resultado;
}

void baixaorcamentoafazer(const db::Connection& bnc7, const QString& orcamento) {
  bnc7.execute(QStringLiteral("DELETE FROM [FATURAR ESTES] WHERE orcamento = ? AND tipo = 1"), {orcamento});
}

void registraprocedimentosatualizacao(db::ProcedureRegistry& r) {
  const std::vector<db::ProcedureParam> orcamento{{QStringLiteral("@orcamento"), db::ColumnType::Text, 13}};
  r.add(kMestre3, QStringLiteral("TOTALIZA_NOVA_HIDRO"), orcamento,
        [](db::ProcedureCall& call) { totalizanovahidro(call, false); });
  r.add(kMestre3, QStringLiteral("TOTALIZA_NOVA_HIDRO1"), orcamento,
        [](db::ProcedureCall& call) { totalizanovahidro(call, true); });
  r.add(kMestre3, QStringLiteral("pecasbaixadas"), orcamento, [](db::ProcedureCall& call) {
    agrupalinhas(call, QStringLiteral("mestre3.PECAS"), QStringLiteral("QUANTIDADE"), "F");
  });
  // The locking variants mark what they took as carried into the quote.
  r.add(kMestre3, QStringLiteral("pecasbaixadas1"), orcamento,
        [](db::ProcedureCall& call) { marcatransferido(call, QStringLiteral("mestre3.PECAS")); });
  r.add(kMestre3, QStringLiteral("acrescentaservicoextra"), orcamento, [](db::ProcedureCall& call) {
    agrupalinhas(call, QStringLiteral("mestre3.[SERVICOS ATRIBUIDOS]"), QStringLiteral("quantidade"), "");
  });
  r.add(kMestre3, QStringLiteral("acrescentaservicoextra1"), orcamento,
        [](db::ProcedureCall& call) { marcatransferido(call, QStringLiteral("mestre3.[SERVICOS ATRIBUIDOS]")); });
  // The hoses: staged per quote in mestre4, one row per diameter and length.
  r.add(kMestre4, QStringLiteral("EXCLUI_NOVA_TEMP"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre4.[NOVA TEMP]")); });
  r.add(kMestre4, QStringLiteral("TOTALIZA_TESTE_DE_MANGUEIRAS"), orcamento, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const QString os = call[0].text();
    db::RecordSet rs = c.query(QStringLiteral("SELECT DIAMETRO, [COMPRIMENTO NOMINAL], COUNT(*) FROM mestre4.[TESTE DE "
                                                    "MANGUEIRA] WHERE OSNUMERO = ? GROUP BY DIAMETRO, [COMPRIMENTO NOMINAL] "
                                                    "ORDER BY DIAMETRO, [COMPRIMENTO NOMINAL]"),
                                     {os});
    for (db::RecordSet& m = rs; !m.eof(); m.moveNext()) {
      const db::RecordSet s = c.query(QStringLiteral("SELECT CODIGO, [VALOR 3] FROM mestre1.SERVICOS WHERE TIPO = 'MANGUEIRA' "
                                                     "AND CAPACIDADE = ? ORDER BY CODIGO LIMIT 1"),
                                      {m.value(1)});
      c.execute(QStringLiteral("INSERT INTO mestre4.[NOVA TEMP] (ORCAMENTO, SERVICO, DESCRICAO, QUANTIDADE, UNITARIO) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {os, s.count() > 0 ? s.value(0) : QVariant(),
                 QStringLiteral("TESTE HIDROSTATICO MANGUEIRA %1\" X %2M").arg(m[0].text(), m[1].text()), m[2].toDouble(),
                 s.count() > 0 ? s.value(1) : QVariant()});
    }
  });
  r.add(kMestre4, QStringLiteral("EXPORTA_NOVA_TEMP"), orcamento, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const QString os = call[0].text();
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT SERVICO, DESCRICAO, QUANTIDADE, UNITARIO FROM mestre4.[NOVA TEMP] WHERE ORCAMENTO = ? ORDER BY id"),
        {os});
    for (db::RecordSet& m = rs; !m.eof(); m.moveNext())
      inserelinha(c, os, m.value(0), m.value(1), m[2].toDouble(), m.value(3), QStringLiteral("C"));
  });
}

}  // namespace sales
