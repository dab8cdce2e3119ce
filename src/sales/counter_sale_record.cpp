/*
 * Stores counter sales: the header in BALCAO, the lines in BALCAO MOVIMENTOS, the closing with its
 * cash movement, and extinguisher units in NOVA HIDRO. A header read by levenda carries the row as
 * it was loaded; gravavenda takes such a row back and writes only if its claim on the stored one
 * succeeds. Lines are then saved one by one, totalvenda adds them up, and fechavenda marks the
 * sale closed together with its posting to the cash book. Each writing function opens its own
 * transaction and commits as its last database step, so an early return leaves nothing of its work
 * stored. Refusals come back as result values, while an amount that cannot be read raises an
 * error.
 */
#include "sales/counter_sale_record.h"

#include "common/every_company.h"
#include "common/dates.h"
#include "finance/cash_book_record.h"
#include "finance/receivable_settlement.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/free_naming.h"
#include "platform/db/listed_row.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/amount_boxes.h"
#include "registers/client_record.h"
#include "sales/item_price_record.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace sales {
namespace {

// The error number valorvenda raises when a text holds no readable amount.
constexpr int kTiposIncompativeis = 13;

// Blank and unreadable dates both give `senao`, with no error, unlike amounts, which raise one.
// The fallback is a QVariant so that a caller can pass a null date as well as a real one.
QVariant dataou(const QString& texto, const QVariant& senao) {
  const auto d = common::readDayMonthYear(texto);
  return d ? QVariant(d->date()) : senao;
}

QVariant dinheiro(const QString& texto) { return QVariant::fromValue(valorvenda(texto)); }

// A stored null and a stored empty text both come out empty, so the form cannot tell them apart.
QString texto(const db::RecordSet& rs, int i) { return rs[i].isNull() ? QString() : rs[i].text(); }
QString data(const db::RecordSet& rs, int i) {
  return rs[i].isNull() ? QString() : rs[i].toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

qint64 numerovenda(const QString& texto) { return qint64(registers::numerodotexto(texto)); }

// Callers need no check of the result, but must be ready for the error: a text valordacaixa cannot
// read never becomes 0 silently.
db::Money valorvenda(const QString& texto) {
  const std::optional<db::Money> v = finance::valordacaixa(texto.trimmed());
  if (!v) throw platform::NumberedError(kTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
  return *v;
}

QString textovenda(const QVariant& valor) { return db::toMoney(valor).formatKept(); }

// Lists the registers with no closing date. The condition from semfiltro is appended directly to
// the WHERE clause, so its text has to continue that clause.
std::vector<CaixaAberto> caixasabertos(const db::Connection& bnc) {
  std::vector<CaixaAberto> l;
  const db::SqlCondition todas = common::semfiltro(common::TodasEmpresas::CaixasDoBalcao);
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT codigo, descricao, [centro de custo] FROM [caixas] WHERE [data encerramento] IS NULL%1").arg(todas.sql));
  // A register without a code or a description is left out; a missing cost centre does not exclude
  // it.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull() && !rs[1].isNull()) l.push_back({rs[0].toInt(), rs[1].text(), rs[2].text()});
  return l;
}

// A register that does not exist and one already closed give the same empty result, which is why
// gravavenda answers CaixaFechado for both.
std::optional<CaixaAberto> caixaaberto(const db::Connection& bnc, qint64 codigo) {
  const std::optional<finance::Caixa> c = finance::lecaixa(bnc, codigo);
  if (!c || !c->aberto()) return std::nullopt;
  return CaixaAberto{c->codigo, c->descricao, c->centrocusto};
}

// The row is read by position from SELECT *, so the table's column order matters: column 0 is the
// sale's code, and columns 1 to 25 follow the order of kColunas in gravavenda, one place later.
// Column 12 here, the sale date, is kColunas[11] there. Adding a column in the middle of the table
// would shift every field after it. The register is not read into the header.
std::optional<VendaGravada> levenda(const db::Connection& bnc, qint64 codigo) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  VendaGravada v;
  // Kept beside the decoded fields because the conflict check in gravavenda needs the stored
  // values, not the form's texts.
  v.lido = db::loadedRow(rs);
  v.codigo = rs[0].toInt();
  CabecalhoVenda& c = v.cabecalho;
  c.codigocliente = texto(rs, 1);
  c.cliente = texto(rs, 2);
  c.endereco = texto(rs, 3);
  c.ddd = texto(rs, 4);
  c.telefone = texto(rs, 5);
  c.bairro = texto(rs, 6);
  c.cidade = texto(rs, 7);
  c.uf = texto(rs, 8);
  c.placa = texto(rs, 9);
  c.cpf = texto(rs, 10);
  c.cep = texto(rs, 11);
  c.datavenda = data(rs, 12);
  c.observacao = texto(rs, 13);
  c.condicoes = texto(rs, 14);
  c.vencimento = data(rs, 15);
  // Only "D" means cash. Null or any other value reads as false, and saving the header again then
  // writes "C".
  c.dinheiro = texto(rs, 16) == QLatin1String("D");
  c.emdinheiro = textovenda(rs.value(17));
  c.emcheque = textovenda(rs.value(18));
  c.numerocheque = texto(rs, 19);
  c.banco = texto(rs, 20);
  c.conta = texto(rs, 21);
  c.bompara = data(rs, 22);
  c.nomecheque = texto(rs, 23);
  c.cgccpf = texto(rs, 24);
  c.recarregarem = texto(rs, 25);
  // A null mark counts as closed. This agrees with fechavenda, whose FECHADA = FALSE test does not
  // match a null either.
  const db::Value fechada = rs[QStringLiteral("FECHADA")];
  v.fechada = fechada.isNull() || fechada.toBool();
  return v;
}

// Checks the right and the register first, then converts the form's texts, and only then opens the
// transaction. It updates a stored sale, reports a conflict, or inserts a new sale. The code in
// the result is the one to go on with, since an insert gets its code from the database.
ResultadoGravacao gravavenda(const db::Connection& bnc, qint64 codigo, const CabecalhoVenda& c, QDate hoje, bool podegravar,
                             const std::optional<db::LoadedRow>& lido) {
  if (!podegravar) return {GravacaoVenda::SemDireito, codigo};
  if (c.caixa.trimmed().isEmpty()) return {GravacaoVenda::SemCaixa, codigo};
  const std::optional<qint64> caixa = codigocaixa(c.caixa);
  if (!caixa || !caixaaberto(bnc, *caixa)) return {GravacaoVenda::CaixaFechado, codigo};

  // These values pair with kColunas by position, so a field added to one list must be added at the
  // same place in the other. An unreadable amount raises its error here, before anything is
  // written. A sale date left blank becomes `hoje`, while a blank due date or cheque date is
  // stored as null.
  const db::Params valores{c.codigocliente,
                           c.cliente,
                           c.endereco,
                           c.ddd,
                           c.telefone,
                           c.bairro,
                           c.cidade,
                           c.uf,
                           c.placa,
                           c.cpf,
                           c.cep,
                           dataou(c.datavenda, hoje),
                           c.observacao,
                           c.condicoes,
                           dataou(c.vencimento, QVariant(QMetaType::fromType<QDate>())),
                           c.dinheiro ? QStringLiteral("D") : QStringLiteral("C"),
                           dinheiro(c.emdinheiro),
                           dinheiro(c.emcheque),
                           c.numerocheque,
                           c.banco,
                           c.conta,
                           dataou(c.bompara, QVariant(QMetaType::fromType<QDate>())),
                           c.nomecheque,
                           c.cgccpf,
                           c.recarregarem,
                           *caixa};
  // The names have no brackets here; the insert below adds them, because several hold spaces or a
  // slash.
  static const QStringList kColunas{"CODIGO DO CLIENTE",
                                    "CLIENTE",
                                    "ENDEREÇO",
                                    "DDD",
                                    "TELEFONE",
                                    "BAIRRO",
                                    "CIDADE",
                                    "UF",
                                    "PLACA DO VEICULO",
                                    "CPF",
                                    "CEP",
                                    "DATA DA VENDA",
                                    "OBSERVAÇÃO",
                                    "CONDICOES DE PAGAMENTO",
                                    "DATA DO VENCIMENTO",
                                    "FORMA DO PAGAMENTO",
                                    "EM DINHEIRO",
                                    "EM CHEQUE",
                                    "NUMERO DO CHEQUE",
                                    "BANCO",
                                    "CONTA CORRENTE",
                                    "BOM PARA",
                                    "NOME DO CHEQUE",
                                    "CGC/CPF",
                                    "RECARREGAR EM",
                                    "caixa"};
  db::ColumnValues tela;
  for (qsizetype i = 0; i < kColunas.size(); ++i) tela.push_back({kColunas[i], valores[i]});

  db::Transaction tr(bnc.database());
  const db::SqlCondition docodigo{QStringLiteral("[CODIGO LANCAMENTO] = ?"), {codigo}};
  qint64 gravado = 0;
  std::optional<db::RowClaim> claim;
  // A code of 0 or less is a new sale. A positive code with no stored row also reaches the insert,
  // unless `lido` says the row once existed, and the sale then takes a new code rather than the
  // one passed in.
  if (codigo > 0 &&
      db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {codigo})) > 0) {
    // Without a loaded row to compare, every column of the form is written over the stored ones.
    // With one, the claim decides which columns are written.
    db::ColumnValues escritas = tela;
    if (lido) {
      claim = db::claimRow(bnc, QStringLiteral("BALCAO"), docodigo, *lido, tela);
      if (!claim->free()) return {GravacaoVenda::Conflito, codigo, claim};
      escritas = claim->writes;
    }
    const db::SetClause sets = db::setClause(escritas);
    // The claim may leave nothing to write, and an UPDATE with an empty SET list is not valid SQL.
    // The save still counts as done.
    if (!sets.empty())
      bnc.execute(QStringLiteral("UPDATE BALCAO SET ") + sets.sql + QStringLiteral(" WHERE [CODIGO LANCAMENTO] = ?"),
                  sets.params + db::Params{codigo});
    gravado = codigo;
  } else if (lido && lido->stored) {
    // Deleted since the form loaded it: added again only when asked.
    db::RowClaim apagado;
    apagado.state = db::RowClaim::State::Deleted;
    // Calling again without `lido` takes the insert branch and stores the sale under a new code.
    return {GravacaoVenda::Conflito, codigo, apagado};
  } else {
    QStringList nomes, marcas;
    for (const QString& c : kColunas) {
      nomes << QStringLiteral("[%1]").arg(c);
      marcas << QStringLiteral("?");
    }
    // FECHADA is written as FALSE outright because fechavenda closes only rows holding FALSE.
    // RETURNING hands back the new code in the same statement.
    gravado = db::toInteger(bnc.scalar(QStringLiteral("INSERT INTO BALCAO (") + nomes.join(QStringLiteral(", ")) +
                                           QStringLiteral(", FECHADA) VALUES (") + marcas.join(QStringLiteral(", ")) +
                                           QStringLiteral(", FALSE) RETURNING [CODIGO LANCAMENTO]"),
                                       valores));
  }
  // Read before the commit, while the transaction still holds the row it wrote, so another
  // station's change cannot slip into what the form will compare with next time.
  const db::LoadedRow agora =
      db::loadedRow(bnc, QStringLiteral("BALCAO"), {QStringLiteral("[CODIGO LANCAMENTO] = ?"), {gravado}});
  tr.commit();
  return {GravacaoVenda::Gravada, gravado, std::nullopt, claim ? claim->saved(agora) : agora};
}

// Accepts digits with at most one point, in any place: "2.5" and ".5" pass, while "", ".",
// "1.2.3", "2,5" and "-1" do not. A sign is refused, so a quantity cannot be negative, but "0"
// passes.
bool quantidadevalida(const QString& quantidade) {
  int pontos = 0, digitos = 0;
  for (const QChar ch : quantidade) {
    if (ch == u'.')
      ++pontos;
    else if (ch >= u'0' && ch <= u'9')
      ++digitos;
    else
      return false;
  }
  return digitos > 0 && pontos <= 1;
}

// Both texts go in through a single arg call, so a "%2" inside the product's code would not be
// replaced. The quantity is shown with a decimal comma, 2.5 as "2,5".
QString mensagemestoque(const registers::Produto& p) {
  return QStringLiteral("Estoque não baixado: a venda de balcão não movimenta o estoque do produto %1 (em estoque: %2).")
      .arg(p.codigo, QString::number(p.quantidade).replace(u'.', u','));
}

// A line is identified by its sale, service and description together, the same three values
// gravalinha locks and updates by.
bool linhaexiste(const db::Connection& bnc, qint64 venda, const QString& servico, const QString& descricao) {
  return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE SERVICO = ? AND DESCRICAO = ? "
                                                 "AND [CODIGO DA VENDA] = ?"),
                                  {servico, descricao, venda})) > 0;
}

// Without `substitui`, a line already stored is left untouched and Existente is returned, so the
// caller can ask and call again with it set. With it set, a line that does not exist is still
// inserted.
GravacaoLinhaVenda gravalinha(const db::Connection& bnc, qint64 venda, const LinhaVenda& l, bool podegravar, bool substitui) {
  if (!podegravar) return GravacaoLinhaVenda::SemDireito;
  const double quantidade = l.quantidade.toDouble();
  db::Transaction tr(bnc.database());
  // The line's turn: a station writing the same line meanwhile is waited
  // for, and its line then found.
  db::takeKeyTurn(bnc, QStringLiteral("BALCAO MOVIMENTOS"), {venda, l.servico, l.descricao});
  if (!substitui && linhaexiste(bnc, venda, l.servico, l.descricao)) return GravacaoLinhaVenda::Existente;
  // The number of rows changed tells whether the line was there; 0 leads to the insert. The key
  // turn taken above keeps two stations from both finding 0 and inserting the same line twice.
  const qint64 trocadas = bnc.execute(
      QStringLiteral("UPDATE [BALCAO MOVIMENTOS] SET [CODIGO DO CLIENTE] = ?, Quantidade = ?, Unitario = ?, "
                     "Desconto = ?, Selo = ?, LOTE = ?, BAIXADO = TRUE "
                     "WHERE SERVICO = ? AND DESCRICAO = ? AND [CODIGO DA VENDA] = ?"),
      {l.codigocliente, quantidade, QVariant::fromValue(l.unitario), l.desconto, l.selo, l.lote, l.servico, l.descricao, venda});
  if (trocadas == 0)
    bnc.execute(QStringLiteral("INSERT INTO [BALCAO MOVIMENTOS] ([CODIGO DA VENDA], [CODIGO DO CLIENTE], SERVICO, Descricao, "
                               "Quantidade, Unitario, Desconto, Selo, LOTE, BAIXADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, TRUE)"),
                {venda, l.codigocliente, l.servico, l.descricao, quantidade, QVariant::fromValue(l.unitario), l.desconto, l.selo,
                 l.lote});
  tr.commit();
  return GravacaoLinhaVenda::Gravada;
}

// Removes the line the record set stands on, so the caller must have placed it there first.
void excluilinha(const db::Connection& bnc, db::RecordSet& linhas, const QString& acao, const QString& legenda) {
  db::Transaction tr(bnc.database());
  // The line as stored, held to the end: the grid's removal lets that line
  // go, written off as every line is, and no other.
  const QVariant chave = db::listedRowKey(linhas);
  bnc.query(QStringLiteral("SELECT [CODIGO DA VENDA] FROM [BALCAO MOVIMENTOS] WHERE [%1] = ? FOR UPDATE")
                .arg(QString::fromLatin1(db::HiddenKeyColumn)),
            {chave});
  {
    // The block ends the named undo before the audit event is recorded, so only the removal runs
    // under that name.
    db::NamedUndo desfaz(bnc.database(), QStringLiteral("exclusão do item da venda de balcão"));
    linhas.remove();
  }
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
  tr.commit();
}

// The whole line goes in as the price of one item: 3 units at 10.00 are priced as one item of
// 30.00, so the discount falls on the line's amount and not on each unit.
db::Money subtotal(db::Money unitario, double quantidade, double desconto) {
  return precodoitem(unitario * quantidade, desconto, 1).subtotal;
}

// A line lacking its quantity or unit price leaves the total as it was, and a missing discount
// counts as 0.
db::Money somalinha(db::Money total, const db::Value& quantidade, const db::Value& unitario, const db::Value& desconto) {
  if (quantidade.isNull() || unitario.isNull()) return total;
  return total + subtotal(unitario.toMoney(), quantidade.toDouble(), desconto.isNull() ? 0 : desconto.toDouble());
}

db::Money totalvenda(const db::Connection& bnc, qint64 venda) {
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT Quantidade, Unitario, Desconto FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = ?"), {venda});
  db::Money total;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) total = somalinha(total, rs[0], rs[1], rs[2]);
  return total;
}

// The closed mark is set first, the cash is posted next, and the commit comes last. Returning at
// either refusal drops the mark with the transaction.
ResultadoFechamento fechavenda(const db::Connection& bnc, const db::Connection& bnc1, const Fechamento& f, bool podegravar,
                               QString& aviso) {
  aviso.clear();
  if (!podegravar) return ResultadoFechamento::SemDireito;
  db::Transaction tr(bnc.database());
  // Only an open row takes the mark: a second station's closing waits for
  // the first one's row lock and then finds the sale closed.
  if (bnc.execute(QStringLiteral("UPDATE BALCAO SET FECHADA = TRUE WHERE [CODIGO LANCAMENTO] = ? AND FECHADA = FALSE"),
                  {f.venda}) == 0)
    return ResultadoFechamento::JaFechada;
  // The event's identity is built from the sale's number alone, so every attempt to close the same
  // sale presents the same identity to the cash book.
  const finance::RetornoCaixa r = finance::lancacaixa(
      bnc, bnc1, f.legenda, finance::identidadedoevento(finance::FonteEvento::Venda, QString::number(f.venda)), f.caixa,
      f.saldoempresa, QString(), 0, QString(), f.codigomovimento, f.destino, f.historico, f.valor, QStringLiteral("E"), f.origem,
      f.data);
  // Copied before the outcome is tested, so the caller has the cash book's message even when the
  // closing is refused.
  aviso = r.aviso;
  // The sale is closed for good only with its cash in the book: a posting
  // refused (the register closed meanwhile, an amount below 0) or failed
  // leaves it open, to be closed again once it can be posted. A cash part
  // of 0 has nothing to post, and a movement in the book already is posted.
  if (!finance::lancamentocumprido(r)) return ResultadoFechamento::NaoLancada;
  tr.commit();
  return ResultadoFechamento::Fechada;
}

// Looks for the letters anywhere in the type, in capitals only: "AP 10" gives "28" and "ap 10"
// gives an empty text, which gravaunidade stores as null when it is the unit's pressure.
QString pressaotrabalho(const QString& tipo) {
  for (const char* agente : {"AP", "PQS", "AG"})
    if (tipo.contains(QLatin1String(agente))) return QStringLiteral("28");
  return {};
}

// All four values must match. If several units do, the lowest INDICE is returned, so repeated
// calls pick the same one; that index is what gravaunidade takes as `sobre`.
std::optional<qint64> unidaderepetida(const db::Connection& bnc4, const UnidadeTroca& u) {
  const db::RecordSet rs = bnc4.query(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND "
                                                     "[CODIGO EXTINTOR] = ? AND [NUMERO NO CLIENTE] = ? AND "
                                                     "[MES/ANO FABRICACAO] = ? ORDER BY INDICE LIMIT 1"),
                                      {u.ordem, u.servico, u.serie, u.fabricacao});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].toInt();
}

// Writes over the unit `sobre` names, or inserts a new one when it is empty. It does not look for
// a repeated unit itself; that is for the caller to do with unidaderepetida.
void gravaunidade(const db::Connection& bnc4, const UnidadeTroca& u, std::optional<qint64> sobre) {
  static const QStringList kColunas{"[ORDEM RETIRADA]",
                                    "[CODIGO EXTINTOR]",
                                    "[NUMERO NO CLIENTE]",
                                    "[MES/ANO FABRICACAO]",
                                    "[MES/ANO ULTIMO TESTE]",
                                    "[MARCA/FABRICANTE]",
                                    "TIPO",
                                    "[CAPACIDADE NORMAL]",
                                    "[PRESSAO TRABALHO]",
                                    "UNIDADE",
                                    "[ULTIMA VISTORIADORA]"};
  // These are written as the literal TRUE and take no parameter, so only kColunas has to match the
  // list of values in number and order. An update sets them all again, whatever the row held.
  static const QStringList kMarcas{"[V EXTERNA]",
                                   "[V INTERNA]",
                                   "[INSPECAO ROSCAS]",
                                   "FOSFATIZACAO",
                                   "[PINTURA INTERNA]",
                                   "[SECAGEM INTERNA]",
                                   "[INSPECAO ESTANQUEIDADE]",
                                   "[INSPECAO FINAL]",
                                   "RECARGA",
                                   "TESTE",
                                   "PINTURA",
                                   "DECAPAGEM",
                                   "APROVADO",
                                   "[TROCA DE AGENTE]"};
  // A capacity that cannot be read as a number is stored as null, without stopping the save.
  const std::optional<double> capacidade = registers::numerocaixa(u.capacidade);
  const db::Params valores{u.ordem,
                           u.servico,
                           u.serie,
                           u.fabricacao,
                           u.ultimoteste,
                           u.fabricante,
                           u.tipo,
                           capacidade ? QVariant(*capacidade) : QVariant(QMetaType::fromType<double>()),
                           u.pressao.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(u.pressao),
                           u.unidade,
                           u.cliente};
  db::Transaction tr(bnc4.database());
  // The unit stands under the order number its "Gerar OS" builds, which
  // no order holds.
  db::FreeNaming ordem(bnc4.database(), QStringLiteral("NOVA HIDRO"), {QStringLiteral("ORDEM RETIRADA")}, QStringLiteral("ORDEM"));
  if (sobre) {
    QStringList sets;
    for (const QString& c : kColunas) sets << c + QStringLiteral(" = ?");
    for (const QString& c : kMarcas) sets << c + QStringLiteral(" = TRUE");
    // The index is bound last because its placeholder stands after those of the SET list.
    bnc4.execute(
        QStringLiteral("UPDATE [NOVA HIDRO] SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE INDICE = ?"),
        valores + db::Params{*sobre});
  } else {
    // The markers follow the order of the joined column lists: one "?" for each of the 11 value
    // columns, then one TRUE for each of the 14 marks.
    QStringList marcas(kColunas.size(), QStringLiteral("?"));
    for (qsizetype i = 0; i < kMarcas.size(); ++i) marcas << QStringLiteral("TRUE");
    bnc4.execute(QStringLiteral("INSERT INTO [NOVA HIDRO] (") + (kColunas + kMarcas).join(QStringLiteral(", ")) +
                     QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + u')',
                 valores);
  }
  tr.commit();
}

// Sale 123 on a day in 2024 gives "00123" + "24" + "BC", that is "0012324BC". The width of 5 is a
// minimum, so sale 123456 keeps all its digits and the text grows longer. The year comes from
// `hoje`, so the same sale gives another number in another year.
QString ordemdavenda(qint64 venda, QDate hoje) {
  return QStringLiteral("%1").arg(venda, 5, 10, QLatin1Char('0')) + hoje.toString(QStringLiteral("yy")) + QStringLiteral("BC");
}

}  // namespace sales
