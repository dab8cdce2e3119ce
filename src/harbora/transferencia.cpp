#include "harbora/transferencia.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "common/installation.h"
#include "core/schema_update.h"
#include "harbora/arquivos.h"
#include "harbora/catalogos.h"
#include "harbora/origem.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/named_undo.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace harbora {
namespace {

constexpr int LinhasPorLote = 2000;

// A value read from the origin as the destination column takes it: the
// same value, null kept null.
QVariant valordacoluna(const db::ColumnDef* c, const QVariant& bruto) {
  if (db::isNull(bruto) || !c) return db::isNull(bruto) ? QVariant() : bruto;
  switch (c->type) {
    case db::ColumnType::Money: {
      const QMetaType t = bruto.metaType();
      if (t == QMetaType::fromType<QString>() || t == QMetaType::fromType<QByteArray>()) return QVariant::fromValue(db::toMoney(bruto));
      return QVariant::fromValue(db::Money::fromDouble(bruto.toDouble()));
    }
    case db::ColumnType::Bool:
      return db::fromBackend(db::ValueKind::Bool, bruto);
    case db::ColumnType::Date:
    case db::ColumnType::DateTime:
      return db::fromBackend(db::ValueKind::DateTime, bruto);
    case db::ColumnType::Text:
    case db::ColumnType::Memo:
      return bruto.toString();
    case db::ColumnType::Double:
      return bruto.toDouble();
    default:
      return bruto.toLongLong();
  }
}

QString nomecompleto(const QString& catalogo, const QString& tabela) { return catalogo.toLower() + u'.' + tabela.toLower(); }

// After rows came in with their own numbers, PostgreSQL's identity goes on
// after the highest (SQLite's AUTOINCREMENT follows by itself).
void ajustaidentidades(db::Database& d, const db::TableDef& t) {
  if (d.backend() != db::Backend::Postgres) return;
  QStringList colunas;
  for (const db::ColumnDef& c : t.columns)
    if (c.type == db::ColumnType::Identity) colunas << c.name;
  if (t.hasHiddenKey()) colunas << QString::fromLatin1(db::HiddenKeyColumn);
  const QString tabela = db::quoteIdentifier(t.catalog) + u'.' + db::quoteIdentifier(t.name);
  for (const QString& c : colunas)
    d.selectNative(QStringLiteral("SELECT setval(s, COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false) "
                                  "FROM pg_get_serial_sequence(?, ?) AS s WHERE s IS NOT NULL")
                       .arg(db::quoteIdentifier(c), tabela),
                   {tabela, c.toLower()});
}

// A text value of the origin as the destination keeps it: a sealed secret
// sealed again with the destination's key, counted.
QString reselado(const QString& valor, const QByteArray& chaveorigem, SelosCopiados& contados) {
  const common::Reselagem r = common::selanovamente(valor, chaveorigem);
  if (r.estado == common::Reselagem::Reselado) ++contados.reselados;
  if (r.estado == common::Reselagem::Ilegivel) ++contados.ilegiveis;
  return r.valor;
}

bool escolhida(const QSet<QString>& escolhidas, const QString& catalogo, const QString& tabela) {
  return escolhidas.contains(tabela.toUpper() + u';' + catalogo.toUpper());
}

// The origin's catalog against the declarations: false when the origin has
// no such catalog; its tables and columns that nothing declares are listed,
// but for what the database layer keeps of its own (the hidden columns, the
// record of deletions, the counts of changes).
bool comparaorigem(Origem& origem, const QString& catalogo, const std::deque<db::TableDef>& tabelas, ResultadoAtualizacao& r) {
  if (!origem.temcatalogo(catalogo)) return false;
  QHash<QString, const db::TableDef*> porNome;
  for (const db::TableDef& t : tabelas) porNome.insert(t.name.toLower(), &t);
  for (const QString& t : origem.tabelas(catalogo)) {
    if (t == QLatin1String(db::DeletionsTable) || t == QLatin1String(db::ChangesTable)) continue;
    const db::TableDef* def = porNome.value(t);
    if (!def) {
      r.extrasdaorigem << nomecompleto(catalogo, t);
      continue;
    }
    for (const QString& c : origem.colunas(catalogo, t))
      if (!db::isHiddenColumn(c) && !def->column(c)) r.extrasdaorigem << nomecompleto(catalogo, t) + u'.' + c;
  }
  return true;
}

}  // namespace

std::deque<db::TableDef> tabelasdocatalogo(const std::vector<const db::TableDef*>& declaradas, const QString& catalogo,
                                           const QString& prefixo) {
  std::deque<db::TableDef> r;
  for (const db::TableDef* t : declaradas) {
    if (t->catalog.compare(catalogo, Qt::CaseInsensitive) != 0) continue;
    r.push_back(*t);
    r.back().catalog = (prefixo + catalogo).toLower();
  }
  std::sort(r.begin(), r.end(), [](const db::TableDef& a, const db::TableDef& b) { return a.name.toLower() < b.name.toLower(); });
  return r;
}

bool alinhatabela(db::Database& destino, const db::TableDef& t, ResultadoAtualizacao& r) {
  if (!db::tableExists(destino, t.catalog, t.name)) {
    db::installTables(destino, {&t});
    r.tabelascriadas << nomecompleto(t.catalog, t.name);
    return true;
  }
  const QSet<QString> tem = db::existingColumns(destino, t);
  QStringList faltam;
  for (const db::ColumnDef& c : t.columns)
    if (!tem.contains(c.name.toLower())) faltam << nomecompleto(t.catalog, t.name) + u'.' + c.name.toLower();
  if (faltam.isEmpty()) return false;
  db::installTables(destino, {&t});
  r.colunasincluidas << faltam;
  return true;
}

qint64 transferirdata(db::Database& destino, Origem& origem, const db::TableDef& t, const QString& catalogoorigem,
                      const std::function<void(qint64 copiadas)>& andamento, SelosCopiados* selos) {
  const QStringList daorigem = origem.colunas(catalogoorigem, t.name);
  if (daorigem.isEmpty())
    throw db::DbError(db::err::ItemNotFound, QStringLiteral("A tabela %1 não existe na origem").arg(t.name));
  QStringList colunas;
  std::vector<const db::ColumnDef*> defs;
  for (const db::ColumnDef& c : t.columns)
    if (daorigem.contains(c.name.toLower())) {
      colunas << c.name;
      defs.push_back(&c);
    }
  if (t.hasHiddenKey() && daorigem.contains(QString::fromLatin1(db::HiddenKeyColumn))) {
    colunas << QString::fromLatin1(db::HiddenKeyColumn);
    defs.push_back(nullptr);
  }
  if (colunas.isEmpty()) throw db::DbError(db::err::ItemNotFound, QStringLiteral("A tabela %1 da origem não tem coluna em comum").arg(t.name));

  db::Transaction tx(destino);
  // The server's rows give way to the origin's, the final ones (paid,
  // settled) too, as the question before the copy said.
  const db::NamedUndo copia(destino, QStringLiteral("cópia do Harbora"));
  qint64 copiadas = 0;
  SelosCopiados contados;
  origem.lelinhas(catalogoorigem, t.name, colunas, LinhasPorLote, [&](std::vector<QVariantList>& lote) {
    if (copiadas == 0) {
      destino.execute(t.catalog, QStringLiteral("DELETE FROM [%1]").arg(t.name));
      // Rows an earlier version stored twice under a key this one holds
      // unique come over too: the key's index gives way while they do.
      for (const QStringList& u : t.uniqueIndexes)
        destino.executeNative(QStringLiteral("DROP INDEX IF EXISTS %1.%2")
                                  .arg(db::quoteIdentifier(t.catalog), db::quoteIdentifier(db::uniqueIndexName(t, u))));
    }
    for (QVariantList& linha : lote)
      for (qsizetype i = 0; i < linha.size(); ++i) {
        linha[i] = valordacoluna(defs[size_t(i)], linha[i]);
        if (linha[i].metaType() == QMetaType::fromType<QString>() && linha[i].toString().startsWith(u'$'))
          linha[i] = reselado(linha[i].toString(), origem.chave(), contados);
      }
    db::insertRows(destino, t, colunas, lote);
    copiadas += qint64(lote.size());
    if (andamento) andamento(copiadas);
  });
  if (copiadas == 0) return -1;  // the transaction rolls back: nothing was touched
  // The unique keys wait for the run's other tables (fazchavesdascopias).
  // An origin an earlier version made lacks the rows delivered since (the
  // rights items): the program's own are there as at its installation.
  db::addMissingSeedRows(destino, t);
  ajustaidentidades(destino, t);
  tx.commit();
  if (selos) *selos = contados;
  return copiadas;
}

int mesclaemails(db::Database& destino, db::Database& origem, const db::TableDef& t, const QString& catalogoorigem,
                 const QString& cidadeempresa) {
  destino.openCatalog(t.catalog);
  origem.openCatalog(catalogoorigem);
  db::TableDef naorigem = t;
  naorigem.catalog = catalogoorigem;
  const bool comcidade = db::existingColumns(origem, naorigem).contains(QStringLiteral("cidade"));
  const db::Rows contatos = destino.select(t.catalog, QStringLiteral("SELECT [email], [nome], [cargo] FROM [%1]").arg(t.name));
  const QString procura = comcidade ? QStringLiteral("SELECT 1 FROM [%1] WHERE [email] = ? AND [cidade] = ? LIMIT 1")
                                    : QStringLiteral("SELECT 1 FROM [%1] WHERE [email] = ? LIMIT 1");
  const QString inclui = comcidade ? QStringLiteral("INSERT INTO [%1] ([email], [nome], [cargo], [cidade]) VALUES (?, ?, ?, ?)")
                                   : QStringLiteral("INSERT INTO [%1] ([email], [nome], [cargo]) VALUES (?, ?, ?)");
  db::Transaction tx(origem);
  int incluidos = 0;
  for (int i = 0; i < contatos.rowCount; ++i) {
    const QVariant* linha = &contatos.values[size_t(i) * contatos.columns->list.size()];
    const QString email = db::toText(linha[0]);
    if (!email.contains(u'@')) continue;
    db::Params chave{email};
    if (comcidade) chave << cidadeempresa;
    if (origem.select(catalogoorigem, procura.arg(t.name), chave).rowCount > 0) continue;
    db::Params valores{email, db::toText(linha[1]), db::toText(linha[2])};
    if (comcidade) valores << cidadeempresa;
    origem.execute(catalogoorigem, inclui.arg(t.name), valores);
    ++incluidos;
  }
  tx.commit();
  return incluidos;
}

MensagemErro mensagemdeerro(int numero, const QString& texto, const QString& telefonesuporte) {
  const QString reinicie = QStringLiteral("Desligue este computador e reinicie, Isto deve Corrigir o Problema");
  switch (numero) {
    case db::err::DiskReadError:
      return {{QStringLiteral("Erro de Leitura em Disco!"), QStringLiteral("Provavelmente o arquivo esta travado"), reinicie},
              QStringLiteral("Erro")};
    case 52:
    case 3044:
      return {{QStringLiteral("O Arquivo Não Esta no Diretorio!"),
               QStringLiteral("Provavelmente o arquivo foi Excluido em outro Processo"),
               QStringLiteral("Reinstale o Sistema, Isto deve Corrigir o Problema")},
              QStringLiteral("Erro")};
    case db::err::FileInUse:
    case 3211:
      return {{QStringLiteral("O Arquivo Já Esta Em Uso!"), reinicie}, QStringLiteral("Erro")};
    case db::err::TooManyDatabases:
      return {{QStringLiteral("Impossivel Abrir! A quantidade de Bancos Excedeu o limite!"),
               QStringLiteral("Contate o Administrador do Sistema, Isto deve Corrigir o Problema")},
              QStringLiteral("Erro")};
    case db::err::CorruptFile:
      return {{QStringLiteral("Existem Arquivos Corrompidos!"),
               QStringLiteral("Este processo será encerrado e será executado o Programa de Correção dos Bancos de Dados!")},
              QStringLiteral("Erro"),
              true};
    case db::err::FileAccess:
      return {{}, {}, false, false};
    default:
      return {{QStringLiteral("Ocorreu o Erro..: %1-%2 - 0").arg(numero).arg(texto),
               QStringLiteral("Durante a Abertura do Banco de Dados "), QStringLiteral("Isto Impossibilita o Programa de Continuar "),
               QStringLiteral("Execute o Programa Novamente "),
               QStringLiteral("Se o Problema Persistir Contate a Quilmar: ") + telefonesuporte},
              QString(),
              true};
  }
}

namespace {

// The structure's own tables, as core declares them: the digest of the
// structure and the record of the data steps a database has had.
struct TabelasDaEstrutura {
  QString catalogo, assinatura, passos;
};
const TabelasDaEstrutura& tabelasdaestrutura() {
  static const TabelasDaEstrutura t = [] {
    db::Schema s;
    core::declaraestrutura(s);
    TabelasDaEstrutura r;
    for (const db::TableDef* d : s.tables()) {
      r.catalogo = d->catalog;
      (core::registrodepassos(d->name) ? r.passos : r.assinatura) = d->name;
    }
    return r;
  }();
  return t;
}

// The destination forgets its structure's digest: its next start looks at
// the structure again, and so finds the steps it has not had and makes the
// unique keys a copy left to be made.
void esqueceassinatura(db::Database& destino, const PedidoAtualizacao& p) {
  const TabelasDaEstrutura& e = tabelasdaestrutura();
  const QString aqui = (p.prefixo + e.catalogo).toLower();
  if (!destino.catalogExists(aqui)) return;
  destino.openCatalog(aqui);
  if (db::tableExists(destino, aqui, e.assinatura)) destino.execute(aqui, QStringLiteral("DELETE FROM [%1]").arg(e.assinatura));
}

// The data steps the destination has had that the origin has not (an
// origin an earlier version made, or one with no record at all), forgotten
// on the destination before the first row comes over: the record then
// holds the steps both sides had, and the next start runs the others over
// the rows as they stand, the copied ones and the destination's own (which
// the steps leave as they carried them). The names forgotten, in the
// record's order. Throws db::DbError, having forgotten nothing.
QStringList esquecepassosquefaltamnaorigem(db::Database& destino, Origem& origem, const PedidoAtualizacao& p) {
  const TabelasDaEstrutura& e = tabelasdaestrutura();
  const QString aqui = (p.prefixo + e.catalogo).toLower(), la = (p.prefixoorigem + e.catalogo).toLower();
  if (!destino.catalogExists(aqui)) return {};
  destino.openCatalog(aqui);
  if (!db::tableExists(destino, aqui, e.passos)) return {};
  QSet<QString> naorigem;
  if (origem.temcatalogo(la) && !origem.colunas(la, e.passos).isEmpty())
    origem.lelinhas(la, e.passos, {QStringLiteral("passo")}, LinhasPorLote, [&naorigem](std::vector<QVariantList>& lote) {
      for (const QVariantList& l : lote) naorigem.insert(l.value(0).toString().toCaseFolded());
    });
  QStringList faltam;
  const db::Rows r = destino.select(aqui, QStringLiteral("SELECT passo FROM [%1] ORDER BY quando, passo").arg(e.passos));
  for (const QVariant& v : r.values)
    if (!naorigem.contains(v.toString().toCaseFolded())) faltam << v.toString();
  if (faltam.isEmpty()) return {};
  db::Transaction tx(destino);
  for (const QString& passo : faltam)
    destino.execute(aqui, QStringLiteral("DELETE FROM [%1] WHERE passo = ?").arg(e.passos), {passo});
  esqueceassinatura(destino, p);
  tx.commit();
  return faltam;
}

// Whether the destination's table holds a row.
bool temregistros(db::Database& destino, const db::TableDef& t) {
  return destino.select(t.catalog, QStringLiteral("SELECT 1 FROM [%1] LIMIT 1").arg(t.name)).rowCount > 0;
}

// What a run has done before its tables' rows come over: the destination
// forgot the data steps the origin lacks, and its structure's digest; and
// the tables copied whose unique keys are still to be made.
struct Copia {
  bool passosconferidos = false;
  bool assinaturaesquecida = false;
  std::vector<db::TableDef> semchaves;
};

// A chosen table's rows from the origin; but for the whole copy, the e-mail
// contacts only merged, and only when asked. A table the origin lacks (one
// an earlier version never had) is left as it is. Before the run's first
// rows come over, the destination forgets the data steps the origin lacks;
// before the first table whose keys the copy drops, its structure's
// digest, so that a run cut short has the next start make them.
void refrescatabela(db::Database& destino, Origem& origem, const db::TableDef& t, const QString& naorigem,
                    const PedidoAtualizacao& p, ResultadoAtualizacao& r, Copia& c) {
  if (p.corrida != Corrida::Toda && t.name.compare(u"emails", Qt::CaseInsensitive) == 0) {
    if (p.checardados && p.origemgravavel) {
      std::unique_ptr<db::Database> gravavel = p.origemgravavel();
      r.emailsincluidos += mesclaemails(destino, *gravavel, t, naorigem, p.cidadeempresa);
    }
    return;
  }
  if (!c.passosconferidos) {
    r.passosarefazer = esquecepassosquefaltamnaorigem(destino, origem, p);
    c.passosconferidos = true;
  }
  // The record of the data steps is never taken whole from the origin: it
  // holds, since the line above, the steps both sides' rows have had.
  if (core::registrodepassos(t.name)) {
    r.copiadas << nomecompleto(t.catalog, t.name);
    return;
  }
  if (origem.colunas(naorigem, t.name).isEmpty()) {
    r.ausentes << nomecompleto(t.catalog, t.name);
    return;
  }
  const auto andamento = [&p, &t](qint64 n) {
    if (p.andamento) p.andamento(t.name, n);
  };
  if (!t.uniqueIndexes.empty() && !c.assinaturaesquecida) {
    esqueceassinatura(destino, p);
    c.assinaturaesquecida = true;
  }
  SelosCopiados selos;
  if (transferirdata(destino, origem, t, naorigem, andamento, &selos) < 0) {
    (temregistros(destino, t) ? r.mantidas : r.vazias) << nomecompleto(t.catalog, t.name);
  } else {
    r.copiadas << nomecompleto(t.catalog, t.name);
    if (!t.uniqueIndexes.empty()) c.semchaves.push_back(t);
  }
  r.senhasreseladas += selos.reselados;
  // A password that came over and does not open here is a failure told, never one that turns up empty.
  if (selos.ilegiveis > 0)
    r.falhas.push_back({t.catalog, t.name,
                        QStringLiteral("%1 senha(s) que a chave desta instalação não abre: grave-as de novo").arg(selos.ilegiveis)});
}

}  // namespace

QString linhadospassos(const ResultadoAtualizacao& r) {
  if (r.passosarefazer.isEmpty()) return {};
  return QStringLiteral(
             "A origem não tinha %1 passo(s) de atualização dos registros que este banco já tinha: "
             "a próxima abertura do programa os fará sobre os registros copiados.")
      .arg(r.passosarefazer.size());
}

Retomada retomadade(const QStringList& catalogos, const PontoReinicio& ponto, const std::vector<const db::TableDef*>& declaradas) {
  Retomada r;
  for (const QString& c : catalogos) {
    const QString catalogo = c.trimmed().toUpper();
    if (catalogo.isEmpty()) continue;
    if (catalogo != ponto.catalogo.trimmed().toUpper()) {
      r.pulados << catalogo;
      continue;
    }
    r.ponto = ponto;
    r.ponto.catalogo = catalogo;
    // A table the catalog no longer declares, or its first, passes none of it over.
    const std::deque<db::TableDef> tabelas = tabelasdocatalogo(declaradas, catalogo, {});
    const auto t = std::find_if(tabelas.begin(), tabelas.end(), [&ponto](const db::TableDef& d) {
      return d.name.compare(ponto.tabela, Qt::CaseInsensitive) == 0;
    });
    if (t == tabelas.end() || t == tabelas.begin()) r.ponto.tabela.clear();
    return r;
  }
  return {};
}

ResultadoAtualizacao AJUSTEDEBASES(db::Database& destino, Origem* origem, const std::vector<const db::TableDef*>& declaradas,
                                   const db::ProcedureRegistry& procedimentos, const PedidoAtualizacao& p) {
  ResultadoAtualizacao r;
  QSet<QString> escolhidas;
  for (const QString& e : p.escolhidas)
    if (!e.trimmed().isEmpty()) escolhidas.insert(e.trimmed().toUpper());

  QStringList catalogos;
  for (const QString& c : p.catalogos)
    if (!c.trimmed().isEmpty()) catalogos << c.trimmed().toUpper();
  // The update run starts at its checkpoint's catalog, when it is one of the list.
  const bool atualizacao = p.corrida == Corrida::Atualizacao;
  if (atualizacao) r.retomada = retomadade(catalogos, p.reinicio, declaradas);
  const bool retoma = r.retomada.retoma();
  const qsizetype comec = retoma ? r.retomada.pulados.size() : 0;

  try {
    db::prepareServer(destino);
  } catch (const db::DbError& e) {
    r.falhas.push_back({{}, {}, e.nativeText(), e.number()});
    return r;
  }

  Copia copia;
  for (qsizetype i = comec; i < catalogos.size(); ++i) {
    if (p.parar && p.parar()) {
      r.parado = true;
      return r;
    }
    const QString& catalogo = catalogos[i];
    const QString fisico = (p.prefixo + catalogo).toLower();
    const QString naorigem = (p.prefixoorigem + catalogo).toLower();
    const PontoReinicio ponto = retoma && i == comec ? r.retomada.ponto : PontoReinicio{};
    std::deque<db::TableDef> tabelas = tabelasdocatalogo(declaradas, catalogo, p.prefixo);
    try {
      if (!destino.catalogExists(fisico)) {
        std::vector<const db::TableDef*> lista;
        for (const db::TableDef& t : tabelas) {
          lista.push_back(&t);
          r.tabelascriadas << nomecompleto(t.catalog, t.name);
        }
        criabanco(destino, fisico, lista);
        r.catalogoscriados << fisico;
      }
      destino.openCatalog(fisico);
    } catch (const db::DbError& e) {
      r.falhas.push_back({catalogo, {}, e.nativeText(), e.number()});
      if (mensagemdeerro(e.number(), e.nativeText(), {}).fatal) return r;
      continue;
    }
    bool origemaberta = false;
    if (origem) {
      try {
        origemaberta = comparaorigem(*origem, naorigem, tabelas, r);
        if (!origemaberta) r.falhas.push_back({catalogo, {}, QStringLiteral("O catálogo não existe na origem")});
      } catch (const db::DbError& e) {
        r.falhas.push_back({catalogo, {}, e.nativeText(), e.number()});
      }
    }

    bool criados = false;
    // A checkpoint naming a table the catalog no longer declares is stale:
    // the walk starts at the catalog's first table.
    const bool naLista = std::any_of(tabelas.begin(), tabelas.end(), [&ponto](const db::TableDef& t) {
      return t.name.compare(ponto.tabela, Qt::CaseInsensitive) == 0;
    });
    bool chegou = !naLista;
    for (const db::TableDef& t : tabelas) {
      if (!chegou && t.name.compare(ponto.tabela, Qt::CaseInsensitive) != 0) continue;
      chegou = true;
      if (p.parar && p.parar()) {
        r.parado = true;
        return r;
      }
      if (p.progresso) p.progresso(catalogo, t.name);
      try {
        if (atualizacao) gravapontoreinicio(p.pasta, {catalogo, t.name.toUpper(), {}});
        criados = alinhatabela(destino, t, r) || criados;
        if (origemaberta && escolhida(escolhidas, catalogo, t.name))
          refrescatabela(destino, *origem, t, naorigem, p, r, copia);
      } catch (const std::exception& e) {
        const auto* d = dynamic_cast<const db::DbError*>(&e);
        r.falhas.push_back({catalogo, t.name, d ? d->nativeText() : QString::fromUtf8(e.what()), d ? d->number() : 0});
        if (d && d->number() == db::err::CorruptFile) return r;
      }
    }
    if (criados) {
      std::vector<const db::TableDef*> lista;
      for (const db::TableDef& t : tabelas) lista.push_back(&t);
      try {
        db::fillReferenceData(destino, lista);
      } catch (const db::DbError& e) {
        r.falhas.push_back({catalogo, {}, e.nativeText(), e.number()});
      }
    }
    // The procedures registered for the catalog, each resolved by its name.
    for (const db::Procedure& proc : procedimentos.all()) {
      if (proc.catalog.compare(catalogo, Qt::CaseInsensitive) != 0) continue;
      const db::Procedure* achado = procedimentos.find(catalogo, proc.name);
      r.procedimentosvistos << nomecompleto(catalogo, proc.name);
      if (!achado || !achado->body)
        r.falhas.push_back({catalogo, proc.name, QStringLiteral("A procedure %1 não está disponível").arg(proc.name)});
    }
    try {
      if (atualizacao) apagapontoreinicio(p.pasta);
    } catch (const std::exception& e) {
      r.falhas.push_back({catalogo, {}, QString::fromUtf8(e.what())});
    }
  }
  // Every table over: the keys of those copied, their twins merged with
  // every row that names them in place.
  try {
    fazchavesdascopias(destino, copia.semchaves, declaradas, p.prefixo);
  } catch (const db::DbError& e) {
    r.falhas.push_back({{}, {}, e.nativeText(), e.number()});
  }
  return r;
}

void fazchavesdascopias(db::Database& destino, std::vector<db::TableDef> tabelas, const std::vector<const db::TableDef*>& declaradas,
                        const QString& prefixo) {
  if (tabelas.empty()) return;
  QHash<QString, qsizetype> ordem;
  for (const db::TableDef* t : declaradas) ordem.insert(nomecompleto(prefixo + t->catalog, t->name), ordem.size());
  std::stable_sort(tabelas.begin(), tabelas.end(), [&ordem](const db::TableDef& a, const db::TableDef& b) {
    return ordem.value(nomecompleto(a.catalog, a.name), -1) < ordem.value(nomecompleto(b.catalog, b.name), -1);
  });
  std::vector<const db::TableDef*> lista;
  for (const db::TableDef& t : tabelas) lista.push_back(&t);
  db::installTables(destino, lista);
}

}  // namespace harbora
