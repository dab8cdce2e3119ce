/*
 * Keeps each station's list of orders, and turns the listed orders into one SQLite file that is
 * then moved to a folder. An order goes through adicionaordemexporta, which stores it only after
 * the checks pass. ordenslistadas reads the list back, criatransporte copies the rows of those
 * orders from the source catalogs, and copiatransporte carries the finished file to its
 * destination. Both file steps work on a temporary name and rename it at the end.
 * tabelastransporte describes the target tables, and criatransporte relies on both their order and
 * the schema for column types.
 */
#include "workshop/exportar_record.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUuid>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/file_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "workshop/hydro_record.h"

namespace workshop {
namespace {

// The returned reference is to a static inside the function, so setEstacaoexporta assigns through
// it and estacaoexporta sees the new name for the rest of the process.
QString& estacaodefinida() {
  static QString nome;
  return nome;
}

// The units' columns the portal imports (all of them columns of NOVA HIDRO):
// these, the services, then the rest.
const char* const kColunasOrdemServico[] = {"ORDEM RETIRADA",
                                            "CODIGO EXTINTOR",
                                            "NUMERO NO CLIENTE",
                                            "NUMERO FABRICANTE",
                                            "NUMERO DO CLIENTE",
                                            "INDICE",
                                            "MES/ANO FABRICACAO",
                                            "MES/ANO ULTIMO TESTE",
                                            "MARCA/FABRICANTE",
                                            "TIPO",
                                            "CAPACIDADE NORMAL",
                                            "CODIGO PROJETO",
                                            "NORMA",
                                            "CAP EXTINTORA",
                                            "LOCALIZACAO",
                                            "pecas",
                                            "NUMERO DO SELO",
                                            "PRESSAO TRABALHO",
                                            "PESO CILINDRO CHEIO",
                                            "PESO CILINDRO VAZIO",
                                            "VOLUME",
                                            "CAPACIDADE CARGA",
                                            "PRESSAO TESTE",
                                            "TESTADO A PRESS DE",
                                            "VOLUMETRICA INSTANTANEA",
                                            "VOLUMETRICA PERMANENTE",
                                            "PERC DE DEFORMACAO",
                                            "EXP ELASTICA",
                                            "TARA",
                                            "PERDA MASSA",
                                            "FAIXA DE OPERACAO",
                                            "codigo reprovacao",
                                            "OBSERVACAO",
                                            "PROXIMA INSP/REC",
                                            "PROXIMO TESTE",
                                            "APROVADO",
                                            "TRANSFERIDO"};
// One name here has letters outside ASCII, so tabelastransporte converts the lists with fromUtf8;
// a Latin-1 conversion would give a name the schema lookup does not find.
const char* const kColunasOrdemServicoDepois[] = {"TROCA DE AGENTE",
                                                  "CALIBRAGEM ROSCAS",
                                                  "DEC EXTERNA",
                                                  "DEC INTERNA",
                                                  "INSPECAO 0",
                                                  "PRESSURIZACAO",
                                                  "PADRAO",
                                                  "REVISAO",
                                                  "Verif Conj segurança",
                                                  "Ensaio Pneum Manometro",
                                                  "Ensaio Pneum Valvula",
                                                  "Subst Conj segurança",
                                                  "Ensaio Hidrost Valvula",
                                                  "Ensaio Hidrost Mangueira"};

// Ignores case because the lists mix spellings such as "pecas" and "TIPO". The pointer leads into
// the table definition passed in, so it is good only while that definition lives.
const db::ColumnDef* coluna(const db::TableDef& t, const QString& nome) {
  for (const db::ColumnDef& c : t.columns)
    if (c.name.compare(nome, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Has to agree with valor(): a flag is written there as 1 or 0 and so gets INTEGER here, while
// dates are written as text and fall under the default, TEXT.
QString tiposqlite(db::ColumnType t) {
  switch (t) {
    case db::ColumnType::Int16:
    case db::ColumnType::Int32:
    case db::ColumnType::Int64:
    case db::ColumnType::Identity:
    case db::ColumnType::Bool:
      return QStringLiteral("INTEGER");
    case db::ColumnType::Double:
    case db::ColumnType::Money:
      return QStringLiteral("REAL");
    default:
      return QStringLiteral("TEXT");
  }
}

// A source value as the transport file keeps it; null stays null.
QVariant valor(db::ColumnType t, const QVariant& v) {
  // Tested before any conversion, since the conversions turn a null into an empty value of its
  // kind and the file could no longer tell the two apart. The invalid QVariant returned is bound
  // as NULL.
  if (db::isNull(v)) return QVariant();
  switch (t) {
    case db::ColumnType::Int16:
    case db::ColumnType::Int32:
    case db::ColumnType::Int64:
    case db::ColumnType::Identity:
      return db::toInteger(v);
    case db::ColumnType::Bool:
      return db::toFlag(v) ? 1 : 0;
    case db::ColumnType::Double:
      return db::toDouble(v);
    case db::ColumnType::Money:
      return db::toMoney(v).toDouble();
    // A plain date takes the same stored form as a date with time, so both kinds read alike in the
    // file.
    case db::ColumnType::Date:
    case db::ColumnType::DateTime:
      return db::storedDateTimeText(db::toDateTime(v));
    default:
      return db::toText(v);
  }
}

// Quotes an SQLite identifier, which the names need for their spaces and slashes. A quote inside
// the name is doubled: a"b becomes "a""b".
QString nomeado(const QString& nome) {
  QString n = nome;
  n.replace(u'"', QStringLiteral("\"\""));
  return u'"' + n + u'"';
}

// The text travels as UTF-8 inside the exception, so whoever shows what() has to read it back with
// fromUtf8.
[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// The transport file's driver failure in the user's words.
QString motivo(const QSqlError& e, const QString& sql = {}) {
  return db::failureTextSqlite(e.nativeErrorCode().toInt(), e.databaseText(), sql);
}

// The transport file's own connection, closed and removed on every path.
class ArquivoTransporte {
 public:
  // The random part of the name gives each object its own entry in Qt's connection registry; a
  // fixed name would make a second object replace the connection of the first.
  explicit ArquivoTransporte(const QString& arquivo)
      : nome_(QStringLiteral("transporte-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    d.setDatabaseName(arquivo);
    if (!d.open()) falha(QStringLiteral("Não foi possível criar o arquivo de transporte: ") + motivo(d.lastError()));
  }
  ~ArquivoTransporte() {
    {
      // The inner block ends the life of this handle before removeDatabase runs, because Qt
      // expects no handle of a connection to be in use when it is removed. The false argument
      // keeps the lookup from opening the database again. A transaction still pending, as after an
      // exception, is rolled back first.
      QSqlDatabase d = QSqlDatabase::database(nome_, false);
      if (d.isOpen()) {
        if (emtransacao_) d.rollback();
        d.close();
      }
    }
    QSqlDatabase::removeDatabase(nome_);
  }
  ArquivoTransporte(const ArquivoTransporte&) = delete;
  ArquivoTransporte& operator=(const ArquivoTransporte&) = delete;

  // Hands out a fresh handle from the registry. Handles and queries made from it must be gone
  // before this object is destroyed.
  QSqlDatabase banco() const { return QSqlDatabase::database(nome_, false); }
  void executa(const QString& sql) {
    QSqlQuery q(banco());
    if (!q.exec(sql)) falha(QStringLiteral("Erro no arquivo de transporte: ") + motivo(q.lastError(), sql));
  }
  // The flag is raised only once the transaction has really begun, so the destructor does not roll
  // back something that never started.
  void inicia() {
    if (!banco().transaction()) falha(motivo(banco().lastError()));
    emtransacao_ = true;
  }
  // When the commit fails the flag stays set, and the destructor then rolls the transaction back.
  void confirma() {
    if (!banco().commit()) falha(QStringLiteral("Erro ao gravar o arquivo de transporte: ") + motivo(banco().lastError()));
    emtransacao_ = false;
  }

 private:
  QString nome_;
  bool emtransacao_ = false;
};

// Catalog and connection numbers do not run in step: mestre4 is read through bnc5 and mestre1
// through bnc, while other names fall to bnc4. Of the tables in tabelastransporte, those of
// mestre3 therefore go to bnc4 and those of mestre4 to bnc5.
const db::Connection& conexao(const QString& catalogo, const db::Connection& bnc4, const db::Connection& bnc5,
                              const db::Connection& bnc) {
  if (catalogo.compare(QStringLiteral("mestre4"), Qt::CaseInsensitive) == 0) return bnc5;
  if (catalogo.compare(QStringLiteral("mestre1"), Qt::CaseInsensitive) == 0) return bnc;
  return bnc4;
}

}  // namespace

// An empty name counts as not set, so setEstacaoexporta with an empty text brings the machine's
// name back.
QString estacaoexporta() {
  const QString& n = estacaodefinida();
  return n.isEmpty() ? QSysInfo::machineHostName() : n;
}

void setEstacaoexporta(const QString& nome) { estacaodefinida() = nome; }

void limpalistaexporta(const db::Connection& bnc3, const QString& estacao) {
  bnc3.execute(QStringLiteral("DELETE FROM [ordens exporta] WHERE estacao = ?"), {estacao});
}

// The order number has to stay the first column, because ordenslistadas reads it by position 0.
QString consultalistaexporta() {
  return QStringLiteral(
      "SELECT [ordem servico], [codigo cliente], [nome cliente] FROM mestre2.[ordens exporta] "
      "WHERE estacao = ? ORDER BY [__chave]");
}

// Runs the same query as the grid, so the file is built in the order the user sees. Rows with a
// null order number are left out.
QStringList ordenslistadas(const db::Connection& bnc3, const QString& estacao) {
  const db::RecordSet rs = bnc3.query(consultalistaexporta(), {estacao});
  QStringList l;
  for (int i = 0; i < rs.count(); ++i)
    if (!db::isNull(rs.valueAt(i, 0))) l << db::toText(rs.valueAt(i, 0));
  return l;
}

// The checks run one after another and the first that fails decides estado, so later fields keep
// their defaults. Counts already taken stay in the result: an order refused for a missing asset
// number still reports its unidades. Database failures are not caught here and reach the caller.
AdicaoExporta adicionaordemexporta(const db::Connection& bnc3, const db::Connection& bnc4, const db::Connection& bnc5,
                                   const db::Connection& bnc, const QString& estacao, const QString& ordem) {
  AdicaoExporta r;
  if (ordem.isEmpty()) return r;
  // Counts characters of any kind and sets only a lower limit: nine give Digitos, ten or more go
  // on to the queries.
  if (ordem.length() < 10) {
    r.estado = AdicaoExporta::Digitos;
    return r;
  }
  r.unidades =
      bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre3.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {ordem}).toLongLong();
  if (r.unidades == 0) {
    r.estado = AdicaoExporta::SemUnidades;
    return r;
  }
  // Has to come before the search for repeats. GROUP BY puts all nulls into one group, so two
  // units without a number would otherwise be reported as a duplicate.
  r.sempatrimonio = bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre3.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? "
                                               "AND [NUMERO FABRICANTE] IS NULL"),
                                {ordem})
                        .toLongLong();
  if (r.sempatrimonio != 0) {
    r.estado = AdicaoExporta::SemPatrimonio;
    return r;
  }
  // Gives one row per repeated number, carrying the smallest client number in its group. If units
  // 4 and 7 share one manufacturer number and units 9 and 12 another, the loop builds "4," and
  // "9," into duplicados, in whatever order the groups arrive.
  const db::RecordSet repetidos =
      bnc4.query(QStringLiteral("SELECT MIN([NUMERO NO CLIENTE]) FROM mestre3.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? "
                                "GROUP BY [NUMERO FABRICANTE] HAVING COUNT(*) > 1"),
                 {ordem});
  if (repetidos.count() > 0) {
    for (int i = 0; i < repetidos.count(); ++i) r.duplicados += db::toText(repetidos.valueAt(i, 0)) + u',';
    r.estado = AdicaoExporta::PatrimonioDuplicado;
    return r;
  }
  // Only informs the user: an order with no hoses is listed all the same.
  r.mangueiras =
      bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre4.[TESTE DE MANGUEIRA] WHERE OSNUMERO = ?"), {ordem}).toLongLong();
  // The turn for this station and order is taken before the count, and the insert follows in the
  // same transaction, so that test and insert act as one step. Only this station's rows are
  // counted; another station may list the same order.
  db::Transaction tx(bnc3.database());
  db::takeKeyTurn(bnc3, QStringLiteral("ordens exporta"), {estacao, ordem});
  if (bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM [ordens exporta] WHERE estacao = ? AND [ordem servico] = ?"),
                  {estacao, ordem})
          .toLongLong() > 0) {
    r.estado = AdicaoExporta::JaLancada;
    return r;
  }
  // The first five characters are the client's code: "0012300045" gives "00123". The length check
  // above guarantees that five are there.
  const QString cliente = ordem.left(5);
  // No client, or a null name (read as a null text), lists the order without a name.
  const std::optional<QString> nome = registers::nomedocliente(bnc, cliente);
  // The null is built with the string type, so the column receives NULL; an empty but present name
  // is stored as it is.
  bnc3.execute(QStringLiteral("INSERT INTO [ordens exporta] ([ordem servico], [codigo cliente], [nome cliente], estacao) "
                              "VALUES (?, ?, ?, ?)"),
               {ordem, cliente, !nome || nome->isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*nome), estacao});
  // Adicionada is set only after the commit, so a caller that sees it can count on the row being
  // stored.
  tx.commit();
  r.estado = AdicaoExporta::Adicionada;
  return r;
}

// The two counts treat zero differently: no units leaves the number blank, no hoses prints 0. With
// 12 and 0 the text ends in "12 Extintores e 0 : Mangueiras".
QString textocopiados(qint64 unidades, qint64 mangueiras) {
  return QStringLiteral("Serão Copiados...: ") + (unidades == 0 ? QString() : QString::number(unidades)) +
         QStringLiteral(" Extintores e ") + QString::number(mangueiras) + QStringLiteral(" : Mangueiras");
}

// The position of each entry is part of the contract: criatransporte picks the units, the hose
// tests, the hose parts and the parts as entries 0 to 3. Add new tables at the end, or change
// those indexes too.
std::vector<TabelaTransporte> tabelastransporte() {
  // Takes the columns as the schema lists them, so a column added there also reaches the file. An
  // unknown table gives an empty list, which criatransporte then refuses because it looks up the
  // same source.
  const auto todas = [](const QString& catalogo, const QString& tabela) {
    QStringList l;
    if (const db::TableDef* t = db::schema().find(catalogo, tabela))
      for (const db::ColumnDef& c : t->columns) l << c.name;
    return l;
  };
  QStringList unidades;
  for (const char* c : kColunasOrdemServico) unidades << QString::fromUtf8(c);
  for (const char* c : kColunasServicos) unidades << QString::fromUtf8(c);
  for (const char* c : kColunasOrdemServicoDepois) unidades << QString::fromUtf8(c);
  const QString m3 = QStringLiteral("mestre3"), m4 = QStringLiteral("mestre4");
  return {
      {QStringLiteral("ORDEM DE SERVICO"), m3, QStringLiteral("NOVA HIDRO"), QStringLiteral("ORDEM RETIRADA"), unidades},
      {QStringLiteral("TESTE DE MANGUEIRA"), m4, QStringLiteral("TESTE DE MANGUEIRA"), QStringLiteral("OSNUMERO"),
       todas(m4, QStringLiteral("TESTE DE MANGUEIRA"))},
      {QStringLiteral("PECAS TESTE DE MANGUEIRA"), m4, QStringLiteral("PECAS TESTE DE MANGUEIRA"), QStringLiteral("OSNUMERO"),
       todas(m4, QStringLiteral("PECAS TESTE DE MANGUEIRA"))},
      {QStringLiteral("PECAS"), m3, QStringLiteral("PECAS"), QStringLiteral("CODIGO RETIRADA"),
       todas(m3, QStringLiteral("PECAS"))},
  };
}

// Works in three stages: it resolves all tables and columns against the schema, fills a temporary
// database in one transaction, then renames it over the target. The returned counts are rows
// written per table, over all orders. An order given twice would be copied twice; the check in
// adicionaordemexporta keeps repeats out of a station's list.
ContagemTransporte criatransporte(const db::Connection& bnc4, const db::Connection& bnc5, const db::Connection& bnc,
                                  const QStringList& ordens, const OpcoesTransporte& opcoes, const QString& arquivo) {
  // Every target column names a column of its source, whose type it takes.
  struct Alvo {
    TabelaTransporte t;
    std::vector<const db::ColumnDef*> colunas;
  };
  // Resolved before any file is touched, so a table or column unknown to the schema stops the work
  // with nothing to clean up.
  std::vector<Alvo> alvos;
  for (const TabelaTransporte& t : tabelastransporte()) {
    const db::TableDef* origem = db::schema().find(t.catalogo, t.origem);
    if (!origem) falha(QStringLiteral("A tabela ") + t.origem + QStringLiteral(" não existe no banco de dados!"));
    Alvo a{t, {}};
    for (const QString& c : t.colunas) {
      const db::ColumnDef* def = coluna(*origem, c);
      if (!def)
        falha(QStringLiteral("A coluna ") + c + QStringLiteral(" de ") + t.nome + QStringLiteral(" não existe em ") + t.origem +
              u'!');
      a.colunas.push_back(def);
    }
    alvos.push_back(std::move(a));
  }

  // Lies in the same folder as the target, so the final rename stays within one file system. A
  // leftover is deleted first, since its tables would make CREATE TABLE fail.
  const QString temporario = arquivo + QStringLiteral(".tmp");
  QFile::remove(temporario);
  ContagemTransporte n;
  try {
    // Lives only inside the try block. It is closed before the rename on success and, through
    // unwinding, before the catch block deletes the file on failure.
    ArquivoTransporte f(temporario);
    // Creates the tables whatever the options say, so a kind of data that was not chosen shows up
    // as an empty table, not as a missing one.
    for (const Alvo& a : alvos) {
      QStringList defs;
      for (const db::ColumnDef* c : a.colunas) defs << nomeado(c->name) + u' ' + tiposqlite(c->type);
      f.executa(QStringLiteral("CREATE TABLE %1 (%2)").arg(nomeado(a.t.nome), defs.join(QStringLiteral(", "))));
    }
    // One transaction spans the rows of all orders, which spares SQLite a separate commit for each
    // row.
    f.inicia();
    // Copies the rows of one order into one table and returns how many there were. Values are read
    // from the source by name and bound by position, so the column order of SELECT * does not
    // matter, but names, marks and values must all follow a.colunas.
    const auto copia = [&](const Alvo& a, const QString& ordem, const std::optional<QString>& localizacao) {
      QStringList nomes, marcas;
      for (const db::ColumnDef* c : a.colunas) {
        nomes << nomeado(c->name);
        marcas << QStringLiteral("?");
      }
      QSqlQuery q(f.banco());
      q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(nomeado(a.t.nome), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
      db::RecordSet rs =
          conexao(a.t.catalogo, bnc4, bnc5, bnc)
              .query(QStringLiteral("SELECT * FROM %1.[%2] WHERE [%3] = ?").arg(a.t.catalogo, a.t.origem, a.t.chave), {ordem});
      qint64 linhas = 0;
      for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++linhas) {
        for (int i = 0; i < int(a.colunas.size()); ++i) {
          const db::ColumnDef* c = a.colunas[size_t(i)];
          QVariant v = valor(c->type, rs.value(c->name));
          // The client's address replaces the location only where the source has one, even an
          // empty text; a null location stays null.
          if (localizacao && c->name == QLatin1String("LOCALIZACAO") && v.isValid()) v = *localizacao;
          // Each column is bound again for every row, nulls included, so nothing of the previous
          // row is carried over in the reused query.
          q.bindValue(i, v);
        }
        if (!q.exec()) falha(QStringLiteral("Erro ao gravar o arquivo de transporte: ") + motivo(q.lastError()));
      }
      return linhas;
    };
    for (const QString& ordem : ordens) {
      if (opcoes.ordens) {
        std::optional<QString> localizacao;
        if (opcoes.endereco) {
          // No client, or a null address (read as a null text), has no location.
          const std::optional<registers::Cliente> c = registers::lecliente(bnc, ordem.left(5));
          // Only a null address gets the fixed text; an address stored as empty text is copied as
          // empty.
          localizacao = !c || c->endereco.isNull() ? QStringLiteral("SEM LOCALIZAÇÃO") : c->endereco;
        }
        n.unidades += copia(alvos[0], ordem, localizacao);
      }
      // Hose tests are copied whatever the options are; opcoes.ordens governs the units and
      // opcoes.pecas both tables of parts.
      n.mangueiras += copia(alvos[1], ordem, std::nullopt);
      if (opcoes.pecas) {
        n.pecasmangueira += copia(alvos[2], ordem, std::nullopt);
        n.pecas += copia(alvos[3], ordem, std::nullopt);
      }
    }
    // Must run before the block ends, or the destructor of f would roll back all the rows.
    f.confirma();
  } catch (...) {
    QFile::remove(temporario);
    throw;
  }
  std::error_code erro;
  // Replaces an existing file, which QFile::rename refuses to do. The error_code form reports a
  // failure without throwing, so the temporary file can be removed first.
  std::filesystem::rename(temporario.toStdString(), arquivo.toStdString(), erro);
  if (erro) {
    QFile::remove(temporario);
    falha(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + QString::fromStdString(erro.message()));
  }
  return n;
}

// The conditions are tested from cheapest to most costly and the first that fails is returned.
// After them comes the order that protects the data: copy to a partial name, compare, rename, and
// only then delete the source. Until the rename, a file already at the destination is untouched.
CopiaTransporte copiatransporte(const QString& arquivo, const QString& pasta, QString* erro) {
  if (!QFileInfo::exists(arquivo)) return CopiaTransporte::SemArquivo;
  if (pasta.trimmed().isEmpty()) return CopiaTransporte::SemPasta;
  const QFileInfo destino(pasta);
  if (!destino.isDir()) return CopiaTransporte::PastaInvalida;
  const qint64 tamanho = QFileInfo(arquivo).size();
  const QStorageInfo disco(pasta);
  // A negative figure means that Qt could not find out the free space. The test is then skipped
  // and a full disk shows up as a failed copy. Exactly enough room passes.
  if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < tamanho) return CopiaTransporte::DiscoCheio;

  const QString final = destino.absoluteFilePath() + QStringLiteral("/TRANSPOR.mdb");
  const QString parcial = final + QStringLiteral(".part");
  // QFile::copy does not overwrite, so a partial file left from an earlier attempt would block
  // this one.
  QFile::remove(parcial);
  const auto resumo = [](const QString& nome) -> QByteArray {
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
  };
  QFile origem(arquivo);
  // The reason is read from origem before anything else is done. The folder is then looked at
  // again: if it has vanished during the copy, as when a disk is pulled out, the result is
  // PastaInvalida and not Falhou.
  if (!origem.copy(parcial)) {
    if (erro) *erro = platform::fileErrorText(origem);
    QFile::remove(parcial);
    return QFileInfo(parcial).dir().exists() ? CopiaTransporte::Falhou : CopiaTransporte::PastaInvalida;
  }
  const QByteArray esperado = resumo(arquivo);
  // The empty test is needed because resumo returns an empty array for a file it cannot open: two
  // unreadable files would compare as equal.
  if (esperado.isEmpty() || resumo(parcial) != esperado) {
    if (erro) *erro = QStringLiteral("a cópia não confere com o arquivo");
    QFile::remove(parcial);
    return CopiaTransporte::Falhou;
  }
  std::error_code e;
  std::filesystem::rename(parcial.toStdString(), final.toStdString(), e);
  if (e) {
    if (erro) *erro = QString::fromStdString(e.message());
    QFile::remove(parcial);
    return CopiaTransporte::Falhou;
  }
  // With the source deleted, a further call answers SemArquivo until criatransporte builds a new
  // file.
  QFile::remove(arquivo);
  return CopiaTransporte::Copiado;
}

}  // namespace workshop
