/*
 * Keeps the salesmen's register: rows of VENDEDOR are read, numbered, saved, deleted and copied
 * here, and the lists about one salesman are pointed at their tables. A record set opened by
 * abrevendedor becomes the form's data in fichadovendedor, which also keeps the row as loaded;
 * gravavendedor takes that data back and uses the loaded row to notice changes by another station.
 * Deleting takes two steps: podeexcluirvendedor answers the form, then excluivendedor looks again
 * inside its transaction. Refusals come back as values, which the mensagem functions turn into
 * text.
 */
#include "sales/vendedor_record.h"

#include <QFileInfo>
#include <algorithm>

#include "common/dates.h"
#include "common/folders.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/named_rows.h"
#include "platform/db/data_control.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/amount_boxes.h"
#include "registers/client_record.h"
#include "registers/history_record.h"
#include "registers/register_values.h"
#include "registers/row_write.h"
#include "security/rights.h"

namespace sales {
namespace {

const QString kTabela = QStringLiteral("VENDEDOR");
const QString kCodigo = QStringLiteral("CODIGO DO VENDEDOR");
// Also shown by mensagemcodigosesgotados, so a change here changes the message too.
constexpr qint64 kMaiorCodigo = 99999;

// The 21 columns the mestre4 copy takes, in the table's order.
const QString kColunasCopia = QStringLiteral(
    "[CODIGO DO VENDEDOR], VENDEDOR, [ENDEREÇO], BAIRRO, ESTADO, CIDADE, CEP, TELEFONE, FAX, [DATA DE ANIVERSARIO], CGC, "
    "[INSC ESTADUAL], [DATA ATUALIZACÃO], [COMISSAO  VENDAS], [COMISSÃO SERVICOS], OBS, INTERNO, [COMISSAO DE NOVOS], "
    "[SUB PECAS], [SUB SERVICOS], Email");

// The placeholders are filled in this order by acrescentaemail. All three columns together make an
// address a duplicate, so the same address may stand under another code or another tipo.
const QString kEmail = QStringLiteral("CODIGO = ? AND tipo = ? AND email = ?");

// A date box's text as the column keeps it: the date, or null.
QVariant datadacaixa(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  // An empty box and a text that does not read as a date both store null; neither stops the save.
  if (!d || texto.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
  return d->date();
}

// The address row stored once, under the address's turn: an existing one
// stays as it is.
void acrescentaemail(const db::Connection& bancmail, const QString& codigo, const QString& email) {
  db::insertIfAbsent(
      bancmail, QStringLiteral("Emails"), {kEmail, {codigo, TipoVendedor, email}},
      {{QStringLiteral("email"), email}, {QStringLiteral("tipo"), TipoVendedor}, {QStringLiteral("CODIGO"), codigo}});
}

// Points a list at a salesman's rows, since a day when given.
void lista(db::DataControl& l, const QString& chave, const QString& tabela, const QString& coluna, const QString& data,
           const QString& codigo, const std::optional<QDate>& desde) {
  l.setConnectionKey(chave);
  // Table and column names go into the SQL text because a placeholder can stand only for a value;
  // the code and the day are bound. The day counts from its midnight, so rows of that same day are
  // listed whatever their hour. Rows with a null date drop out of the comparison and show only
  // when no day is given.
  if (desde)
    l.setRecordSource(
        QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ? AND [%3] >= ? ORDER BY [%3] DESC").arg(tabela, coluna, data),
        {codigo, QDateTime(*desde, QTime(0, 0))});
  else
    l.setRecordSource(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ? ORDER BY [%3] DESC").arg(tabela, coluna, data), {codigo});
  l.refresh();
}

// Whether the text can be a single name inside a path: "carta.doc" passes, while a blank, "..",
// "a/b" and "a\b" do not. Both slashes are refused on every platform.
bool umcomponente(const QString& parte) {
  return !parte.trimmed().isEmpty() && parte != QLatin1String(".") && parte != QLatin1String("..") && !parte.contains(u'/') &&
         !parte.contains(u'\\');
}

}  // namespace

// The form in which gravavendedor looks up and stores a code, typed or numbered. A numbered code
// passes through here twice, so a code already in this form must come out unchanged.
QString codigovendedor(const QString& texto) { return registers::zeros(texto, 5); }

// Closes the set first so that the same one can be opened again for another salesman. The code is
// compared as given, without codigovendedor.
void abrevendedor(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM VENDEDOR WHERE [codigo do vendedor] = ? ORDER BY [CODIGO DO VENDEDOR]"), {codigo});
}

void abrevendedores(db::RecordSet& rs, const db::Connection& bnc) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM VENDEDOR ORDER BY [CODIGO DO VENDEDOR]"));
}

// Reads the row the set stands on, by column name, so the order of the columns does not matter
// here as it does in fichadovendedor.
Vendedor levendedor(const db::RecordSet& rs) {
  // The names hold accented letters and the literals are UTF-8, so they must be converted as such
  // to match the columns.
  const auto v = [&](const char* nome) { return rs.value(QString::fromUtf8(nome)); };
  // A rate that is null stays without a value, so that "no rate set" is not taken for a rate of 0.
  const auto taxa = [&](const char* nome) -> std::optional<double> {
    const QVariant x = v(nome);
    if (db::isNull(x)) return std::nullopt;
    return db::toDouble(x);
  };
  Vendedor d;
  d.codigo = db::toText(v("CODIGO DO VENDEDOR"));
  d.nome = db::toText(v("VENDEDOR"));
  d.endereco = db::toText(v("ENDEREÇO"));
  d.bairro = db::toText(v("BAIRRO"));
  d.estado = db::toText(v("ESTADO"));
  d.cidade = db::toText(v("CIDADE"));
  d.cep = db::toText(v("CEP"));
  d.telefone = db::toText(v("TELEFONE"));
  d.fax = db::toText(v("FAX"));
  d.aniversario = db::toDate(v("DATA DE ANIVERSARIO"));
  d.cgc = db::toText(v("CGC"));
  d.inscricao = db::toText(v("INSC ESTADUAL"));
  d.atualizacao = db::toDate(v("DATA ATUALIZACÃO"));
  // The two blanks in this column's name belong to it, here as in the copy and the save.
  d.comissaovendas = taxa("COMISSAO  VENDAS");
  d.comissaoservicos = taxa("COMISSÃO SERVICOS");
  d.obs = db::toText(v("OBS"));
  d.interno = db::toFlag(v("INTERNO"));
  d.comissaonovos = taxa("COMISSAO DE NOVOS");
  d.subpecas = taxa("SUB PECAS");
  d.subservicos = taxa("SUB SERVICOS");
  d.email = db::toText(v("Email"));
  d.web = db::toFlag(v("web"));
  return d;
}

std::optional<Vendedor> levendedor(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return levendedor(rs);
}

// Fills the form from the current row; a closed set or one at either end gives an empty form. Most
// fields are read by position, so the query must return the columns in the table's order (see
// kColunasCopia), as SELECT * does. Without a version column `lido` stays empty, and a later save
// compares nothing.
FichaVendedor fichadovendedor(const db::RecordSet& rs) {
  FichaVendedor f;
  if (!rs.isOpen() || rs.eof() || rs.bof()) return f;
  auto texto = [&](int i) { return registers::textodovalor(rs.value(i)); };
  auto numero = [&](int i) { return registers::textonumero(rs.value(i)); };
  // Each place is the column's position: f.aniversario is at 9 because DATA DE ANIVERSARIO is the
  // tenth column. A field put in between would shift the ones after it, and the loop's 13 must
  // equal the number of entries.
  QString* const textos[] = {&f.codigo,   &f.nome, &f.endereco,    &f.bairro, &f.estado,    &f.cidade,     &f.cep,
                             &f.telefone, &f.fax,  &f.aniversario, &f.cgc,    &f.inscricao, &f.atualizacao};
  for (int i = 0; i < 13; ++i) *textos[i] = texto(i);
  f.comissaovendas = numero(13);
  f.comissaoservicos = numero(14);
  f.obs = texto(15);
  // This is position 16, skipped in the numbered reads around it because it is a flag.
  f.interno = db::toFlag(rs.value(QStringLiteral("INTERNO")));
  f.comissaonovos = numero(17);
  f.subpecas = numero(18);
  f.subservicos = numero(19);
  f.email = db::toText(rs.value(QStringLiteral("email")));
  f.web = db::toFlag(rs.value(QStringLiteral("web")));
  // The salesmen's copies in other catalogs carry no version.
  if (rs.hiddenValue(db::VersionColumn)) f.lido = db::loadedRow(rs);
  return f;
}

// Saves in one transaction: the right, the code, the comparison with the loaded row, the write.
// Each early return leaves before the commit and says why in the result: `recusada`, `esgotada`,
// or a `conflito` that is not free.
GravacaoVendedor gravavendedor(const db::Connection& bnc, db::RecordSet& rs, const FichaVendedor& ficha,
                               const security::Direitos& direitos) {
  GravacaoVendedor g;
  if (!direitos.podegravar) {
    g.recusada = true;
    return g;
  }
  db::Transaction tx(bnc.database());
  // A new salesman takes the number after the highest five-digit code,
  // taken under the lock, so two stations never share one.
  // Past 99999 a new code would leave the five digits the numbering reads
  // and the next one would land on it again.
  // A number another station saved meanwhile as a typed code (found under
  // the code's turn) gives way to the next one.
  const QString ovendedor =
      QStringLiteral("SELECT * FROM VENDEDOR WHERE [codigo do vendedor] = ? ORDER BY [CODIGO DO VENDEDOR] DESC");
  g.codigo = ficha.codigo;
  // A blank code means a new salesman. With a typed code the loop below does not run at all.
  const bool numerado = g.codigo.trimmed().isEmpty();
  for (qint64 n = 0; numerado;) {
    // n + 1 makes the search move on even if the same number is proposed again: when 42 is found
    // taken and next_number still answers 42, the next try is 43.
    n = std::max(n + 1, db::next_number(bnc, kTabela, kCodigo));
    // 99999 is still given out; 100000 ends the search.
    if (n > kMaiorCodigo) {
      g.esgotada = true;
      return g;
    }
    g.codigo = codigovendedor(QString::number(n));
    // The turn comes before the look. The other way round, another station could store the code
    // between the look and this write.
    db::takeKeyTurn(bnc, kTabela, {g.codigo});
    if (bnc.query(ovendedor, {g.codigo}).count() == 0) break;
  }
  // A typed code gets the stored form before the lookup; compared as typed, it could miss its own
  // row and be added as another salesman.
  g.codigo = codigovendedor(g.codigo);
  // The caller's record set is untouched up to here, so a refused save or used-up numbering leaves
  // it where it was.
  rs.close();
  const auto numero = [](const QString& t) { return registers::valorcaixa(t, false); };
  // Written by name, so their order is free here. A field added to the form needs its place both
  // here and in fichadovendedor.
  const std::pair<const char*, QVariant> colunas[] = {
      {"CODIGO DO VENDEDOR", g.codigo},
      {"VENDEDOR", ficha.nome},
      {"ENDEREÇO", ficha.endereco},
      {"BAIRRO", ficha.bairro},
      {"ESTADO", ficha.estado},
      {"CIDADE", ficha.cidade},
      {"CEP", ficha.cep},
      {"TELEFONE", ficha.telefone},
      {"FAX", ficha.fax},
      {"DATA DE ANIVERSARIO", datadacaixa(ficha.aniversario)},
      {"CGC", ficha.cgc},
      {"INSC ESTADUAL", ficha.inscricao},
      {"DATA ATUALIZACÃO", datadacaixa(ficha.atualizacao)},
      {"COMISSAO  VENDAS", numero(ficha.comissaovendas)},
      {"COMISSÃO SERVICOS", numero(ficha.comissaoservicos)},
      {"OBS", ficha.obs},
      {"INTERNO", ficha.interno},
      {"COMISSAO DE NOVOS", numero(ficha.comissaonovos)},
      {"SUB PECAS", numero(ficha.subpecas)},
      {"SUB SERVICOS", numero(ficha.subservicos)},
      {"web", ficha.web},
      {"email", ficha.email},
  };
  // With the salesman as the screen loaded him, the columns his user changed.
  db::ColumnValues tela;
  for (const auto& [coluna, valor] : colunas) tela.push_back({QString::fromUtf8(coluna), valor});
  // A loaded row counts only together with a code: a form whose code was cleared is saved as a new
  // salesman and must not be compared with the one it was loaded from.
  if (ficha.lido && !ficha.codigo.trimmed().isEmpty()) {
    g.conflito = db::openForSave(rs, bnc, ovendedor, {g.codigo}, *ficha.lido, tela);
    if (!g.conflito.free()) return g;
  } else {
    rs.open(bnc, ovendedor, {g.codigo});
    // Nothing to compare with, so every column is written.
    g.conflito.writes = tela;
  }
  // A code without a row becomes a new one; otherwise the row found is changed in place.
  if (rs.count() == 0) rs.addNew();
  // Only the columns to be written are set, so what another station changed in the others since
  // the load stays.
  for (const db::ColumnValue& c : g.conflito.writes) rs.set(c.name, c.value);
  rs.update();
  tx.commit();
  // Taken after the update, so that the form holds the row as now stored; its next save would
  // otherwise be compared with the row from before this one.
  g.gravado = g.conflito.saved(db::loadedRow(rs));
  return g;
}

QString mensagemcodigosesgotados() {
  return QStringLiteral("Não há mais códigos livres para novos vendedores: o código %1 já foi usado. O vendedor não foi Salvo!")
      .arg(kMaiorCodigo);
}

// Nenhuma and SemCodigo both give an empty text, so an empty message does not mean that deleting
// is allowed.
QString mensagemexclusao(RecusaExclusao recusa) {
  switch (recusa) {
    case RecusaExclusao::SemDireito:
      return QStringLiteral("Você Não Esta Autorizado a Excluir!");
    case RecusaExclusao::Notas:
      return QStringLiteral("Vendedor Possui notas de Vendas Impossivel Excluir!");
    case RecusaExclusao::Clientes:
      return QStringLiteral("Vendedor Possui Clientes Impossivel Excluir!");
    default:
      return {};
  }
}

// The order of the checks decides which reason the user sees: the right, then notes, then clients,
// then a blank code. The answer holds only for this moment; excluivendedor looks again.
RecusaExclusao podeexcluirvendedor(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos) {
  if (!direitos.podeexcluir) return RecusaExclusao::SemDireito;
  // Goods notes and service notes both name their salesman.
  for (const char* tabela : {"NOTAS", "NOTAS1"})
    if (bnc.query(QStringLiteral("SELECT vendedor FROM [%1] WHERE vendedor = ? LIMIT 1").arg(QLatin1String(tabela)), {codigo})
            .count() > 0)
      return RecusaExclusao::Notas;
  if (registers::vendedortemclientes(bnc, codigo)) return RecusaExclusao::Clientes;
  if (codigo.trimmed().isEmpty()) return RecusaExclusao::SemCodigo;
  return RecusaExclusao::Nenhuma;
}

// Call podeexcluirvendedor first, since the right to delete is asked there. A salesman still named
// somewhere is not deleted although the claim returned is free: only `recusa` tells. It is written
// in that case alone, so the caller sets it to Nenhuma beforehand.
db::RowClaim excluivendedor(const db::Connection& bnc, const QString& codigo, const std::function<void()>& auditoria,
                            const std::optional<db::LoadedRow>& lido, RecusaExclusao* recusa) {
  db::Transaction tx(bnc.database());
  const db::RowClaim c =
      registers::reclamaexclusao(bnc, QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO DO VENDEDOR"), codigo, lido);
  if (!c.free()) return c;
  // Looked at again with the salesman taken: a note or a client another
  // station saved meanwhile names him.
  const QStringList nomeado =
      db::namingsOf(bnc.database(), bnc.catalog(), QStringLiteral("VENDEDOR"), {{QStringLiteral("CODIGO DO VENDEDOR"), codigo}});
  // Clientes is told only when the client register is the single table naming him; with two
  // tables, or one other table, the reason is Notas.
  if (!nomeado.isEmpty()) {
    // A note names him first, as the form's check asks.
    if (recusa)
      *recusa = nomeado.size() == 1 && nomeado.front().compare(QLatin1String("CADASTRO DE CLIENTES"), Qt::CaseInsensitive) == 0
                    ? RecusaExclusao::Clientes
                    : RecusaExclusao::Notas;
    return c;
  }
  // Runs while the row still exists, so it can read what is about to go; if it throws, the delete
  // is not reached.
  if (auditoria) auditoria();
  bnc.execute(QStringLiteral("DELETE FROM [vendedor] WHERE [CODIGO DO VENDEDOR] = ?"), {codigo});
  tx.commit();
  return c;
}

// Replaces the whole copy instead of merging, so salesmen deleted from the register vanish from it
// too. The delete goes through bnc5 and the insert through bnc, while the transaction is begun on
// bnc5's database: the two are one unit only if both connections share that database session.
void copiavendedores(const db::Connection& bnc, const db::Connection& bnc5) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM vendedor"));
  // The same column list fills both places of %1, which keeps source and target matched one to
  // one. The column web is not in it and is not copied.
  bnc.execute(QStringLiteral("INSERT INTO mestre4.[VENDEDOR] (%1) SELECT %1 FROM mestre1.[vendedor]").arg(kColunasCopia));
  tx.commit();
}

QString mensagememail(RecusaEmail recusa) {
  switch (recusa) {
    case RecusaEmail::SemCodigo:
      return QStringLiteral("Vendedor Sem Código Impossivel Salvar o Email!!");
    case RecusaEmail::SemDireito:
      return QStringLiteral("Você Não Esta Autorizado a Gravar!");
    default:
      return {};
  }
}

// A code alone does not single out a salesman in Emails; tipo keeps out rows stored under the same
// code for another kind of owner.
void listaemailsvendedor(db::DataControl& l, const QString& codigo) {
  l.setConnectionKey(common::chave::BANCMAIL);
  l.setRecordSource(QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = ?"), {codigo, TipoVendedor});
  l.refresh();
}

RecusaEmail gravaemailvendedor(const db::Connection& bnc, const db::Connection& bancmail, const QString& codigo,
                               const QString& texto, const security::Direitos& direitos) {
  if (codigo.trimmed().isEmpty()) return RecusaEmail::SemCodigo;
  if (!direitos.podegravar) return RecusaEmail::SemDireito;
  db::RecordSet rs;
  abrevendedor(rs, bnc, codigo);
  // A code without a row in VENDEDOR stores nothing and still returns Nenhuma: the result tells of
  // refusals, not of an address added.
  if (rs.count() == 0) return RecusaEmail::Nenhuma;
  db::Transaction tx(bancmail.database());
  acrescentaemail(bancmail, codigo, texto);
  tx.commit();
  return RecusaEmail::Nenhuma;
}

// Takes several addresses parted by semicolons and stores them in one transaction, so a failure
// midway keeps none. Blank parts are skipped: "um;;dois;" gives two rows. Unlike
// gravaemailvendedor it does not look the salesman up.
RecusaEmail gravaemailsvendedor(const db::Connection& bancmail, const QString& codigo, const QString& texto,
                                const security::Direitos& direitos) {
  if (codigo.trimmed().isEmpty()) return RecusaEmail::SemCodigo;
  if (!direitos.podegravar) return RecusaEmail::SemDireito;
  db::Transaction tx(bancmail.database());
  for (const QString& parte : texto.split(u';'))
    if (!parte.trimmed().isEmpty()) acrescentaemail(bancmail, codigo, parte);
  tx.commit();
  return RecusaEmail::Nenhuma;
}

// The first day of the period chosen by its place in `dias`: with hoje on 31 March, index 2 goes
// back 15 days to 16 March. Index 0 and any index outside the table give hoje itself.
QDate inicioperiodo(int indice, const QDate& hoje) {
  static const int dias[] = {0, 7, 15, 30, 60};
  return indice >= 0 && indice < 5 ? hoje.addDays(-dias[indice]) : hoje;
}

// Without a day this lists all the salesman's quotes, newest first; listanotas narrows that case
// to the current year.
void listaorcamentos(db::DataControl& l, const QString& codigo, const std::optional<QDate>& desde) {
  lista(l, common::chave::BNC7, QStringLiteral("orcamentos enviados"), QStringLiteral("vendedor"), QStringLiteral("DATA"), codigo,
        desde);
}

void listanotas(db::DataControl& l, const QString& tabela, const QString& codigo, const std::optional<QDate>& desde) {
  if (desde) {
    lista(l, common::chave::BNC, tabela, QStringLiteral("vendedor"), QStringLiteral("DATA EMISSAO"), codigo, desde);
    return;
  }
  // Without a day only notes issued in the current year are listed, by the database server's
  // clock, and in no set order.
  l.setConnectionKey(common::chave::BNC);
  l.setRecordSource(QStringLiteral("SELECT * FROM [%1] WHERE vendedor = ? AND YEAR([DATA EMISSAO]) = YEAR(NOW())").arg(tabela),
                    {codigo});
  l.refresh();
}

void listacomissoes(db::DataControl& l, const QString& codigo, const std::optional<QDate>& desde) {
  lista(l, common::chave::BNC, QStringLiteral("comissoes de venda"), QStringLiteral("COMISSIONADO"),
        QStringLiteral("DATA DA NOTA"), codigo, desde);
}

// The index in `valor` is the box's place on the panel, so entries cannot be renumbered here
// alone. Index 1 is not filled from the row.
PainelOrcamento painelorcamento(const db::RecordSet& rs) {
  PainelOrcamento p;
  auto texto = [&](const char* coluna) { return registers::textodovalor(rs.value(QString::fromUtf8(coluna))); };
  const QVariant valor = rs.value(QStringLiteral("VALOR TOTAL"));
  const QVariant aprovado = rs.value(QStringLiteral("APROVADO"));
  p.valor[0] = texto("CODIGO");
  p.valor[2] = texto("DATA");
  p.valor[3] = db::isNull(valor) ? QStringLiteral("R$ 0,00")
                                 : QStringLiteral("R$ ") + ui::DataGrid::formatted(valor, QStringLiteral("##0.00"));
  p.valor[4] = texto("PREVISÃO DE FECHAMENTO");
  p.valor[5] = texto("OBS");
  // A quote with no answer yet shows "N", the same as one marked so. The final approval below is a
  // separate column and may differ from this one.
  p.valor[6] = db::isNull(aprovado) ? QStringLiteral("N") : db::toText(aprovado);
  p.valor[7] = texto("POSIÇÃO");
  p.valor[8] = texto("APROVADOR POR");
  p.valor[9] = db::toFlag(rs.value(QStringLiteral("APROVAÇÃO FINAL"))) ? QStringLiteral("S") : QStringLiteral("N");
  p.valor[10] = texto("DATA DA APROVACAO");
  return p;
}

// Looks for ".doc" anywhere in the name, in either case: "CARTA.DOC" and "carta.docx" give 1,
// "foto.jpg" gives 2.
int tipodocumentovendedor(const QString& nome) { return nome.toLower().contains(QLatin1String(".doc")) ? 1 : 2; }

QString pastavendedor(const QString& codigo) { return registers::pastadaparte(TipoVendedor, codigo); }

// The path of a document in the salesman's folder, or nothing when the code or the name is not a
// single path component. The code is checked as well because it takes part in the folder's path.
std::optional<QString> documentovendedor(const QString& codigo, const QString& nome) {
  if (!umcomponente(codigo) || !umcomponente(nome)) return std::nullopt;
  const QString caminho = pastavendedor(codigo) + u'/' + nome;
  // The checks above see each part alone; this one looks at the path put together.
  if (!common::dentrodapasta(caminho, pastavendedor(codigo))) return std::nullopt;
  return caminho;
}

}  // namespace sales
