/*
 * Reads, checks and stores hose tests, and loads the lists that the hose form shows. A
 * TesteMangueira travels to and from its table by position: colunasmangueira fixes the order that
 * valores, testedosvalores and the SQL builders follow. A single test goes through conferegravacao
 * and then gravatestemangueira, which inserts or updates by order number and identification;
 * prelanca inserts many unidentified tests at once. Writes that take several steps run in one
 * transaction and turn exceptions into a GravacaoMangueira with a message. The rest creates
 * missing orders and works out dates, pressures and lengths.
 */
#include "workshop/hose_test_record.h"

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/free_naming.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/register_values.h"
#include "workshop/hydro_record.h"

namespace workshop {

namespace {

// Bracketed for use inside SQL text, since the name has spaces. The calls that take a table name
// as an argument, such as takeKeyTurn and claimRow, get it without brackets.
const QString kTabela = QStringLiteral("[TESTE DE MANGUEIRA]");

// An empty text is stored as empty text, never as null.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// The values of the 32 columns in table order.
QVariantList valores(const TesteMangueira& t) {
  // Value i belongs to column i of colunasmangueira, so a new column has to be added there, here
  // and in testedosvalores at the same place. The texts passed without texto() cannot be null,
  // because both callers run preenchebrancos and set numerocliente beforehand. The identification
  // and the type are not filled there and need it.
  return {texto(t.osnumero),
          texto(t.identificacao),
          t.marcaduto,
          t.marcauniao,
          t.diametro,
          t.comprimentonominal,
          texto(t.tipo),
          t.mesanofabricacao,
          t.pressaoensaio,
          t.comprimentoreal,
          t.comprimentoluva,
          t.carcaca,
          t.unioes,
          t.vedacao,
          t.marcacao,
          t.ensaiohidrostatico,
          t.reempatacao,
          t.comprimentofinal,
          t.substituicaounioes,
          t.substituicaovedacoes,
          t.substituicaoaneis,
          t.novoensaiosim,
          t.novoensaioaprov,
          t.secagem,
          t.limpeza,
          t.resultadofinal,
          t.observacoes,
          t.numerocliente,
          t.numerolacre,
          t.proximainspecao,
          t.proximomanutencao,
          t.servico};
}

// Builds the marks from the column list itself, so their number cannot drift from the number of
// names.
QString listainsert() {
  QStringList marcas;
  for (qsizetype i = 0; i < colunasmangueira().size(); ++i) marcas << QStringLiteral("?");
  return QStringLiteral("INSERT INTO ") + kTabela + QStringLiteral(" (") + colunasmangueira().join(QStringLiteral(", ")) +
         QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + u')';
}

// foco names the control the form should go to, such as "t(1)"; an empty text names none.
GravacaoMangueira recusa(const QString& mensagem, const QString& foco) {
  GravacaoMangueira g;
  g.resultado = GravacaoMangueira::Recusado;
  g.mensagem = mensagem;
  g.foco = foco;
  return g;
}

GravacaoMangueira erro(int numero, const QString& descricao, int linha) {
  GravacaoMangueira g;
  g.resultado = GravacaoMangueira::Erro;
  g.mensagem = textoerromangueira(numero, descricao, linha);
  return g;
}

// Catches null and empty texts alike and stores a single blank. Code that searches these columns
// must therefore look for a blank, as testedolacre does by trimming.
void embranco(QString& s) {
  if (s.isEmpty()) s = QStringLiteral(" ");
}

}  // namespace

// The first two entries are the pair that identifies a test, and gravatestemangueira starts its
// update at index 2 because of it. Names with spaces carry their brackets here, ready for SQL;
// code that needs the bare name has to strip them.
const QStringList& colunasmangueira() {
  static const QStringList colunas{QStringLiteral("OSNUMERO"),
                                   QStringLiteral("IDENTIFICACAO"),
                                   QStringLiteral("[MARCA DO DUTO FLEXIVEL]"),
                                   QStringLiteral("[MARCA DA UNIAO]"),
                                   QStringLiteral("DIAMETRO"),
                                   QStringLiteral("[COMPRIMENTO NOMINAL]"),
                                   QStringLiteral("TIPO"),
                                   QStringLiteral("[MESANO DE FABRICACAO]"),
                                   QStringLiteral("[PRESSAO DE ENSAIO]"),
                                   QStringLiteral("[COMPRIMENTO REAL]"),
                                   QStringLiteral("[COMPRIMENTO LUVA DE EMPATAMENTO]"),
                                   QStringLiteral("[CARCAÇA TEXTIL E REVESTIMENTO APROV]"),
                                   QStringLiteral("UNIOES"),
                                   QStringLiteral("[VEDACAO DE BORRACHA]"),
                                   QStringLiteral("MARCACAO"),
                                   QStringLiteral("[ENSAIO HIDROSTATICO APROV]"),
                                   QStringLiteral("REEMPATACAO"),
                                   QStringLiteral("[COMPRIMENTO FINAL]"),
                                   QStringLiteral("[SUBSTITUICAO UNIOES]"),
                                   QStringLiteral("[SUBSTITUICAO VEDACOES]"),
                                   QStringLiteral("[SUBSTITUICAO ANEIS]"),
                                   QStringLiteral("[NOVO ENSAIO HIDROSTATICO SIM]"),
                                   QStringLiteral("[NOVO ENSAIO HIDROSTATICO APROV]"),
                                   QStringLiteral("SECAGEM"),
                                   QStringLiteral("LIMPEZA"),
                                   QStringLiteral("[RESULTADO FINAL APROV]"),
                                   QStringLiteral("OBSERVACOES"),
                                   QStringLiteral("[NUMERO DO CLIENTE]"),
                                   QStringLiteral("[NUMERO LACRE]"),
                                   QStringLiteral("[PROXIMA INSPECAO]"),
                                   QStringLiteral("[PROXIMO MANUTENCAO]"),
                                   QStringLiteral("SERVICO")};
  return colunas;
}

// "0012300045" gives "00123"; a text shorter than five characters comes back whole.
QString clientedaordem(const QString& osnumero) { return osnumero.left(5); }

// The identification and the type are left out on purpose of the list here: when empty they are
// stored as empty text, not as a blank. numerocliente is left out too, since the callers derive it
// from the filled order number.
void preenchebrancos(TesteMangueira& t) {
  for (QString* s : {&t.osnumero, &t.marcaduto, &t.marcauniao, &t.mesanofabricacao, &t.observacoes, &t.numerolacre,
                     &t.proximainspecao, &t.proximomanutencao, &t.servico})
    embranco(*s);
}

namespace {

// The 32 columns in table order, each read through `valor`; a null gives
// the empty value of its kind.
TesteMangueira testedosvalores(const std::function<QVariant(int)>& valor) {
  // The caller's function turns a column position into a value, which lets rows from a plain
  // select and records of a grid share this mapping. The key is not among the 32 columns, so id
  // keeps its default unless the caller sets it.
  TesteMangueira t;
  auto texto = [&](int i) { return db::toText(valor(i)); };
  auto numero = [&](int i) { return db::toDouble(valor(i)); };
  auto flag = [&](int i) { return db::toFlag(valor(i)); };
  t.osnumero = texto(0);
  t.identificacao = texto(1);
  t.marcaduto = texto(2);
  t.marcauniao = texto(3);
  t.diametro = numero(4);
  t.comprimentonominal = numero(5);
  t.tipo = texto(6);
  t.mesanofabricacao = texto(7);
  t.pressaoensaio = numero(8);
  t.comprimentoreal = numero(9);
  t.comprimentoluva = numero(10);
  t.carcaca = flag(11);
  t.unioes = flag(12);
  t.vedacao = flag(13);
  t.marcacao = flag(14);
  t.ensaiohidrostatico = flag(15);
  t.reempatacao = flag(16);
  t.comprimentofinal = numero(17);
  t.substituicaounioes = flag(18);
  t.substituicaovedacoes = flag(19);
  t.substituicaoaneis = flag(20);
  t.novoensaiosim = flag(21);
  t.novoensaioaprov = flag(22);
  t.secagem = flag(23);
  t.limpeza = flag(24);
  t.resultadofinal = flag(25);
  t.observacoes = texto(26);
  t.numerocliente = texto(27);
  t.numerolacre = texto(28);
  t.proximainspecao = texto(29);
  t.proximomanutencao = texto(30);
  t.servico = texto(31);
  return t;
}

// A row read as the hidden key and then the 32 columns in table order.
TesteMangueira testedalinha(const db::Rows& r, int linha) {
  // The values of all rows lie in one flat list. With the key and 32 columns a row takes 33
  // places, so row 2 starts at 66 with its key and has its order number at 67; the added 1 steps
  // over the key.
  const size_t base = size_t(linha) * r.columns->list.size();
  TesteMangueira t = testedosvalores([&](int i) { return r.values[base + 1 + size_t(i)]; });
  t.id = db::toInteger(r.values[base]);
  return t;
}

// The key must stay in front, because testedalinha takes the first value as id and counts the
// columns from the second.
QString selecao() {
  return QStringLiteral("SELECT [__chave], ") + colunasmangueira().join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
         kTabela;
}

// Works only for SQL that begins with selecao(), as the rows are decoded by position.
std::vector<TesteMangueira> lelinhas(const db::Connection& bnc5, const QString& sql, const db::Params& params) {
  const db::Rows r = bnc5.database().select(bnc5.catalog(), sql, params);
  std::vector<TesteMangueira> testes;
  testes.reserve(size_t(r.rowCount));
  for (int i = 0; i < r.rowCount; ++i) testes.push_back(testedalinha(r, i));
  return testes;
}

}  // namespace

QString textoerromangueira(int numero, const QString& descricao, int linha) {
  if (numero == db::err::FileInUse || numero == db::err::Timeout) return textoerrogravacao(db::err::FileInUse, descricao);
  const QString texto = QStringLiteral("Erro %1 na linha %2").arg(numero).arg(linha);
  return descricao.isEmpty() ? texto : texto + QStringLiteral(" - ") + descricao;
}

// Returns the first refusal, or nothing when the test may be saved. The order of the checks
// decides which message the user sees. It looks only for empty fields: a typed "0" or a blank
// passes.
std::optional<GravacaoMangueira> conferegravacao(bool podegravar, const QString& diametro, const QString& nominal,
                                                 const QString& identificacao, const QString& osnumero) {
  if (!podegravar) return recusa(QStringLiteral("Você Não Esta Autorizado a Gravar!"), QString());
  if (diametro.isEmpty() || nominal.isEmpty())
    return recusa(QStringLiteral("Você Precisa Especificar o Diametro e o Comprimento Nominal do Equipamento!!. Por Favor!"),
                  QStringLiteral("m(0)"));
  if (identificacao.isEmpty()) return recusa(QStringLiteral("O Número de Identificação Está em Branco!"), QStringLiteral("t(1)"));
  if (osnumero.isEmpty()) return recusa(QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), QStringLiteral("t(0)"));
  return std::nullopt;
}

// Changes t as well as the table: blanks are filled in and numerocliente is set, so the caller's
// copy matches what is written. The number of rows holding the pair decides between insert and
// update. lido, when given, is the row as the form loaded it, and makes the save stop with
// g.conflito if that row was deleted or its claim is not free.
GravacaoMangueira gravatestemangueira(const db::Connection& bnc5, TesteMangueira& t, const std::optional<db::LoadedRow>& lido) {
  // Must come before the pair is used. An empty order number becomes a blank here, and the
  // searches below have to look for the value that is really stored.
  preenchebrancos(t);
  t.numerocliente = clientedaordem(t.osnumero);
  const QString tabela = QStringLiteral("TESTE DE MANGUEIRA");
  GravacaoMangueira g;
  try {
    db::Transaction tx(bnc5.database());
    // Taken before the rows are counted, so that the choice between insert and update and the
    // write itself happen in the same turn.
    db::takeKeyTurn(bnc5, QStringLiteral("TESTE DE MANGUEIRA"), {t.osnumero, t.identificacao});
    // Looks up the key anew on each call, which is why the use after the insert finds the new row.
    // If several rows share the pair, the one with the lowest key is taken.
    const auto primeira = [&] {
      return db::SqlCondition{
          QStringLiteral("[__chave] = ?"),
          {bnc5.scalar(QStringLiteral("SELECT [__chave] FROM ") + kTabela +
                           QStringLiteral(" WHERE OSNUMERO = ? AND IDENTIFICACAO = ? ORDER BY [__chave] LIMIT 1"),
                       {t.osnumero, t.identificacao})}};
    };
    const qint64 achados = db::toInteger(bnc5.scalar(
        QStringLiteral("SELECT COUNT(*) FROM ") + kTabela + QStringLiteral(" WHERE OSNUMERO = ? AND IDENTIFICACAO = ?"),
        {t.osnumero, t.identificacao}));
    QVariantList v = valores(t);
    std::optional<db::RowClaim> claim;
    if (achados == 0) {
      // Leaves without a commit, so nothing is written. A form that loaded no stored row goes on
      // to the insert instead.
      if (lido && lido->stored) {
        // Deleted since the form loaded it: stored again only when asked.
        db::RowClaim apagado;
        apagado.state = db::RowClaim::State::Deleted;
        g.conflito = apagado;
        return g;
      }
      bnc5.execute(listainsert(), v);
      g.linhas = 1;
    } else {
      // Every column but the pair, by its bare name.
      db::ColumnValues escritas;
      for (qsizetype i = 2; i < colunasmangueira().size(); ++i) {
        QString nome = colunasmangueira()[i];
        // Cuts the first and last character: "[NUMERO LACRE]" has 14 characters, and the 12 from
        // position 1 give NUMERO LACRE. Names without brackets pass unchanged.
        if (nome.startsWith(u'[')) nome = nome.mid(1, nome.size() - 2);
        escritas.push_back({nome, v[i]});
      }
      // With a loaded row, the claim settles which columns are written and its list replaces the
      // full one. Without it, all columns but the pair are written.
      if (lido) {
        claim = db::claimRow(bnc5, tabela, primeira(), *lido, escritas);
        if (!claim->free()) {
          g.conflito = claim;
          return g;
        }
        escritas = claim->writes;
      }
      const db::SetClause sets = db::setClause(escritas);
      // The claim may leave nothing to write, and an UPDATE with an empty SET would be invalid
      // SQL. The save then still counts as an update. When it runs, the statement reaches all rows
      // holding the pair, and g.linhas tells how many.
      if (!sets.empty())
        g.linhas = int(bnc5.execute(QStringLiteral("UPDATE ") + kTabela + QStringLiteral(" SET ") + sets.sql +
                                        QStringLiteral(" WHERE OSNUMERO = ? AND IDENTIFICACAO = ?"),
                                    sets.params + db::Params{t.osnumero, t.identificacao}));
      g.atualizado = true;
    }
    // Read back inside the same transaction and handed to the form through g.linha, which can
    // serve as lido for the next save. After an update with a claim, the claim first works the new
    // reading into its own result.
    const db::LoadedRow agora = db::loadedRow(bnc5, tabela, primeira());
    g.linha = claim ? claim->saved(agora) : agora;
    tx.commit();
  } catch (const platform::NumberedError& e) {
    return erro(e.number(), e.description(), 7);
  } catch (const std::exception& e) {
    return erro(db::err::GeneralFailure, QString::fromUtf8(e.what()), 7);
  }
  return g;
}

// Inserts p.quantidade equal rows for one order, to be told apart later by their identification.
// They are stored together or not at all. Fields that p does not carry, such as the check results,
// come from modelo.
GravacaoMangueira prelanca(const db::Connection& bnc5, const TesteMangueira& modelo, const PreLancamento& p, bool podegravar) {
  if (!podegravar) return recusa(QStringLiteral("Você Não Esta Autorizado a Gravar!"), QString());
  if (p.diametro == 0)
    return recusa(QStringLiteral("Você Precisa Especificar o Diametro do Equipamento!!. Por Favor!"), QStringLiteral("m(9)"));
  if (p.comprimentonominal == 0)
    return recusa(QStringLiteral("Você Precisa Especificar o Comprimento Nominal do Equipamento!!. Por Favor!"),
                  QStringLiteral("m(8)"));
  if (p.osnumero.trimmed().isEmpty())
    return recusa(QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), QStringLiteral("t(8)"));
  // A quantity above the limit is refused with a message, while zero or less, tested next, returns
  // quietly with nothing stored.
  if (p.quantidade > MaxPreLancamento) return recusa(QStringLiteral("Entre a Quantidade!"), QStringLiteral("m(10)"));
  GravacaoMangueira g;
  if (p.quantidade <= 0) return g;

  TesteMangueira t = modelo;
  t.osnumero = p.osnumero;
  // Cleared so that an identification in modelo is not repeated on all the rows; it is stored as
  // empty text.
  t.identificacao.clear();
  t.marcaduto = p.marcaduto;
  t.marcauniao = p.marcauniao;
  t.tipo = p.tipo;
  t.mesanofabricacao = p.mesanofabricacao;
  t.diametro = p.diametro;
  t.comprimentonominal = p.comprimentonominal;
  t.pressaoensaio = 28;
  // The real length starts out as the nominal one, so diferencacomprimento gives 0 until a
  // measurement is entered: with 30 it is 100 - 30 * 100 / 30.
  t.comprimentoreal = p.comprimentonominal;
  t.comprimentoluva = 0;
  preenchebrancos(t);
  t.numerocliente = clientedaordem(t.osnumero);
  const QVariantList v = valores(t);
  const QString sql = listainsert();
  int linha = 0;
  try {
    db::Transaction tx(bnc5.database());
    for (linha = 1; linha <= p.quantidade; ++linha) bnc5.execute(sql, v);
    tx.commit();
  } catch (const platform::NumberedError& e) {
    return erro(e.number(), e.description(), linha);
  } catch (const std::exception& e) {
    return erro(db::err::GeneralFailure, QString::fromUtf8(e.what()), linha);
  }
  g.linhas = p.quantidade;
  return g;
}

std::vector<TesteMangueira> testesdaordem(const db::Connection& bnc5, const QString& osnumero) {
  return lelinhas(bnc5, selecao() + QStringLiteral(" WHERE OSNUMERO = ? ORDER BY [__chave]"), {osnumero});
}

// Nothing is returned when no row has this key, for instance after someone deleted the test.
std::optional<TesteMangueira> letestemangueira(const db::Connection& bnc5, qint64 id) {
  std::vector<TesteMangueira> t = lelinhas(bnc5, selecao() + QStringLiteral(" WHERE [__chave] = ?"), {id});
  if (t.empty()) return std::nullopt;
  return t.front();
}

// False means that no row had this key, so a test already gone is not an error.
bool excluitestemangueira(const db::Connection& bnc5, qint64 id) {
  return bnc5.execute(QStringLiteral("DELETE FROM ") + kTabela + QStringLiteral(" WHERE [__chave] = ?"), {id}) > 0;
}

qint64 excluiordemmangueiras(const db::Connection& bnc5, const QString& osnumero) {
  return bnc5.execute(QStringLiteral("DELETE FROM ") + kTabela + QStringLiteral(" WHERE OSNUMERO = ?"), {osnumero});
}

// Reads by position, so the record set must come from a SELECT * in table order, as apontatestes
// makes it. id is not filled here. SERVICO is read once more by name, and that reading is the one
// that stays.
TesteMangueira testedoregistro(const db::RecordSet& rs) {
  TesteMangueira t = testedosvalores([&](int i) { return rs[i].variant(); });
  t.servico = rs[QStringLiteral("SERVICO")].text();
  return t;
}

// Connection and query are set first and refresh runs last, so the query goes to the right
// database; the other functions that load a list keep this order too.
void apontatestes(db::DataControl& lista, const QString& osnumero) {
  lista.setConnectionKey(QStringLiteral("BNC5"));
  lista.setRecordSource(QStringLiteral("SELECT * FROM [TESTE DE MANGUEIRA] WHERE OSNUMERO = ? ORDER BY [__chave]"), {osnumero});
  lista.refresh();
}

int apontaordem(db::DataControl& lista, const QString& numero) {
  lista.setConnectionKey(QStringLiteral("BNC4"));
  lista.setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero});
  lista.refresh();
  return lista.recordset().count();
}

// Finds orders by how their number begins: client "00123" matches "0012300045". escapeLike keeps a
// typed % or _ from acting as a wildcard. An empty client matches any order number, so the list
// then holds all orders with [producao p1] false. Sorting by name falls back on the number to keep
// equal names in a fixed order.
int apontaordensdocliente(db::DataControl& lista, const QString& cliente, bool pornome) {
  lista.setConnectionKey(QStringLiteral("BNC4"));
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] LIKE ? || '%' AND [producao p1] = FALSE "
                     "ORDER BY ") +
          (pornome ? QStringLiteral("[NOME DO CLIENTE], [NUMERO RETIRADA]") : QStringLiteral("[NUMERO RETIRADA]")),
      {db::escapeLike(cliente)});
  lista.refresh();
  return lista.recordset().count();
}

// No codigo lists all services of type MG; a codigo that is present but empty is searched for as
// it stands and is not taken as "all".
int apontaservicos(db::DataControl& lista, const std::optional<QString>& codigo, bool pornome) {
  lista.setConnectionKey(QStringLiteral("BNC"));
  const QString ordem = pornome ? QStringLiteral(" ORDER BY DISCRIMINACAO, CODIGO") : QStringLiteral(" ORDER BY CODIGO");
  if (codigo)
    lista.setRecordSource(QStringLiteral("SELECT * FROM SERVICOS WHERE TIPO = 'MG' AND CODIGO = ?") + ordem, {*codigo});
  else
    lista.setRecordSource(QStringLiteral("SELECT * FROM SERVICOS WHERE TIPO = 'MG'") + ordem);
  lista.refresh();
  return lista.recordset().count();
}

bool existeordem(const db::Connection& bnc4, const QString& numero) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero})) > 0;
}

namespace {

// In the order's turn, which its row below is looked up in, and in the
// turn of its progress row that the progress sheet takes.
void andamentoemturno(const db::Connection& bnc4, const QString& numero) {
  // Needs a transaction already open in the caller, as both callers have, because the turns and
  // the insert belong together. An existing progress row is left as it is; a new one gets just its
  // number.
  registers::travaordem(bnc4, numero);
  db::takeKeyTurn(bnc4, QStringLiteral("ANDAMENTO"), {numero});
  if (db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero})) == 0)
    bnc4.execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA]) VALUES (?)"), {numero});
}

}  // namespace

// May be called again for the same order: the second call finds the row and adds nothing.
void garanteandamento(const db::Connection& bnc4, const QString& numero) {
  db::Transaction tx(bnc4.database());
  andamentoemturno(bnc4, numero);
  tx.commit();
}

GravacaoMangueira criaordemmangueira(const db::Connection& bnc, const db::Connection& bnc4, const QString& numero,
                                     const QDate& hoje, bool podegravar) {
  if (!podegravar) return recusa(QStringLiteral("Você Não Esta Autorizado a Gravar!"), QString());
  GravacaoMangueira g;
  // Marks the stage reached, for the error message: 1 covers reading the client and opening the
  // transaction, 2 the progress row, 3 the order itself and the commit.
  int linha = 1;
  try {
    // No client, or a null name (read as a null text), leaves the order's name null.
    const std::optional<QString> nome = registers::nomedocliente(bnc, clientedaordem(numero));
    const QDateTime dia(hoje, QTime(0, 0));
    db::Transaction tx(bnc4.database());
    linha = 2;
    andamentoemturno(bnc4, numero);
    linha = 3;
    // Asked only after andamentoemturno has taken the order's turn, so the answer still holds when
    // the insert runs. livre stays alive to the end of this block and so covers the insert.
    if (!existeordem(bnc4, numero)) {
      // The client is the code the typed number leads with, registered or not.
      db::FreeNaming livre(bnc4.database(), QStringLiteral("ORDEM"), {QStringLiteral("CODIGO CLIENTE")},
                           QStringLiteral("CADASTRO DE CLIENTES"));
      // Issue, entry and exit all get the same day at midnight. With [producao p1] false, the new
      // order shows up in apontaordensdocliente.
      bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA EMISSAO], [CODIGO CLIENTE], [DATA ENTRADA], "
                                  "RETIRADO, [DATA SAIDA], [NOME DO CLIENTE], [producao p1]) "
                                  "VALUES (?, ?, ?, ?, TRUE, ?, ?, FALSE)"),
                   {numero, dia, clientedaordem(numero), dia, dia,
                    !nome || nome->isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*nome)});
      g.linhas = 1;
    }
    tx.commit();
  } catch (const platform::NumberedError& e) {
    return erro(e.number(), e.description(), linha);
  } catch (const std::exception& e) {
    return erro(db::err::GeneralFailure, QString::fromUtf8(e.what()), linha);
  }
  return g;
}

// The first character of nota is a separator and is skipped in the search, so " Troca" is also
// found where "Troca" opens the text. Any occurrence counts, even inside a longer word. A nota of
// one character leaves an empty search text, which is found everywhere, so it is not added.
bool acrescentanota(QString& observacoes, const QString& nota) {
  if (observacoes.contains(nota.mid(1))) return false;
  observacoes += nota;
  return true;
}

// Brings a typed month and year to the form MM/yyyy: "0599" becomes "05/1999", "0512" becomes
// "05/2012" and "51999" becomes "05/1999". Text that has a slash, is too short or is not a number
// comes back as typed.
QString mesanomangueira(const QString& texto) {
  if (texto.isEmpty() || texto.contains(u'/')) return texto;
  QString t = texto;
  if (t.size() == 4) {
    const QString ano = t.right(2);
    // Comparing as text works because both sides have two characters. Years 70 to 99 go to the
    // 1900s, 00 to 69 to the 2000s.
    const bool seculo19 = ano >= QLatin1String("70") && ano <= QLatin1String("99");
    t = t.left(2) + (seculo19 ? QStringLiteral("19") : QStringLiteral("20")) + ano;
  }
  if (t.size() < 5) return texto;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  if (!ok || n < 0) return texto;
  // Padding to six digits restores a leading zero of the month, whether it was left out in typing
  // or lost in the conversion to a number: 51999 gives "051999", split before the last four.
  const QString digitos = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
  return digitos.left(digitos.size() - 4) + u'/' + digitos.right(4);
}

// The position is that of the type in its list. Nothing is returned for a position without a set
// pressure, which the caller must tell apart from a value.
std::optional<QString> pressaodotipo(int posicao) {
  switch (posicao) {
    case 1:
      return QStringLiteral("12");
    case 2:
    case 4:
    case 5:
      return QStringLiteral("17");
    case 3:
      return QStringLiteral("18");
    default:
      return std::nullopt;
  }
}

// The shortfall in percent of the nominal length: 29.4 measured against 30 gives 100 - 98 = 2, and
// a hose longer than nominal gives a negative figure. Written as !(nominal > 0), the guard also
// catches NaN, besides zero and negative lengths.
std::optional<double> diferencacomprimento(double medido, double nominal) {
  if (!(nominal > 0)) return std::nullopt;
  return 100 - medido * 100 / nominal;
}

// Covers the same positions to which pressaodotipo gives "17". Exactly 40 is not short; a sleeve
// of 0, as prelanca stores it, is.
bool luvacurta(int posicaotipo, double luva) { return (posicaotipo == 2 || posicaotipo == 4 || posicaotipo == 5) && luva < 40; }

// Counts days and not calendar months, so a month can be passed over: 31 January plus 30 days
// already falls in March. An invalid date or a span of zero or fewer days gives nothing.
std::optional<QString> proximomes(const QDate& saida, int dias) {
  if (!saida.isValid() || dias <= 0) return std::nullopt;
  return saida.addDays(dias).toString(QStringLiteral("MM/yyyy"));
}

std::optional<TesteMangueira> testedolacre(const db::Connection& bnc5, const QString& lacre) {
  // Pre-launched rows and tests saved without a seal hold one blank: an
  // empty seal would copy one of them.
  if (lacre.trimmed().isEmpty()) return std::nullopt;
  // Several tests may carry the same seal; the one with the lowest key is returned.
  std::vector<TesteMangueira> t =
      lelinhas(bnc5, selecao() + QStringLiteral(" WHERE [NUMERO LACRE] = ? ORDER BY [__chave] LIMIT 1"), {lacre});
  if (t.empty()) return std::nullopt;
  return t.front();
}

}  // namespace workshop
