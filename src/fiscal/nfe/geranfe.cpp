#include "fiscal/nfe/geranfe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "common/code128_text.h"
#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "company/tax_reform_record.h"
#include "fiscal/final_items_record.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/regras_nfe.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"

namespace fiscal {

// --- The saved rows -----------------------------------------------------------------------

namespace {

// One UTF-16 unit case folded.
char16_t dobra(char16_t u) {
  if (u < 0x80) return u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
  return QChar::toCaseFolded(u);
}

// The k units (1 to 4) from u side by side in a word, the rest zero.
quint64 palavra(const char16_t* u, qsizetype k) {
  char16_t unidades[4] = {};
  if (k == 4) {
    std::memcpy(unidades, u, sizeof unidades);
  } else {
    for (qsizetype i = 0; i < k; ++i) unidades[i] = u[i];
  }
  quint64 w;
  std::memcpy(&w, unidades, sizeof w);
  return w;
}

// The word's units case folded. Names are mostly ASCII: a word of ASCII
// has its capitals folded at once (each unit from 'A' to 'Z' gains 0x20);
// any other is folded unit by unit.
quint64 dobrado(quint64 w) {
  if ((w & 0xFF80FF80FF80FF80ull) == 0) {
    const quint64 desdeA = w + 0x003F003F003F003Full;  // 0x80 set in a unit from 'A' on
    const quint64 depoisZ = w + 0x0025002500250025ull;  // 0x80 set in a unit after 'Z'
    return w | (((desdeA & ~depoisZ) & 0x0080008000800080ull) >> 2);
  }
  char16_t unidades[4];
  std::memcpy(unidades, &w, sizeof w);
  for (char16_t& u : unidades) u = dobra(u);
  std::memcpy(&w, unidades, sizeof w);
  return w;
}

const char16_t* unidades(const QString& s) { return reinterpret_cast<const char16_t*>(s.constData()); }

}  // namespace

std::size_t RegistroNfe::SemCaixa::operator()(const QString& s) const {
  const char16_t* u = unidades(s);
  const qsizetype n = s.size();
  quint64 h = quint64(n);
  for (qsizetype i = 0; i < n; i += 4) h = (h ^ dobrado(palavra(u + i, std::min<qsizetype>(4, n - i)))) * 0x100000001B3ull;
  return std::size_t(h ^ (h >> 29));
}

bool RegistroNfe::SemCaixa::operator()(const QString& a, const QString& b) const {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const char16_t* x = unidades(a);
  const char16_t* y = unidades(b);
  for (qsizetype i = 0; i < n; i += 4) {
    const qsizetype k = std::min<qsizetype>(4, n - i);
    const quint64 p = palavra(x + i, k), q = palavra(y + i, k);
    if (p != q && dobrado(p) != dobrado(q)) return false;
  }
  return true;
}

template <class Nome>
std::shared_ptr<RegistroNfe::Colunas> RegistroNfe::colunasdaleitura(int n, Nome nome) {
  // The column names of the last reads with their positions: the same
  // statements, read note after note, find theirs made. A row that adds a
  // column never changes them: they are never its alone.
  struct Lida {
    QStringList nomes;
    std::shared_ptr<Colunas> colunas;
  };
  thread_local std::vector<Lida> lidas;  // the latest last
  constexpr std::size_t Guardadas = 8;
  for (const Lida& l : lidas) {
    if (l.nomes.size() != n) continue;
    int i = 0;
    while (i < n && l.nomes[i] == nome(i)) ++i;
    if (i == n) return l.colunas;
  }
  Lida nova{{}, std::make_shared<Colunas>()};
  nova.nomes.reserve(n);
  for (int i = 0; i < n; ++i) {
    nova.nomes << nome(i);
    (*nova.colunas)[nova.nomes.back()] = std::size_t(i);
  }
  if (lidas.size() == Guardadas) lidas.erase(lidas.begin());
  lidas.push_back(std::move(nova));
  return lidas.back().colunas;
}

std::shared_ptr<RegistroNfe::Colunas> RegistroNfe::colunasdaleitura(const db::RecordSet& rs) {
  return colunasdaleitura(rs.fieldCount(), [&rs](int i) { return rs.fieldName(i); });
}

RegistroNfe::RegistroNfe(const db::RecordSet& rs) : RegistroNfe(rs, colunasdaleitura(rs)) {}

RegistroNfe::RegistroNfe(const db::RecordSet& rs, std::shared_ptr<Colunas> colunas) : colunas_(std::move(colunas)) {
  valores_.reserve(std::size_t(rs.fieldCount()));
  for (int i = 0; i < rs.fieldCount(); ++i) valores_.emplace_back(rs.value(i));
}

std::vector<RegistroNfe> RegistroNfe::linhas(db::RecordSet& rs) {
  std::vector<RegistroNfe> r;
  r.reserve(std::size_t(rs.count()));
  const std::shared_ptr<Colunas> colunas = colunasdaleitura(rs);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) r.push_back(RegistroNfe(rs, colunas));
  return r;
}

std::vector<RegistroNfe> RegistroNfe::linhas(db::Rows rows) {
  std::vector<RegistroNfe> r;
  if (!rows.columns) return r;
  const db::Columns& c = *rows.columns;
  const int n = int(c.visible.size());
  const std::shared_ptr<Colunas> colunas =
      colunasdaleitura(n, [&c](int i) -> const QString& { return c.list[std::size_t(c.visible[std::size_t(i)])].name; });
  r.reserve(std::size_t(rows.rowCount));
  for (int linha = 0; linha < rows.rowCount; ++linha) {
    RegistroNfe l;
    l.colunas_ = colunas;
    l.valores_.reserve(std::size_t(n));
    QVariant* valores = rows.values.data() + std::size_t(linha) * c.list.size();
    for (const int i : c.visible) l.valores_.emplace_back(std::move(valores[i]));
    r.push_back(std::move(l));
  }
  return r;
}

const db::Value& RegistroNfe::operator[](const QString& coluna) const {
  static const db::Value nulo;
  if (!colunas_) return nulo;
  const auto it = colunas_->find(coluna);
  return it == colunas_->end() ? nulo : valores_[it->second];
}

void RegistroNfe::define(const QString& coluna, const QVariant& v) {
  if (colunas_) {
    const auto it = colunas_->find(coluna);
    if (it != colunas_->end()) {
      valores_[it->second] = db::Value(v);
      return;
    }
  }
  // A new column: on this row's own copy of the names.
  if (!colunas_)
    colunas_ = std::make_shared<Colunas>();
  else if (colunas_.use_count() > 1)
    colunas_ = std::make_shared<Colunas>(*colunas_);
  (*colunas_)[coluna] = valores_.size();
  valores_.emplace_back(v);
}

namespace {

// A refusal with the exclamation icon, titled titulomsg unless another
// title is given.
common::Aviso recusa(const QString& texto, const QString& titulo = {}) {
  return {texto, ui::vbExclamation, titulo.isEmpty() ? common::shared().titulomsg : titulo};
}

// The error report of a stage that failed, in the platform's box.
common::Aviso falha(int passo, int numero, const QString& descricao) {
  return {QStringLiteral("Erro na linha: %1 Geranfe: %2 %3").arg(passo).arg(numero).arg(descricao),
          ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg, true};
}

}  // namespace

void avisanfe(MontagemNfe& m, const QString& texto, const QString& titulo) { m.avisos.push_back(recusa(texto, titulo)); }

void gravanocabecalho(MontagemNfe& m, const std::vector<std::pair<QString, QVariant>>& colunas) {
  for (const auto& [coluna, valor] : colunas) m.nota.cabecalho.define(coluna, valor);
  gravanocabecalho(m.bnc, m.nota.tiponota,
                   identidadedanota(m.nota.tiponota, m.nota.cabecalho[QStringLiteral("NUMERO DA NOTA")].text(), common::empresa()),
                   colunas);
}

void gravaibscbsdaslinhas(MontagemNfe& m) {
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  const QString tabela = tabelasfinais(m.nota.tiponota).value(0);
  const QString numero = m.nota.cabecalho[QStringLiteral("NUMERO DA NOTA")].text();
  // The lines with an id, with their figures in the columns' order.
  static const char* const Colunas[] = {"CST IBS CBS", "CCLASSTRIB IBS CBS", "vBCIBSCBS", "pIBSUF", "vIBSUF",
                                        "pIBSMun",     "vIBSMun",            "pCBS",      "vCBS",   "vProd"};
  const auto d = [](db::Money x) { return QVariant::fromValue(x); };
  std::vector<std::pair<QVariant, std::array<QVariant, std::size(Colunas)>>> linhas;
  for (std::size_t i = 0; i < m.nota.itens.size() && i < m.ibscbsitens.size(); ++i)
    if (const db::Value& id = m.nota.itens[i][QStringLiteral("id")]; !id.isNull()) {
      const ::nfe::Util::IbsCbs& v = m.ibscbsitens[i];
      const std::optional<db::Money> vprod = i < m.vprodsitens.size() ? m.vprodsitens[i] : std::nullopt;
      linhas.push_back({id.variant(),
                        {v.CST, v.cClassTrib, d(v.vBC), v.pIBSUF, d(v.vIBSUF), v.pIBSMun, d(v.vIBSMun), v.pCBS, d(v.vCBS),
                         vprod ? d(*vprod) : QVariant()}});
    }
  // On the server, one statement: the lines' ids and each column's figures
  // bound once each, as arrays read back side by side into the columns'
  // types, so that each line costs its write alone.
  if (linhas.empty()) return;
  if (m.bnc.database().backend() == db::Backend::Postgres) {
    const db::TableDef& definida = db::declaredTable(m.bnc.catalog(), tabela);
    const auto tipo = [&](const QString& coluna) {
      const db::ColumnDef* def = definida.column(coluna);
      return db::typeName(db::Backend::Postgres, def ? def->type : db::ColumnType::Text);
    };
    QStringList sets, listas{QStringLiteral("unnest(CAST(? AS _text)) AS column1")};
    std::array<QString, std::size(Colunas) + 1> arrays;
    for (std::size_t c = 0; c <= std::size(Colunas); ++c) {
      QString& a = arrays[c];
      a += u'{';
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i > 0) a += u',';
        if (!db::appendArrayElement(a, c == 0 ? linhas[i].first : linhas[i].second[c - 1]))
          throw db::DbError(db::err::CommandError, QStringLiteral("valor sem forma de lista em %1").arg(tabela));
      }
      a += u'}';
      if (c == 0) continue;
      const QString coluna = QString::fromUtf8(Colunas[c - 1]);
      sets << QStringLiteral("[%1] = CAST(v.column%2 AS %3)").arg(coluna).arg(c + 1).arg(tipo(coluna));
      listas << QStringLiteral("unnest(CAST(? AS _text)) AS column%1").arg(c + 1);
    }
    db::Params p;
    for (const QString& a : arrays) p << a;
    p << numero << true;
    m.bnc.execute(QStringLiteral("UPDATE [%1] SET %2 FROM (SELECT %3) AS v WHERE id = CAST(v.column1 AS %4) AND [NUMERO NOTA] = ? "
                                 "AND status = ?%5")
                      .arg(tabela, sets.join(QStringLiteral(", ")), listas.join(QStringLiteral(", ")), tipo(QStringLiteral("id")),
                           filtro.sql),
                  p + filtro.params);
    return;
  }
  // Embedded, a line a run of one statement prepared once, each line found
  // by its id's index: nothing is compiled for a note, whatever its size.
  QStringList sets;
  for (const char* c : Colunas) sets << QStringLiteral("[%1] = ?").arg(QString::fromUtf8(c));
  const QString sql = QStringLiteral("UPDATE [%1] SET %2 WHERE id = ? AND [NUMERO NOTA] = ? AND status = ?%3")
                          .arg(tabela, sets.join(QStringLiteral(", ")), filtro.sql);
  // The lines are written together or not at all.
  db::Transaction escrita(m.bnc.database(), db::Transaction::AllOrNothing);
  for (const auto& [id, valores] : linhas) {
    db::Params p;
    for (const QVariant& v : valores) p << v;
    p << id << numero << true;
    m.bnc.execute(sql, p + filtro.params);
  }
  escrita.commit();
}

const db::Value& exigido(const RegistroNfe& r, const QString& coluna) {
  const db::Value& v = r[coluna];
  if (v.isNull()) throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo"));
  return v;
}

namespace {

// The issuer's columns the document takes, read with the header under a
// name of their own; NATUREZA holds the trade name.
const QStringList& colunasdaempresa() {
  static const QStringList c{QStringLiteral("CGC"),      QStringLiteral("codigo municipio"), QStringLiteral("NOME"),
                             QStringLiteral("numero"),   QStringLiteral("iestST"),           QStringLiteral("ENDERECO"),
                             QStringLiteral("BAIRRO"),   QStringLiteral("ESTADO"),           QStringLiteral("CEP"),
                             QStringLiteral("TELEFONE"), QStringLiteral("INSC ESTADUAL"),    QStringLiteral("CNAE"),
                             QStringLiteral("IMunic"),   QStringLiteral("NATUREZA"),         QStringLiteral("regime ibscbs")};
  return c;
}
QString daempresa(const QString& coluna) { return QStringLiteral("__empresa ") + coluna; }

// The column after which the header read gives the client's row.
const QString MarcaDoCliente = QStringLiteral("__cliente");
// The classification of the note's nature, read with its items.
const QString DaNatureza = QStringLiteral("__classificacao da natureza da nota");

// The client read with the header, from the columns after the mark (none
// when the note's code names no client), the read left with the columns
// before it alone.
std::optional<registers::Cliente> separacliente(db::Rows& lidas) {
  // The parts of the last read's columns: the same statement, note after
  // note, finds them made.
  struct Partes {
    std::shared_ptr<const db::Columns> de, cabecalho;
    int marca = -1;
    QHash<QString, int> cliente;  // by lower-case name, from the mark on
  };
  thread_local Partes p;
  if (p.de != lidas.columns) {
    p = Partes{};
    const db::Columns& c = *lidas.columns;
    p.marca = c.indexOf(MarcaDoCliente);
    auto cab = std::make_shared<db::Columns>();
    cab->list.assign(c.list.begin(), c.list.begin() + p.marca);
    for (const int i : c.visible) {
      if (i < p.marca) {
        cab->visible.push_back(i);
      } else if (i > p.marca) {
        p.cliente.insert(c.list[std::size_t(i)].name.toLower(), i - p.marca - 1);
      }
    }
    for (int i = 0; i < p.marca; ++i)
      if (!cab->byName.contains(cab->list[std::size_t(i)].name)) cab->byName.insert(cab->list[std::size_t(i)].name, i);
    p.cabecalho = std::move(cab);
    p.de = lidas.columns;
  }
  const QVariant* cliente = lidas.values.data() + p.marca + 1;
  const auto codigo = p.cliente.constFind(QStringLiteral("codigo do cliente"));
  std::optional<registers::Cliente> r;
  if (codigo != p.cliente.cend() && !db::isNull(cliente[*codigo])) r = registers::lecliente(p.cliente, cliente);
  lidas.values.resize(std::size_t(p.marca));
  lidas.columns = p.cabecalho;
  lidas.rowCount = 1;
  return r;
}

}  // namespace

std::optional<NotaNfe> lenotanfe(const db::Connection& bnc, int tiponota, const QString& numero,
                                 const common::IssuingCompany& e) {
  // The header with the issuer and the code of its state, the tax-law
  // settings' count of changes (the settings' catalog is on the same
  // connection) and, on an NF-e, the client, in one read. Each read's rows
  // go to the note whole, without a record set between.
  const db::SqlCondition onde = identidadedanota(tiponota, numero, e);
  static const QString campos = [] {
    QStringList c;
    for (const QString& coluna : colunasdaempresa()) c << QStringLiteral("x.[%1] AS [%2]").arg(coluna, daempresa(coluna));
    c << QStringLiteral("(SELECT s.numero FROM [estados] s WHERE UPPER(s.uf) = UPPER(TRIM(x.ESTADO)) LIMIT 1) AS [%1]")
             .arg(daempresa(NotaNfe::CodigoDoEstado));
    return c.join(QStringLiteral(", "));
  }();
  static const QString alteracoes = QStringLiteral("__alteracoes da reforma");
  const bool comcliente = tiponota == 3;
  db::Rows lidas = bnc.database().select(
      bnc.catalog(),
      QStringLiteral("SELECT h.*, e.*, %4 AS [%5]%6 FROM (SELECT * FROM [%1] WHERE %2 LIMIT 1) h LEFT JOIN (SELECT %3 FROM "
                     "EMPRESA x WHERE x.CGC = ? ORDER BY x.id LIMIT 1) e ON TRUE%7 LIMIT 1")
          .arg(tabeladanota(tiponota).tabela, onde.sql, campos, company::alteracoesdareforma(common::bancsenha()), alteracoes,
               comcliente ? QStringLiteral(", 1 AS [%1], c.*").arg(MarcaDoCliente) : QString(),
               comcliente ? QStringLiteral(" LEFT JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = h.[CODIGO DO CLIENTE]")
                          : QString()),
      onde.params + db::Params{e.cnpjempresa});
  if (lidas.rowCount == 0) return std::nullopt;
  std::optional<registers::Cliente> cliente;
  if (comcliente) cliente = separacliente(lidas);
  std::vector<RegistroNfe> cab = RegistroNfe::linhas(std::move(lidas));
  NotaNfe n;
  n.tiponota = tiponota;
  n.cabecalho = std::move(cab.front());
  n.alteracoesreforma = qRound64(db::toDouble(n.cabecalho[alteracoes].variant()));
  // Each of the issuer's columns with the name it has in the header.
  static const std::vector<std::pair<QString, QString>> daemitente = [] {
    std::vector<std::pair<QString, QString>> nomes;
    for (const QString& c : colunasdaempresa() + QStringList{NotaNfe::CodigoDoEstado}) nomes.emplace_back(c, daempresa(c));
    return nomes;
  }();
  static const QString cgc = daempresa(QStringLiteral("CGC"));
  if (!n.cabecalho[cgc].isNull())
    for (const auto& [coluna, nocabecalho] : daemitente) n.empresa.define(coluna, n.cabecalho[nocabecalho].variant());
  n.cliente = std::move(cliente);

  const db::SqlCondition filtro = filtroempresa(e);
  // The items with the taxable flag of their nature: null where the
  // nature is not registered, true where it leaves the flag unset. On a
  // note whose date carries the IBS and CBS groups, with their product's
  // classification (compared as stored, so that the register's key finds
  // it) and the note's nature's ("5102-VENDA DE MERCADORIA"); the natures
  // of items of another nature are read after them, in one read.
  static const QString classificacoes =
      QStringLiteral(", %1 AS [%2], %3 AS [%4]")
          .arg(classificacaodoprodutosql(QStringLiteral("i.[CODIGO DO PRODUTO]")), NotaNfe::ClassificacaoDoProduto,
               classificacaodanaturezasql(), DaNatureza);
  const bool classifica =
      company::reformavigente(common::bancsenha(), *n.alteracoesreforma).comgrupos(e.crtempresa, diadanota(n));
  const QString natureza = n.cabecalho[QStringLiteral("cpof")].text().left(4).trimmed();
  const QString separador = separadordaclassificacao();
  n.itens = RegistroNfe::linhas(bnc.database().select(
      bnc.catalog(),
      QStringLiteral("SELECT i.*, (SELECT COALESCE(n.TRIBUTAVEL, TRUE) FROM NATUREZAS n WHERE n.NATUREZA = i.cfop "
                     "ORDER BY n.NATUREZA LIMIT 1) AS [%3]%4 FROM [%1] i WHERE i.[NUMERO NOTA] = ? AND i.status = ?%2")
          .arg(tabelasfinais(tiponota).value(0), filtro.sql, NotaNfe::NaturezaTributavel,
               classifica ? classificacoes : QString()),
      (classifica ? db::Params{separador, separador, natureza} : db::Params{}) +
          db::Params{n.cabecalho[QStringLiteral("NUMERO DA NOTA")].variant(), true} + filtro.params));
  if (classifica) {
    QHash<QString, std::optional<ClassificacaoIbsCbs>> c;
    c.insert(natureza, n.itens.empty() ? std::nullopt : classificacaolida(n.itens.front()[DaNatureza].variant()));
    QStringList outras;
    for (const RegistroNfe& item : n.itens) {
      const QString cfop = item[QStringLiteral("cfop")].text().trimmed();
      if (!cfop.isEmpty() && cfop.compare(natureza, Qt::CaseInsensitive) != 0) outras << cfop;
    }
    if (!outras.isEmpty()) c.insert(classificacoesdasnaturezas(bnc, outras));
    n.classificacoesdasnaturezas = std::move(c);
  }
  return n;
}

QString pastadocliente(const QString& pastanfe, int tiponota, const QString& codigo, const QString& cpf) {
  static const QRegularExpression codigovalido(QStringLiteral("^[0-9A-Za-z]{1,5}$"));
  static const QRegularExpression cpfvalido(QStringLiteral("^[0-9]{11}$"));
  QString nome;
  if (tiponota == 5) {
    QString digitos = cpf;
    digitos.remove(QRegularExpression(QStringLiteral("[.\\-/ ]")));
    if (!cpfvalido.match(digitos).hasMatch()) return {};
    nome = digitos;
  } else {
    nome = codigo.left(5);
    if (!codigovalido.match(nome).hasMatch()) return {};
  }
  if (pastanfe.isEmpty()) return {};
  return QDir(pastanfe).filePath(QStringLiteral("cliente-") + nome);
}

namespace {

// Runs the stretch, a failure's report with the step in hand left in
// `avisos`; false then.
template <class F>
bool protegido(const int& passo, std::vector<common::Aviso>& avisos, F&& trecho) {
  try {
    trecho();
    return true;
  } catch (const platform::NumberedError& x) {
    avisos.push_back(falha(passo, x.number(), x.description()));
  } catch (const std::exception& x) {
    avisos.push_back(falha(passo, 5, platform::errorText(x)));
  }
  return false;
}

}  // namespace

namespace {

// The note read and its stages run: the build with its document, or
// nothing after a stop (its notices and result in `g`).
std::unique_ptr<MontagemNfe> monta(const db::Connection& bnc, int tiponota, const QString& numero, const EscolhasNfe& escolhas,
                                   GeracaoNfe& g) {
  const int leitura = 10;
  std::optional<NotaNfe> nota;
  if (!protegido(leitura, g.avisos, [&] { nota = lenotanfe(bnc, tiponota, numero, common::empresa()); })) return nullptr;
  if (!nota) {
    g.avisos.push_back(recusa(QStringLiteral("Nota Ainda Não esta Salva!!")));
    g.resultado = 0;
    return nullptr;
  }

  auto m = std::make_unique<MontagemNfe>(bnc, std::move(*nota), escolhas);
  bool completa = false;
  protegido(m->passo, m->avisos, [&] {
    if (!reformanfe(*m)) return;
    m->passo = 20;
    if (!cabecalhonfe(*m)) return;

    m->passo = 100;
    m->totalnota = m->nota.cabecalho[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney();
    rateianota(*m);
    m->detalhes.reserve(m->nota.itens.size());
    for (std::size_t i = 0; i < m->nota.itens.size(); ++i) {
      LinhaNfe linha;
      linha.nitem = int(i) + 1;
      if (!produtodoitem(*m, m->nota.itens[i], linha) || !impostosdoitem(*m, m->nota.itens[i], linha)) return;
    }

    m->passo = 300;
    if (!totaisnfe(*m)) return;
    m->passo = 400;
    if (!documentonfe(*m)) return;
    // The authority's rules, before anything is written or sent.
    m->passo = 450;
    LeiDaNota lei;
    if (m->comibscbs) lei.aliquotas = m->aliquotas;
    lei.tributosnoproduto = tributosnalinha(*m);
    if (m->regime == RegimeIbsCbs::Simples || m->regime == RegimeIbsCbs::SimplesExcesso) lei.simples = m->simples;
    if (const std::vector<RegraQuebrada> q = regrasquebradas(m->documento.toUtf8(), lei); !q.empty()) {
      avisanfe(*m, recusapelasregras(q));
      return;
    }
    completa = true;
  });
  if (completa) return m;
  g.resultado = m->resultado;
  g.avisos = std::move(m->avisos);
  return nullptr;
}

}  // namespace

GeracaoNfe documentodanota(const db::Connection& bnc, int tiponota, const QString& numero, const EscolhasNfe& escolhas) {
  GeracaoNfe g;
  if (const std::unique_ptr<MontagemNfe> m = monta(bnc, tiponota, numero, escolhas, g)) {
    g.chave = m->chave;
    g.documento = std::move(m->documento);
    g.avisos = std::move(m->avisos);
  }
  return g;
}

GeracaoNfe geraxmlnfe(const db::Connection& bnc, int tiponota, const QString& numero, const EscolhasNfe& escolhas,
                      const QString& pastanfe) {
  GeracaoNfe g;
  const std::unique_ptr<MontagemNfe> montagem = monta(bnc, tiponota, numero, escolhas, g);
  if (!montagem) return g;
  MontagemNfe& m = *montagem;
  protegido(m.passo, m.avisos, [&] {
    // The file, named by the key, in the client's folder.
    m.passo = 500;
    static const QRegularExpression chavevalida(QStringLiteral("^[0-9A-Z]{44}$"));
    const QString cpf = m.nota.cabecalho[QStringLiteral("cpf")].text();
    const QString pasta = pastadocliente(pastanfe, tiponota, escolhas.codigo, cpf);
    if (pasta.isEmpty()) {
      avisanfe(m, QStringLiteral("Pasta do cliente inválida: ") + (tiponota == 5 ? cpf : escolhas.codigo));
      return;
    }
    if (!chavevalida.match(m.chave).hasMatch()) {
      avisanfe(m, QStringLiteral("Chave de acesso inválida: ") + m.chave);
      return;
    }
    common::criapasta(pasta);
    const QString arquivo =
        QDir(pasta).filePath(m.chave + (tiponota == 5 ? QStringLiteral("-nfce.XML") : QStringLiteral("-nfe.XML")));
    // The note is marked only once its file exists: the writer keeps the
    // old file whole until the new one is complete.
    if (!SALVA_NF(m.documento, arquivo, m.avisos)) return;

    m.passo = 510;
    std::vector<std::pair<QString, QVariant>> marcas{{QStringLiteral("nfegerada"), true},
                                                     {QStringLiteral("CHAVEACESSO"), m.chave},
                                                     {QStringLiteral("codebarra"), common::geracodigo128(m.chave)}};
    // The IBS and CBS the document carries, kept with the note and its lines.
    if (m.comibscbs) {
      const SomasNfe& s = m.somas;
      const auto v = [](db::Money x) { return QVariant::fromValue(x); };
      marcas.insert(marcas.end(), {{QStringLiteral("vBCIBSCBS"), v(s.baseibscbs)},
                                   {QStringLiteral("vIBSUF"), v(s.ibsuf)},
                                   {QStringLiteral("vIBSMun"), v(s.ibsmun)},
                                   {QStringLiteral("vIBS"), v(s.ibs)},
                                   {QStringLiteral("vCBS"), v(s.cbs)},
                                   {QStringLiteral("vNFTot"), v(m.vnftot)},
                                   // The document's own total and products total, beside
                                   // the goods' value the note keeps.
                                   {QStringLiteral("VALOR DO DOCUMENTO"), v(m.vnf)},
                                   {QStringLiteral("vProd"), tributosnalinha(m) ? v(s.produtos) : QVariant()}});
      m.passo = 505;
      gravaibscbsdaslinhas(m);
      m.passo = 510;
    }
    gravanocabecalho(m, marcas);
    m.resultado = 1;
    g.chave = m.chave;
    g.arquivo = arquivo;
  });
  g.resultado = m.resultado;
  g.avisos = std::move(m.avisos);
  return g;
}

}  // namespace fiscal
