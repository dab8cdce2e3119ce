/*
 * Finds the clients whose equipment falls due for recharge, feeds the card used to follow them up,
 * and rebuilds the equipment table behind both. The done mark `feito` ties the parts together: the
 * lists take rows where it is NULL or FALSE, marcafeito takes a client's rows out, and reiniciames
 * brings back those of one month. Months are compared as stored text such as '05', and fazanalise
 * pads one-digit months so that they match. transfereclientes commits client by client, while
 * fazanalise runs the steps of procedimentosdaanalise as one transaction under a staging lock.
 */
#include "sales/due_analysis_record.h"

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/procedures.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_translator.h"
#include "platform/db/staging_lock.h"
#include "registers/register_values.h"
#include "registers/trelvix_client.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"

namespace sales {

// Builds the WHERE text and the parameter list side by side. The placeholders are positional, so
// each condition must append its values at the same moment and in the same order as its question
// marks.
void listavencimentos(db::DataControl& lista, const FiltroVencimentos& f) {
  // A row that was never marked holds NULL, and NULL = FALSE is not true in SQL, so both cases are
  // asked for. The parentheses keep the OR from swallowing the conditions added after it.
  QString onde = QStringLiteral("(p.feito IS NULL OR p.feito = FALSE)");
  db::Params p;
  const QString cidade = f.cidade.trimmed();
  if (!cidade.isEmpty()) {
    onde += QStringLiteral(" AND c.CIDADE = ?");
    p << f.cidade;
    // Nested under the city on purpose: a district given without a city is ignored, since the same
    // district name can occur in several cities.
    if (!f.bairro.trimmed().isEmpty()) {
      onde += QStringLiteral(" AND c.BAIRRO = ?");
      p << f.bairro;
    }
  }
  if (!f.vendedor.trimmed().isEmpty()) {
    onde += QStringLiteral(" AND p.vendedor = ?");
    p << f.vendedor.left(5);
  }
  if (!f.mes.trimmed().isEmpty()) {
    onde += QStringLiteral(" AND p.[VENCIMENTO RECARGA] = ?");
    // Cuts a longer entry down to the stored form: "05 - MAIO" gives "05".
    p << f.mes.left(2).trimmed();
  }
  if (const QString cliente = f.cliente.trimmed(); !cliente.isEmpty()) {
    // One entry serves two searches, so it is bound twice: as typed for an exact code, and through
    // escapeLike for a part of the name. "12" finds client 12 and also names containing "12".
    onde += QStringLiteral(" AND (p.[CODIGO DO CLIENTE] = ? OR p.[Nome cliente] LIKE '%' || ? || '%')");
    p << cliente << db::escapeLike(cliente);
  }
  // MIN(c.BAIRRO) shows a district without adding it to the GROUP BY, so several items of one
  // client and month fold into one line. The conditions go in through a single arg call, which
  // does not scan the inserted text again, so the '%' signs of the LIKE stay as they are.
  lista.setRecordSource(
      QStringLiteral("SELECT p.[CODIGO DO CLIENTE] AS Cliente, c.CLIENTE AS Nome, p.[VENCIMENTO RECARGA] AS Recarga, "
                     "MIN(c.BAIRRO) AS Bairro, p.feito, c.web FROM [PRODUTOS DOS CLIENTES] p JOIN "
                     "mestre1.[CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = p.[CODIGO DO CLIENTE] WHERE %1 "
                     "GROUP BY p.[CODIGO DO CLIENTE], c.CLIENTE, p.[VENCIMENTO RECARGA], p.feito, c.web ORDER BY c.CLIENTE, p.[VENCIMENTO RECARGA]")
          .arg(onde),
      p);
  lista.refresh();
}

void reiniciames(const db::Connection& bnc7, const QString& mes) {
  bnc7.execute(QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET feito = FALSE WHERE [VENCIMENTO RECARGA] = ?"),
               {mes.left(2)});
}

QStringList cidadesdosclientes(const db::Connection& bnc, FormaCidade forma) {
  QStringList cidades = registers::cidadesdosclientes(bnc);
  if (forma == FormaCidade::Maiusculas)
    for (QString& c : cidades) c = c.trimmed().toUpper();
  return cidades;
}

// The new name is bound first because SET stands before WHERE; swapping the two values would
// rename the correctly spelled clients instead.
int corrigecidade(const db::Connection& bnc, const QString& errada, const QString& correta) {
  return int(bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CIDADE = ? WHERE CIDADE = ?"), {correta, errada}));
}

// The entry's shape matters to listavencimentos, which takes its first five characters back as the
// code: "00012-ANA" filters by "00012".
QStringList entradasdevendedores(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT [CODIGO DO VENDEDOR], VENDEDOR FROM [VENDEDOR] WHERE "
                                                    "[CODIGO DO VENDEDOR] IS NOT NULL ORDER BY [CODIGO DO VENDEDOR]"));
  QStringList r;
  for (int i = 0; i < rs.count(); ++i) {
    const QVariant nome = rs.valueAt(i, 1);
    // Only a NULL name is skipped; an empty one still gives an entry, the code followed by "-".
    if (nome.isNull()) continue;
    r << rs.valueAt(i, 0).toString() + u'-' + nome.toString().toUpper();
  }
  return r;
}

bool gravaweb(const db::Connection& bnc, const QString& codigo, bool web) {
  return bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET web = ? WHERE [CODIGO DO CLIENTE] = ?"),
                     {web, codigo}) > 0;
}

// A code that is not registered changes no row and does not stop the others, as gravaweb's result
// is not looked at. An error thrown midway skips the commit, so none of the flags change.
void gravawebs(const db::Connection& bnc, const QStringList& codigos, bool web) {
  db::Transaction tx(bnc.database());
  for (const QString& c : codigos) gravaweb(bnc, c, web);
  tx.commit();
}

QString formulamesdevencimento(const QString& mes) {
  return QStringLiteral("{PRODUTOS DOS CLIENTES.VENCIMENTO RECARGA} =") + report::textLiteral(mes);
}

// Takes the formula built so far and returns the longer one. With an empty formula and "Santos"
// the result is " {CADASTRO DE CLIENTES.CIDADE} ='Santos'"; otherwise " and " joins the two
// conditions.
QString formulacomcidade(const QString& formula, const QString& cidade) {
  const QString parte = QStringLiteral("{CADASTRO DE CLIENTES.CIDADE} =") + report::textLiteral(cidade);
  return formula.isEmpty() ? QStringLiteral(" ") + parte : formula + QStringLiteral(" and ") + parte;
}

QString formulareferente(const QString& mes) {
  return QStringLiteral("relat=") + report::textLiteral(QStringLiteral("REFERENTE MES ..: ") + mes);
}

// Gathers the card from three places: the register row, the phone table on the same connection,
// and the mail addresses on bancmail. Only a missing register row ends it early; missing phones or
// addresses have their own fallbacks.
std::optional<CartaoCliente> lecartao(const db::Connection& bnc, const db::Connection& bancmail, const QString& codigo) {
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, codigo);
  if (!c) return std::nullopt;
  CartaoCliente r;
  r.nome = c->cliente;
  // The street is cut before the number is added, so a long street cannot push the number out. The
  // result has at most 60 + 1 + 15 = 76 characters.
  r.endereco = c->endereco.left(60);
  if (!c->numero.isEmpty()) r.endereco += u',' + c->numero.left(15);
  r.cnpj = c->cgc;
  // Needs both parts, as an area code or a number alone is no usable phone. A row in the phone
  // table replaces this value further down.
  if (!c->ddd1.isEmpty() && !c->telefone1.isEmpty()) r.telefone = c->ddd1 + c->telefone1;
  r.codigo = c->codigo;
  r.bairro = c->bairro.left(50);
  r.cidade = c->cidade.left(50);
  r.contato = c->responsavel;
  r.obs = c->obs;
  // The register's phone rows hold no contact person of their own.
  const db::RecordSet fones = bnc.query(
      QStringLiteral("SELECT DDD, TELEFONE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {codigo});
  if (fones.count() > 0) r.telefone = fones[0].text() + fones[1].text();
  const db::RecordSet emails =
      bancmail.query(QStringLiteral("SELECT email FROM [Emails] WHERE codigo = ? AND tipo = 1"), {codigo});
  // The prompt text stands for no rows at all. Rows whose address is NULL are left out of the
  // join, so a client with nothing but those gets an empty string, not the prompt.
  if (emails.count() == 0) {
    r.emails = kPergunteEmail;
  } else {
    QStringList e;
    for (int i = 0; i < emails.count(); ++i)
      if (!emails.valueAt(i, 0).isNull()) e << emails.valueAt(i, 0).toString();
    r.emails = e.join(u';');
  }
  return r;
}

// The month is compared whole here, not cut to two characters as in listavencimentos, so the
// caller must pass it as stored, such as "05".
void listaequipamentosdomes(db::DataControl& lista, const QString& codigo, const QString& mes) {
  lista.setRecordSource(
      QStringLiteral("SELECT SERVICO, [CODIGO DO CLIENTE] AS Cliente, [DATA VENCIMENTO] AS Teste, [VENCIMENTO RECARGA] AS "
                     "Recarga, QUANTIDADE AS Quant, Descricao, tipo, capacidade, valor, [Nome cliente] AS nome, feito "
                     "FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = ? AND [VENCIMENTO RECARGA] = ? AND "
                     "(feito IS NULL OR feito = FALSE)"),
      {codigo, mes});
  lista.refresh();
}

void listanotasdocartao(db::DataControl& lista, const QString& codigo) {
  lista.setRecordSource(QStringLiteral("SELECT [CONTATADO EM], POR, [VOLTAR A LIGAR EM], [PESSOA DE CONTATO], OBS FROM "
                                       "[CONTATOS MARKETING] WHERE CODIGO = ? ORDER BY [CONTATADO EM] DESC"),
                        {codigo});
  lista.refresh();
}

// Takes the client off the due list for all months at once. reiniciames later clears the mark only
// for rows of the month it is given.
void marcafeito(const db::Connection& bnc7, const QString& codigo) {
  bnc7.execute(QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET feito = TRUE WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
}

void gravaobservacoes(const db::Connection& bnc, const QString& codigo, const QString& obs) {
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET OBS = ? WHERE [CODIGO DO CLIENTE] = ?"), {obs, codigo});
}

// The register is read outside the try, so an error there ends the whole transfer, with the
// clients already committed left as they are. Errors on the central side are caught per client,
// and the loop goes on.
FimTransferencia transfereclientes(const db::Connection& bnc, const db::Connection& central, const QString& cnpjpadrao,
                                   const std::vector<LinhaTransferencia>& linhas) {
  FimTransferencia fim;
  const QString empresa = registers::chavetrelvix(cnpjpadrao);
  for (const LinhaTransferencia& l : linhas) {
    const std::optional<registers::Cliente> c = registers::lecliente(bnc, l.codigo);
    if (!c) continue;
    try {
      db::Transaction tx(central.database());
      // The company's turn on the central clients, as the send view takes it.
      db::takeKeyTurn(central, QStringLiteral("ClientesTrelvix"), {empresa});
      // Runs for ticked and unticked clients alike: it makes room for the fresh row or is itself
      // the removal. Deleting before inserting keeps a repeated transfer from piling up rows for
      // the same client and company.
      central.execute(QStringLiteral("DELETE FROM quilmar1.ClientesTrelvix WHERE cnpj = ? AND empresa = ?"),
                      {c->cgc, empresa});
      if (l.marcado)
        central.execute(
            QStringLiteral("INSERT INTO quilmar1.ClientesTrelvix (Codigo, Nome, Contato, Endereco, numero, complemento, "
                           "Bairro, Cidade, Estado, CEP, Cnpj, Ie, fone, Email, classificacao, limite, situacao, empresa, "
                           "vendor, enviado, consultor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {c->codigo, c->cliente.left(50), c->responsavel.left(50), c->endereco.left(75), c->numero.left(70),
             c->complemento.left(75), c->bairro.left(40), c->cidade.left(40), c->estado.left(2), c->cep.left(19),
             c->cgc.left(20), c->inscricaoestadual.left(20), (c->ddd1.trimmed().left(2) + c->telefone1).left(50),
             c->email.left(100), QStringLiteral("A"), c->limite.toDouble(), c->situacao.left(10), empresa.left(20),
             c->vendor ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("False"), c->vendedor.left(5)});
      tx.commit();
      // Counted after the commit, so a client that failed appears only in falhas. An unticked
      // client counts as taken out even when the delete found no row.
      ++(l.marcado ? fim.enviados : fim.retirados);
    } catch (const platform::NumberedError&) {
      fim.falhas << l.codigo;
    }
  }
  return fim;
}

// The first five entries are a fixed contract with fazanalise, which calls them by index between
// its progress notices. The choice of preview comes from index 5 on, where the caller simply runs
// whatever follows: 9 calls in all without `ultimaos`, 11 with it.
std::vector<ChamadaAnalise> procedimentosdaanalise(bool ultimaos) {
  std::vector<ChamadaAnalise> r{{"BNC7", "LIMPAR_PRODUTOS_DOS_CLIENTES1"},
                                {"BNC4", "LIMPA_TABELA_ERROS"},
                                {"BNC7", "LIMPA_TABELA_UNICOS"},
                                {"BNC4", "LIMPA_PREVIA"},
                                {"BNC7", "ANEXA_AVULSOS_EM_PRODUTOS_DOS_CLIENTES"}};
  if (ultimaos)
    r.insert(r.end(), {{"BNC4", "LIMPAULTIMAS"}, {"BNC4", "ULTIMAS_OSS"}, {"BNC4", "PREVIA_NOVA_HIDRO1"}});
  else
    r.push_back({"BNC4", "PREVIA_NOVA_HIDRO"});
  r.insert(r.end(), {{"BNC7", "eliminaprodutos"}, {"BNC7", "ANEXA_PRODUTOS_DOS_CLIENTES"}, {"BNC7", "ATUALIZADESCRICAO"}});
  return r;
}

FimAnalise fazanalise(bool ultimaos, const QString& usuario, const AndamentoAnalise& andamento) {
  db::ConnectionSet& conexoes = db::connections();
  db::Database& banco = conexoes.get(QStringLiteral("BNC7")).database();
  // Declared outside the try that holds the transaction, so the lock outlives it: the commit or
  // rollback is finished before another station can take its turn.
  std::optional<db::StagingLock> trava;
  try {
    trava.emplace(banco, 0);
  } catch (const platform::NumberedError& e) {
    return {ResultadoAnalise::OutraEstacao, 0, e.number(), QString::fromUtf8(e.what())};
  }
  // Raised by 10 before each statement, so on an error it names the step that was running. The
  // first five procedures are 10 to 50 and the NOVA HIDRO update is 60. The remaining procedures
  // end at 100, or at 120 with `ultimaos`, and the two closing statements follow at 110 and 120,
  // or 130 and 140.
  int linha = 0;
  const auto procedimento = [&](const char* chave, const char* nome) {
    linha += 10;
    const db::Connection& c = conexoes.get(QString::fromLatin1(chave));
    // Looked up under the connection's catalog, not its key. A missing procedure throws, which
    // leaves the transaction uncommitted instead of skipping a step.
    const db::Procedure* p = db::procedures().find(c.catalog(), QString::fromLatin1(nome));
    if (!p)
      throw db::DbError(db::err::CommandError,
                        QStringLiteral("Não foi possível localizar a procedure '%1' em %2").arg(QString::fromLatin1(nome), c.catalog()));
    db::runProcedure(c, *p, {}, -1);  // no time limit: a long step is waited for
  };
  const auto aviso = [&](int passo, const char* titulo) {
    if (andamento) andamento(QStringLiteral("Aguarde... Analizando Passo %1").arg(passo), QString::fromUtf8(titulo));
  };
  try {
    db::Transaction tx(banco);
    const std::vector<ChamadaAnalise> chamadas = procedimentosdaanalise(ultimaos);
    aviso(1, "Aguarde Ajustando a Tabela de Relatórios");
    procedimento(chamadas[0].chave, chamadas[0].procedimento);
    aviso(2, "Limpando Tabela de Cilindros de Erros");
    procedimento(chamadas[1].chave, chamadas[1].procedimento);
    aviso(3, "Limpando Tabela de Cilindros c Única Entrada");
    procedimento(chamadas[2].chave, chamadas[2].procedimento);
    procedimento(chamadas[3].chave, chamadas[3].procedimento);
    // The notices from 5 to 10 only inform the user; no statement runs between them, and `linha`
    // stays at 40 until the next procedure.
    aviso(5, "Alterando Todos os Cilindros p/ Serem Transferidos");
    aviso(6, "Encontrando Duplicidades");
    aviso(7, "");
    aviso(8, "Atualizando Últimos Lançamentos de Cilindros");
    aviso(10, "Atualizando Cilindros ja Existentes");
    aviso(12, "Anexando Serviços que Possuem Orçamento");
    procedimento(chamadas[4].chave, chamadas[4].procedimento);
    if (andamento) andamento(QStringLiteral("Aguarde... Analizando Passo 12"),
                             QStringLiteral("Excluindo Serviços que Possuem Relatório de Teste"));
    aviso(14, "");
    aviso(15, "Transportando os Relatórios de Teste Para Orçamentos ");
    linha += 10;
    // Turns NULL into FALSE before the remaining procedures run, since a comparison with FALSE
    // would pass over the NULL rows.
    conexoes.get(QStringLiteral("BNC4"))
        .execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [JA EXISTE] = FALSE WHERE [JA EXISTE] IS NULL"));
    for (size_t i = 5; i < chamadas.size(); ++i) procedimento(chamadas[i].chave, chamadas[i].procedimento);
    linha += 10;
    // Has to follow the procedures that fill the table. '5' becomes '05', the form the month
    // filters compare with; a value already two characters long is not touched, so repeating the
    // run adds no further zeros.
    conexoes.get(QStringLiteral("BNC7"))
        .execute(QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET [VENCIMENTO RECARGA] = '0' || [VENCIMENTO RECARGA] "
                                "WHERE LEN([VENCIMENTO RECARGA]) = 1"));
    linha += 10;
    // Part of the same transaction, so the log holds a row only for runs that were completed.
    conexoes.get(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [analise] (usuario, data) VALUES (?, NOW())"), {usuario});
    tx.commit();
  } catch (const platform::NumberedError& e) {
    return {ResultadoAnalise::Falhou, linha, e.number(), QString::fromUtf8(e.what())};
  }
  return {};
}

}  // namespace sales
