// The roads that write the ledgers, read from the program's sources: the
// cash book, the commission payments and the stock movements are each
// written by one function, and every road that posts to the cash book
// names the event its movement records (identidadedoevento), the one road
// that types movements in the book aside. A posting added without its
// event, an insert into a ledger past its function, or a new road moving
// stock that this list does not say what it names, is named here.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

struct Fonte {
  QString caminho;  // from src/
  QString texto;    // as written
  QString codigo;   // comments blanked, strings kept
};

// The text with its comments blanked (line breaks kept, so positions and
// lines stand), string and character literals kept.
QString semcomentarios(const QString& t) {
  QString r = t;
  enum { Codigo, Linha, Bloco, Texto, Letra } e = Codigo;
  for (qsizetype i = 0; i < r.size(); ++i) {
    const QChar c = r[i], d = i + 1 < r.size() ? r[i + 1] : QChar();
    switch (e) {
      case Codigo:
        if (c == u'/' && d == u'/') e = Linha, r[i] = u' ';
        else if (c == u'/' && d == u'*') e = Bloco, r[i] = u' ';
        else if (c == u'"') e = Texto;
        else if (c == u'\'') e = Letra;
        break;
      case Linha:
        if (c == u'\n') e = Codigo;
        else r[i] = u' ';
        break;
      case Bloco:
        if (c == u'*' && d == u'/') {
          r[i] = r[i + 1] = u' ';
          ++i;
          e = Codigo;
        } else if (c != u'\n') {
          r[i] = u' ';
        }
        break;
      case Texto:
      case Letra:
        if (c == u'\\') ++i;
        else if (c == (e == Texto ? u'"' : u'\'')) e = Codigo;
        break;
    }
  }
  return r;
}

const QList<Fonte>& fontes() {
  static const QList<Fonte> l = [] {
    QList<Fonte> f;
    const QDir raiz(QStringLiteral(TARVENDO_SOURCE_DIR "/src"));
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile arquivo(it.next());
      if (!arquivo.open(QIODevice::ReadOnly)) continue;
      const QString texto = QString::fromUtf8(arquivo.readAll());
      f.push_back({raiz.relativeFilePath(arquivo.fileName()), texto, semcomentarios(texto)});
    }
    std::sort(f.begin(), f.end(), [](const Fonte& a, const Fonte& b) { return a.caminho < b.caminho; });
    return f;
  }();
  return l;
}

int linha(const QString& texto, qsizetype posicao) { return int(texto.left(posicao).count(u'\n')) + 1; }

// The arguments of the call whose opening parenthesis is at `abre`, split
// at their top-level commas; empty when the call does not close.
QStringList argumentos(const QString& codigo, qsizetype abre) {
  QStringList l;
  int fundo = 0;
  qsizetype inicio = abre + 1;
  for (qsizetype i = abre; i < codigo.size(); ++i) {
    const QChar c = codigo[i];
    if (c == u'"' || c == u'\'') {
      for (++i; i < codigo.size() && codigo[i] != c; ++i)
        if (codigo[i] == u'\\') ++i;
      continue;
    }
    if (c == u'(' || c == u'{' || c == u'[') ++fundo;
    if (c == u')' || c == u'}' || c == u']') {
      if (--fundo == 0) {
        l << codigo.mid(inicio, i - inicio).trimmed();
        return l;
      }
    }
    if (c == u',' && fundo == 1) {
      l << codigo.mid(inicio, i - inicio).trimmed();
      inicio = i + 1;
    }
  }
  return {};
}

// A call of one of `nomes` in the code (declarations and definitions of
// the function left out): where, and its arguments.
struct Chamada {
  const Fonte* fonte;
  QString nome;
  int linha;
  QStringList argumentos;
  QString onde() const { return QStringLiteral("%1:%2 %3").arg(fonte->caminho).arg(linha).arg(nome); }
};
std::vector<Chamada> chamadas(const QStringList& nomes) {
  const QRegularExpression chamada(QStringLiteral("(?<![\\w:])(?:\\w+::)?(%1)\\s*\\(").arg(nomes.join(u'|')));
  // The return type before the name declares or defines the function.
  const QRegularExpression declaracao(QStringLiteral("(?:RetornoCaixa|PostagemCaixa|PostagemRetorno|void|qint64|"
                                                     "ResultadoMovimento|std::vector<RetornoCaixa>)\\s*$"));
  std::vector<Chamada> l;
  for (const Fonte& f : fontes()) {
    for (auto m = chamada.globalMatch(f.codigo); m.hasNext();) {
      const QRegularExpressionMatch c = m.next();
      const qsizetype inicio = f.codigo.lastIndexOf(u'\n', c.capturedStart()) + 1;
      if (declaracao.match(f.codigo.mid(inicio, c.capturedStart() - inicio)).hasMatch()) continue;
      l.push_back({&f, c.captured(1), linha(f.codigo, c.capturedStart()), argumentos(f.codigo, c.capturedEnd() - 1)});
    }
  }
  return l;
}

// The one road that types movements in the book, which record no event.
const QSet<QString> kDigitados{QStringLiteral("finance/cash_movements_record.cpp")};

// The event an argument of a posting names: an identity built there, or a
// value of an event the file holds (built by identidadedoevento, the only
// thing but a typed movement's that makes one); nothing otherwise.
bool nomeiaevento(const Fonte& f, const QString& argumento) {
  if (argumento.contains(QStringLiteral("identidadedoevento("))) return true;
  if (argumento.contains(QStringLiteral("Evento::digitado()"))) return kDigitados.contains(f.caminho);
  static const QRegularExpression nome(QStringLiteral("^\\w+$"));
  if (!nome.match(argumento).hasMatch()) return false;
  return QRegularExpression(QStringLiteral("\\bEvento\\s*&?\\s+%1\\b").arg(argumento)).match(f.codigo).hasMatch();
}

}  // namespace

// Every posting to the cash book, through every function that posts (the
// movement, the adjustment of a document's movement, a bank return's
// posting), names the event it records, and only the book's typed road
// posts a movement of no event.
TEST(Livros, EveryCashBookPostingNamesItsEvent) {
  struct Funcao {
    const char* nome;
    int evento;  // the argument that names it; -1: the last
    int argumentos;  // calls of that many arguments only; 0: any
  };
  const Funcao funcoes[] = {{"lancacaixa", 3, 0}, {"acertacaixa", 3, 0}, {"movimentoderetorno", -1, 0}, {"baixaconta", -1, 14}};
  QStringList nomes;
  for (const Funcao& f : funcoes) nomes << QString::fromLatin1(f.nome);
  QStringList vistas, faltas;
  for (const Chamada& c : chamadas(nomes)) {
    const Funcao& f = *std::find_if(std::begin(funcoes), std::end(funcoes), [&](const Funcao& x) { return c.nome == QLatin1String(x.nome); });
    if (f.argumentos > 0 && c.argumentos.size() != f.argumentos) continue;
    vistas << c.onde();
    const qsizetype i = f.evento < 0 ? c.argumentos.size() - 1 : f.evento;
    if (i < 0 || i >= c.argumentos.size() || !nomeiaevento(*c.fonte, c.argumentos[i]))
      faltas << c.onde() + QStringLiteral(": ") + c.argumentos.value(i);
  }
  // A movement typed as no event's anywhere else.
  for (const Fonte& f : fontes()) {
    if (kDigitados.contains(f.caminho) || f.caminho.startsWith(QLatin1String("finance/cash_book_record."))) continue;
    if (f.codigo.contains(QStringLiteral("Evento::digitado()"))) faltas << f.caminho + QStringLiteral(": Evento::digitado()");
  }
  EXPECT_TRUE(faltas.isEmpty()) << "postings that name no event:\n" << faltas.join(u'\n').toStdString();
  // The roads are all there: the sale, the quote, the receivable, the
  // payable, the cheque, the bank return, the route order, the commission.
  EXPECT_GE(vistas.size(), 12) << vistas.join(u'\n').toStdString();
  RecordProperty("postings", int(vistas.size()));
}

// Each ledger's rows are written by its one function, which takes the
// event's identity: no other file inserts into them (a schema update's
// step over stored rows aside).
TEST(Livros, EachLedgerIsWrittenByItsOneFunctionOnly) {
  const struct {
    const char* tabela;
    QStringList arquivos;
  } livros[] = {
      {"caixa", {QStringLiteral("finance/cash_book_record.cpp")}},
      {"PAGAMENTOS DE COMISSOES",
       {QStringLiteral("sales/commission_payment_record.cpp"), QStringLiteral("sales/commission_upgrade.cpp")}},
      {"MOVIMENTO ESTOQUE", {QStringLiteral("registers/stock_moves_record.cpp")}},
  };
  QStringList faltas;
  for (const auto& l : livros) {
    const QRegularExpression insercao(
        QStringLiteral("INSERT\\s+INTO\\s+(?:\\w+\\.)?\\[?%1\\]?(?=[\\s(])").arg(QRegularExpression::escape(QLatin1String(l.tabela))),
        QRegularExpression::CaseInsensitiveOption);
    int vistas = 0;
    for (const Fonte& f : fontes())
      for (auto m = insercao.globalMatch(f.codigo); m.hasNext();) {
        const QRegularExpressionMatch i = m.next();
        ++vistas;
        if (!l.arquivos.contains(f.caminho))
          faltas << QStringLiteral("%1:%2 %3").arg(f.caminho).arg(linha(f.codigo, i.capturedStart())).arg(QLatin1String(l.tabela));
      }
    EXPECT_GE(vistas, 1) << l.tabela;
  }
  EXPECT_TRUE(faltas.isEmpty()) << "ledger rows written past their function:\n" << faltas.join(u'\n').toStdString();
}

// Every road that moves stock, by what its movements record: a write-off
// named by what it is for, a give-back naming the write-off it returns, or
// no event (with why). A road not listed fails until it says which.
TEST(Livros, EveryStockRoadSaysWhatItsMovementsName) {
  const QHash<QString, const char*> estradas{
      {QStringLiteral("fiscal/stock_writeoff_record.cpp"), "a note's lots: write-offs named by the note, give-backs naming them"},
      {QStringLiteral("workshop/part_record.cpp"), "a unit's parts: write-offs named by the part, give-backs naming them"},
      {QStringLiteral("marine/checklist_record.cpp"), "a checklist's lines: write-offs named by the line, give-backs naming them"},
      {QStringLiteral("purchasing/return_record.cpp"), "a client's return: give-backs naming the note's write-offs"},
      {QStringLiteral("purchasing/purchase_note_record.cpp"), "no event: a purchase's entry into stock"},
      {QStringLiteral("purchasing/write_off_record.cpp"), "the write-off journal: write-offs named by the batch, returns naming them"},
      {QStringLiteral("workshop/loan_record.cpp"), "no event: a loan and its return, as the loan's row says"},
  };
  QStringList faltas;
  QSet<QString> vistas;
  for (const Chamada& c :
       chamadas({QStringLiteral("gravamovimento"), QStringLiteral("gravamovimentos"), QStringLiteral("lancaestoque"),
                 QStringLiteral("movimentaestoque")})) {
    if (c.fonte->caminho.startsWith(QLatin1String("registers/stock_moves_record."))) continue;
    vistas.insert(c.fonte->caminho);
    if (!estradas.contains(c.fonte->caminho)) faltas << c.onde();
  }
  EXPECT_TRUE(faltas.isEmpty()) << "stock roads that do not say what their movements name:\n" << faltas.join(u'\n').toStdString();
  for (auto it = estradas.cbegin(); it != estradas.cend(); ++it)
    EXPECT_TRUE(vistas.contains(it.key())) << it.key().toStdString() << " moves no stock any more";
}
