// The instalment rows an earlier version coded as a series U or A note's:
// the schema update's step that gives them their note's code, and the
// taking of those it could not decide by the first note that comes to them.

#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/progress.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_steps.h"

namespace sales {
namespace {

const QString Mestre1 = QStringLiteral("mestre1");
constexpr qsizetype PorBloco = 100;

// The mark of each kind of note at the end of an instalment code, longest
// first, so that "MNFSE" is not read as "M".
struct Marca {
  const char* texto;
  int tipo;
};
constexpr Marca Marcas[] = {{"MNFSE", 4}, {"NFCE", 5}, {"NFE", 3}, {"M", 2}, {"", 1}};

// An instalment code: what comes before "/", the instalment, the kind its
// mark names.
struct Codigo {
  QString antes;
  int parcela = 0;
  int tipo = 1;
};
std::optional<Codigo> lecodigo(const QString& codigo) {
  static const QRegularExpression forma(QStringLiteral("^(.*)/([0-9]{1,2})([A-Z]*)$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = forma.match(codigo);
  if (!m.hasMatch()) return std::nullopt;
  for (const Marca& k : Marcas)
    if (m.captured(3).compare(QLatin1String(k.texto), Qt::CaseInsensitive) == 0)
      return Codigo{m.captured(1), m.captured(2).toInt(), k.tipo};
  return std::nullopt;
}

// What a kind's code adds to the one the earlier version gave it: "NFE"
// and "NFCE" to a series U note's, "NFSE" to the "M" of a series A note's.
QString acrescimo(int tipo) {
  return tipo == 3 ? QStringLiteral("NFE") : tipo == 5 ? QStringLiteral("NFCE") : tipo == 4 ? QStringLiteral("NFSE") : QString();
}

QString dobrado(const QString& s) { return s.trimmed().toCaseFolded(); }

// What the stored notes and receivables of a number tell of one kind.
struct Tipo {
  bool nota = false;  // a note of the kind holds the number
  QSet<QString> vendedores, clientes;
  // Its receivables, by instalment: salesman and client.
  QHash<int, std::pair<QString, QString>> parcelas;
};

}  // namespace

void recodificacomissoesanteriores(db::Database& d) {
  if (!db::tableExists(d, Mestre1, QStringLiteral("COMISSOES DE VENDA"))) return;
  // A row this step left undecided, or that a note took since, keeps what
  // was decided of it ([tipos anteriores] not null).
  const db::Rows r =
      d.select(Mestre1, QStringLiteral("SELECT id, LANCAMENTO, [NUMERO NOTA], COMISSIONADO, CLIENTE, [tipos anteriores] "
                                       "FROM [COMISSOES DE VENDA] WHERE LANCAMENTO LIKE '%/%' ORDER BY id"));
  struct Linha {
    QVariant id;
    Codigo codigo;
    QString numero, vendedor, cliente, lancamento;
  };
  std::vector<Linha> linhas;
  QStringList numeros;
  QSet<QString> vistos;
  // The codes that carry a kind's mark, with their salesman: that kind's
  // instalment has its own row, so a row of the unmarked code is not its.
  QSet<QString> marcados;
  const auto marcado = [](const QString& codigo, const QString& vendedor) { return dobrado(codigo) + u'|' + vendedor; };
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = r.values.data() + size_t(i) * 6;
    const std::optional<Codigo> c = lecodigo(db::toText(v[1]));
    if (c && c->tipo != 1 && c->tipo != 2) marcados.insert(marcado(db::toText(v[1]), dobrado(db::toText(v[3]))));
    // Only the codes the earlier version gave every kind: a series U or A note's.
    if (!c || (c->tipo != 1 && c->tipo != 2) || !db::isNull(v[5])) continue;
    const QString numero = db::toText(v[2]).trimmed().isEmpty() ? c->antes : db::toText(v[2]).trimmed();
    linhas.push_back({v[0], *c, numero, dobrado(db::toText(v[3])), dobrado(db::toText(v[4])), db::toText(v[1])});
    if (!vistos.contains(dobrado(numero))) {
      vistos.insert(dobrado(numero));
      numeros << numero;
    }
  }
  // By number case-folded and kind.
  QHash<QString, QHash<int, Tipo>> tipos;
  const struct {
    const char* tabela;
    const char* status;  // the kind of each status; the table's only kind without one
    int falso, verdadeiro;
  } Notas[] = {{"NOTAS", "status", 1, 3}, {"NOTAS1", "status", 2, 4}, {"NFCE", nullptr, 5, 5}};
  for (qsizetype i = 0; i < numeros.size(); i += PorBloco) {
    const QStringList bloco = numeros.mid(i, PorBloco);
    const db::Params p(bloco.cbegin(), bloco.cend());
    for (const auto& n : Notas) {
      const QString tabela = QString::fromLatin1(n.tabela);
      if (!db::tableExists(d, Mestre1, tabela)) continue;
      const db::Rows h = d.select(Mestre1,
                                  QStringLiteral("SELECT [NUMERO DA NOTA], %1, VENDEDOR, [CODIGO DO CLIENTE] FROM [%2] "
                                                 "WHERE [NUMERO DA NOTA] IN (%3)")
                                      .arg(n.status ? QString::fromLatin1(n.status) : QStringLiteral("NULL"), tabela,
                                           db::placeholders(bloco.size())),
                                  p);
      for (int k = 0; k < h.rowCount; ++k) {
        const QVariant* v = h.values.data() + size_t(k) * 4;
        Tipo& t = tipos[dobrado(db::toText(v[0]))][db::toFlag(v[1]) ? n.verdadeiro : n.falso];
        t.nota = true;
        t.vendedores.insert(dobrado(db::toText(v[2])));
        t.clientes.insert(dobrado(db::toText(v[3])));
      }
    }
    if (!db::tableExists(d, Mestre1, QStringLiteral("CONTAS A RECEBER"))) continue;
    const db::Rows c = d.select(Mestre1,
                                QStringLiteral("SELECT [NUMERO DA NOTA], CODIGO, [CODIGO DO VENDEDOR], [CODIGO CLIENTE] "
                                               "FROM [CONTAS A RECEBER] WHERE [NUMERO DA NOTA] IN (%1)")
                                    .arg(db::placeholders(bloco.size())),
                                p);
    for (int k = 0; k < c.rowCount; ++k) {
      const QVariant* v = c.values.data() + size_t(k) * 4;
      const std::optional<Codigo> codigo = lecodigo(db::toText(v[1]));
      if (!codigo) continue;
      tipos[dobrado(db::toText(v[0]))][codigo->tipo].parcelas.insert(codigo->parcela,
                                                                      {dobrado(db::toText(v[2])), dobrado(db::toText(v[3]))});
    }
  }

  QHash<int, db::Params> recodificadas;  // by the kind the rows now name: their ids
  std::vector<std::pair<QVariant, QString>> indecisas;
  const QString andamento = QStringLiteral("comissões por parcela das notas");
  qint64 vistas = 0;
  for (const Linha& l : linhas) {
    db::progress(andamento, vistas++, qint64(linhas.size()));
    const QHash<int, Tipo>& donumero = tipos[dobrado(l.numero)];
    std::vector<int> possiveis;
    for (const int k : l.codigo.tipo == 2 ? std::vector<int>{2, 4} : std::vector<int>{1, 3, 5})
      if (const auto t = donumero.constFind(k);
          t != donumero.cend() && (t->nota || !t->parcelas.isEmpty()) &&
          (k == l.codigo.tipo || !marcados.contains(marcado(l.lancamento + acrescimo(k), l.vendedor))))
        possiveis.push_back(k);
    // Narrowed while a test leaves some: the instalment's receivable, then
    // its salesman, then its client.
    const auto filtra = [&](auto&& tem) {
      if (possiveis.size() <= 1) return;
      std::vector<int> restam;
      for (const int k : possiveis)
        if (tem(donumero[k])) restam.push_back(k);
      if (!restam.empty()) possiveis = restam;
    };
    const auto dono = [&](const Tipo& t, bool vendedor) {
      const QString& quem = vendedor ? l.vendedor : l.cliente;
      if (const auto p = t.parcelas.constFind(l.codigo.parcela); p != t.parcelas.cend())
        return (vendedor ? p->first : p->second) == quem;
      return (vendedor ? t.vendedores : t.clientes).contains(quem);
    };
    filtra([&](const Tipo& t) { return t.parcelas.contains(l.codigo.parcela); });
    filtra([&](const Tipo& t) { return dono(t, true); });
    filtra([&](const Tipo& t) { return dono(t, false); });
    if (possiveis.empty()) continue;
    if (possiveis.size() > 1) {
      QString k;
      for (const int t : possiveis) k += QString::number(t);
      indecisas.emplace_back(l.id, k);
      continue;
    }
    if (possiveis.front() != l.codigo.tipo) recodificadas[possiveis.front()] << l.id;
  }
  for (auto it = recodificadas.cbegin(); it != recodificadas.cend(); ++it)
    for (qsizetype i = 0; i < it.value().size(); i += PorBloco) {
      const db::Params bloco = it.value().mid(i, PorBloco);
      d.execute(Mestre1,
                QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = LANCAMENTO || ? WHERE id IN (%1)")
                    .arg(db::placeholders(bloco.size())),
                db::Params{acrescimo(it.key())} + bloco);
    }
  for (const auto& [id, k] : indecisas)
    d.execute(Mestre1, QStringLiteral("UPDATE [COMISSOES DE VENDA] SET [tipos anteriores] = ? WHERE id = ?"), {k, id});
  db::progress(andamento, qint64(linhas.size()), qint64(linhas.size()));
}

namespace {

// The rows one note takes of those an earlier version left to either note
// of its number: under each code, one row per salesman, the one that
// matches the note's (its receivable's instalment value, its day, its
// products' value; the first stored of equals), so the other note of the
// number keeps the other row. Each takes the code and leaves its
// recorded kinds cleared ('': decided).
struct Tomada {
  QString antigo, novo;  // the code stored, the code it takes
  QString tipo;          // the kind taking it, as recorded ([tipos anteriores]); empty for a "?" entry
  // What the note's row holds: the commission its receivable was given
  // with it, the instalment's value, the products' value (the note's, or
  // an instalment's share of it) and the day.
  std::optional<db::Money> comissao, parcela, produtos;
  std::optional<QDate> dia;
};

void toma(const db::Connection& bnc, const Tomada& t, const QString& vendedor) {
  const db::SqlCondition f = comissao::filtrodasentradas();
  db::Params p{t.antigo};
  QString onde = QStringLiteral("LANCAMENTO = ?");
  if (!t.tipo.isEmpty()) {
    onde += QStringLiteral(" AND [tipos anteriores] LIKE '%' || ? || '%'");
    p << t.tipo;
  }
  if (!vendedor.isEmpty()) {
    onde += QStringLiteral(" AND COMISSIONADO = ?");
    p << vendedor;
  }
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT id, COMISSIONADO, TOTAL, [valor da parcela], [DATA DA NOTA], [VALOR DOS PRODUTOS NEGOCIADO] "
                               "FROM [COMISSOES DE VENDA] WHERE ") +
                    onde + f.sql + QStringLiteral(" ORDER BY id FOR UPDATE"),
                p + f.params);
  // The best row of each salesman: the most of the note's values it holds,
  // the commission weighing most.
  const auto igual = [&](int coluna, int linha, const std::optional<db::Money>& valor) {
    return valor && !db::isNull(rs.valueAt(linha, coluna)) && db::toMoney(rs.valueAt(linha, coluna)).rounded(2) == valor->rounded(2);
  };
  QHash<QString, std::pair<int, QVariant>> melhor;
  for (int i = 0; i < rs.count(); ++i) {
    int pontos = 0;
    if (igual(2, i, t.comissao)) pontos += 4;
    if (igual(5, i, t.produtos)) pontos += 4;
    if (igual(3, i, t.parcela)) pontos += 2;
    if (t.dia && !db::isNull(rs.valueAt(i, 4)) && db::toDateTime(rs.valueAt(i, 4)).date() == *t.dia) pontos += 1;
    const QString quem = db::toText(rs.valueAt(i, 1)).trimmed().toCaseFolded();
    const auto at = melhor.constFind(quem);
    if (at == melhor.cend() || pontos > at->first) melhor.insert(quem, {pontos, rs.valueAt(i, 0)});
  }
  // A salesman who holds a row of the unit's own already took his: the
  // other rows are the other note's.
  if (!melhor.isEmpty() && !t.tipo.isEmpty()) {
    const db::RecordSet tem = bnc.query(QStringLiteral("SELECT DISTINCT COMISSIONADO FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? "
                                                       "AND COALESCE([tipos anteriores], '') = ''") +
                                            f.sql,
                                        db::Params{t.novo} + f.params);
    for (int i = 0; i < tem.count(); ++i) melhor.remove(db::toText(tem.valueAt(i, 0)).trimmed().toCaseFolded());
  }
  if (melhor.isEmpty()) return;
  db::Params ids;
  for (const auto& m : std::as_const(melhor)) ids << m.second;
  // A paid row keeps what was paid: only its code follows its note.
  db::NamedUndo undo(bnc.database(), QStringLiteral("comissão de código anterior tomada pela nota"));
  bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ?, [tipos anteriores] = '' WHERE id IN (%1)")
                  .arg(db::placeholders(ids.size())),
              db::Params{t.novo} + ids);
}

// A note's one code: its number and the kind its mark names.
std::optional<std::pair<QString, int>> lenota(const QString& codigo) {
  if (codigo.contains(u'/') || codigo.endsWith(u'?')) return std::nullopt;
  for (const Marca& k : Marcas)
    if (codigo.endsWith(QLatin1String(k.texto), Qt::CaseInsensitive))
      return std::pair{codigo.left(codigo.size() - qsizetype(qstrlen(k.texto))), k.tipo};
  return std::nullopt;
}

}  // namespace

void tomacomissoesanteriores(const db::Connection& bnc, const QStringList& codigos, const QString& vendedor,
                              const std::optional<NotaAnterior>& nota) {
  const db::SqlCondition f = comissao::filtrodasnotas();
  for (const QString& codigo : codigos) {
    Tomada t;
    t.novo = codigo;
    if (nota) t.dia = nota->dia;
    if (const std::optional<Codigo> c = lecodigo(codigo)) {
      // An instalment's code: the row of the code a series U or A note's
      // instalment had, whose recorded kinds hold the code's.
      t.antigo = codigo.left(codigo.size() - acrescimo(c->tipo).size());
      t.tipo = QString::number(c->tipo);
      if (nota && nota->produtos) t.produtos = comissao::cur(nota->produtos->toDouble() / std::max(1, nota->parcelas));
      const db::RecordSet r = bnc.query(
          QStringLiteral("SELECT COMISSAO, [VALOR DESTA PARCELA], [DATA EMISSAO] FROM [CONTAS A RECEBER] WHERE CODIGO = ?") + f.sql +
              QStringLiteral(" ORDER BY id LIMIT 1"),
          db::Params{codigo} + f.params);
      if (r.count() > 0) {
        if (!db::isNull(r.value(0))) t.comissao = db::toMoney(r.value(0));
        if (!db::isNull(r.value(1))) t.parcela = db::toMoney(r.value(1));
        if (!t.dia && !db::isNull(r.value(2))) t.dia = db::toDateTime(r.value(2)).date();
      }
    } else if (const auto n = lenota(codigo)) {
      // A note's one row: the entry of its number the update left "?"
      // (no stored note, or several, claimed it).
      t.antigo = n->first + (n->second == 2 || n->second == 4 ? QStringLiteral("M?") : QStringLiteral("?"));
      if (nota) {
        t.produtos = nota->produtos;
      } else {
        const db::RecordSet r = bnc.query(
            QStringLiteral("SELECT [DATA EMISSAO], [VALOR TOTAL DOS PRODUTOS] FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?")
                    .arg(tabelanotas(n->second)) +
                f.sql + QStringLiteral(" LIMIT 1"),
            db::Params{n->first, statusdanota(n->second)} + f.params);
        if (r.count() > 0) {
          if (!db::isNull(r.value(0))) t.dia = db::toDateTime(r.value(0)).date();
          if (!db::isNull(r.value(1))) t.produtos = db::toMoney(r.value(1));
        }
      }
    } else {
      continue;
    }
    toma(bnc, t, vendedor);
  }
}

}  // namespace sales
