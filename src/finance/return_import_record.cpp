#include "finance/return_import_record.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "finance/cash_registers_record.h"
#include "finance/remittance_kit.h"
#include "finance/return_posting_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/locks.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"

namespace finance {

namespace {

// The longest text a receivable keeps of its occurrences.
constexpr int MaximoOcorrencia = 150;
// The lines kept by one transaction: one commit per line would make a
// large file wait on the disk, one for the whole file would hold the
// registers' turns and grow the server's savepoints without bound. The
// embedded file's commit waits on the disk for each catalog it touches, so
// it keeps more lines per commit than the server, where a group that goes
// line by line holds a savepoint per line.
size_t linhasporgrupo(const db::Connection& bnc) {
  return bnc.database().backend() == db::Backend::Sqlite ? 500 : 200;
}

QVariant dia(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }
QVariant valor(db::Money m) { return QVariant::fromValue(m); }

// A receivable as the import reads it.
struct Conta {
  QString codigo;
  QVariant cnpj;  // null for a receivable written without a company
  qint64 id = 0;  // the row's own number, by which a group reads it
};

// The statement's condition on that one receivable, by its unique key.
db::SqlCondition onde(const Conta& c) {
  if (db::isNull(c.cnpj)) return {QStringLiteral(" WHERE CODIGO = ? AND cnpj IS NULL"), {c.codigo}};
  return {QStringLiteral(" WHERE CODIGO = ? AND cnpj = ?"), {c.codigo, c.cnpj}};
}

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// The whole numbers a text holds, each run of digits without its leading
// zeros: "NF 0012/345" holds 12 and 345.
QStringList numerosdotexto(const QString& texto) {
  QStringList l;
  for (qsizetype i = 0; i < texto.size();) {
    if (!digito(texto[i])) {
      ++i;
      continue;
    }
    qsizetype k = i;
    while (k < texto.size() && digito(texto[k])) ++k;
    l << semzeros(texto.mid(i, k - i));
    i = k;
  }
  return l;
}

// The turn a title's import takes among stations.
QString vezdotitulo(const QString& nossonumero) {
  return QStringLiteral("retorno ") + nossonumero.trimmed().toCaseFolded();
}

// The numbers a line's title may be kept under, in the order tried.
// Santander's our-number ends in its modulus-11 digit, which the
// remittance adds to TITULO: the number without it first, when the digit
// is right, then the number whole.
QStringList numerosdalinha(const QString& banco, const retornotitulo& t) {
  QStringList n;
  const QString& nosso = t.nossonumero;
  if (banco == QLatin1String("033") && nosso.size() == 8 && modulo11(nosso.left(7)) == nosso) n << semzeros(nosso.left(7));
  n << semzeros(nosso);
  n.removeAll(QString());
  return n;
}

// The starts of TITULO that hold a number: the number and each filling of
// it with zeros up to `largura` digits.
QStringList inicios(const QString& numero, qsizetype largura) {
  QStringList l;
  for (qsizetype w = numero.size(); w <= std::max(largura, numero.size()); ++w) l << numero.rightJustified(w, u'0');
  return l;
}

// The bank's occurrences by code; the first row of a code holds.
QHash<QString, OcorrenciaRetorno> ocorrenciasdobanco(const db::Connection& bnc, const QString& banco) {
  QHash<QString, OcorrenciaRetorno> h;
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT nocorrencia, ocorrencia, liquidacao, baixa FROM [ocorrencias itau] WHERE banco = ?"), {banco});
  for (qsizetype i = 0; i < rs.count(); ++i) {
    const QString codigo = db::toText(rs.valueAt(i, 0));
    if (!h.contains(codigo))
      h.insert(codigo, {db::toText(rs.valueAt(i, 1)), db::toFlag(rs.valueAt(i, 2)), db::toFlag(rs.valueAt(i, 3))});
  }
  return h;
}

QString erro(const platform::NumberedError& e, int etapa) {
  return QStringLiteral("erro %1 Na linha %2 - %3").arg(e.number()).arg(etapa).arg(platform::errorText(e));
}

// The receivable's columns the import reads, as they stood before the line.
struct Recebivel {
  Conta conta;
  QString titulo;
  QString nome;
  QString caixa;
  bool semdata = true;  // no payment date yet
  QVariant despesas, acrescimos, juros;
  QString ocorrencia;
  bool pago = false;  // PAGO as stored
  // Paid (TituloPago), or paid in part (PagamentoParcial): what its
  // occurrences write, the database lets through under their undo only.
  bool paga() const { return pago || !semdata; }
};

const QString ColunasRecebivel = QStringLiteral(
    "SELECT CODIGO, cnpj, [NOME CLIENTE], CAIXA, [DATA DO PAGAMENTO], despesas, acrescimosbancarios, juros, ocorrencia, id, "
    "TITULO, PAGO FROM [CONTAS A RECEBER]");

// What the bank's occurrences write on a title paid already (a second
// settlement, a write-off, its charges) is the bank's own account of it.
const QString UndoRetorno = QStringLiteral("ocorrências do retorno bancário em conta paga");

Recebivel recebiveldalinha(const db::RecordSet& rs, qsizetype i) {
  return Recebivel{{db::toText(rs.valueAt(i, 0)), rs.valueAt(i, 1), db::toInteger(rs.valueAt(i, 9))},
                   db::toText(rs.valueAt(i, 10)),
                   db::toText(rs.valueAt(i, 2)),
                   db::toText(rs.valueAt(i, 3)).trimmed(),
                   db::toDateTime(rs.valueAt(i, 4)).isNull(),
                   rs.valueAt(i, 5),
                   rs.valueAt(i, 6),
                   rs.valueAt(i, 7),
                   db::toText(rs.valueAt(i, 8)),
                   !db::isNull(rs.valueAt(i, 11)) && db::toFlag(rs.valueAt(i, 11))};
}

// The receivable read as it stands, locked until the transaction ends.
std::optional<Recebivel> lerecebivel(const db::Connection& bnc, const Conta& c) {
  const db::SqlCondition w = onde(c);
  const db::RecordSet rs = bnc.query(ColunasRecebivel + w.sql + QStringLiteral(" FOR UPDATE"), w.params);
  if (rs.count() == 0) return std::nullopt;
  return recebiveldalinha(rs, 0);
}

// A list of `n` values: every group's list has the same
// length, its last value repeated, so one statement serves every group.
db::Params completa(db::Params valores, size_t n) {
  while (size_t(valores.size()) < n) valores << valores.back();
  return valores;
}

// A history row of an occurrence applied, not waiting for its title.
const QString Aplicada = QStringLiteral(" AND COALESCE(aguarda, FALSE) = FALSE");

// A history row's title and description, compared without regard to case
// as the text columns compare.
QString chavehistorico(const QString& codigo, const QString& historico) {
  return codigo.toCaseFolded() + u'\x1f' + historico.toCaseFolded();
}

// The count of values a statement's list takes: a list is filled to the
// next of a few sizes, its last value repeated, so a few prepared
// statements serve every group.
qsizetype tamanhodalista(qsizetype n) { return n <= 25 ? 25 : n <= 100 ? 100 : 400; }

// The receivables the lines name, the first receivable written holding a
// number against later ones, one still unpaid before one paid. A number is looked for first as the whole
// TITULO, in each filling of it with zeros up to `largura` digits (the
// our-number as the wallets write it and the file returns it), by the
// column's index in one statement per list of values; a number no TITULO
// equals is then looked for as the start of TITULO ("12345-6"), each start
// one range of the same index (starts that follow each other one range),
// the ranges of a list in one statement. Only the titles named, and the few
// texts that sort among them, are read, whatever the table's size.
void porcomeco(const db::Connection& bnc, const db::SqlCondition& filtro, const QStringList& numeros, qsizetype largura,
               QHash<QString, Recebivel>& achados) {
  std::vector<std::pair<qint64, Recebivel>> linhas;
  const auto guarda = [&](const db::RecordSet& rs) {
    for (qsizetype k = 0; k < rs.count(); ++k) {
      const QString chave = chavedetitulo(db::toText(rs.valueAt(k, 10)));
      if (!chave.isEmpty() && numeros.contains(chave)) linhas.emplace_back(db::toInteger(rs.valueAt(k, 9)), recebiveldalinha(rs, k));
    }
  };
  // The first of each number's holders, by the order they were written;
  // the first still without a payment date before any paid one (a
  // partial payment's difference title carries the paid title's number).
  const auto escolhe = [&] {
    std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
      return a.second.semdata != b.second.semdata ? a.second.semdata : a.first < b.first;
    });
    for (auto& [id, r] : linhas) {
      const QString chave = chavedetitulo(r.titulo);
      if (!achados.contains(chave)) achados.insert(chave, std::move(r));
    }
    linhas.clear();
  };

  QStringList inteiros;
  for (const QString& n : numeros) inteiros << inicios(n, largura);
  inteiros.removeDuplicates();
  for (qsizetype i = 0; i < inteiros.size();) {
    const qsizetype n = tamanhodalista(inteiros.size() - i);
    db::Params valores;
    for (qsizetype k = 0; k < n; ++k) valores << inteiros[std::min(i + k, inteiros.size() - 1)];
    i += n;
    guarda(bnc.query(ColunasRecebivel + QStringLiteral(" WHERE TITULO IN (%1)").arg(db::placeholders(n)) + filtro.sql,
                     valores + filtro.params));
  }
  escolhe();

  // The ranges in their order, one range where a start's range ends where
  // the next one's begins (the numbers of a wallet run on).
  QStringList comecos;
  for (const QString& n : numeros)
    if (!achados.contains(n)) comecos << inicios(n, largura);
  comecos.removeDuplicates();
  comecos.sort();
  std::vector<std::pair<QString, QString>> faixas;
  for (const QString& inicio : comecos) {
    const QString fim = inicio.chopped(1) + QChar(inicio.back().unicode() + 1);
    if (!faixas.empty() && faixas.back().second == inicio)
      faixas.back().second = fim;
    else
      faixas.emplace_back(inicio, fim);
  }
  for (size_t i = 0; i < faixas.size();) {
    const qsizetype n = tamanhodalista(qsizetype(faixas.size() - i));
    db::Params valores;
    for (qsizetype k = 0; k < n; ++k) {
      const auto& f = faixas[std::min(i + size_t(k), faixas.size() - 1)];
      valores << f.first << f.second;
    }
    i += size_t(n);
    guarda(bnc.query(ColunasRecebivel + QStringLiteral(" WHERE (") +
                         QStringLiteral("(TITULO >= ? AND TITULO < ?) OR ").repeated(n).chopped(4) + u')' + filtro.sql,
                     valores + filtro.params));
  }
  escolhe();
}

// Locks the receivables found, in the order of their ids, and reads them
// again as they stand once locked (another station may have settled one
// since they were found, or deleted it), one statement per list of ids. A
// receivable is taken before the register its receipt goes to, as every
// road that settles a title takes them, so an import and a settlement
// never wait on each other crosswise.
void travarecebiveis(const db::Connection& bnc, QHash<QString, Recebivel>& achados) {
  QHash<qint64, QString> chaves;
  for (auto i = achados.cbegin(); i != achados.cend(); ++i) chaves.insert(i->conta.id, i.key());
  achados.clear();
  QList<qint64> ids = chaves.keys();
  std::sort(ids.begin(), ids.end());
  for (qsizetype i = 0; i < ids.size();) {
    const qsizetype n = tamanhodalista(ids.size() - i);
    db::Params valores;
    for (qsizetype k = 0; k < n; ++k) valores << ids[std::min(i + k, ids.size() - 1)];
    i += n;
    const db::RecordSet rs = bnc.query(
        ColunasRecebivel + QStringLiteral(" WHERE id IN (%1) ORDER BY id FOR UPDATE").arg(db::placeholders(n)), valores);
    for (qsizetype k = 0; k < rs.count(); ++k) {
      const Recebivel r = recebiveldalinha(rs, k);
      achados.insert(chaves.value(r.conta.id), r);
    }
  }
}

// What the lines of a group read before any of them writes: their
// receivables and the history rows of their titles, a few statements.
// A receivable that an earlier line of the group wrote is read again by
// its own line; when the group's reads fail, every line reads its own.
class LeituraGrupo {
 public:
  // The lines `inicio` to `fim` of the file; `tamanho`: the lines a group
  // holds at most.
  LeituraGrupo(const db::Connection& bnc, const db::SqlCondition& filtro, const QString& banco,
               const std::vector<retornotitulo>& arquivo, size_t inicio, size_t fim, size_t tamanho)
      : bnc_(bnc), filtro_(filtro), banco_(banco) {
    std::vector<const retornotitulo*> titulos;
    QStringList vez;
    for (size_t k = inicio; k < fim; ++k) {
      titulos.push_back(&arquivo[k]);
      vez << vezdotitulo(arquivo[k].nossonumero);
    }
    // Imports of the same titles take turns among stations until the group
    // is kept, each title's turn taken in one order: the second finds the
    // history rows the first wrote and writes nothing.
    vez.removeDuplicates();
    vez.sort();
    db::lockUntilCommit(bnc.database(), vez);
    try {
      le(titulos, tamanho);
      lido_ = true;
    } catch (const platform::NumberedError&) {
      // Each line then reads, and fails, on its own.
      achados_.clear();
      historicos_.clear();
      aguardando_.clear();
    }
  }

  // The receivable a line names: the one whose TITULO is its number or
  // holds it as its leading digits; else the one receivable whose TITULO
  // contains the number anywhere as a whole number, when only one TITULO
  // contains it at all. A line without a number (blank or zeros) names none.
  // The receivable comes locked (lerecebivel, travarecebiveis).
  std::optional<Recebivel> recebivel(const retornotitulo& t) {
    const QStringList numeros = numerosdalinha(banco_, t);
    QHash<QString, Recebivel> proprios;
    if (!lido_) {
      porcomeco(bnc_, filtro_, numeros, t.nossonumero.size(), proprios);
      travarecebiveis(bnc_, proprios);
    }
    for (const QString& n : numeros) {
      const QHash<QString, Recebivel>& h = lido_ ? achados_ : proprios;
      const auto i = h.constFind(n);
      if (i == h.constEnd()) continue;
      if (lido_ && escritos_.contains(i->conta.id)) return lerecebivel(bnc_, i->conta);
      return *i;
    }
    for (const QString& n : numeros) {
      if (!contidos_.contains(n)) {
        const db::RecordSet rs = bnc_.query(
            QStringLiteral("SELECT CODIGO, cnpj, id, TITULO FROM [CONTAS A RECEBER] WHERE TITULO LIKE '%' || ? || '%'") +
                filtro_.sql + QStringLiteral(" LIMIT 2"),
            db::Params{db::escapeLike(n)} + filtro_.params);
        std::optional<Conta> c;
        if (rs.count() == 1 && numerosdotexto(db::toText(rs.valueAt(0, 3))).contains(n))
          c = Conta{db::toText(rs.valueAt(0, 0)), rs.valueAt(0, 1), db::toInteger(rs.valueAt(0, 2))};
        contidos_.insert(n, c);
      }
      if (const std::optional<Conta>& c = contidos_.value(n)) return lerecebivel(bnc_, *c);
    }
    return std::nullopt;
  }
  // Locks the receivables of every line before the first line posts
  // anything, so that a line written on its own takes its receivable
  // before the register as a group does.
  void travatodos(const std::vector<retornotitulo>& arquivo, size_t inicio, size_t fim) {
    for (size_t k = inicio; k < fim; ++k) recebivel(arquivo[k]);
  }
  // Whether the company's history holds the title's occurrence applied (a
  // row not waiting): another company's return of the same our-number is
  // that company's own.
  bool temhistorico(const QString& codigo, const QString& historico) const {
    if (lido_) return historicos_.contains(chavehistorico(codigo, historico));
    return db::toInteger(bnc_.scalar(
               QStringLiteral("SELECT COUNT(*) FROM [historico contas] WHERE codigo = ? AND historico = ? AND tipo = 1") +
                   filtro_.sql + Aplicada,
               db::Params{codigo, historico} + filtro_.params)) > 0;
  }
  // The title's occurrence waits for its title (a history row recorded
  // while none had its number).
  bool aguarda(const QString& codigo, const QString& historico) const {
    if (lido_) return aguardando_.contains(chavehistorico(codigo, historico));
    return db::toInteger(bnc_.scalar(QStringLiteral("SELECT COUNT(*) FROM [historico contas] WHERE codigo = ? AND historico = ? "
                                                    "AND tipo = 1 AND aguarda = TRUE") +
                                         filtro_.sql,
                                     db::Params{codigo, historico} + filtro_.params)) > 0;
  }
  bool lido() const { return lido_; }
  // What a kept line wrote: applied with its receivable, waiting without.
  void escreveu(const std::optional<Recebivel>& r, const QString& codigo, const QString& historico) {
    if (r) escritos_.insert(r->conta.id);
    if (r || historicos_.contains(chavehistorico(codigo, historico))) {
      historicos_.insert(chavehistorico(codigo, historico));
      aguardando_.remove(chavehistorico(codigo, historico));
    } else {
      aguardando_.insert(chavehistorico(codigo, historico));
    }
  }

 private:
  void le(const std::vector<const retornotitulo*>& titulos, size_t tamanho) {
    QStringList numeros;
    qsizetype largura = 0;
    for (const retornotitulo* t : titulos) {
      numeros << numerosdalinha(banco_, *t);
      largura = std::max(largura, t->nossonumero.size());
    }
    numeros.removeDuplicates();
    porcomeco(bnc_, filtro_, numeros, largura, achados_);
    travarecebiveis(bnc_, achados_);
    db::Params codigos;
    for (const retornotitulo* t : titulos) codigos << t->nossonumero;
    if (!codigos.isEmpty()) {
      const db::RecordSet rs =
          bnc_.query(QStringLiteral("SELECT codigo, historico, aguarda FROM [historico contas] WHERE tipo = 1 AND codigo IN (%1)")
                             .arg(db::placeholders(qsizetype(tamanho))) +
                         filtro_.sql,
                     completa(codigos, tamanho) + filtro_.params);
      for (qsizetype i = 0; i < rs.count(); ++i)
        if (!db::isNull(rs.valueAt(i, 1))) {
          const QString k = chavehistorico(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)));
          if (!db::isNull(rs.valueAt(i, 2)) && db::toFlag(rs.valueAt(i, 2)))
            aguardando_.insert(k);
          else
            historicos_.insert(k);
        }
    }
  }

  const db::Connection& bnc_;
  db::SqlCondition filtro_;
  QString banco_;
  bool lido_ = false;
  QHash<QString, Recebivel> achados_;  // by the number TITULO holds
  QSet<QString> historicos_;   // applied
  QSet<QString> aguardando_;   // waiting for their title
  QSet<qint64> escritos_;
  // The receivable whose TITULO holds a number somewhere, by the number
  // (none when no single one does).
  QHash<QString, std::optional<Conta>> contidos_;
};

// What one title writes: its history row, its cash postings and the
// receivable's changes, worked out before any of them is written.
struct PlanoLinha {
  std::optional<db::Params> historico;  // the history row's values
  // The occurrence's waiting row, applied now: its code and occurrence.
  std::optional<db::Params> aplicada;
  std::vector<PostagemCaixa> postagens;  // into the receivable's register
  QStringList colunas;  // the receivable's changes: its columns and their values
  db::Params valores;
  // A part payment of an open title: the rest, owed on the title of the
  // difference (the title's code with "/A"), as the receivable form's part
  // payment leaves it.
  std::optional<db::Money> resto;
};

const QString InsereHistorico = QStringLiteral(
    "INSERT INTO [historico contas] (historico, codigo, seunumero, data, datavencimento, valortitulo, "
    "valorpago, valortarifa, juros, tipo, desconto, ARQUIVO, cnpj, aguarda) VALUES ");
const QString ValoresHistorico = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)");
constexpr int ColunasHistorico = 13;
// The waiting row of a title's occurrence of the company applied at last.
const QString AplicaHistorico = QStringLiteral(
    "UPDATE [historico contas] SET aguarda = FALSE WHERE codigo = ? AND historico = ? AND tipo = 1 AND aguarda = TRUE "
    "AND COALESCE(cnpj, '') = COALESCE(?, '')");

// Adds to `totais` what the line counts and to `l` what the user is to be
// told before anything is written. `novo`: the title has no history row of
// the occurrence applied yet; a line whose row is stored applied was
// applied already (the file imported again, or the occurrence twice in it)
// and writes nothing. A line that finds no receivable is recorded as
// waiting, once (`aguardava`: its row waits already, and nothing more is
// written); found later, by an import of it again, it is applied then,
// its waiting row marked applied.
PlanoLinha planeja(const retornotitulo& t, const std::optional<Recebivel>& r, const OcorrenciaRetorno& o, bool novo,
                   bool aguardava, const PedidoRetorno& p, TotaisRetorno& totais, LinhaRetorno& l) {
  PlanoLinha plano;
  if (!novo || (aguardava && !r)) {
    // Nothing is written again; a line that names no receivable says so
    // instead.
    l.repetida = true;
    if (r) {
      l.nota = QStringLiteral("Já aplicada antes: nada foi lançado de novo");
      ++totais.repetidas;
    }
    return plano;
  }
  // The totals count what this import applies.
  if (t.desconto > db::Money()) totais.descontos += t.desconto;
  // What the title owes with its interest and other credits, less the
  // discount the bank granted; what the bank paid where its field says.
  const db::Money devido = t.valortitulo + t.juros + t.outroscreditos - t.desconto;
  const db::Money recebido = t.valorpago.value_or(devido);
  if (aguardava)
    plano.aplicada = db::Params{t.nossonumero, o.ocorrencia, p.cnpj};
  else
    plano.historico = db::Params{o.ocorrencia,
                               t.nossonumero,
                               t.seunumero,
                               dia(t.dataocorrencia),
                               t.vencimento.isValid() ? QVariant(t.vencimento) : QVariant(),
                               valor(t.valortitulo),
                               valor(recebido),
                               valor(t.tarifa),
                               valor(t.juros + t.outroscreditos),
                               valor(t.desconto),
                               p.arquivo,
                               p.cnpj,
                               !r.has_value()};
  if (o.baixa) ++totais.baixados;
  if (!o.baixa && !o.liquidacao) ++totais.outros;
  if (!r) return plano;

  const QString& codigo = r->conta.codigo;
  // A posting into the receivable's register; one without a register is
  // refused, and so is what the register refuses, the line going on.
  // Each under its event: the title's receipt, or the tariff of this
  // occurrence of the title.
  const auto posta = [&](const QString& movimento, db::Money quanto, const char* tipo, const Evento& evento) {
    if (r->caixa.isEmpty()) {
      l.avisos << QStringLiteral("Erro ao lançar %1: a conta não tem caixa").arg(movimento);
      return;
    }
    plano.postagens.push_back(movimentoderetorno(qint16(numerocaixa(r->caixa)), ObsRetorno, false,
                                                 QString(), movimento, p.centrocusto, r->nome, quanto, QLatin1String(tipo),
                                                 o.ocorrencia, evento));
  };
  const QString titulo = QString::number(r->conta.id);

  // The receivable's changes go in one statement: written off (unpaid),
  // then settled (paid), then, on an unpaid receivable, the charges, the
  // payment date and the occurrence text.
  const auto poe = [&](const char* coluna, const QVariant& v) {
    plano.colunas << QLatin1String(coluna);
    plano.valores << v;
  };
  if (o.baixa) {
    poe("BAIXADO", false);
    poe("DATAbaixa", dia(t.dataocorrencia));
  }
  if (o.baixa || o.liquidacao) poe("pago", o.liquidacao);
  if (o.liquidacao) {
    poe("VALOR EM DINHEIRO", valor(recebido));
    poe("datacredito", dia(t.datacredito));
    // Paid in part, an open title is settled for what the bank paid and the
    // rest stays open on the title of the difference.
    if (recebido < devido && r->semdata && !r->pago) {
      const QString nova = codigo + QStringLiteral("/A");
      poe("PARCIAL", true);
      poe("gerou nova", true);
      poe("numero nova", nova);
      plano.resto = devido - recebido;
      l.nota = QStringLiteral("Pago em parte: %1 de %2; em aberto %3 na conta %4")
                   .arg(recebido.format(), devido.format(), plano.resto->format(), nova);
    }
    // The title's receipt is posted under the title's own code, as its
    // form and the settlement screen post it: one receipt per title,
    // whichever road or occurrence brings it.
    if (p.lancarnocaixa) posta(codigo, recebido, "E", identidadedoevento(FonteEvento::Recebimento, titulo));
    ++totais.liquidados;
  }
  if (r->semdata) {
    if (t.tarifa > db::Money()) {
      poe("despesas", valor(db::toMoney(r->despesas) + t.tarifa));
      if (p.lancarnocaixa)
        posta(codigo + QStringLiteral("Tarifa"), t.tarifa, "S", identidadedoevento(FonteEvento::Tarifa, titulo, o.ocorrencia));
    }
    if (t.outroscreditos > db::Money()) poe("acrescimosbancarios", valor(db::toMoney(r->acrescimos) + t.outroscreditos));
    if (t.desconto > db::Money()) poe("VALOR desconto", valor(t.desconto));
    if (t.juros > db::Money()) poe("juros", valor(db::toMoney(r->juros) + t.juros));
    // A settled title carries its payment date: the occurrence's when it
    // also writes the title off, else the credit date where the file gives
    // one.
    if (o.liquidacao)
      poe("DATA DO PAGAMENTO",
          dia(o.baixa || !t.datacredito.isValid() ? t.dataocorrencia : t.datacredito));
    poe("ocorrencia", (r->ocorrencia + o.ocorrencia).left(MaximoOcorrencia));
  }
  return plano;
}

// A line that names no receivable says so, applied before or not.
void semconta(const std::optional<Recebivel>& r, LinhaRetorno& l, TotaisRetorno& totais) {
  if (r) return;
  l.nota = QStringLiteral("Nenhuma conta a receber com este nosso número");
  ++totais.semconta;
}

void atualizarecebivel(const db::Connection& bnc, const Recebivel& r, const PlanoLinha& plano) {
  if (plano.colunas.isEmpty()) return;
  const db::SqlCondition w = onde(r.conta);
  QStringList sets;
  for (const QString& c : plano.colunas) sets << QStringLiteral("[%1] = ?").arg(c);
  std::optional<db::NamedUndo> desfaz;
  if (r.paga()) desfaz.emplace(bnc.database(), UndoRetorno);
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET ") + sets.join(QStringLiteral(", ")) + w.sql, plano.valores + w.params);
}

// The title of a part payment's difference: the rest owed, unpaid, due
// when the title was, under its code's turn; the other columns the paid
// title's. One open already takes the rest; one with a payment of its own
// fails the line, which then leaves nothing.
void gravadiferenca(const db::Connection& bnc, const Recebivel& r, db::Money resto) {
  const QString nova = r.conta.codigo + QStringLiteral("/A");
  vezdoreceber(bnc, db::toText(r.conta.cnpj), nova);
  const db::SqlCondition w = onde(Conta{nova, r.conta.cnpj, 0});
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT PAGO, [DATA DO PAGAMENTO] FROM [CONTAS A RECEBER]") + w.sql + QStringLiteral(" FOR UPDATE"),
                w.params);
  if (rs.count() > 0) {
    if (db::toFlag(rs.valueAt(0, 0)) || !db::isNull(rs.valueAt(0, 1)))
      throw platform::NumberedError(3022, QStringLiteral("Já existe a conta %1 com pagamento").arg(nova));
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR DESTA PARCELA] = ?, [VALOR TOTAL A PAGAR] = ?") + w.sql,
                db::Params{valor(resto), valor(resto)} + w.params);
    return;
  }
  bnc.execute(QStringLiteral(
                  "INSERT INTO [CONTAS A RECEBER] (CODIGO, [DATA LANCAMENTO], [DATA EMISSAO], [DATA VENCIMENTO], "
                  "[CODIGO CLIENTE], TITULO, [CENTRO DE CUSTO], [TOTAL DA NOTA], [VALOR DESTA PARCELA], [VALOR DESCONTO], "
                  "[VALOR DA MORA], [TOTAL DA MORA], [VALOR DA MULTA], [VALOR TOTAL A PAGAR], PAGO, VENCIDO, cnpj, "
                  "[NUMERO DO BANCO], conta, carteira, [NOME CLIENTE], [NUMERO DA NOTA], observacoes, finalidade, CAIXA, "
                  "PARCIAL, [numero nova], [gerou nova], [SALDO empresa], vendedor, [CODIGO DO VENDEDOR]) "
                  "SELECT ?, [DATA LANCAMENTO], [DATA EMISSAO], [DATA VENCIMENTO], [CODIGO CLIENTE], TITULO, "
                  "[CENTRO DE CUSTO], [TOTAL DA NOTA], ?, ?, ?, ?, ?, ?, FALSE, FALSE, cnpj, [NUMERO DO BANCO], conta, "
                  "carteira, [NOME CLIENTE], [NUMERO DA NOTA], observacoes, finalidade, CAIXA, TRUE, ?, TRUE, "
                  "[SALDO empresa], vendedor, [CODIGO DO VENDEDOR] FROM [CONTAS A RECEBER] WHERE id = ?"),
              {nova, valor(resto), valor(db::Money()), valor(db::Money()), valor(db::Money()), valor(db::Money()), valor(resto),
               nova, r.conta.id});
}

// One line's writes in their order, each posting on its own.
void gravalinha(const db::Connection& bnc, const db::Connection& bnc1, const std::optional<Recebivel>& r,
                const PlanoLinha& plano, const PedidoRetorno& p, LinhaRetorno& l, int& etapa) {
  etapa = 15;
  if (plano.historico) bnc.execute(InsereHistorico + ValoresHistorico, *plano.historico);
  if (plano.aplicada) bnc.execute(AplicaHistorico, *plano.aplicada);
  etapa = 192;
  for (const PostagemCaixa& m : plano.postagens) {
    const PostagemRetorno pr = baixaconta(bnc, bnc1, p.saldocax, m);
    if (!pr.aviso.isEmpty()) l.avisos << pr.aviso;
  }
  etapa = 194;
  if (r) atualizarecebivel(bnc, *r, plano);
  etapa = 196;
  if (r && plano.resto) gravadiferenca(bnc, *r, *plano.resto);
}

// A line of a group as the group's reads find it.
struct LinhaDoGrupo {
  LinhaRetorno linha;
  TotaisRetorno depois;  // the totals once the line is kept
  std::optional<Recebivel> recebivel;
  PlanoLinha plano;
};

// The receivables' changes of a group's lines: the lines that change the
// same columns in one statement per block of rows, each column given its
// rows' values by their ids (one value when the rows share it).
void atualizaemblocos(const db::Connection& bnc, const std::vector<LinhaDoGrupo>& linhas) {
  constexpr size_t PorComando = 200;
  QHash<QString, std::vector<const LinhaDoGrupo*>> porcolunas;
  QStringList ordem;
  for (const LinhaDoGrupo& g : linhas) {
    if (!g.recebivel || g.plano.colunas.isEmpty()) continue;
    const QString chave = g.plano.colunas.join(u'\x1f');
    if (!porcolunas.contains(chave)) ordem << chave;
    porcolunas[chave].push_back(&g);
  }
  for (const QString& chave : ordem) {
    const std::vector<const LinhaDoGrupo*>& todas = porcolunas[chave];
    const QStringList& colunas = todas.front()->plano.colunas;
    for (size_t i = 0; i < todas.size(); i += PorComando) {
      // A block short of the size repeats its last row.
      std::vector<const LinhaDoGrupo*> bloco(PorComando);
      for (size_t k = 0; k < PorComando; ++k) bloco[k] = todas[std::min(i + k, todas.size() - 1)];
      QStringList sets;
      db::Params valores;
      for (qsizetype c = 0; c < colunas.size(); ++c) {
        const QVariant& primeiro = bloco.front()->plano.valores[c];
        if (std::all_of(bloco.begin(), bloco.end(), [&](const LinhaDoGrupo* g) { return g->plano.valores[c] == primeiro; })) {
          sets << QStringLiteral("[%1] = ?").arg(colunas[c]);
          valores << primeiro;
          continue;
        }
        // The column's own value closes the list, which gives the values
        // its type.
        sets << QStringLiteral("[%1] = CASE id %2ELSE [%1] END").arg(colunas[c], QStringLiteral("WHEN ? THEN ? ").repeated(qsizetype(PorComando)));
        for (const LinhaDoGrupo* g : bloco) valores << g->recebivel->conta.id << g->plano.valores[c];
      }
      for (const LinhaDoGrupo* g : bloco) valores << g->recebivel->conta.id;
      std::optional<db::NamedUndo> desfaz;
      if (std::any_of(bloco.begin(), bloco.end(), [](const LinhaDoGrupo* g) { return g->recebivel->paga(); }))
        desfaz.emplace(bnc.database(), UndoRetorno);
      bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE id IN (%1)").arg(db::placeholders(qsizetype(PorComando))),
                  valores);
    }
  }
}

// Writes a group's lines together, in one transaction: their history
// rows, postings and changes in as few statements as they take. False,
// with nothing written, when a line needs to go on its own: a receivable
// two lines change, a read or a write that failed, a posting that could
// not be made; `totais` then stays as it was.
bool gravagrupo(const db::Connection& bnc, const db::Connection& bnc1, const QString& banco,
                const QHash<QString, OcorrenciaRetorno>& ocorrencias, const std::vector<retornotitulo>& arquivo, size_t inicio,
                size_t fim, size_t porgrupo, const PedidoRetorno& p, TotaisRetorno& totais,
                std::vector<std::pair<LinhaRetorno, TotaisRetorno>>& grupo, std::vector<const retornotitulo*>& pagos) {
  try {
    db::Transaction todo(bnc.database(), db::Transaction::AllOrNothing);
    LeituraGrupo leitura(bnc, p.filtro, banco, arquivo, inicio, fim, porgrupo);
    if (!leitura.lido()) return false;

    std::vector<LinhaDoGrupo> linhas;
    QSet<qint64> mudados;
    TotaisRetorno corrente = totais;
    for (size_t k = inicio; k < fim; ++k) {
      const retornotitulo& t = arquivo[k];
      LinhaDoGrupo g;
      g.linha.sacado = QStringLiteral("Sem nome no cliente");
      g.depois = corrente;
      g.recebivel = leitura.recebivel(t);
      if (g.recebivel && mudados.contains(g.recebivel->conta.id)) return false;
      if (g.recebivel && !g.recebivel->nome.isEmpty()) g.linha.sacado = g.recebivel->nome;
      const auto o = ocorrencias.constFind(t.codigoocorrencia);
      if (o != ocorrencias.constEnd()) {
        g.linha.ocorrencia = *o;
        g.plano = planeja(t, g.recebivel, *o, !leitura.temhistorico(t.nossonumero, o->ocorrencia),
                          leitura.aguarda(t.nossonumero, o->ocorrencia), p, g.depois, g.linha);
        // A part payment writes a title of its own: the line goes on its own.
        if (g.plano.resto) return false;
        leitura.escreveu(g.recebivel, t.nossonumero, o->ocorrencia);
        if (g.recebivel) mudados.insert(g.recebivel->conta.id);
      }
      semconta(g.recebivel, g.linha, g.depois);
      corrente = g.depois;
      ++corrente.carregados;
      linhas.push_back(std::move(g));
    }

    db::Params historicos;
    int nhistoricos = 0;
    std::vector<PostagemCaixa> postagens;
    for (const LinhaDoGrupo& g : linhas) {
      if (g.plano.historico) {
        historicos += *g.plano.historico;
        ++nhistoricos;
      }
      postagens.insert(postagens.end(), g.plano.postagens.begin(), g.plano.postagens.end());
    }
    constexpr int PorComando = 50;
    for (int i = 0; i < nhistoricos; i += PorComando) {
      const int n = std::min(PorComando, nhistoricos - i);
      bnc.execute(InsereHistorico + (ValoresHistorico + QStringLiteral(", ")).repeated(n).chopped(2),
                  historicos.mid(i * ColunasHistorico, n * ColunasHistorico));
    }
    for (const LinhaDoGrupo& g : linhas)
      if (g.plano.aplicada) bnc.execute(AplicaHistorico, *g.plano.aplicada);
    const std::vector<RetornoCaixa> lancados = lancacaixas(bnc, bnc1, FormularioRetorno, p.saldocax, postagens);
    if (std::any_of(lancados.begin(), lancados.end(), [](const RetornoCaixa& r) { return r.lancamento == Lancamento::Falhou; }))
      return false;
    size_t m = 0;
    for (LinhaDoGrupo& g : linhas) {
      for (size_t j = 0; j < g.plano.postagens.size(); ++j) {
        const PostagemRetorno pr = resultadoderetorno(lancados[m++]);
        if (!pr.aviso.isEmpty()) g.linha.avisos << pr.aviso;
      }
    }
    atualizaemblocos(bnc, linhas);
    todo.commit();

    for (size_t k = 0; k < linhas.size(); ++k) {
      LinhaDoGrupo& g = linhas[k];
      totais = g.depois;
      if (g.linha.ocorrencia && g.linha.ocorrencia->liquidacao && !g.linha.repetida) pagos.push_back(&arquivo[inicio + k]);
      ++totais.carregados;
      grupo.emplace_back(std::move(g.linha), totais);
    }
    return true;
  } catch (const platform::NumberedError&) {
    return false;
  }
}

}  // namespace

QString semzeros(const QString& nossonumero) {
  qsizetype i = 0;
  while (i < nossonumero.size() && nossonumero[i] == u'0') ++i;
  return nossonumero.mid(i).trimmed();
}

QString chavedetitulo(const QString& titulo) {
  const QString t = titulo.trimmed();
  qsizetype k = 0;
  while (k < t.size() && digito(t[k])) ++k;
  return semzeros(t.left(k));
}

ResultadoRetorno aplicaretorno(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection* central,
                               const ArquivoRetorno& arquivo, const PedidoRetorno& pedido,
                               const std::function<void(int, const LinhaRetorno&, const TotaisRetorno&)>& linha) {
  ResultadoRetorno resultado;
  TotaisRetorno& totais = resultado.totais;
  const QHash<QString, OcorrenciaRetorno> ocorrencias = ocorrenciasdobanco(bnc, arquivo.codigobanco);
  // The titles the online service is to mark paid once their lines are kept.
  std::vector<const retornotitulo*> pagos;
  // The online titles of the lines kept; a service that fails once is not
  // asked again for this file.
  bool servico = central != nullptr;
  const auto marcapagos = [&] {
    for (const retornotitulo* t : pagos) {
      if (!servico) break;
      try {
        central->execute(QStringLiteral("UPDATE titulosempresas SET [data do pagamento] = ?, pago = TRUE "
                                        "WHERE nossoNumero = ? AND empresacnpj = ?"),
                         {dia(t->dataocorrencia), t->nossonumero, pedido.cnpj});
      } catch (const platform::NumberedError& e) {
        resultado.avisos << erro(e, 11);
        servico = false;
      }
    }
    pagos.clear();
  };

  const size_t porgrupo = linhasporgrupo(bnc);
  size_t i = 0;
  while (i < arquivo.titulos.size()) {
    // The lines are kept in groups, one transaction each: written together
    // when they can be, else each line a savepoint of the group.
    std::vector<std::pair<LinhaRetorno, TotaisRetorno>> grupo;
    const size_t inicio = i, fim = std::min(arquivo.titulos.size(), inicio + porgrupo);
    const TotaisRetorno antes = totais;
    int etapa = 20;
    if (gravagrupo(bnc, bnc1, arquivo.codigobanco, ocorrencias, arquivo.titulos, inicio, fim, porgrupo, pedido, totais, grupo, pagos)) {
      i = fim;
    } else {
      try {
        db::Transaction todo(bnc.database());
        etapa = 10;
        LeituraGrupo leitura(bnc, pedido.filtro, arquivo.codigobanco, arquivo.titulos, inicio, fim, porgrupo);
        leitura.travatodos(arquivo.titulos, inicio, fim);
        for (; i < fim; ++i) {
          const retornotitulo& t = arquivo.titulos[i];
          LinhaRetorno l;
          l.sacado = QStringLiteral("Sem nome no cliente");
          TotaisRetorno depois = totais;
          etapa = 9;
          try {
            db::Transaction tr(bnc.database());
            etapa = 10;
            const std::optional<Recebivel> r = leitura.recebivel(t);
            if (r && !r->nome.isEmpty()) l.sacado = r->nome;
            etapa = 13;
            const auto o = ocorrencias.constFind(t.codigoocorrencia);
            if (o != ocorrencias.constEnd()) {
              l.ocorrencia = *o;
              const PlanoLinha plano = planeja(t, r, *o, !leitura.temhistorico(t.nossonumero, o->ocorrencia),
                                               leitura.aguarda(t.nossonumero, o->ocorrencia), pedido, depois, l);
              gravalinha(bnc, bnc1, r, plano, pedido, l, etapa);
            }
            semconta(r, l, depois);
            tr.commit();
            if (l.ocorrencia) leitura.escreveu(r, t.nossonumero, l.ocorrencia->ocorrencia);
            totais = depois;
            if (l.ocorrencia && l.ocorrencia->liquidacao && !l.repetida) pagos.push_back(&t);
          } catch (const platform::NumberedError& e) {
            // Nothing of the line stays, and it counts nothing.
            l.avisos.prepend(erro(e, etapa));
          }
          ++totais.carregados;
          grupo.emplace_back(std::move(l), totais);
        }
        etapa = 20;
        todo.commit();
      } catch (const platform::NumberedError& e) {
        // The group could not be kept: none of its lines is, and each says so.
        totais = antes;
        for (auto& [l, t] : grupo) {
          l.avisos = QStringList{erro(e, etapa)};
          ++totais.carregados;
          t = totais;
        }
        pagos.clear();
        // A transaction that cannot even begin: nothing more can be kept.
        if (grupo.empty()) {
          resultado.avisos << erro(e, etapa);
          break;
        }
      }
    }
    marcapagos();
    if (linha)
      for (size_t k = 0; k < grupo.size(); ++k) linha(int(inicio + k), grupo[k].first, grupo[k].second);
  }
  return resultado;
}

}  // namespace finance
