/*
 * Lists the notes of a period with a check of each party, and writes the chosen ones as a text
 * file of records 10 to 90. gravaredf drives the run: it sets missing amounts to 0, opens the
 * file, selects the notes and passes each to notasaida or notaentrada, which write through one
 * ArquivoRedf. That object counts the records as they go out, and the counts make up the closing
 * record 90. Data problems come back as a ParadaRedf that ends the run at the first bad note,
 * while database and file failures are thrown. The passo reference tells the caller which step was
 * reached in either case.
 */
#include "fiscal/redf/redf_record.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/file_error.h"
#include "common/cnpj_cpf.h"
#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_condition.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/register_values.h"
#include "registers/supplier_record.h"

namespace fiscal {

namespace {

// The bounds of a period as bound values: its first day at 00:00 and the
// day after its last at 00:00, the second excluded.
db::Params limites(const PeriodoRedf& p) { return {QDateTime(p.inicio, QTime(0, 0)), QDateTime(p.fim.addDays(1), QTime(0, 0))}; }

// Blanks are not trimmed here, so a value of spaces counts as filled; faltando, used for
// addresses, treats the same value as missing.
bool vazio(const db::Value& v) { return v.isNull() || v.text().isEmpty(); }

// An amount of the file, "" when NULL.
QString valor(const db::Value& v, int casas) { return v.isNull() ? QString() : numeroredf(v.toMoney(), casas); }
// A number kept as a floating point in its table, "" when NULL.
QString decimal(const db::Value& v, int casas) {
  // Goes through db::Money so that numeroredf can do the formatting. A quantity of 2.5 with four
  // places gives "2,5000".
  return v.isNull() ? QString() : numeroredf(db::Money::fromDouble(v.toDouble()), casas);
}
// The sum of two amounts, "" when either is NULL.
QString soma(const db::Value& a, const db::Value& b, int casas) {
  return a.isNull() || b.isNull() ? QString() : numeroredf(a.toMoney() + b.toMoney(), casas);
}
// A number as stored, in its ordinary text with the comma.
QString comoguardado(const db::Value& v) {
  if (v.isNull()) return {};
  // Up to 15 significant digits and no padding: 18 gives "18" and 7.5 gives "7,5", where decimal
  // with two places would give "18,00" and "7,50".
  return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
}
// A whole number padded with zeros to `digitos` ("000"); a text that is no
// number stays as it is.
QString inteiro(const db::Value& v, int digitos) {
  if (v.isNull()) return {};
  const QString t = v.text().trimmed();
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  // With three digits, "0" gives "000" and "60" gives "060". A longer number such as "1060" is not
  // cut, since padding never shortens.
  return ok ? QString::number(n).rightJustified(digitos, u'0') : v.text();
}
QString data(const db::Value& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The open REDF file and the counts of its records 20 to 60.
class ArquivoRedf {
 public:
  explicit ArquivoRedf(const QString& caminho) : file_(caminho) {}
  bool cria() {
    // A file left under this name by an earlier run is removed first. If that fails, for instance
    // because another program holds it, the run stops with ArquivoNaoCriado before anything is
    // written.
    if (file_.exists() && !file_.remove()) return false;
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
  }
  // Writes the fields joined by "|" and CR LF; a type from 20 to 60 is counted.
  // A "|" or a line break inside a value (a name, a description, a reason)
  // would split its field or its record: each becomes a blank.
  void grava(QStringList campos) {
    // campos is taken by value, so this cleaning changes the record and not the caller's list.
    // Each character is replaced by one blank, which keeps the lengths set by the caller's
    // left(60) or left(120).
    for (QString& c : campos)
      for (QChar& ch : c)
        if (ch == u'|' || ch == u'\r' || ch == u'\n') ch = u' ';
    const QByteArray linha = codificautf8(campos.join(u'|')) + "\r\n";
    // A short write, as on a full disk, is raised as an error at once; otherwise the run could
    // report success over a truncated file.
    if (file_.write(linha) != linha.size()) throw platform::NumberedError(75, platform::fileErrorText(file_));
    const int tipo = campos.front().toInt();
    // Type 20 goes to place 0, 30 to 1 and so on up to 60 at place 4. Records 10 and 90 fall
    // outside the range and are not counted. The count follows the write, so a failed record is
    // not included.
    if (tipo >= 20 && tipo <= 60) ++contagem[std::size_t(tipo / 10 - 2)];
  }
  void fecha() {
    // QFile buffers what it is given, so a write error may show up only here. The destructor also
    // closes the file but cannot report such an error, which is why a successful run has to call
    // fecha.
    if (file_.isOpen() && !file_.flush()) throw platform::NumberedError(75, platform::fileErrorText(file_));
    file_.close();
  }
  // Records 20, 30, 40, 50, 60.
  std::array<int, 5> contagem{};

 private:
  QFile file_;
};

// Records 40 (already written by the caller), 50 and 60 end a note.
void transporte(ArquivoRedf& arquivo, const QString& modalidade) {
  QStringList r50{QStringLiteral("50"), modalidade};
  // Fields 3 to 14 are empty. With the two amounts added below, record 50 has 16 fields, the type
  // included.
  for (int i = 3; i <= 14; ++i) r50 << QString();
  r50 << QStringLiteral("0,000") << QStringLiteral("0,000");
  arquivo.grava(r50);
  arquivo.grava({QStringLiteral("60"), QString(), QString(), QString()});
}

// The justification of a cancelled note: the stop, or none.
std::optional<ParadaRedf> justificativa(const db::Value& observacoes) {
  // A missing reason and a short one are told apart because the user gets a different message. An
  // empty text that is not NULL counts as short. Blanks count towards the 15 characters: 14 stops
  // the run and 15 passes.
  if (observacoes.isNull()) return ParadaRedf::SemJustificativa;
  if (observacoes.text().size() < 15) return ParadaRedf::JustificativaCurta;
  return std::nullopt;
}

// A stop on a note, named by its party and number.
ResultadoRedf paradanota(ParadaRedf parada, const QString& codigo, const QString& nome, const QString& nota) {
  // pasta and caminho are left empty here. gravaredf copies the four fields set below into its own
  // result, which already holds both paths.
  ResultadoRedf r;
  r.parada = parada;
  r.codigo = codigo;
  r.nome = nome;
  r.nota = nota;
  return r;
}

bool faltando(const QString& s) { return s.trimmed().isEmpty(); }

// --- Sales notes ---

struct TabelasVenda {
  QString notas, itens, servicos;
};
// Series chooses the three tables together, so a header is never combined with the items of the
// other series.
TabelasVenda tabelasvenda(SerieRedf serie) {
  if (serie == SerieRedf::A)
    return {QStringLiteral("NOTAS1"), QStringLiteral("MOVIMENTOS VENDAS1"), QStringLiteral("MOVIMENTO VENDAS SERVICOS1")};
  return {QStringLiteral("NOTAS"), QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("MOVIMENTO VENDAS SERVICOS")};
}

// Shared by the two ways gravaredf selects sales notes. notasaida reads the columns by name, so a
// column it needs must be added here; status and cnpj are listed because they pick out the note's
// own items.
const QString ColunasVenda = QStringLiteral(
    "[NUMERO DA NOTA], [CODIGO DO CLIENTE], [DATA EMISSAO], [DATA DA SAIDA], NATUREZA, CPOF, CANCELADA, [OBSERVAÇÕES], "
    "[VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], [BASE CALCULO ICMS], [VALOR ICMS], [VALOR DO FRETE], "
    "[VALOR DO SEGURO], [VALOR DESCONTO PECAS], [VALOR DESCONTO SERVICOS], [VALOR TOTAL IPI], [OUTRAS DESP ACESSORIAS], "
    "[VALOR TOTAL DA NOTA], [VALOR DO ISS], [FRETE POR CONTA], status, cnpj, [VALOR DO DOCUMENTO]");

// The clients of one run, read once each.
using Clientes = QHash<QString, std::optional<registers::Cliente>>;

// Writes one sales note; a stop comes back with what names it.
std::optional<ResultadoRedf> notasaida(const db::Connection& bnc, const PedidoRedf& p, const TabelasVenda& tabelas,
                                       const db::RecordSet& nota, ArquivoRedf& arquivo, Clientes& clientes, const QString& primeira,
                                       int& passo) {
  // Step 4 covers the checks on the party and step 5 the writing. The value goes back to 4 with
  // each new note.
  passo = 4;
  const QString numero = nota["NUMERO DA NOTA"].text();
  const QString codigo = nota["CODIGO DO CLIENTE"].text();
  auto lido = clientes.find(codigo);
  // A client not found is stored too, as an empty optional. The reference taken from the hash
  // below stays valid because nothing else is inserted while this note is being written.
  if (lido == clientes.end()) lido = clientes.insert(codigo, registers::lecliente(bnc, codigo));
  const std::optional<registers::Cliente>& cliente = *lido;
  if (!cliente) return paradanota(ParadaRedf::ClienteNaoCadastrado, codigo, QString(), numero);
  // These two checks come before the cancellation is looked at, so a cancelled note also needs a
  // registered client with a valid number.
  if (!common::validacnpjcpf(cliente->cgc)) return paradanota(ParadaRedf::ClienteCnpjInvalido, codigo, QString(), numero);
  const bool incompleto = faltando(cliente->cep) || faltando(cliente->estado) || faltando(cliente->cidade) ||
                          faltando(cliente->endereco) || faltando(cliente->bairro);

  QString situacao = p.situacao;
  QString justificativatexto;
  const bool cancelada = nota["CANCELADA"].toBool();
  // A cancelled note is sent with situation "C", whatever reason was chosen on the form, and its
  // observations become the justification field.
  if (cancelada) {
    situacao = QStringLiteral("C");
    if (const auto parada = justificativa(nota["OBSERVAÇÕES"])) return paradanota(*parada, codigo, QString(), numero);
    justificativatexto = nota["OBSERVAÇÕES"].text();
  }
  // Tested after the justification: a cancelled note that lacks both its reason and part of the
  // address is reported for the reason first. The client's name is passed along for the question
  // the form asks.
  if (incompleto) return paradanota(ParadaRedf::ClienteIncompleto, codigo, cliente->cliente, numero);

  const QString cpof = nota["CPOF"].text();
  // CPOF may hold two codes: "5102/5933" gives cfop1 "5102" and cfop2 "5933". Without a slash the
  // whole text is cfop1 and cfop2 stays empty.
  const qsizetype barra = cpof.indexOf(u'/');
  const QString cfop1 = barra < 0 ? cpof : cpof.left(barra);
  const QString cfop2 = barra < 0 ? QString() : cpof.mid(barra + 1);
  // True only for a note with two codes whose products are worth more than its services. Equal
  // values count as false.
  const bool mercadorias = barra >= 0 && nota["VALOR TOTAL DOS PRODUTOS"].toMoney() > nota["VALOR TOTAL DOS SERVICOS"].toMoney();
  const QString telefone =
      cliente->telefone1.isEmpty()
          ? QString()
          : (common::formatacamponumero(cliente->ddd1, 0) + common::formatacamponumero(cliente->telefone1, 8)).left(10);

  passo = 5;
  const bool seriea = p.serie == SerieRedf::A;
  // Record 20 has 24 fields, in the same places as in notaentrada. The fifth is "1" for series A
  // and "0" for series U, and the ninth is "1" for a sale, where purchases write "0". The fixed
  // empty texts hold the place of fields that are not filled, so none can be dropped without
  // shifting the rest.
  arquivo.grava({QStringLiteral("20"),
                 situacao,
                 justificativatexto,
                 nota["NATUREZA"].text().left(60),
                 seriea ? QStringLiteral("1") : QStringLiteral("0"),
                 numero,
                 data(nota["DATA EMISSAO"]),
                 data(nota["DATA DA SAIDA"]),
                 QStringLiteral("1"),
                 cfop1,
                 QString(),
                 QString(),
                 common::formatacamponumero(cliente->cgc, 0),
                 cliente->cliente.left(60),
                 cliente->endereco.left(60),
                 QStringLiteral("0"),
                 QString(),
                 cliente->bairro.left(60),
                 cliente->cidade.left(60),
                 cliente->estado,
                 common::formatacamponumero(cliente->cep, 8),
                 QString(),
                 telefone,
                 common::formatacamponumero(cliente->inscricaoestadual, 0)});
  // A cancelled note consists of record 20 alone. The count of records 20 can therefore be higher
  // than that of records 40, 50 and 60.
  if (cancelada) return std::nullopt;

  // With "5102/5933", products of 100 and services of 40, items keep their plain description and
  // services begin with "5933". With products of 40 and services of 100, items begin with "5102"
  // and services stay plain. With a single code the items begin with it.
  const QString prefixoitem = mercadorias ? QString() : cfop1;
  const QString prefixoservico = mercadorias ? cfop2 : QString();
  // The note's own items: a note of another kind and the same number (an
  // NF-e beside a series U note) keeps its items under its own status, a
  // status left empty counting as a printed note's; and its company's, a
  // note or item stored without one counting as the first company's.
  db::SqlCondition dositens{QStringLiteral("[NUMERO NOTA] = ? AND COALESCE(status, FALSE) = ?"),
                            {numero, nota["status"].toBool()}};
  const db::SqlCondition daempresa = common::mesmaempresa(nota["cnpj"].text(), primeira);
  // The company condition is appended as it stands, so its text must bring its own leading AND.
  // Its parameters go after the number and the status, in the order of the question marks. The
  // same condition serves the goods query and the service query below.
  dositens.sql += daempresa.sql;
  dositens.params += daempresa.params;
  db::RecordSet itens = bnc.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], UN, QUANTIDADE, [VALOR UNITÁRIO], "
                                                 "ST, [ALICOTA ICMS], total FROM [%1] WHERE %2 ORDER BY [__chave]")
                                      .arg(tabelas.itens, dositens.sql),
                                  dositens.params);
  for (itens.moveFirst(); !itens.eof(); itens.moveNext()) {
    QStringList r{QStringLiteral("30"), itens["CODIGO DO PRODUTO"].text(), prefixoitem + itens["DESCRIÇÃO"].text().left(120),
                  QString(), unidaderedf(itens["UN"].variant())};
    const db::Value quantidade = itens["QUANTIDADE"], unitario = itens["VALOR UNITÁRIO"];
    if (seriea) {
      // Series A writes three places for the quantity, two for the price, and the line total as
      // stored. Series U, in the other branch, uses four places for both and works out the total
      // itself.
      r << decimal(quantidade, 3) << valor(unitario, 2) << valor(itens["total"], 2) << itens["ST"].text()
        << comoguardado(itens["ALICOTA ICMS"]) << QString() << QString() << QString();
    } else {
      r << decimal(quantidade, 4) << valor(unitario, 4)
        << (quantidade.isNull() || unitario.isNull() ? QString() : numeroredf(unitario.toMoney() * quantidade.toDouble(), 2))
        << inteiro(itens["ST"], 3) << decimal(itens["ALICOTA ICMS"], 2) << QStringLiteral("0,00") << QString();
    }
    arquivo.grava(r);
  }
  db::RecordSet servicos = bnc.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, [VALOR UNITÁRIO], "
                                                    "[ALICOTA ISS], total FROM [%1] WHERE %2 ORDER BY [__chave]")
                                         .arg(tabelas.servicos, dositens.sql),
                                     dositens.params);
  for (servicos.moveFirst(); !servicos.eof(); servicos.moveNext()) {
    // Services go out as further records 30 after the goods, with the fixed unit "UN" and the ISS
    // rate in the place where goods have their ICMS rate. They add to the same count.
    QStringList r{QStringLiteral("30"), servicos["CODIGO DO PRODUTO"].text(),
                  prefixoservico + servicos["DESCRIÇÃO"].text().left(120), QString(), QStringLiteral("UN")};
    const db::Value quantidade = servicos["QUANTIDADE"], unitario = servicos["VALOR UNITÁRIO"];
    if (seriea) {
      r << decimal(quantidade, 3) << valor(unitario, 2) << valor(servicos["total"], 2) << QString()
        << comoguardado(servicos["ALICOTA ISS"]) << QString() << QString() << QString();
    } else {
      r << decimal(quantidade, 4) << valor(unitario, 4)
        << (quantidade.isNull() || unitario.isNull() ? QString() : numeroredf(unitario.toMoney() * quantidade.toDouble(), 2))
        << QStringLiteral("000") << decimal(servicos["ALICOTA ISS"], 2) << QStringLiteral("0,00") << QStringLiteral("0,00");
    }
    arquivo.grava(r);
  }
  // zeranulos does not treat this column, so it can still be NULL here and has a fixed text of its
  // own for that case.
  const db::Value base = nota["BASE CALCULO ICMS"];
  arquivo.grava({QStringLiteral("40"), base.isNull() ? QStringLiteral("00000.00") : valor(base, 2), valor(nota["VALOR ICMS"], 2),
                 QStringLiteral("0,00"), QStringLiteral("0,00"),
                 soma(nota["VALOR TOTAL DOS PRODUTOS"], nota["VALOR TOTAL DOS SERVICOS"], 2), valor(nota["VALOR DO FRETE"], 2),
                 valor(nota["VALOR DO SEGURO"], 2), soma(nota["VALOR DESCONTO PECAS"], nota["VALOR DESCONTO SERVICOS"], 2),
                 valor(nota["VALOR TOTAL IPI"], 2), valor(nota["OUTRAS DESP ACESSORIAS"], 2),
                 valor(nota["VALOR DO DOCUMENTO"], 2), QString(), numeroredf(db::Money::fromDouble(p.aliquotaiss), 2),
                 valor(nota["VALOR DO ISS"], 2)});
  // The stored "1" is written as "0" and any other value, an empty one included, as "1".
  transporte(arquivo, nota["FRETE POR CONTA"].text().trimmed() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
  return std::nullopt;
}

// --- Purchase notes ---

const QString ColunasCompra = QStringLiteral(
    "[NUMERO DO LOTE], [NUMERO DA NOTA], EMISSAO, [NATUREZA OPERACAO], CFOP, FORNECEDOR, cancelada, [observações], "
    "[BASE C ICMS], [VALOR ICMS], [VALOR TOTAL PRODUTOS], [VALOR TOTAL SERVICOS], FRETE, SEGURO, [VALOR TOTAL IPI], "
    "[VALOR TOTAL DA NOTA]");

// notaentrada: one purchase note, its items matched on its batch and number.
std::optional<ResultadoRedf> notaentrada(const db::Connection& bnc, const PedidoRedf& p, const db::RecordSet& nota,
                                         ArquivoRedf& arquivo, int& passo) {
  using registers::Fornecedor;
  passo = 4;
  const QString numero = nota["NUMERO DA NOTA"].text();
  const QString codigo = nota["FORNECEDOR"].text();
  // Read again for each purchase note; the cache of clients serves the sales side.
  const std::optional<Fornecedor> f = registers::lefornecedor(bnc, codigo);
  if (!f) return paradanota(ParadaRedf::FornecedorNaoCadastrado, codigo, QString(), numero);
  const Fornecedor& fornecedor = *f;
  if (!common::validacnpjcpf(fornecedor[Fornecedor::Cgc]))
    return paradanota(ParadaRedf::FornecedorCnpjInvalido, codigo, QString(), numero);
  const bool incompleto = faltando(fornecedor[Fornecedor::Cep]) || faltando(fornecedor[Fornecedor::Estado]) ||
                          faltando(fornecedor[Fornecedor::Cidade]) || faltando(fornecedor[Fornecedor::Endereco]) ||
                          faltando(fornecedor[Fornecedor::Bairro]);
  QString situacao = p.situacao;
  QString justificativatexto;
  const bool cancelada = nota["cancelada"].toBool();
  // Same order of checks as for a sale: registered, valid number, reason for the cancellation,
  // then a complete address.
  if (cancelada) {
    situacao = QStringLiteral("C");
    if (const auto parada = justificativa(nota["observações"])) return paradanota(*parada, codigo, QString(), numero);
    justificativatexto = nota["observações"].text();
  }
  if (incompleto)
    return paradanota(ParadaRedf::FornecedorIncompleto, fornecedor[Fornecedor::Codigo], fornecedor[Fornecedor::Nome], numero);

  passo = 5;
  const bool seriea = p.serie == SerieRedf::A;
  const QString& telefone = fornecedor[Fornecedor::Telefone];
  // Built in step with record 20 of notasaida: 24 fields, with the eighth, the leaving date of a
  // sale, empty here and "0" in the ninth.
  arquivo.grava({QStringLiteral("20"),
                 situacao,
                 justificativatexto,
                 nota["NATUREZA OPERACAO"].text().left(60),
                 seriea ? QStringLiteral("1") : QStringLiteral("0"),
                 numero,
                 data(nota["EMISSAO"]),
                 QString(),
                 QStringLiteral("0"),
                 nota["CFOP"].text(),
                 QString(),
                 QString(),
                 common::formatacamponumero(fornecedor[Fornecedor::Cgc], 0),
                 fornecedor[Fornecedor::Nome].left(60),
                 fornecedor[Fornecedor::Endereco].left(60),
                 QStringLiteral("0"),
                 QString(),
                 fornecedor[Fornecedor::Bairro].left(60),
                 fornecedor[Fornecedor::Cidade].left(60),
                 fornecedor[Fornecedor::Estado],
                 common::formatacamponumero(fornecedor[Fornecedor::Cep], 8),
                 QString(),
                 telefone.isEmpty() ? QString() : common::formatacamponumero(telefone, 10),
                 common::formatacamponumero(fornecedor[Fornecedor::InscricaoEstadual], 0)});
  // Cancelled purchases and purchases sent as series A end with their record 20. The lines below
  // are thus reached for series U only.
  if (cancelada || seriea) return std::nullopt;

  // The batch is bound along with the number because different suppliers can use the same note
  // number; the number alone could bring in the lines of another purchase.
  db::RecordSet itens = bnc.query(
      QStringLiteral("SELECT [CODIGO DO PRODUTO], DESCRICAO, UN, QUANTIDADE, UNITARIO, [SITUACAO TRIBUTARIA], [ICMS %], [IPI %], "
                     "[VALOR DO IPI] FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [NUMERO NOTA] = ? ORDER BY [__chave]"),
      {nota["NUMERO DO LOTE"].variant(), numero});
  for (itens.moveFirst(); !itens.eof(); itens.moveNext()) {
    const db::Value quantidade = itens["QUANTIDADE"], unitario = itens["UNITARIO"];
    // Purchase quantities and prices are read as floating point and multiplied as such; the
    // product becomes money once, at the end, and is then written with two places.
    arquivo.grava({QStringLiteral("30"), itens["CODIGO DO PRODUTO"].text(), itens["DESCRICAO"].text().left(120), QString(),
                   unidaderedf(itens["UN"].variant()), decimal(quantidade, 4), decimal(unitario, 4),
                   quantidade.isNull() || unitario.isNull()
                       ? QString()
                       : numeroredf(db::Money::fromDouble(unitario.toDouble() * quantidade.toDouble()), 2),
                   inteiro(itens["SITUACAO TRIBUTARIA"], 3), decimal(itens["ICMS %"], 2), decimal(itens["IPI %"], 2),
                   decimal(itens["VALOR DO IPI"], 2)});
  }
  arquivo.grava({QStringLiteral("40"), valor(nota["BASE C ICMS"], 2), valor(nota["VALOR ICMS"], 2), QStringLiteral("0,00"),
                 QStringLiteral("0,00"), soma(nota["VALOR TOTAL PRODUTOS"], nota["VALOR TOTAL SERVICOS"], 2),
                 valor(nota["FRETE"], 2), valor(nota["SEGURO"], 2), QStringLiteral("0,00"), valor(nota["VALOR TOTAL IPI"], 2),
                 QStringLiteral("0,00"), valor(nota["VALOR TOTAL DA NOTA"], 2), QString(), QString(), QString()});
  // Decided from the amount, as the purchase query reads no column for who pays the freight: above
  // zero gives "1", otherwise "0".
  transporte(arquivo, nota["FRETE"].toMoney() > db::Money() ? QStringLiteral("1") : QStringLiteral("0"));
  return std::nullopt;
}

// The NULL amounts of the sales-note tables set to 0, one column at a
// time, in one transaction. A note the authority holds (a number voided
// there is stored without amounts) keeps its totals but under a named
// undo: from NULL to 0 they say the same.
void zeranulos(const db::Connection& bnc) {
  db::Transaction tx(bnc.database());
  db::NamedUndo desfaz(bnc.database(), QStringLiteral("REDF: valores nulos das notas zerados"));
  static const char* const Colunas[] = {
      "VALOR ICMS",     "BASE CALCULO ICMS SUBST", "VALOR DO ICMS SUBST", "VALOR TOTAL DOS PRODUTOS", "VALOR DO ISS",
      "VALOR DO FRETE", "VALOR DO SEGURO",         "VALOR TOTAL IPI",     "OUTRAS DESP ACESSORIAS",   "VALOR TOTAL DA NOTA",
      "VALOR DO DOCUMENTO"};
  // Eleven columns in two tables make 22 updates. They cover whole tables and not just the period,
  // and a column without NULLs is left unchanged, so repeating the run does no further work.
  for (const QString& tabela : {QStringLiteral("NOTAS"), QStringLiteral("NOTAS1")})
    for (const char* coluna : Colunas)
      bnc.execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] IS NULL").arg(tabela, QString::fromUtf8(coluna)),
                  {QVariant::fromValue(db::Money())});
  tx.commit();
}

}  // namespace

QString numeroredf(db::Money valor, int casas) {
  // Money is held in ten-thousandths, so raw() of 12.50 is 125000. The rounding is done before the
  // digits are taken apart, which lets the divisions below simply cut.
  const qint64 bruto = valor.roundedAway(casas).raw();
  const qint64 absoluto = bruto < 0 ? -bruto : bruto;
  QString texto = QString::number(absoluto / 10000);
  if (casas > 0) {
    qint64 divisor = 1;
    // Scales the four stored decimals down to the places wanted: two places give a divisor of 100,
    // three give 10, four give 1. For 1.05 with two places the remainder 500 becomes 5 and is
    // padded to "05", giving "1,05"; without the padding it would read "1,5". More than four
    // places are not supported by the stored scale.
    for (int i = casas; i < 4; ++i) divisor *= 10;
    texto += u',' + QString::number((absoluto % 10000) / divisor).rightJustified(casas, u'0');
  }
  // The sign is added at the end because the whole part of -0.50 is 0 and would lose it: the
  // result is "-0,50".
  return bruto < 0 ? u'-' + texto : texto;
}

QString unidaderedf(const QVariant& un) {
  if (db::isNull(un)) return {};
  const QString texto = db::toText(un);
  // A blank or one-letter unit becomes "UN". "CX" is kept, and "CAIXAS10" is cut to "CAIXAS". NULL
  // was answered above with an empty field.
  return texto.trimmed().size() <= 1 ? QStringLiteral("UN") : texto.left(6);
}

ListaRedf listanotasredf(const db::Connection& bnc, DirecaoRedf direcao, SerieRedf serie, const PeriodoRedf& periodo,
                         const db::SqlCondition& empresa) {
  ListaRedf lista;
  const bool compras = direcao == DirecaoRedf::Entradas;
  // The company condition applies to the sales query only; purchases are listed by date alone, and
  // the series has no effect on them. The parameters of the period come before those of the
  // company, matching the order in the text.
  db::RecordSet rs =
      compras ? bnc.query(QStringLiteral("SELECT [__chave] AS chave, [NUMERO DA NOTA], EMISSAO, [NATUREZA OPERACAO], CFOP, "
                                         "FORNECEDOR, [VALOR TOTAL DA NOTA], cancelada FROM COMPRAS "
                                         "WHERE EMISSAO >= ? AND EMISSAO < ? ORDER BY EMISSAO, [NUMERO DA NOTA]"),
                          limites(periodo))
              : bnc.query(QStringLiteral("SELECT [__chave] AS chave, [NUMERO DA NOTA], CPOF, NATUREZA, [CODIGO DO CLIENTE], "
                                         "[VALOR TOTAL DA NOTA], CANCELADA FROM [%1] WHERE [DATA EMISSAO] >= ? AND "
                                         "[DATA EMISSAO] < ?%2 ORDER BY [DATA EMISSAO], [NUMERO DA NOTA]")
                              .arg(tabelasvenda(serie).notas, empresa.sql),
                          limites(periodo) + empresa.params);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    // Numbers 1 to 4: the note, its CFOP and nature in the line's order, its party.
    const std::array<db::Value, 4> campos =
        compras ? std::array<db::Value, 4>{rs["NUMERO DA NOTA"], rs["NATUREZA OPERACAO"], rs["CFOP"], rs["FORNECEDOR"]}
                : std::array<db::Value, 4>{rs["NUMERO DA NOTA"], rs["CPOF"], rs["NATUREZA"], rs["CODIGO DO CLIENTE"]};
    // A note without a total or with one of its four line fields empty is left out of the list
    // without a message. This is a read-only look at the table: NULL totals are set to 0 by
    // gravaredf, not here.
    bool falta = rs["VALOR TOTAL DA NOTA"].isNull() || (compras && rs["EMISSAO"].isNull());
    for (const db::Value& v : campos) falta = falta || vazio(v);
    if (falta) continue;
    QString texto = campos[0].text() + u'-' + campos[1].text() + u'-' + campos[2].text() + u'-' + campos[3].text();
    const db::Value cancelada = rs[compras ? "cancelada" : "CANCELADA"];
    // A NULL flag is listed as cancelled. Cancelled notes skip the party check below, so they
    // never raise either warning.
    if (cancelada.isNull() || cancelada.toBool()) {
      lista.linhas.push_back({texto + QStringLiteral("- Nota Cancelada"), rs["chave"].variant()});
      continue;
    }
    const QString codigo = campos[3].text();
    // Both are set together or not at all, so testing nome is enough before cnpj is dereferenced.
    std::optional<QString> nome, cnpj;
    if (compras) {
      if (const auto f = registers::lefornecedor(bnc, codigo)) {
        nome = (*f)[registers::Fornecedor::Nome];
        cnpj = (*f)[registers::Fornecedor::Cgc];
      }
    } else if (const auto c = registers::lecliente(bnc, codigo)) {
      nome = c->cliente;
      cnpj = c->cgc;
    }
    if (!nome) {
      // The text says client for suppliers as well, since this branch serves both directions.
      texto += QStringLiteral("- Cliente não cadastrado!");
      lista.semcadastro = true;
    } else if (cnpj->isEmpty()) {
      texto += QStringLiteral("- Cnpj Invalido!");
    } else if (common::validacnpjcpf(*cnpj)) {
      texto += u'-' + *nome;
    } else {
      texto += QStringLiteral("- Cnpj Invalido!");
      lista.cnpjinvalido = true;
    }
    lista.linhas.push_back({texto, rs["chave"].variant()});
  }
  return lista;
}

void empresadoarquivo(PedidoRedf& pedido, const common::IssuingCompany& e) {
  // With several companies the file is headed by the CNPJ of the one being worked with; with a
  // single company the default one is used.
  pedido.cnpjpadrao = e.numeroempresas > 1 ? e.cnpjempresa : e.cnpjpadrao;
  pedido.empresa = filtroempresa(e);
}

// Used by the form for its label and by gravaredf for the file, so the folder shown and the folder
// written are the same.
QString pastaredf(const QString& pastadados) { return QDir(pastadados).filePath(QStringLiteral("redf")); }

// Returns normally for success and for stops, told apart by parada; exceptions are left to the
// caller. passo runs 1 to 6: amounts, file, selection, checks, writing, closing.
ResultadoRedf gravaredf(const db::Connection& bnc, const PedidoRedf& p, int& passo) {
  ResultadoRedf fim;
  fim.pasta = pastaredf(p.pastadados);
  fim.caminho = QDir(fim.pasta).filePath(p.arquivo);

  passo = 1;
  // Has to come before the notes are read, so that their amounts arrive as 0 and not as empty
  // fields. It is committed by itself, so the zeros remain even if the run stops later.
  zeranulos(bnc);

  passo = 2;
  if (!QDir().mkpath(fim.pasta)) {
    fim.parada = ParadaRedf::PastaNaoCriada;
    return fim;
  }
  ArquivoRedf arquivo(fim.caminho);
  if (!arquivo.cria()) {
    fim.parada = ParadaRedf::ArquivoNaoCriado;
    return fim;
  }
  // Every way out closes the file (QFile on its destruction); what was
  // written stays.
  arquivo.grava({QStringLiteral("10"), p.versao, common::formatacamponumero(p.cnpjpadrao, 14), p.datainicial, p.datafinal});

  passo = 3;
  const bool compras = p.direcao == DirecaoRedf::Entradas;
  // Applies only when single notes were to be chosen. Record 10 has been written by this point, so
  // the file already exists when the run stops here.
  if (!p.todas && p.chaves.isEmpty()) {
    fim.parada = ParadaRedf::NenhumaMarcada;
    return fim;
  }
  const TabelasVenda tabelas = tabelasvenda(p.serie);
  db::RecordSet notas;
  // All sales are read from the table by period and company, so notes that the list left out or
  // that were entered since are included. All purchases go through the keys of the list instead.
  if (!compras && p.todas) {
    notas = bnc.query(QStringLiteral("SELECT %1 FROM [%2] WHERE [DATA EMISSAO] >= ? AND [DATA EMISSAO] < ?%3 "
                                     "ORDER BY [DATA EMISSAO], [NUMERO DA NOTA]")
                          .arg(ColunasVenda, tabelas.notas, p.empresa.sql),
                      limites(p.periodo) + p.empresa.params);
  } else if (!p.chaves.isEmpty()) {
    notas =
        bnc.query(compras ? QStringLiteral("SELECT %1 FROM COMPRAS WHERE [__chave] IN (%2) ORDER BY EMISSAO, [NUMERO DA NOTA]")
                                .arg(ColunasCompra, db::placeholders(p.chaves.size()))
                          : QStringLiteral("SELECT %1 FROM [%2] WHERE [__chave] IN (%3) "
                                           "ORDER BY [DATA EMISSAO], [NUMERO DA NOTA]")
                                .arg(ColunasVenda, tabelas.notas, db::placeholders(p.chaves.size())),
                  p.chaves);
  }
  Clientes clientes;
  // Read once for the whole run; notasaida needs it to match notes and items stored without a
  // company.
  const QString primeira = common::primeiraempresa(bnc);
  // The set stays unopened when all purchases were asked for but the list was empty. The run then
  // goes on and writes a file with record 10 and a record 90 of zeros.
  if (notas.isOpen()) {
    for (notas.moveFirst(); !notas.eof(); notas.moveNext()) {
      const std::optional<ResultadoRedf> parada =
          compras ? notaentrada(bnc, p, notas, arquivo, passo) : notasaida(bnc, p, tabelas, notas, arquivo, clientes, primeira, passo);
      // The first bad note ends the run. Only the four fields that name it are copied, so that the
      // folder and path already in fim are kept.
      if (parada) {
        fim.parada = parada->parada;
        fim.codigo = parada->codigo;
        fim.nome = parada->nome;
        fim.nota = parada->nota;
        return fim;
      }
    }
  }

  passo = 6;
  QStringList r90{QStringLiteral("90")};
  for (int n : arquivo.contagem) {
    // Each count has exactly five places in record 90, so 99999 is the largest that fits. Beyond
    // it the run ends with no record 90 written.
    if (n > 99999) {
      fim.parada = ParadaRedf::ContagemExcedida;
      return fim;
    }
    // Three uncancelled series U sales with seven lines in all give
    // 90|00003|00007|00003|00003|00003, the counts standing in the order of types 20 to 60.
    r90 << QString::number(n).rightJustified(5, u'0');
  }
  arquivo.grava(r90);
  arquivo.fecha();
  return fim;
}

}  // namespace fiscal
