/*
 * Reads, saves and deletes rows of CADASTRO DE POSTOS and points list controls at the rows that
 * belong to a post. A save goes from FichaPosto through colunasdoposto, which turns box texts into
 * column values with step numbers, to gravaposto, which settles the code, claims the row and
 * writes the columns. A deletion makes its checks before its first delete. Both run in a
 * transaction on bnc5 and leave it uncommitted when they refuse, so callers must look at the out
 * parameters as well as the result. Numbering needs bnc too, because posts and clients share one
 * range of codes.
 */
#include "registers/post_record.h"

#include <algorithm>
#include <optional>

#include "common/dates.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_rows.h"
#include "platform/db/listed_row.h"
#include "platform/db/named_undo.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/municipio_record.h"
#include "registers/register_values.h"
#include "registers/row_write.h"

namespace registers {

namespace {

const QString kCodigo = QStringLiteral("CODIGO DO CLIENTE");
// Shared by abreposto and the claim in gravaposto, so both read the row with the same columns.
const QString kPosto = QStringLiteral("SELECT * FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?");

// Text that does not read as a date gives a null that still has the date type, so the save clears
// the column instead of failing. A time of day in the text is dropped.
QVariant datadotexto(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  return d ? QVariant(d->date()) : QVariant(QMetaType(QMetaType::QDate));
}

}  // namespace

std::vector<ColunaPosto> colunasdoposto(const FichaPosto& f) {
  // The position in this table fixes the step number: the first entry is 310 and each later one
  // adds 10. Inserting, removing or moving an entry therefore renumbers the steps after it and
  // changes the write order.
  const std::pair<const char*, QVariant> valores[] = {
      {"CLIENTE", f.cliente},
      {"ATIVO", f.ativo},
      {"DESCRICAO", f.descricao},
      {"REGIAO", f.regiao},
      {"RESPONSAVEL", f.responsavel},
      {"ENDEREÇO", f.endereco},
      {"BAIRRO", f.bairro},
      {"ESTADO", f.estado},
      {"CIDADE", f.cidade},
      {"CEP", f.cep},
      {"DDD 1", f.ddd1},
      {"TELEFONE 1", f.telefone1},
      {"CONTRATO", f.contrato},
      {"RAMAL", f.ramal},
      {"DDD 2", f.ddd2},
      {"TELEFONE 2", f.telefone2},
      {"DDD FAX", f.dddfax},
      {"FAX", f.fax},
      {"FONTE", f.fonte},
      {"ANIVERSARIO RESPONSAVEL", f.aniversario},
      {"CGC", f.cnpj},
      {"INCESTAT", f.inscricaoestadual},
      {"DATA ATUALIZACÃO", datadotexto(f.dataatualizacao)},
      {"VENDEDOR", f.vendedor.left(5)},
      {"PRAZO DE PAGAMENTO", numerodotexto(f.prazo)},
      {"PRAZO DE PAGAMENTO 1", numerodotexto(f.prazo1)},
      {"PRAZO DE PAGAMENTO 2", numerodotexto(f.prazo2)},
      {"numero", f.numero},
      {"complemento", f.complemento},
      {"codigo municipio", f.codigomunicipio},
      {"Insc Municipal", f.inscricaomunicipal},
      {nullptr, {}},  // 620: the empty-discount rule
      {"desconto", f.desconto.isEmpty() ? QStringLiteral("0") : f.desconto},
      {"AREA", f.area},
      {"OBS", f.obs},
      {"DESCONTO ANOTADO", false},
      {"ENDEREÇO E MAIL", f.email},
      {"ENDEREÇO INTERNET", f.site},
      {"PERDIDO", f.perdido},
  };
  std::vector<ColunaPosto> colunas;
  int passo = 310;
  for (const auto& [nome, valor] : valores) {
    if (nome) colunas.push_back({passo, QString::fromUtf8(nome), valor});
    // Counted for the nameless entry as well: it writes nothing but uses up 620, so "desconto" is
    // step 630 and PERDIDO, the last, 690.
    passo += 10;
  }
  return colunas;
}

// For example "0001200345" gives "00012", while the plain code "00012" has five characters and
// gives an empty text.
QString postodachave(const QString& chave) { return chave.size() == 10 ? chave.left(5) : QString(); }

bool faltamunicipio(const FichaPosto& f) {
  return !f.cidade.isEmpty() && !f.estado.isEmpty() && f.codigomunicipio.isEmpty();
}

// Judged on the trimmed text, so blanks alone or " . " are refused too.
bool codigodepostovalido(const QString& codigo) {
  const QString c = codigo.trimmed();
  return !c.isEmpty() && c != QLatin1String(".");
}

// Closed first because the same record set is opened again and again: gravaposto calls this for
// each code it tries and once more after the commit. No row is a normal outcome, seen by the
// caller as a count of 0.
void abreposto(db::RecordSet& rs, const db::Connection& bnc5, const QString& codigo) {
  rs.close();
  rs.open(bnc5, kPosto, {codigo});
}

void abreregioesdospostos(db::RecordSet& rs, const db::Connection& bnc5) {
  rs.close();
  rs.open(bnc5, QStringLiteral("SELECT * FROM REGIOES ORDER BY [REGIAO]"));
}

bool postocadastrado(const db::Connection& bnc5, const QString& codigo) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"),
                                   {codigo})) > 0;
}

// Stops at the first order found, as only the existence matters and a post may have many.
bool postotempedidos(const db::Connection& bnc5, const QString& codigo) {
  return db::anyRow(bnc5.database(), bnc5.catalog(), QStringLiteral("SELECT 1 FROM [DADOS PEDIDOS] WHERE [NUMERO DO CLIENTE] = ? LIMIT 1"),
                    {codigo});
}

bool postotemprodutos(const db::Connection& bnc5, const QString& codigo) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS POSTOS] WHERE [CODIGO DO CLIENTE] = ?"),
                                   {codigo})) > 0;
}

QString proximocodigodeposto(const db::Connection& bnc5, const db::Connection& bnc) {
  const qint64 posto = db::next_number(bnc5, QStringLiteral("CADASTRO DE POSTOS"), kCodigo);
  const qint64 cliente = db::next_number(bnc, QStringLiteral("CADASTRO DE CLIENTES"), kCodigo);
  // The higher of the two is free in both tables: with 120 next among the posts and 135 next among
  // the clients, the code is "00135". Taking the lower could give a post the code of an existing
  // client.
  return QStringLiteral("%1").arg(std::max(posto, cliente), 5, 10, QLatin1Char('0'));
}

QString codigopropostodeposto(const db::Connection& bnc5, const db::Connection& bnc) {
  db::Transaction tx(bnc5.database());
  const QString codigo = proximocodigodeposto(bnc5, bnc);
  // The commit ends the numbering lock, so the code is only an offer and another station may be
  // offered the same one. gravaposto checks it again when `numerar` is set.
  tx.commit();
  return codigo;
}

QString codigodeposto(const QString& texto) { return zeros(texto.trimmed(), 5); }

std::optional<QString> descricaodaregiao(const db::Connection& bnc5, const QString& regiao) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT descricao FROM REGIOES WHERE regiao = ? ORDER BY regiao"), {regiao});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // A null description becomes an empty text, which keeps "region without description" apart from
  // the nullopt of "no such region".
  return rs[0].isNull() ? QString() : rs[0].text();
}

std::optional<QString> municipiodoposto(const db::Connection& bnc, const QString& cidade, const QString& uf, const QString& bairro) {
  // The district is tried first because one city can have several rows here; ordering by ind makes
  // the choice among equal matches repeatable.
  const QVariant codigo = bnc.scalar(
      QStringLiteral("SELECT [Município] FROM MUNICIPIOS WHERE [Nome_Município] = ? AND est = ? AND nome_distrito = ? ORDER BY ind"),
      {cidade, uf, bairro});
  if (!db::isNull(codigo)) return db::toText(codigo);
  return codigomunicipio(bnc, cidade, uf);
}

void abrepostoscom(db::RecordSet& rs, const db::Connection& bnc5, const QString& coluna, const QString& valor) {
  // Any name other than CLIENTE, in whatever case, searches CGC. The column name only picks one of
  // two fixed statements and never enters the SQL text.
  const bool nome = coluna.compare(QLatin1String("CLIENTE"), Qt::CaseInsensitive) == 0;
  rs.close();
  rs.open(bnc5,
          nome ? QStringLiteral("SELECT * FROM [CADASTRO DE POSTOS] WHERE CLIENTE = ? ORDER BY [CODIGO DO CLIENTE]")
               : QStringLiteral("SELECT * FROM [CADASTRO DE POSTOS] WHERE CGC = ? ORDER BY [CODIGO DO CLIENTE]"),
          {valor});
}

// "2,5" is read as 2.5. The text is copied first because replace changes the string it is called
// on.
double numerododesconto(const QString& texto) { return numerodotexto(QString(texto).replace(QLatin1Char(','), QLatin1Char('.'))); }

// The code and `numerar` keep their defaults, so the caller must set them before saving the result
// as a post.
FichaPosto fichadocliente(const Cliente& c) {
  FichaPosto f;
  f.cliente = c.cliente;
  f.ativo = c.ativo;
  f.responsavel = c.responsavel;
  f.endereco = c.endereco;
  f.bairro = c.bairro;
  f.estado = c.estado;
  f.cidade = c.cidade;
  f.cep = c.cep;
  f.ddd1 = c.ddd1;
  f.telefone1 = c.telefone1;
  f.ramal = c.ramal;
  f.fonte = c.fonte;
  f.aniversario = c.aniversario;
  f.cnpj = c.cgc;
  f.inscricaoestadual = c.inscricaoestadual;
  // Turned into day/month/year text because the save reads this member back through datadotexto;
  // an invalid date becomes an empty text and is saved as null.
  f.dataatualizacao = c.dataatualizacao.isValid() ? c.dataatualizacao.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  f.vendedor = c.vendedor;
  // The client's `ramo` fills the post's `area`; the two members differ in name only here.
  f.area = c.ramo;
  f.obs = c.obs;
  f.codigomunicipio = c.codigomunicipio;
  f.numero = c.numero;
  f.complemento = c.complemento;
  f.inscricaomunicipal = c.inscricaomunicipal;
  return f;
}

// Works in four stages inside one transaction: settle the code, claim the row, write the columns,
// commit. `passo` is set before the work it stands for, so after an exception the caller's
// variable still holds the step that failed.
QString gravaposto(const db::Connection& bnc5, const db::Connection& bnc, db::RecordSet& rs, const FichaPosto& f, int& passo,
                   PostoCarregado* carregado) {
  db::Transaction tx(bnc5.database());
  passo = 250;
  QString codigo = f.codigo;
  // An offered code is checked again under the numbering lock; one taken
  // by another station meanwhile gives way to the next free code.
  // Each code read under its turn, so that a station saving the same
  // code meanwhile is waited for and its row found.
  QString proximo = f.numerar ? proximocodigodeposto(bnc5, bnc) : QString();
  db::takeKeyTurn(bnc5, QStringLiteral("CADASTRO DE POSTOS"), {codigo});
  abreposto(rs, bnc5, codigo);
  // Ends on a code without a row, or when the next number offers nothing new. If 00012 was offered
  // but is taken and 00013 is next, 00013 is tried and kept when its row is missing. Without
  // `numerar` the loop never runs, and a row found is the post to be overwritten.
  while (rs.count() > 0 && f.numerar && codigo != proximo) {
    passo = 260;
    codigo = proximo;
    db::takeKeyTurn(bnc5, QStringLiteral("CADASTRO DE POSTOS"), {codigo});
    abreposto(rs, bnc5, codigo);
    proximo = proximocodigodeposto(bnc5, bnc);
  }
  const std::vector<ColunaPosto> colunas = colunasdoposto(f);
  db::ColumnValues tela;
  for (const ColunaPosto& c : colunas) tela.push_back({c.nome, c.valor});
  db::RowClaim claim;
  // Starts with every column to be written; only the claim on a loaded row, below, narrows this
  // down.
  claim.writes = tela;
  // A post the register loaded takes only what its user changed (a new
  // post numbered here is no row loaded).
  if (carregado && carregado->lido && !f.numerar) {
    claim = db::openForSave(rs, bnc5, kPosto, {codigo}, *carregado->lido, tela);
    if (!claim.free()) {
      // The code is returned here just as after a successful save, so the caller can tell a
      // refusal only by `conflito`. The transaction is left without a commit.
      carregado->conflito = claim;
      return codigo;
    }
  }
  if (rs.count() == 0) {
    passo = 270;
    rs.addNew();
    passo = 280;
    // The code is set on a new row only; a stored post keeps the key it was found by.
    rs.set(kCodigo, codigo);
  } else {
    rs.moveFirst();
  }
  for (const ColunaPosto& c : colunas) {
    // A column its user left alone is skipped, so a value another station has saved there
    // meanwhile is not overwritten with the older one on screen.
    if (!claim.writesColumn(c.nome)) continue;
    passo = c.passo;
    rs.set(c.nome, c.valor);
  }
  passo = 700;
  rs.update();
  tx.commit();
  // Read again after the commit, so that `rs` and the `linha` built from it show the row as
  // stored, not as typed. The next save of the same screen compares against that row.
  abreposto(rs, bnc5, codigo);
  if (carregado) {
    // Clears the conflict of an earlier refused attempt, as the caller may pass the same object
    // again.
    carregado->conflito = {};
    if (rs.count() > 0) rs.moveFirst();
    carregado->linha = claim.saved(db::loadedRow(rs));
  }
  return codigo;
}

// The order matters: claim the post, check that it exists, look for rows naming it, look for
// orders that must stay, then audit and delete. Every refusal returns before `auditoria` and
// before the first delete. A false with no out parameter set to a reason means that no post has
// the code.
bool excluiposto(const db::Connection& bnc5, const QString& codigo, bool compedidos, const std::function<void()>& auditoria,
                 const std::optional<db::LoadedRow>& lido, db::RowClaim* conflito, bool* pedidosdepois, QStringList* fechados) {
  db::Transaction tx(bnc5.database());
  const db::RowClaim c =
      reclamaexclusao(bnc5, QStringLiteral("CADASTRO DE POSTOS"), QStringLiteral("CODIGO DO CLIENTE"), codigo, lido);
  // Handed out even when the claim is free, so the caller must test it and not merely its
  // presence.
  if (conflito) *conflito = c;
  if (!c.free()) return false;
  if (!postocadastrado(bnc5, codigo)) return false;
  // Looked at again with the post taken: an order another station saved
  // for it since the form asked keeps it, unless its orders go with it.
  QStringList nomeado =
      db::namingsOf(bnc5.database(), bnc5.catalog(), QStringLiteral("CADASTRO DE POSTOS"), {{QStringLiteral("CODIGO DO CLIENTE"), codigo}});
  // With the orders going too, their table no longer counts as a reason to keep the post; a row in
  // any other table still does.
  if (compedidos) nomeado.removeIf([](const QString& t) { return t.compare(QLatin1String("DADOS PEDIDOS"), Qt::CaseInsensitive) == 0; });
  if (!nomeado.isEmpty()) {
    // Set for whichever table names the post, not only for orders.
    if (pedidosdepois) *pedidosdepois = true;
    return false;
  }
  // The orders that would go with it, read locked: one the database keeps
  // (closed, billed, cashed or paid: the post's and the salesman's record
  // of a sale) stops the whole deletion.
  if (compedidos) {
    const QStringList finais = db::keptRows(bnc5.database(), bnc5.catalog(), QStringLiteral("DADOS PEDIDOS"),
                                            {QStringLiteral("[NUMERO DO CLIENTE] = ?"), {codigo}});
    if (!finais.isEmpty()) {
      if (fechados) *fechados = finais;
      return false;
    }
  }
  // Called once nothing can refuse any more, so no audit is made for a deletion that was turned
  // down. An exception from it leaves before anything is deleted.
  if (auditoria) auditoria();
  if (compedidos) {
    // Its orders go with it as its user asked: those read here under lock.
    const db::RecordSet pedidos = bnc5.query(
        QStringLiteral("SELECT CODIGO FROM [DADOS PEDIDOS] WHERE [NUMERO DO CLIENTE] = ? ORDER BY CODIGO FOR UPDATE"), {codigo});
    db::Params codigos;
    // Deleting by the codes collected here, not by the client number, limits the deletion to the
    // orders read under lock.
    for (int i = 0; i < pedidos.count(); ++i) codigos << pedidos.valueAt(i, 0);
    constexpr qsizetype PorBloco = 400;
    // Blocks keep the number of bound values per statement bounded: 950 orders go as 400, 400 and
    // 150. With no orders the loop does not run, so an empty IN list is never built.
    for (qsizetype i = 0; i < codigos.size(); i += PorBloco) {
      const db::Params bloco = codigos.mid(i, PorBloco);
      bnc5.execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS] WHERE CODIGO IN (%1)").arg(db::placeholders(bloco.size())), bloco);
    }
  }
  // Comes after the orders, which name this row by its code.
  bnc5.execute(QStringLiteral("DELETE FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  tx.commit();
  return true;
}

QString mensagempostocomfechados(const QStringList& fechados) {
  return QStringLiteral("O posto tem pedidos fechados: %1. Nada foi excluído.\rCancele antes cada um deles no pedido (menu "
                        "\"Cancelar Este Pedido\", F3) e exclua o posto de novo.")
      .arg(fechados.join(QStringLiteral(", ")));
}

void listacheques(db::DataControl& lista, const QString& posto, FiltroCheques filtro) {
  QString sql = QStringLiteral("SELECT * FROM CHEQUES WHERE [CODIGO DO CLIENTE] = ?");
  db::Params params{posto};
  if (filtro != FiltroCheques::Todos) {
    sql += QStringLiteral(" AND pago = ?");
    params.push_back(filtro == FiltroCheques::Pagos);
  }
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(sql + QStringLiteral(" ORDER BY [NUMERO DO CHEQUE]"), params);
  lista.refresh();
}

// The list may be older than the database, so the decision about the undo rests on the stored
// flag, read by the row's hidden key, and not on what the list shows.
void marcacheque(const db::Connection& bnc5, db::RecordSet& cheques, bool pago) {
  db::Transaction tx(bnc5.database());
  // The cheque as it stands, held until the change is written: a paid one
  // set back to not paid is the register's own undo of its payment.
  const db::Rows agora = bnc5.database().select(
      bnc5.catalog(), QStringLiteral("SELECT pago FROM CHEQUES WHERE [%1] = ? FOR UPDATE").arg(QLatin1String(db::HiddenKeyColumn)),
      {db::listedRowKey(cheques)});
  std::optional<db::NamedUndo> desfaz;
  // The undo is opened only for a real step back: asked for not paid while the stored cheque is
  // paid. Marking as paid, or repeating not paid, goes through as an ordinary update, and so does
  // the case of no row found, which is left to the update to report.
  if (!pago && agora.rowCount == 1 && db::toFlag(agora.values.at(0)))
    desfaz.emplace(bnc5.database(), QStringLiteral("cheque do posto marcado como não pago"));
  cheques.set(QStringLiteral("pago"), pago);
  cheques.update();
  // Ended right after the update and before the commit, so that it covers this one change and
  // nothing else in the transaction.
  desfaz.reset();
  tx.commit();
}

void listapedidos(db::DataControl& lista, const QString& posto) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(
      QStringLiteral("SELECT [NUMERO DO CLIENTE], [FORMA DE PAGAMENTO], [EM DINHEIRO], OBSERVACOES, NUMERO, ANO, [DATADE EMISSAO], "
                     "VENDEDOR, COMISSAO, [VALOR DE ATRAZADOS], [QUANT PECAS EMPRESTADAS], [PEDIDO FECHADO], PAGO, DESCONTO, P2, "
                     "CAIXA, CODIGO, FATURADO, [desconto principal], [VALOR DO PEDIDO] FROM [DADOS PEDIDOS] "
                     "WHERE [NUMERO DO CLIENTE] = ? ORDER BY [DATADE EMISSAO] DESC"),
      {posto});
  lista.refresh();
}

void listaprodutos(db::DataControl& lista, const QString& posto) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [PRODUTOS DOS POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {posto});
  lista.refresh();
}

void listasaldo(db::DataControl& lista, const QString& posto) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = ?"), {posto});
  lista.refresh();
}

// Any text that is not empty goes through the number, so the zeros are lost: "009" gives "10". A
// text that starts with no number counts as 0 and gives "1", unlike the "001" of an empty page.
QString proximopedido(const QString& ultimapagina) {
  if (ultimapagina.isEmpty()) return QStringLiteral("001");
  return QString::number(qint64(numerodotexto(ultimapagina)) + 1);
}

void mostrapartes(db::DataControl& lista, bool postos, const std::optional<QString>& codigo) {
  // The same flag picks the connection and, below, the table; the two must change together, since
  // each table is read through its own connection.
  lista.setConnectionKey(postos ? common::chave::BNC5 : common::chave::BNC);
  QString sql = postos ? QStringLiteral("SELECT * FROM [CADASTRO DE POSTOS]") : QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES]");
  db::Params params;
  // Tests whether a code was given, not whether it has text: an empty one still filters.
  if (codigo) {
    sql += QStringLiteral(" WHERE [CODIGO DO CLIENTE] = ?");
    params.push_back(*codigo);
  }
  lista.setRecordSource(sql + QStringLiteral(" ORDER BY [CODIGO DO CLIENTE]"), params);
  lista.refresh();
}

}  // namespace registers
