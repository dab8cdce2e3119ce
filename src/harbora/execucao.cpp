/*
 * Carries a catalog update from opening the databases to the texts the user reads.
 * executaatualizacao opens the destination and, when one is named, the origin, builds a request
 * from the program-wide state, hands it to AJUSTEDEBASES and turns the result into log lines,
 * boxes and failures. A catalog reported as corrupt is then checked and repaired, its copy kept in
 * a private folder. For embedded catalogs, textodoreparo and linhasperdidas read the SQLite file's
 * pages directly to tell which tables are damaged and estimate the rows lost. The state must be
 * loaded before a run, which is why executaautomatico calls iniciaharbora first.
 */
#include "harbora/execucao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include <sqlite3.h>

#include "company/company_record.h"
#include "core/settings_file.h"
#include "harbora/arquivos.h"
#include "harbora/origem.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/sqlite_support.h"

namespace harbora {
namespace {

// Where an update run resumes and what it does not walk, before it starts
// (`antes`) or once it went to its end; empty when nothing is passed over.
QString linhadaretomada(const Retomada& r, bool antes) {
  if (!r.retoma()) return {};
  QStringList fora;
  if (!r.pulados.isEmpty()) fora << QStringLiteral("os catálogos ") + r.pulados.join(QStringLiteral(", "));
  if (!r.ponto.tabela.isEmpty()) fora << QStringLiteral("as tabelas de %1 antes de %2").arg(r.ponto.catalogo, r.ponto.tabela);
  // A checkpoint can name a catalog and still pass nothing over, when no catalog was skipped and
  // no table is in hand; the user is then told nothing.
  if (fora.isEmpty()) return {};
  const QString onde = r.ponto.tabela.isEmpty() ? r.ponto.catalogo : QStringLiteral("%1, tabela %2").arg(r.ponto.catalogo, r.ponto.tabela);
  // Both texts go in through one arg call, so a percent sign followed by a digit inside a name is
  // not taken for a place marker.
  return (antes ? QStringLiteral("A atualização recomeça em %1, onde a anterior foi interrompida: não serão percorridos %2.")
                : QStringLiteral("Retomada em %1, onde a anterior foi interrompida: não foram percorridos nesta execução %2."))
      .arg(onde, fora.join(QStringLiteral(" e ")));
}

void registra(const QString& pasta, const QStringList& linhas) {
  QFile f(QDir(pasta).filePath(QStringLiteral("harbora.log")));
  // A log that cannot be opened is passed over in silence, so logging never stops a run.
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  // Set at each opening, so a log file that already existed with wider permissions is narrowed
  // too.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // One time serves the whole batch: it tells when the lines were written, not when each event
  // happened.
  const QString agora = QDateTime::currentDateTime().toString(Qt::ISODate);
  for (const QString& l : linhas) f.write((agora + u' ' + l + u'\n').toUtf8());
}

// The city of the installation's first company, for the e-mail merge;
// empty when there is none yet.
QString cidadeempresa(db::ConnectionSet& destino) {
  const QString mestre1 = QStringLiteral("mestre1");
  // The catalog is looked up before BNC1 is opened on it, and the table before it is read, so a
  // new installation gives an empty city instead of an error.
  if (!destino.database()->catalogExists(mestre1)) return {};
  destino.define(QStringLiteral("BNC1"), mestre1);
  destino.open(QStringLiteral("BNC1"));
  if (!db::tableExists(*destino.database(), mestre1, QStringLiteral("EMPRESA"))) return {};
  const auto local = company::localdaprimeiraempresa(destino.get(QStringLiteral("BNC1")));
  return local ? local->cidade : QString();
}

}  // namespace

std::unique_ptr<db::Database> abredestino() {
  // The logins are read from the state at the moment of the call. A destination that cannot be
  // opened comes out as db::DbError, which executaatualizacao turns into a failure.
  const Harbora& h = harbora();
  return db::Database::open(core::serverSettings(core::SettingsFile{h.servidorsql, h.tipoinstalacao, h.usuariosql, h.senhasql, h.pastadados}));
}

QStringList tabelaspadrao() { return {QStringLiteral("EMAILS;EMAILS")}; }

Execucao executaatualizacao(const QString& pasta, const QStringList& escolhidas, const OpcoesExecucao& opcoes) {
  Execucao e;
  const Harbora& h = harbora();
  // Each early return fills both resultado.falhas, with the structured failure, and falhas, with
  // the text to show, since later readers use one or the other.
  if (h.servidorsql.trimmed().isEmpty()) {
    e.resultado.falhas.push_back({{}, {}, QStringLiteral("Preenha Corretamente os campos SERVIDORORIGEM, Usuario e Senha Por Favor")});
    e.falhas << e.resultado.falhas.back().erro;
    return e;
  }
  db::ConnectionSet destino;
  std::unique_ptr<Origem> origem;
  try {
    destino.adopt(abredestino());
  } catch (const db::DbError& x) {
    // The error number picks the text for the user; the engine's own text stands in when there is
    // none for that number.
    const MensagemErro m = mensagemdeerro(x.number(), x.nativeText(), configuracao().telefonesuporte);
    e.resultado.falhas.push_back({{}, {}, x.nativeText(), x.number()});
    e.falhas << (m.linhas.isEmpty() ? x.nativeText() : m.linhas.join(u' '));
    e.linhas << QStringLiteral("destino: ") + e.falhas.back();
    return e;
  }
  // No origin is a valid setup, not a failure: origem stays null and the run goes on against the
  // destination alone.
  if (h.servidororigem.trimmed().isEmpty()) {
    e.transferenciadesligada = true;
    e.linhas << QStringLiteral("transferência desligada: servidorx.dap não nomeia a origem");
  } else {
    try {
      origem = Origem::abre(h.servidororigem, h.usuarioorigem, h.senhaorigem);
    } catch (const db::DbError& x) {
      e.resultado.falhas.push_back({{}, {}, x.nativeText(), x.number()});
      e.falhas << QStringLiteral("origem: ") + x.nativeText();
      e.linhas << e.falhas.back();
      return e;
    }
  }
  const ConfiguracaoHarbora& c = configuracao();
  PedidoAtualizacao p;
  p.corrida = opcoes.corrida;
  p.catalogos = h.nomesbancos;
  p.escolhidas = escolhidas;
  p.pasta = pasta;
  // Only an update run resumes. Other kinds of run leave the checkpoint out of the request and,
  // further down, do not reload it.
  if (p.corrida == Corrida::Atualizacao) p.reinicio = h.pontoreinicio;
  const auto hospedado = [&c](const QString& servidor) {
    // An empty setting matches no server; without that test an empty server name would count as
    // the hosted one.
    return !c.servidorhospedado.isEmpty() && servidor.trimmed().compare(c.servidorhospedado, Qt::CaseInsensitive) == 0;
  };
  // Each side is tested by itself, so one may carry the prefix while the other does not.
  if (hospedado(h.servidorsql)) p.prefixo = QStringLiteral("quilmar_");
  if (hospedado(h.servidororigem)) p.prefixoorigem = QStringLiteral("quilmar_");
  p.parar = opcoes.parar;
  p.progresso = opcoes.progresso;
  p.andamento = opcoes.andamento;
  p.checardados = opcoes.checardados;
  // The city only serves the e-mail merge, so failing to read it is logged and the update goes on
  // with none.
  try {
    p.cidadeempresa = cidadeempresa(destino);
  } catch (const db::DbError& x) {
    e.linhas << QStringLiteral("cidade da empresa: ") + x.nativeText();
  }
  // Opens a separate connection to the origin, and only when the run calls it. h refers to the
  // static state object, so the reference holds for as long as the lambda does.
  p.origemgravavel = [&h] {
    return db::Database::open(configuracaodaorigem(h.servidororigem, h.usuarioorigem, h.senhaorigem));
  };
  // origem.get() is null when the transfer is off. An empty opcoes.declaradas stands for the whole
  // declared schema.
  e.resultado = AJUSTEDEBASES(*destino.database(), origem.get(), opcoes.declaradas.empty() ? db::schema().tables() : opcoes.declaradas, db::procedures(), p);
  // The checkpoint in hand is the one the run left: none once it went to its end.
  if (p.corrida == Corrida::Atualizacao) {
    try {
      harbora().pontoreinicio = lepontoreinicio(pasta);
    } catch (const std::exception& x) {
      // When the file cannot be read, the assignment does not happen and the state keeps the
      // checkpoint it had before the run.
      e.linhas << QStringLiteral("ponto de reinício: ") + QString::fromUtf8(x.what());
    }
  }
  const ResultadoAtualizacao& r = e.resultado;
  for (const QString& s : r.catalogoscriados) e.linhas << QStringLiteral("catálogo criado: ") + s;
  for (const QString& s : r.tabelascriadas) e.linhas << QStringLiteral("tabela criada: ") + s;
  for (const QString& s : r.colunasincluidas) e.linhas << QStringLiteral("coluna incluída: ") + s;
  for (const QString& s : r.extrasdaorigem) e.linhas << QStringLiteral("só na origem: ") + s;
  for (const QString& s : r.copiadas) e.linhas << QStringLiteral("registros copiados: ") + s;
  for (const QString& s : r.mantidas) e.linhas << QStringLiteral("origem vazia, registros mantidos: ") + s;
  for (const QString& s : r.ausentes) e.linhas << QStringLiteral("ausente na origem, registros mantidos: ") + s;
  if (!r.vazias.isEmpty()) e.linhas << QStringLiteral("vazias na origem e no destino: %1").arg(r.vazias.size());
  if (r.senhasreseladas > 0) e.linhas << QStringLiteral("senhas seladas de novo com a chave desta instalação: %1").arg(r.senhasreseladas);
  for (const QString& s : r.passosarefazer) e.linhas << QStringLiteral("passo a refazer na próxima abertura: ") + s;
  // Boxes are for failures of a whole catalog or of the run, one for each error number. Two
  // catalogs failing with the same number give one box but two entries in falhas.
  QSet<int> vistos;
  for (const Falha& f : r.falhas) {
    if (f.tabela.isEmpty() && f.numero != 0 && !vistos.contains(f.numero)) {
      vistos.insert(f.numero);
      const MensagemErro m = mensagemdeerro(f.numero, f.erro, c.telefonesuporte);
      if (m.mostra && !m.linhas.isEmpty()) e.caixas.push_back(m);
      e.fatal = e.fatal || m.fatal;
    }
    QString onde = f.catalogo;
    if (!f.tabela.isEmpty()) onde += u'.' + f.tabela;
    e.falhas << (onde.isEmpty() ? f.erro : onde + QStringLiteral(": ") + f.erro);
    e.linhas << QStringLiteral("falhou: ") + e.falhas.back();
  }
  // A damaged catalog is checked and repaired before the program ends.
  for (const Falha& f : r.falhas)
    if (f.tabela.isEmpty() && f.numero == db::err::CorruptFile && !f.catalogo.isEmpty()) {
      // The failure that led here stays in falhas even when the repair succeeds; the repair only
      // adds its own texts.
      const ResultadoReparo reparo = reparaempastaprivada(*destino.database(), f.catalogo);
      e.reparos.push_back(reparo);
      e.textosdosreparos << textodoreparo(reparo, *destino.database());
      e.linhas << linhadoreparo(reparo);
    }
  if (r.parado) e.linhas << QStringLiteral("interrompido; o ponto de reinício ficou em ") + QString::fromLatin1(ArquivoReinicio);
  return e;
}

ResultadoReparo reparaempastaprivada(db::Database& destino, const QString& catalogo) {
  // The user's own cache, on this machine: a copy of a catalog may be as
  // large as the catalog, more than a temporary folder in memory holds.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  std::optional<QTemporaryDir> privada;
  if (!cache.isEmpty() && QDir().mkpath(cache)) privada.emplace(QDir(cache).filePath(QStringLiteral("reparo-XXXXXX")));
  // Falls back to the system's temporary folder when the cache has no usable path or the folder
  // could not be made there.
  if (!privada || !privada->isValid()) privada.emplace();
  if (!privada->isValid()) {
    ResultadoReparo r;
    r.catalogo = catalogo;
    r.erro = QStringLiteral("não foi possível criar uma pasta temporária para a cópia do catálogo");
    return r;
  }
  // Only the owner may enter, since the folder receives a full copy of the catalog's data.
  QFile::setPermissions(privada->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The folder is deleted with its contents when privada goes out of scope, so nothing may rely on
  // the copy after the return.
  ResultadoReparo r = reparabanco(destino, catalogo, privada->path());
  r.copiaseguranca.clear();  // gone with its folder
  return r;
}

QString linhadoreparo(const ResultadoReparo& r) {
  // The error is tested first, because a repair that failed may have left restantes empty. The
  // last line is reached only with damage listed in restantes.
  if (!r.erro.isEmpty()) return QStringLiteral("reparo de %1 falhou: %2").arg(r.catalogo, r.erro);
  if (r.reparado()) return QStringLiteral("reparo de %1: catálogo íntegro").arg(r.catalogo);
  return QStringLiteral("reparo de %1: ficaram danos (%2); o arquivo foi mantido").arg(r.catalogo, r.restantes.join(QStringLiteral("; ")));
}

namespace {

// --- A damaged embedded catalog, page by page ----------------------------------

quint32 be16(const QByteArray& b, qsizetype i) { return (quint32(uchar(b[i])) << 8) | uchar(b[i + 1]); }
// The file stores integers high byte first: bytes 00 00 01 02 give 258. Neither reader checks
// bounds, so the caller must know that i + 3 lies inside the page.
quint32 be32(const QByteArray& b, qsizetype i) { return (be16(b, i) << 16) | be16(b, i + 2); }

// The file's b-tree pages as the file format lays them, each bound checked,
// so that a damaged page is told as one and never read past.
class Paginas {
 public:
  // tamanho_ is set only after every header test has passed, so zero means an unusable file.
  // total_ is then zero as well, and le refuses every page number.
  explicit Paginas(const QString& arquivo) : f_(arquivo) {
    if (!f_.open(QIODevice::ReadOnly)) return;
    const QByteArray cabecalho = f_.read(100);
    if (cabecalho.size() < 100 || !cabecalho.startsWith("SQLite format 3")) return;
    quint32 tamanho = be16(cabecalho, 16);
    // 65536 does not fit the 16-bit field, so the format writes it as 1.
    if (tamanho == 1) tamanho = 65536;
    // The last test keeps powers of two only: 4096 & 4095 is 0, while 5000 & 4999 is not.
    if (tamanho < 512 || tamanho > 65536 || (tamanho & (tamanho - 1)) != 0) return;
    tamanho_ = tamanho;
    // Byte 20 counts the bytes reserved at the end of each page, where no cell may lie. A
    // 4096-byte page with 32 reserved leaves 4064 usable.
    util_ = int(tamanho) - uchar(cabecalho[20]);
    // Counted from the file's real length, so a pointer past the end of a truncated file is
    // refused.
    total_ = quint32(f_.size() / tamanho);
  }
  bool ok() const { return tamanho_ > 0; }

  // One page: a table's (leaf or interior) or an index's, and what it points to.
  struct No {
    bool valido = false;
    bool tabela = false;  // of a table's b-tree
    bool folha = false;
    int celulas = 0;
    std::vector<std::pair<quint32, qint64>> filhos;  // interior: each child with its key (a table's: the child's last row key)
    quint32 direita = 0;
  };
  // Every failed check returns with valido false, perhaps with celulas and some filhos already
  // filled, so callers must test valido before using anything else.
  No le(quint32 n) {
    No no;
    if (n < 1 || n > total_ || !f_.seek(qint64(n - 1) * tamanho_)) return no;
    const QByteArray p = f_.read(tamanho_);
    if (p.size() < util_) return no;
    // Page 1 starts with the 100-byte file header, so its page header comes after it. Cell offsets
    // still count from the start of the page.
    const int h = n == 1 ? 100 : 0;
    const uchar tipo = uchar(p[h]);
    if (tipo != 2 && tipo != 5 && tipo != 10 && tipo != 13) return no;
    const bool interior = tipo == 2 || tipo == 5;
    // An interior page has four more header bytes, at h + 8, for its rightmost child.
    const int cabecalho = interior ? 12 : 8;
    no.celulas = int(be16(p, h + 3));
    // End of the cell pointer array, where cells may begin at the earliest. Three cells on an
    // interior page 1 give 100 + 12 + 6 = 118, and an offset below that is damage.
    const int celulas = h + cabecalho + 2 * no.celulas;
    if (celulas > util_) return no;
    for (int i = 0; i < no.celulas; ++i) {
      const int c = int(be16(p, h + cabecalho + 2 * i));
      if (c < celulas || c + 4 > util_) return no;
      if (!interior) continue;
      const quint32 filho = be32(p, c);
      if (filho < 1 || filho > total_) return no;
      qint64 chave = 0;
      // In a table's interior cell the row key follows the four bytes of the child pointer. An
      // index's cell holds no row key there, so its chave stays 0.
      if (tipo == 5 && !varint(p, c + 4, chave)) return no;
      no.filhos.emplace_back(filho, chave);
    }
    if (interior) {
      no.direita = be32(p, h + 8);
      if (no.direita < 1 || no.direita > total_) return no;
    }
    no.tabela = tipo == 5 || tipo == 13;
    no.folha = !interior;
    no.valido = true;
    return no;
  }

 private:
  // The first eight bytes give seven bits each, their high bit saying that more follow; a ninth
  // gives all eight, which makes 64. Bytes 81 00 give 1, then 1 * 128 + 0 = 128. A number running
  // past the usable part of the page is refused.
  bool varint(const QByteArray& p, int i, qint64& v) const {
    quint64 r = 0;
    for (int k = 0; k < 9; ++k) {
      if (i + k >= util_) return false;
      const uchar b = uchar(p[i + k]);
      if (k == 8) {
        r = (r << 8) | b;
        v = qint64(r);
        return true;
      }
      r = (r << 7) | (b & 0x7f);
      if (!(b & 0x80)) {
        v = qint64(r);
        return true;
      }
    }
    return false;
  }
  QFile f_;
  quint32 tamanho_ = 0;
  int util_ = 0;
  quint32 total_ = 0;
};

// A table's b-tree walked from its root: the rows its sound leaves hold,
// the key ranges of the damaged parts, and every page reached.
struct Arvore {
  qint64 linhas = 0;
  struct Faixa {
    // An unset end is open: without `de` the range starts at the table's first key, without `ate`
    // it runs to its last.
    std::optional<qint64> de, ate;  // the keys after `de`, up to `ate`
  };
  std::vector<Faixa> danificadas;
  QSet<quint32> paginas;
};
// Each child inherits the key range its parent allows it, so a page that cannot be read still
// tells which rows are gone. With keys 10 and 20 in the root, the children cover up to 10, 11 to
// 20, and after 20; if the second is damaged, the range (10, 20] is recorded. The depth limit
// bounds the recursion on a damaged tree.
void percorre(Paginas& p, quint32 n, std::optional<qint64> de, std::optional<qint64> ate, Arvore& a, int profundidade = 0) {
  if (a.paginas.contains(n) || profundidade > 40) {  // a page met twice: the tree is damaged there
    a.danificadas.push_back({de, ate});
    return;
  }
  // Entered before the page is read, so a damaged page also counts as part of this table;
  // tabelasdanificadas needs that to name its owner.
  a.paginas.insert(n);
  const Paginas::No no = p.le(n);
  // A readable page of an index's type inside a table's tree is damage too.
  if (!no.valido || !no.tabela) {
    a.danificadas.push_back({de, ate});
    return;
  }
  if (no.folha) {
    a.linhas += no.celulas;
    return;
  }
  std::optional<qint64> anterior = de;
  for (const auto& [filho, chave] : no.filhos) {
    percorre(p, filho, anterior, chave, a, profundidade + 1);
    anterior = chave;
  }
  // The rightmost child has no key in this page: it takes what follows the last key, up to the
  // parent's own limit.
  percorre(p, no.direita, anterior, ate, a, profundidade + 1);
}
// The pages of any b-tree (an index's) from its root.
void paginasdaarvore(Paginas& p, quint32 n, QSet<quint32>& paginas, int profundidade = 0) {
  if (paginas.contains(n) || profundidade > 40) return;
  paginas.insert(n);
  const Paginas::No no = p.le(n);
  // Damage ends this branch without a record, as only the page numbers matter here. The page
  // itself is already in the set.
  if (!no.valido || no.folha) return;
  for (const auto& f : no.filhos) paginasdaarvore(p, f.first, paginas, profundidade + 1);
  paginasdaarvore(p, no.direita, paginas, profundidade + 1);
}

// A catalog file opened read only through the engine, with the catalogs'
// collations, for what its sound pages give.
struct Leitor {
  sqlite3* db = nullptr;
  explicit Leitor(const QString& arquivo) {
    // A failed open may still hand back a handle that has to be closed. A null db then marks the
    // reader unusable, and linhas gives nothing. The functions are registered before any query
    // because the schema may use the catalogs' collations.
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        db::sqlite::registerFunctions(db) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
    }
  }
  ~Leitor() { sqlite3_close(db); }
  // The rows of a statement, each column as text; nothing when it fails.
  std::optional<std::vector<QStringList>> linhas(const QString& sql) const {
    if (!db) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::vector<QStringList> r;
    int passo;
    while ((passo = sqlite3_step(st)) == SQLITE_ROW) {
      QStringList l;
      // A NULL column comes back as a null pointer, which becomes an empty text.
      for (int i = 0; i < sqlite3_column_count(st); ++i) l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
      r.push_back(l);
    }
    sqlite3_finalize(st);
    // Rows gathered before a failed step are dropped, so part of a result never passes for the
    // whole.
    if (passo != SQLITE_DONE) return std::nullopt;
    return r;
  }
  std::optional<qint64> conta(const QString& tabela) const {
    // Quotes inside the name are doubled to keep it one identifier. A table that does not exist
    // gives no value, which differs from a count of 0.
    const auto r = linhas(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(tabela).replace(u'"', QLatin1String("\"\""))));
    if (!r || r->empty()) return std::nullopt;
    return r->front().value(0).toLongLong();
  }
};

// The schema's rows of the file: type, name, table and root page.
struct Objeto {
  QString tipo, nome, tabela;
  quint32 raiz = 0;
};
std::vector<Objeto> objetos(const Leitor& l) {
  std::vector<Objeto> r;
  // Views and triggers have no b-tree and so no root page. The schema table does not list itself,
  // so its pages end up with no owner.
  const auto linhas = l.linhas(QStringLiteral("SELECT type, name, tbl_name, rootpage FROM sqlite_schema WHERE rootpage > 0"));
  if (!linhas) return r;
  for (const QStringList& c : *linhas) r.push_back({c.value(0), c.value(1), c.value(2), c.value(3).toUInt()});
  return r;
}

// A table by the name its area declares it under, else as the file holds it.
QString nomedeclarado(const QString& catalogo, const QString& tabela) {
  const db::TableDef* t = db::schema().find(catalogo, tabela);
  return t ? t->name : tabela;
}

// Names listed in a box's line: the first few and how many more.
QString lista(QStringList nomes) {
  nomes.removeDuplicates();
  constexpr qsizetype Mostradas = 8;
  if (nomes.size() <= Mostradas) return nomes.join(QStringLiteral(", "));
  // Ten different names give the first eight and "e mais 2".
  return nomes.mid(0, Mostradas).join(QStringLiteral(", ")) + QStringLiteral(" e mais %1").arg(nomes.size() - Mostradas);
}

// The tables an embedded catalog's damage is in: the pages the checks name
// (and the trees they name by their root), each with its table, and the
// tables of the indexes they name.
QStringList tabelasdanificadas(const QString& catalogo, const QString& arquivo, const QStringList& danos, int& semtabela) {
  static const QRegularExpression pagina(QStringLiteral("\\b[Pp]age (\\d+)")), arvore(QStringLiteral("\\bTree (\\d+)")),
      indice(QStringLiteral("\\b(?:in|from) index (\\S+)")), nulo(QStringLiteral("\\bNULL value in ([^.]+)\\.")),
      check(QStringLiteral("\\bCHECK constraint failed in (\\S+)"));
  const Leitor l(arquivo);
  const std::vector<Objeto> os = objetos(l);
  Paginas p(arquivo);
  QHash<quint32, QString> dono;  // page -> table
  if (p.ok())
    for (const Objeto& o : os) {
      QSet<quint32> paginas;
      if (o.tipo == QLatin1String("table")) {
        Arvore a;
        percorre(p, o.raiz, std::nullopt, std::nullopt, a);
        paginas = a.paginas;
      } else {
        paginasdaarvore(p, o.raiz, paginas);
      }
      // An index's pages are entered under the table it belongs to, so damage in either leads to a
      // table's name. Where two trees claim a page, the later object keeps it.
      for (quint32 n : paginas) dono.insert(n, o.tabela);
    }
  QHash<QString, QString> tabeladoindice;
  for (const Objeto& o : os) tabeladoindice.insert(o.nome.toLower(), o.tabela);
  QStringList tabelas;
  semtabela = 0;
  QStringList linhas;
  // One finding may hold several lines; each is examined and counted by itself.
  for (const QString& d : danos) linhas << d.split(u'\n', Qt::SkipEmptyParts);
  for (const QString& d : linhas) {
    // "*** in database main ***" heads the lines; the engine's own word for
    // a stop at a damaged page names no place.
    if (d.startsWith(QLatin1String("***")) || d == QLatin1String("database disk image is malformed")) continue;
    QStringList desta;
    // A line may name several places. "Tree 5 page 9" adds the owner of page 9 here and the owner
    // of root page 5 below, usually the same table twice, which the caller reduces to one.
    for (auto m = pagina.globalMatch(d); m.hasNext();) {
      const QString t = dono.value(m.next().captured(1).toUInt());
      if (!t.isEmpty()) desta << t;
    }
    if (const auto m = arvore.match(d); m.hasMatch() && dono.contains(m.captured(1).toUInt())) desta << dono.value(m.captured(1).toUInt());
    if (const auto m = indice.match(d); m.hasMatch()) desta << tabeladoindice.value(m.captured(1).toLower());
    for (const QRegularExpression* re : {&nulo, &check})
      if (const auto m = re->match(d); m.hasMatch()) desta << m.captured(1);
    // A page or index with no known table gave an empty name. A line left with no names adds one
    // to semtabela, which therefore counts lines, not tables.
    desta.removeAll(QString());
    if (desta.isEmpty()) ++semtabela;
    for (const QString& t : desta) tabelas << nomedeclarado(catalogo, t);
  }
  return tabelas;
}

}  // namespace

QString textodoreparo(const ResultadoReparo& r, db::Database& destino) {
  if (!r.erro.isEmpty())
    return QStringLiteral("A reparação do catálogo %1 falhou: %2. O arquivo do catálogo foi mantido como estava.").arg(r.catalogo, r.erro);
  if (r.reparado()) return QStringLiteral("O catálogo %1 foi reparado e está íntegro.").arg(r.catalogo);
  QStringList tabelas;
  int semtabela = 0;
  const bool embutido = destino.backend() == db::Backend::Sqlite;
  if (embutido) {
    // Reads the catalog's file as it is now, so the text must be made before that file is
    // replaced.
    tabelas = tabelasdanificadas(r.catalogo, destino.catalogFile(r.catalogo), r.restantes, semtabela);
  } else {
    // amcheck's lines: "table bloco N: ..." for a table's pages, "index: ..." for an index's.
    static const QRegularExpression heap(QStringLiteral("^(.+) bloco \\d+: "));
    for (const QString& d : r.restantes) {
      // "EMPRESA bloco 12: ..." gives the table EMPRESA; a line without a block number is counted
      // as an index's.
      const QRegularExpressionMatch m = heap.match(d);
      if (m.hasMatch())
        tabelas << nomedeclarado(r.catalogo, m.captured(1));
      else
        ++semtabela;
    }
  }
  tabelas.removeDuplicates();
  QString onde;
  if (!tabelas.isEmpty()) onde = (tabelas.size() == 1 ? QStringLiteral("na tabela %1") : QStringLiteral("nas tabelas %1")).arg(lista(tabelas));
  if (semtabela > 0)
    onde += (onde.isEmpty() ? QString() : QStringLiteral(" e ")) +
            (embutido ? QStringLiteral("em %1 ponto(s) fora delas (índices, páginas livres)") : QStringLiteral("em %1 índice(s)"))
                .arg(semtabela);
  return QStringLiteral("O catálogo %1 tem danos que a reparação não corrige, %2. O arquivo do catálogo foi mantido como estava: %3")
      .arg(r.catalogo, onde,
           embutido ? QStringLiteral("recupere as linhas que puderem ser lidas num arquivo novo, ou restaure um backup.")
                    : QStringLiteral("restaure um backup do catálogo."));
}

// Estimates the loss of each table as the rows its sound leaves hold plus the width of its damaged
// key ranges, less the rows found in the recovered file.
std::vector<LinhasPerdidas> linhasperdidas(const QString& catalogo, const QString& danificado, const QString& recuperado) {
  std::vector<LinhasPerdidas> r;
  Paginas p(danificado);
  const Leitor antes(danificado), depois(recuperado);
  if (!p.ok()) return r;
  // The last row key each table handed out, for a damaged part that ends the table.
  QHash<QString, qint64> sequencias;
  // The damaged file is read last, so its values replace the recovered file's wherever it can
  // still be read.
  for (const Leitor* l : {&depois, &antes})
    if (const auto s = l->linhas(QStringLiteral("SELECT name, seq FROM sqlite_sequence")))
      for (const QStringList& c : *s) sequencias.insert(c.value(0).toLower(), c.value(1).toLongLong());
  for (const Objeto& o : objetos(antes)) {
    if (o.tipo != QLatin1String("table") || o.nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) continue;
    Arvore a;
    percorre(p, o.raiz, std::nullopt, std::nullopt, a);
    if (a.danificadas.empty()) continue;
    LinhasPerdidas l;
    l.tabela = nomedeclarado(catalogo, o.nome);
    qint64 esperadas = a.linhas;
    for (const Arvore::Faixa& f : a.danificadas) {
      std::optional<qint64> ate = f.ate;
      // A damaged part at the end of the table has no upper key. The sequence gives one, but only
      // for tables that keep a sequence; for the others the loss cannot be bounded.
      if (!ate && sequencias.contains(o.nome.toLower())) ate = sequencias.value(o.nome.toLower());
      if (!ate) {
        l.desconhecido = true;
        continue;
      }
      // Keys stand in for rows: a range after 100 up to 150 adds 50, though some of those rows may
      // have been deleted long before. The figure is thus an upper limit, and l.ate makes the text
      // say "até".
      esperadas += std::max<qint64>(0, *ate - f.de.value_or(0));
      l.ate = true;
    }
    // A table absent from the recovered file counts as 0 rows read, so all its expected rows are
    // lost.
    const qint64 lidas = depois.conta(o.nome).value_or(0);
    // With 300 rows in sound leaves and a range of 50, 350 are expected; 310 read leaves 40 lost.
    // More rows may be read than expected when the end was unknown, hence the floor of 0 and the
    // larger figure as the total.
    l.perdidas = std::max<qint64>(0, esperadas - lidas);
    l.total = std::max(esperadas, lidas);
    // A damaged table whose expected rows were all read is left out of the report.
    if (l.perdidas > 0 || l.desconhecido) r.push_back(l);
  }
  // Rows the recovery could not place in their table.
  if (const std::optional<qint64> soltas = depois.conta(QStringLiteral("lost_and_found")); soltas && *soltas > 0)
    r.push_back({QStringLiteral("lost_and_found"), *soltas, *soltas, false, false});
  return r;
}

QString textodarecuperacao(const QString& catalogo, const QString& danificado, const std::vector<LinhasPerdidas>& perdidas) {
  // Counts are written the Brazilian way whatever the machine's locale, 1234 as 1.234.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  QStringList linhas{QStringLiteral("Catálogo %1 recuperado com as linhas que puderam ser lidas.").arg(catalogo)};
  if (perdidas.empty()) {
    linhas << QStringLiteral("Nenhuma linha das tabelas deixou de ser lida.");
  } else {
    linhas << QStringLiteral("Não puderam ser lidas:");
    constexpr size_t Mostradas = 10;
    for (size_t i = 0; i < perdidas.size() && i < Mostradas; ++i) {
      // For a table, total less perdidas gives back the rows read: 350 - 40 = 310. Rows in
      // lost_and_found are tested first, since they were kept and only their table is unknown.
      const LinhasPerdidas& l = perdidas[i];
      if (l.tabela == QLatin1String("lost_and_found"))
        linhas << QStringLiteral("- %1 linha(s) que não se soube de que tabela eram ficaram na tabela lost_and_found")
                      .arg(br.toString(l.perdidas));
      else if (l.desconhecido)
        linhas << QStringLiteral("- %1: as linhas do fim da tabela (quantas, não se pôde saber); %2 lidas")
                      .arg(l.tabela, br.toString(l.total - l.perdidas));
      else
        linhas << QStringLiteral("- %1: %2%3 de %4 linhas")
                      .arg(l.tabela, l.ate ? QStringLiteral("até ") : QString(), br.toString(l.perdidas), br.toString(l.total));
    }
    if (perdidas.size() > Mostradas) linhas << QStringLiteral("- e mais %1 tabelas").arg(perdidas.size() - Mostradas);
  }
  linhas << QStringLiteral("O arquivo danificado ficou em %1.").arg(QDir::toNativeSeparators(danificado));
  return linhas.join(u'\n');
}

QString avisoderetomada() {
  const Harbora& h = harbora();
  // Uses the checkpoint in the state, so it must be asked before the run: executaatualizacao
  // replaces that checkpoint with the one the run leaves.
  return linhadaretomada(retomadade(h.nomesbancos, h.pontoreinicio, db::schema().tables()), true);
}

QString textofinal(const Execucao& e) {
  // Rows that came over from an origin short of data steps are carried at the next start, however the run ended.
  const QString passos = linhadospassos(e.resultado);
  const QString depois = passos.isEmpty() ? QString() : u'\n' + passos;
  // A stop wins over failures: those of an interrupted run are not listed here, though e.linhas
  // has them.
  if (e.resultado.parado) return QStringLiteral("Processo interrompido") + depois;
  const QString retomada = linhadaretomada(e.resultado.retomada, false);
  if (e.falhas.isEmpty()) {
    // "Pronto!!" would claim a full walk, so a resumed run says what it did not walk instead.
    const QString fim = retomada.isEmpty() ? QStringLiteral("Pronto!!") : retomada;
    return (e.transferenciadesligada ? fim + QStringLiteral("\nTransferência desligada: servidorx.dap não nomeia a origem")
                                     : fim) +
           depois;
  }
  return QStringLiteral("Falharam:\n") + e.falhas.join(u'\n') + (retomada.isEmpty() ? QString() : u'\n' + retomada) + depois;
}

int executaautomatico(const QString& pasta) {
  // Comes before avisoderetomada, which reads the state.
  const QStringList avisos = iniciaharbora(pasta).avisos;
  QStringList inicio{QStringLiteral("início da atualização automática")};
  if (const QString aviso = avisoderetomada(); !aviso.isEmpty()) inicio << aviso;
  // Written before the run, so the log shows the start even if the program dies midway.
  registra(pasta, inicio + avisos);
  const Execucao e = executaatualizacao(pasta, tabelaspadrao());
  QStringList caixas;
  // Nobody is there to answer a box in an automatic run, so its text goes to the log.
  for (const MensagemErro& m : e.caixas) caixas << QStringLiteral("caixa: ") + m.linhas.join(u' ');
  registra(pasta, caixas + e.linhas + QStringList{e.ok() ? QStringLiteral("fim: ") + textofinal(e) : QStringLiteral("fim com falhas")});
  // Becomes 0 for a run that went well and 1 for one with failures, for whoever started it.
  return e.ok() ? 0 : 1;
}

}  // namespace harbora
