/*
 * Builds the label rows of a service order in mestre2, and reads and stores the single warranty
 * row and the part slots of a label. geraetiquetas carries the main path: it refills the staging
 * table NOVA HIDRO, reads the order's units and their client, merges client, unit and part values
 * into one list per unit, and inserts the lists into PECAS. Those lists are laid out by layout(),
 * so the declared column order of PECAS governs each position used here. The warranty functions
 * share one row, the one with the lowest key, and take a key turn before they create or change it.
 */
#include "workshop/label_record.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>
#include <QVariantList>

#include "common/executaprocedure.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/client_record.h"

namespace workshop {

namespace {

const QString kMestre2 = QStringLiteral("mestre2");

// A value worth copying: neither Null nor an empty text.
bool temvalor(const QVariant& v) { return !db::isNull(v) && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// The label table's columns and, for the columns written by name, their
// positions.
struct Layout {
  QString colunas;
  QString marcadores;
  int total = 0;
  QHash<QString, int> posicao;
  // Lookup ignores case and gives -1 for an unknown name. The lambda poe skips -1, but the columns
  // indexed directly in geraetiquetas must exist in the declared table.
  int operator[](const QString& nome) const { return posicao.value(nome.toLower(), -1); }
};

const Layout& layout() {
  // Built once, on the first call. The column list, the placeholders and the positions all come
  // from the same table definition, which keeps bound values lined up with their columns.
  static const Layout l = [] {
    Layout r;
    const db::TableDef& t = db::declaredTable(kMestre2, QStringLiteral("PECAS"));
    r.colunas = db::columnList(t);
    r.total = int(t.columns.size());
    QStringList m;
    for (int i = 0; i < r.total; ++i) {
      r.posicao.insert(t.columns[size_t(i)].name.toLower(), i);
      m << QStringLiteral("?");
    }
    r.marcadores = m.join(QStringLiteral(", "));
    return r;
  }();
  return l;
}

// Item positions copied to label positions (the unit's first columns).
constexpr std::pair<int, int> kPosicoes[] = {{0, 0},  {2, 51},  {3, 52},  {4, 53},  {5, 54},  {6, 55},
                                             {7, 56}, {8, 57},  {15, 60}, {19, 61}, {20, 62}, {21, 63}};
// Item columns copied by name, and the label column each goes to.
const std::pair<const char*, const char*> kNomes[] = {
    {"UNIDADE", "UNIDADE"},         {"RECARGA", "RECARGA"},           {"TESTE", "TESTE"},
    {"INSPEÇAO", "INSPECAO"},       {"LOTE MP", "LOTE MP"},           {"LOTE MP1", "LOTE MP1"},
    {"DATA SAIDA", "DATA SAIDA"},   {"LOCALIZACAO", "LOCALIZACAO"},   {"VALIDA CARGA", "VALIDA CARGA"},
    {"ENSAIO COMPONENTES", "ENSAIO COMPONENTES"}, {"PECAS", "PECAS"}};
// Client columns copied as they are.
const std::pair<const char*, const char*> kCliente[] = {{"BAIRRO", "BAIRRO"}, {"ESTADO", "ESTADO"},         {"CIDADE", "CIDADE"},
                                                        {"CEP", "CEP"},       {"CGC", "CGC"},               {"ddd 1", "DDD 1"},
                                                        {"telefone 1", "TELEFONE 1"}};

// Step numbers, as the failure message names them.
enum Etapa { Limpa = 4, Exclui = 5, Envia = 6, Reprovados = 7, Le = 8, Cliente = 10, Grava = 11 };

}  // namespace

bool ordemtemunidades(const db::Connection& bnc4, const QString& ordem) {
  return bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {ordem}).toLongLong() > 0;
}

QString hostportal(const QString& endereco) {
  QString h = endereco.trimmed();
  const qsizetype esquema = h.indexOf(QStringLiteral("://"));
  // The earlier trim matters here: a blank after the last slash would otherwise keep it from being
  // removed. A path after the host stays.
  if (esquema >= 0) h = h.mid(esquema + 3);
  while (h.endsWith(u'/')) h.chop(1);
  return h;
}

QString textoqr(const QString& portal, const QString& fabricante, const QString& empresa) {
  return portal + QStringLiteral("/c.asp?c=") + fabricante + u';' + empresa;
}

QString enderecoetiqueta(const QString& rua, const QString& numero) {
  // Without a street the house number is dropped as well. The 60-character cut applies to the
  // street alone, so the number is never truncated.
  if (rua.isEmpty()) return QString();
  QString e = rua.left(60);
  if (!numero.isEmpty()) e += u',' + numero;
  return e;
}

ResultadoEtiquetas geraetiquetas(const db::Connection& bnc, const db::Connection& bnc3, const db::Connection& bnc4,
                                 const PedidoEtiquetas& pedido) {
  ResultadoEtiquetas r;
  // etapa is set just before each step, so that a handler can report the step that was running
  // when the exception came. A new step needs its own assignment.
  int etapa = Limpa;
  const Layout& l = layout();
  try {
    db::Database& base = bnc3.database();
    // The lock is declared before the transaction. Destruction runs in reverse, so the transaction
    // has ended before the lock object goes.
    db::StagingLock trava(base);
    db::Transaction tx(base);

    common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("LIMPA_NOVA_HIDRO"));
    etapa = Exclui;
    if (pedido.excluianteriores) bnc3.execute(QStringLiteral("DELETE FROM mestre2.PECAS"));
    etapa = Envia;
    common::executaprocedure(QStringLiteral("BNC4"), QStringLiteral("ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"), {pedido.ordem});
    etapa = Reprovados;
    // Only an explicit FALSE is removed: a unit whose APROVADO is null does not match the
    // comparison and still gets a label.
    bnc3.execute(QStringLiteral("DELETE FROM mestre2.[NOVA HIDRO] WHERE APROVADO = FALSE"));
    etapa = Le;
    db::RecordSet itens = bnc3.query(QStringLiteral("SELECT * FROM mestre2.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY %1")
                                         .arg(pedido.ordempatrimonio ? QStringLiteral("[NUMERO FABRICANTE]")
                                                                     : QStringLiteral("INDICE")),
                                     {pedido.ordem});
    // Having no units is a normal outcome, not a failure. The commit keeps the steps already done,
    // including the emptying of PECAS when that was requested.
    if (itens.count() == 0) {
      tx.commit();
      r.situacao = ResultadoEtiquetas::SemItens;
      return r;
    }

    etapa = Cliente;
    itens.moveFirst();
    db::RecordSet& cliente = db::sharedRecordSet(QStringLiteral("rsclientes"));
    // The first five characters of the first unit's column 0 select the client, and that one
    // client serves every label of the run.
    registers::abrecliente(cliente, bnc, itens[0].text().left(5));
    if (cliente.count() == 0) {
      tx.commit();
      r.situacao = ResultadoEtiquetas::SemCliente;
      return r;
    }
    cliente.moveFirst();
    // The client's part of a row is prepared once and copied for each unit. Positions nobody fills
    // stay invalid variants.
    QVariantList comum(l.total);
    // Empty values are skipped rather than written, so a later source replaces an earlier one only
    // when it has something to say.
    const auto poe = [&](QVariantList& linha, int pos, const QVariant& v) {
      if (pos >= 0 && temvalor(v)) linha[pos] = v;
    };
    if (const QString nome = cliente[1].text(); !nome.isEmpty()) comum[l[QStringLiteral("NOME CLIENTE")]] = nome.left(50);
    if (const QString resp = cliente["RESPONSAVEL"].text(); !resp.isEmpty())
      comum[l[QStringLiteral("RESPONSAVEL")]] = resp.left(50);
    for (const auto& [de, para] : kCliente) poe(comum, l[QString::fromUtf8(para)], cliente[de].variant());
    if (const QString e = enderecoetiqueta(cliente["endereço"].text(), cliente["numero"].text()); !e.isEmpty())
      comum[l[QStringLiteral("endereco")]] = e;
    const QString empresa = cliente["EMPRESAVELMORA"].text();
    r.comportal = !empresa.isEmpty() && !pedido.portal.isEmpty();

    etapa = Grava;
    // The order's parts, each unit taking its own (by its number at the
    // client) in the order of the query.
    QHash<QString, std::vector<int>> pecasdaunidade;
    const db::RecordSet pecas = bnc4.query(
        QStringLiteral("SELECT * FROM PECAS WHERE [CODIGO RETIRADA] = ? ORDER BY CILINDRO, [__chave]"), {pedido.ordem});
    // Parts are grouped under the case-folded text of column 2, and units are looked up with the
    // same folding, so both sides must keep it. Appending row numbers preserves the query's order
    // within a unit.
    for (int n = 0; n < pecas.count(); ++n) pecasdaunidade[db::toText(pecas.valueAt(n, 2)).toCaseFolded()].push_back(n);
    // This is a different column from "endereco", which holds the street address. The two
    // spellings must stay distinct, or the QR text would overwrite the address.
    const int qr = l[QStringLiteral("edereco")];
    std::vector<QVariantList> linhas;
    linhas.reserve(size_t(itens.count()));
    for (itens.moveFirst(); !itens.eof(); itens.moveNext()) {
      QVariantList linha = comum;
      // Fixed positions go first, then named columns. Where both reach the same column, the named
      // value wins unless it is empty.
      for (const auto& [de, para] : kPosicoes) poe(linha, para, itens.value(de));
      for (const auto& [de, para] : kNomes) poe(linha, l[QString::fromUtf8(para)], itens.value(QString::fromUtf8(de)));
      poe(linha, 64, itens[0].text().left(5));
      if (r.comportal) linha[qr] = textoqr(pedido.portal, itens[3].text(), empresa);
      // Item column 2 lands in position 2 as well as 51, and it is also the key that finds the
      // unit's parts below.
      poe(linha, 2, itens.value(2));
      const std::vector<int> daunidade = pecasdaunidade.value(itens[2].text().toCaseFolded());
      for (size_t n = 0; n < daunidade.size() && n < size_t(PecasPorEtiqueta); ++n) {
        // Each part takes four columns from position 3 on: the first fills 3 to 6 and the twelfth
        // 47 to 50, ending just before position 51, where the unit's own data starts. Parts past
        // the twelfth are left out.
        const int slot = 3 + 4 * int(n);
        poe(linha, slot, pecas.valueAt(daunidade[n], 3));
        poe(linha, slot + 1, pecas.valueAt(daunidade[n], 4));
        poe(linha, slot + 2, pecas.valueAt(daunidade[n], 6));
        poe(linha, slot + 3, pecas.valueAt(daunidade[n], 11));
      }
      linhas.push_back(std::move(linha));
    }
    // Written a few rows per statement, in their order.
    constexpr size_t PorComando = 25;
    // Sixty units go as statements of 25, 25 and 10 rows. Each row must hold exactly l.total
    // values, one for each placeholder.
    for (size_t inicio = 0; inicio < linhas.size(); inicio += PorComando) {
      const size_t fim = std::min(linhas.size(), inicio + PorComando);
      QStringList valores;
      db::Params p;
      for (size_t i = inicio; i < fim; ++i) {
        valores << u'(' + l.marcadores + u')';
        p += linhas[i];
      }
      bnc3.execute(QStringLiteral("INSERT INTO mestre2.PECAS (%1) VALUES %2").arg(l.colunas, valores.join(QStringLiteral(", "))),
                   p);
      r.gravadas += int(fim - inicio);
    }
    tx.commit();
  } catch (const platform::NumberedError& e) {
    // The whole result is replaced, so gravadas returns to zero even if some statements had
    // succeeded. The transaction object is already destroyed, uncommitted, when a handler runs.
    r = ResultadoEtiquetas{ResultadoEtiquetas::Falhou, 0, false, etapa, QString::number(e.number()) + u' ' + e.description()};
  } catch (const std::exception& e) {
    r = ResultadoEtiquetas{ResultadoEtiquetas::Falhou, 0, false, etapa, QStringLiteral("5 ") + QString::fromUtf8(e.what())};
  }
  return r;
}

int contaetiquetas(const db::Connection& bnc3) {
  return int(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre2.PECAS")).toLongLong());
}

QString mensagemetiquetas(int total) {
  if (total == 0)
    return QStringLiteral("Não Existem Etiquetas para Esta O.S Verifique!") + QChar(13) +
           QStringLiteral("Provavelmente esta O.S Não Existe!");
  if (total == 1) return QStringLiteral("Foi Gerada ..: 001 Etiqueta!");
  // The count is padded to three digits and never cut: 7 shows as 007 and 1200 as 1200.
  return QStringLiteral("Foram Geradas ..: ") + QStringLiteral("%1").arg(total, 3, 10, QChar(u'0')) + QStringLiteral(" Etiquetas!");
}

bool legarantia(const db::Connection& bnc6, QString (&linhas)[10], db::LoadedRow* lido) {
  // The lowest key picks the row, the same choice gravagarantia makes with MIN, so what is loaded
  // is what gets saved.
  db::RecordSet rs = bnc6.query(QStringLiteral("SELECT * FROM garantia ORDER BY [__chave] LIMIT 1"));
  // linhas and lido are left untouched in this case.
  if (rs.count() == 0) return false;
  // The lines are read by position, while gravagarantia writes them under the names of the first
  // ten declared columns. The table's column order must therefore match its declaration.
  for (int i = 0; i < 10; ++i) linhas[i] = rs.valueAt(0, i).toString();
  if (lido) {
    rs.moveFirst();
    *lido = db::loadedRow(rs);
  }
  return true;
}

void criagarantia(const db::Connection& bnc6) {
  db::Transaction tx(bnc6.database());
  // The table's one row, in its turn: a station making it meanwhile is
  // waited for and its row found.
  db::takeKeyTurn(bnc6, QStringLiteral("garantia"), {});
  // The count comes after the turn is taken. Counted earlier, two stations could both see an empty
  // table and each add a row.
  if (bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM garantia")).toLongLong() == 0)
    bnc6.execute(QStringLiteral("INSERT INTO garantia (LINHA1) VALUES (?)"), {QVariant()});
  tx.commit();
}

bool gravagarantia(const db::Connection& bnc6, const QString (&linhas)[10], const std::optional<db::LoadedRow>& lido,
                   std::optional<db::RowClaim>* conflito, db::LoadedRow* agora) {
  db::Transaction tx(bnc6.database());
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre5"), QStringLiteral("garantia"));
  db::ColumnValues tela;
  for (int i = 0; i < 10; ++i) tela.push_back({t.columns[size_t(i)].name, linhas[i]});
  // The turn precedes the search for the key, so the row cannot be found missing while another
  // station using the same turn is creating it.
  db::takeKeyTurn(bnc6, QStringLiteral("garantia"), {});
  QVariant chave = bnc6.scalar(QStringLiteral("SELECT MIN([__chave]) FROM garantia"));
  if (db::isNull(chave)) {
    // Without a loaded row, a missing one is just reported. With one, lido->stored separates a row
    // deleted since loading, which is a conflict, from one the caller wants created.
    if (!lido) return false;
    if (lido->stored) {
      // Deleted since the form loaded it: added again only when asked.
      db::RowClaim apagado;
      apagado.state = db::RowClaim::State::Deleted;
      if (conflito) *conflito = apagado;
      return false;
    }
    criagarantia(bnc6);
    chave = bnc6.scalar(QStringLiteral("SELECT MIN([__chave]) FROM garantia"));
  }
  const db::SqlCondition primeira{QStringLiteral("[__chave] = ?"), {chave}};
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  // Without a stored loaded row there is nothing to compare against, and all ten lines are written
  // as typed.
  if (lido && lido->stored) {
    // The lines loaded: only those its user changed.
    claim = db::claimRow(bnc6, QStringLiteral("garantia"), primeira, *lido, tela);
    if (!claim->free()) {
      if (conflito) *conflito = claim;
      return false;
    }
    escritas = claim->writes;
  }
  const db::SetClause sets = db::setClause(escritas);
  // When the user changed nothing there may be no column to set. The UPDATE is then skipped, but
  // the call still succeeds and fills agora.
  if (!sets.empty())
    bnc6.execute(QStringLiteral("UPDATE garantia SET %1 WHERE [__chave] = ?").arg(sets.sql), sets.params + db::Params{chave});
  if (agora) {
    // Read back inside the transaction, before the turn can pass on, so the caller receives this
    // save and not a later one.
    const db::LoadedRow lida = db::loadedRow(bnc6, QStringLiteral("garantia"), primeira);
    *agora = claim ? claim->saved(lida) : lida;
  }
  tx.commit();
  return true;
}

void gravapecasetiqueta(const db::Connection& bnc3, qint64 chave, const PecaEtiqueta (&pecas)[PecasPorEtiqueta]) {
  QStringList sets;
  db::Params p;
  for (int n = 0; n < PecasPorEtiqueta; ++n) {
    const QString i = QString::number(n + 1);
    // All twelve slots are written each time, so a slot passed empty clears what the label held.
    // One arg call fills the three %1 marks with the slot number, counted from 1.
    sets << QStringLiteral("[CODIGO PECA%1] = ?, [NOME DA PEÇA%1] = ?, [QUANTIDADE%1] = ?").arg(i);
    const auto texto = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    p.push_back(texto(pecas[n].codigo));
    p.push_back(texto(pecas[n].nome));
    bool ok = false;
    // Either decimal sign works: "2,5" and "2.5" both store 2.5. Text that is no number, or an
    // empty one, stores null.
    const double q = QString(pecas[n].quantidade).replace(u',', u'.').toDouble(&ok);
    p.push_back(ok ? QVariant(q) : QVariant());
  }
  // The key goes last because its placeholder follows the 36 of the slots.
  p.push_back(chave);
  db::Transaction tx(bnc3.database());
  bnc3.execute(QStringLiteral("UPDATE mestre2.PECAS SET %1 WHERE [__chave] = ?").arg(sets.join(QStringLiteral(", "))), p);
  tx.commit();
}

}  // namespace workshop
