/*
 * Holds the rules and SQL of the withdrawal orders in ORDEM and of the rows that go with them in
 * ITENS, ANDAMENTO and OPRODUCAO. The board functions return query text with its values, and turn
 * an order's dates into a stage. The header form and the dates panel save the same row, so each
 * passes along the row it loaded, and a clash with another station's change comes back as a
 * conflict, not an overwrite. Those saves, the item save and the delete open a transaction, take
 * the client's, order's or units' turn before reading what they depend on, and commit at the end.
 * An order may have two rows, told apart by producao p1.
 */
#include "workshop/order_record.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_rows.h"
#include "platform/db/error.h"
#include "platform/db/free_naming.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "workshop/hydro_record.h"

namespace workshop {
namespace {

// The board's fields: the ORDEM column and the field name the query gives it.
struct CampoQuadro {
  const char* coluna;
  const char* nome;
};
// estagiodalinha looks fields up by the second name of each pair, so renaming one it uses makes it
// throw. "Data Entrega" is selected twice, as "Entrega" and as "Data Entrega"; the stage is worked
// out from the latter.
constexpr CampoQuadro kCampos[15] = {
    {"numero ordem", "Ordem Produção"}, {"NUMERO RETIRADA", "Retirada"},
    {"Data Emissao", "Data Emissao"},   {"Data Retirada", "Data Retirada"},
    {"Data Entrada", "Data Entrada"},   {"Triagem", "Triagem"},
    {"DATA SAIDA", "Prev Saida"},       {"Data Finalizacao", "Finalizacao"},
    {"DATA APROVACAO", "Aprovacao"},    {"data aprovacao final", "Aprov Final"},
    {"Data Entrega", "Entrega"},        {"Retirado por", "Retirado por"},
    {"entregue por", "entregue por"},   {"Data Entrega", "Data Entrega"},
    {"NF SAIDA", "Nota Fiscal"},
};

QString selecaoquadro() {
  QStringList campos;
  for (const CampoQuadro& c : kCampos)
    campos << QStringLiteral("[%1] AS [%2]").arg(QString::fromUtf8(c.coluna), QString::fromUtf8(c.nome));
  // With the row key the board's data control reads the keys at once and
  // the rows a page at a time, as the grid shows them.
  return QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(", [__chave] FROM ORDEM");
}

// The production order number is a decimal text: the longer the higher.
const char* const kPorProducao = "LEN([NUMERO ORDEM]) DESC, [NUMERO ORDEM] DESC";

constexpr int kDias[] = {0, 30, 60, 90, 180, 360};

// A typed date as the value of a date column: null when it is no date.
QVariant datadigitada(const QString& texto) {
  // The null keeps the date-time type, so the value still reaches the column as a date parameter
  // and not as an untyped one.
  if (texto.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDateTime));
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return QVariant(QMetaType(QMetaType::QDateTime));
  return QDateTime(d->date(), QTime(0, 0));
}

// A typed date of the dates panel: a text that is no date is the step's failure.
QDateTime datapainel(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) throw db::DbError(db::err::CommandError, QStringLiteral("Data inválida: %1").arg(texto));
  return QDateTime(d->date(), QTime(0, 0));
}

// The order's main-line row (producao p1 false or null), the one the
// form's header and dates panel load.
db::SqlCondition linhaprincipal(const QString& numero) {
  return {QStringLiteral("[NUMERO RETIRADA] = ? AND COALESCE([producao p1], FALSE) = FALSE"), {numero}};
}

// A date box shows the day, not the time of day: one still showing the
// day of the value loaded holds that value, its time too.
QVariant diadolido(const std::optional<db::LoadedRow>& lido, const QString& coluna, const QVariant& digitado) {
  if (!lido || db::isNull(digitado)) return digitado;
  // With 05/03/2024 14:30 loaded and 05/03/2024 in the box, the loaded value is returned and the
  // column does not count as changed. With 06/03/2024 in the box, that day at 00:00 is returned.
  // An emptied box returns its null, which does count as a change.
  const std::optional<QVariant> antes = lido->value(coluna);
  if (antes && !db::isNull(*antes) && db::toDate(*antes) == db::toDate(digitado)) return *antes;
  return digitado;
}

QString textodia(const std::optional<QVariant>& v) {
  if (!v || db::isNull(*v)) return {};
  return db::toDate(*v).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// ---- The board ----------------------------------------------------------

const std::array<Estagio, 7>& estagios() {
  // The position in this table is the stage number that estagiodaordem returns, so entries cannot
  // be reordered on their own.
  static const std::array<Estagio, 7> e{{
      {"Aguardando Retirada", QColor(0xFF, 0x80, 0x80)},
      {"Busca", QColor(0xFF, 0xC0, 0x80)},
      {"Recebimento", QColor(0xFF, 0xC0, 0xC0)},
      {"Aguardando Checklist", QColor(0xFF, 0xFF, 0x80)},
      {"Aguardando Aprovação", QColor(0xC0, 0xC0, 0xFF)},
      {"Em Manutenção", QColor(0x00, 0xFF, 0xFF)},
      {"Expedição", QColor(0x80, 0xFF, 0x80)},
  }};
  return e;
}

// The tests overwrite one another, so their order is the rule: the last one that holds wins, and a
// gap early in the process outranks later dates. With issue, withdrawal and entry dates set, the
// answer is 3. With issue, withdrawal and delivery set but no entry, the delivery test gives 6 and
// the last test turns it into 2. No dates at all give -1.
int estagiodaordem(const DatasEstagio& d) {
  int estagio = -1;
  if (d.emissao && !d.retirada) estagio = 0;
  if (d.entrega) estagio = 6;
  if (d.aprovacaofinal && !d.entrega) estagio = 5;
  if (d.triagem && !d.aprovacaofinal) estagio = 4;
  if (d.entrada && !d.triagem) estagio = 3;
  if (d.retirada && !d.entrada) estagio = 2;
  return estagio;
}

int estagiodalinha(const db::RecordSet& rs, int linha) {
  auto presente = [&](const char* campo) {
    const int i = rs.fieldIndex(QString::fromUtf8(campo));
    // A missing field throws, since treating it as an empty date would quietly put orders in the
    // wrong stage.
    if (i < 0) throw db::DbError(db::err::CommandError, QStringLiteral("Campo ausente: %1").arg(QString::fromUtf8(campo)));
    return !db::isNull(rs.valueAt(linha, i));
  };
  DatasEstagio d;
  d.emissao = presente("Data Emissao");
  d.retirada = presente("Data Retirada");
  d.entrada = presente("Data Entrada");
  d.triagem = presente("Triagem");
  d.aprovacaofinal = presente("Aprov Final");
  d.entrega = presente("Data Entrega");
  return estagiodaordem(d);
}

const std::array<const char*, 15>& camposquadro() {
  // Filled once, at the first call. It keeps pointers to the string literals in kCampos, which
  // live as long as the program.
  static const std::array<const char*, 15> c = [] {
    std::array<const char*, 15> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = kCampos[i].nome;
    return a;
  }();
  return c;
}

// Each entry has a caption, the column the period filter tests and the ORDER BY text. They differ
// in the last entry, which sorts by production number but filters by entry date. The position is
// the option number, and colunadatarelatorio in order_papers_record.cpp relies on the same
// sequence.
const std::array<OpcaoOrdenacao, 9>& opcoesordenacao() {
  static const std::array<OpcaoOrdenacao, 9> o{{
      {"Por Data de Emissão", "DATA EMISSAO", "[DATA EMISSAO] DESC"},
      {"Por Data Retirada", "DATA RETIRADA", "[DATA RETIRADA] DESC"},
      {"Por Data de Entrada", "DATA ENTRADA", "[DATA ENTRADA] DESC"},
      {"Por Data de Triagem", "TRIAGEM", "[TRIAGEM] DESC"},
      {"Por data aprovacao final", "data aprovacao final", "[data aprovacao final] DESC"},
      {"Por Data de Previsão de Saída", "DATA SAIDA", "[DATA SAIDA] DESC"},
      {"Por Data de Finalização", "DATA FINALIZACAO", "[DATA FINALIZACAO] DESC"},
      {"Por Data de Entrega", "DATA ENTREGA", "[DATA ENTREGA] DESC"},
      {"Por Ordem de Produção", "DATA ENTRADA", kPorProducao},
  }};
  return o;
}

const std::array<const char*, 6>& periodos() {
  static const std::array<const char*, 6> p{"Este Mês", "30 Dias", "60 Dias", "90 Dias", "180 Dias", "360 Dias"};
  return p;
}

ConsultaQuadro filtroperiodo(int periodo, int opcao, int colunaanterior, const QDate& hoje, QDate& inicio) {
  const auto& opcoes = opcoesordenacao();
  // With no valid option, the filter keeps the column used before and the query gets no ORDER BY.
  // colunaanterior itself has to be 0 to 8, or at() throws.
  const int indice = opcao >= 0 && opcao < int(opcoes.size()) ? opcao : colunaanterior;
  const QString coluna = QString::fromUtf8(opcoes.at(size_t(indice)).colunadata);
  ConsultaQuadro c;
  c.sql = selecaoquadro() + QStringLiteral(" WHERE [producao p1] = FALSE AND ");
  // Choice 0 and the -1 of an empty box both mean the current month. Only the column name, taken
  // from the fixed table, is joined into the SQL; the month, the year and the start date go as
  // parameters.
  if (periodo <= 0) {
    c.sql += QStringLiteral("MONTH([%1]) = ? AND YEAR([%1]) = ?").arg(coluna);
    c.params = {hoje.month(), hoje.year()};
    inicio = hoje;
  } else {
    // Choices above 5 count as 5. With today at 31/03/2024, choice 1 goes back 30 days and takes
    // rows from 01/03/2024 00:00 on.
    const int dias = kDias[std::min(periodo, 5)];
    inicio = hoje.addDays(-dias);
    c.sql += QStringLiteral("[%1] >= ?").arg(coluna);
    c.params = {QDateTime(inicio, QTime(0, 0))};
  }
  if (opcao >= 0 && opcao < int(opcoes.size()))
    c.sql += QStringLiteral(" ORDER BY ") + QString::fromUtf8(opcoes[size_t(opcao)].ordenacao);
  return c;
}

// There is no test on producao p1, so an order with a second row shows both.
ConsultaQuadro buscaordem(const QString& numero) {
  return {selecaoquadro() + QStringLiteral(" WHERE [NUMERO RETIRADA] = ?"), {numero}};
}

// Rows whose producao p1 is null are taken as well as those where it is FALSE; filtroperiodo asks
// for FALSE alone.
ConsultaQuadro vistames(const QDate& hoje) {
  return {selecaoquadro() +
              QStringLiteral(" WHERE MONTH([DATA EMISSAO]) = ? AND YEAR([DATA EMISSAO]) = ? AND "
                             "([producao p1] = FALSE OR [producao p1] IS NULL) ORDER BY ") +
              QString::fromUtf8(kPorProducao),
          {hoje.month(), hoje.year()}};
}

// ---- The order number ---------------------------------------------------

FormaNumero formadonumero(const QString& texto) {
  if (texto.isEmpty()) return FormaNumero::Vazio;
  // Index 10 is the eleventh character, the place for the optional letter. So 0000126001A passes
  // as an order, 00001260012 stops here, and 0000126001AB goes on to be too long. This test
  // precedes the length test, so a longer text with a digit in that place also answers
  // DigitoNaDecima.
  if (texto.size() >= 11 && texto[10].isDigit()) return FormaNumero::DigitoNaDecima;
  if (texto.size() > 11) return FormaNumero::Longo;
  const int aparado = int(texto.trimmed().size());
  // One to five characters after trimming are read as a client code, whether digits or not;
  // codigodeclienteaceito checks the digits. A text of blanks alone trims to 0 and falls through
  // to Ordem.
  if (aparado >= 1 && aparado <= 5) return FormaNumero::Cliente;
  return FormaNumero::Ordem;
}

namespace {
bool digitos(QStringView texto) {
  // The empty test is needed because all_of answers true for an empty range.
  return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

bool codigodeclienteaceito(const QString& texto) { return digitos(QStringView(texto).trimmed()); }

bool numeronovoaceito(const QString& texto) {
  const QStringView aparado = QStringView(texto).trimmed();
  // What follows the first ten digits is not looked at here: 0000126001A is accepted and
  // 000012600, with nine, is refused.
  return aparado.size() >= 10 && digitos(aparado.left(10));
}

QString numeroinvalido() {
  return QStringLiteral("Formato Invalido!! O Número da Ordem São 10 Digitos: Cliente, Ano e Sequência (Ex: 0000126001), "
                        "e Uma Letra se Preciso. Para Ver as Ordens de Um Cliente Digite o Seu Código (5 Digitos).");
}

QString numeroproducao(const db::Connection& bnc4, const QString& retirada, bool* criado) {
  const QString busca = QStringLiteral("SELECT ONUMERO FROM OPRODUCAO WHERE ORETIRADA = ?");
  // Looks first and inserts only when the order has no number yet. The insert names just
  // ORETIRADA, so ONUMERO has to be read back afterwards. That second read also serves when
  // another station inserted first: criado is then false and its number is returned. Pass null for
  // criado when the difference does not matter.
  QVariant n = bnc4.scalar(busca, {retirada});
  if (criado) *criado = false;
  if (db::isNull(n)) {
    // In the order's turn: a station giving it its number meanwhile is
    // waited for, and both read the one number that stands.
    const bool novo = db::insertIfAbsent(bnc4, QStringLiteral("OPRODUCAO"), {QStringLiteral("ORETIRADA = ?"), {retirada}},
                                         {{QStringLiteral("ORETIRADA"), retirada}});
    if (criado) *criado = novo;
    n = bnc4.scalar(busca, {retirada});
  }
  return db::toText(n).trimmed();
}

std::optional<QString> geranumeroproducao(const db::Connection& bnc4, const QString& retirada) {
  if (retirada.trimmed().isEmpty()) return std::nullopt;
  db::Transaction tx(bnc4.database());
  bool criado = false;
  const QString n = numeroproducao(bnc4, retirada, &criado);
  tx.commit();
  // A number that already existed is not returned: nullopt covers both that and a blank order
  // number, so a value means one was created by this call.
  if (!criado) return std::nullopt;
  return n;
}

// ---- Saving -------------------------------------------------------------

RecusaCabecalho conferecabecalho(const CabecalhoOrdem& c) {
  // The first failing test decides the answer. The client has to equal the first five characters
  // of the number exactly, so 0000126001 can be saved under 00001 and no other client.
  if (c.cliente.isEmpty()) return RecusaCabecalho::ClienteEmBranco;
  if (c.cliente != c.numero.left(5)) return RecusaCabecalho::ClienteDeOutraOrdem;
  if (c.numero.trimmed().isEmpty()) return RecusaCabecalho::NumeroEmBranco;
  return RecusaCabecalho::Nenhuma;
}

GravacaoOrdem gravacabecalho(const db::Connection& bnc4, const db::Connection& bnc, const CabecalhoOrdem& c) {
  GravacaoOrdem g;
  // The RETIRADO flag follows the issue date: it is true when that box holds a readable date,
  // whatever the withdrawal date says.
  g.retirado = common::readDayMonthYear(c.emissao).has_value() && !c.emissao.trimmed().isEmpty();
  g.numero = c.numero;
  db::Transaction tx(bnc4.database());
  if (c.novo) {
    // The client's turn comes before the search for a free number, so two stations saving new
    // orders for one client cannot settle on the same one. When the proposed number was taken
    // meanwhile, g.numero differs from c.numero and tomadopor tells who has it. An existing order
    // keeps its number and needs just its own turn.
    registers::travacliente(bnc, c.numero.left(5));
    g.numero = registers::numerolivre(bnc, c.numero);
    if (registers::passoudomaximo(g.numero))
      throw db::DbError(db::err::CommandError, QStringLiteral("O cliente passou de 999 ordens no ano"));
    if (g.numero != c.numero) g.tomadopor = registers::quemtomou(bnc, c.numero, registers::Documento::Ordem);
  } else {
    registers::travaordem(bnc4, c.numero);
  }
  db::RecordSet rs;
  const QString daordem = QStringLiteral(
      "SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND ([producao p1] = FALSE OR [producao p1] IS NULL) "
      "ORDER BY [NOME DO CLIENTE]");
  // A date box showing the day of the value loaded keeps that value.
  const std::optional<db::LoadedRow> lido = c.novo ? std::nullopt : c.lido;
  auto data = [&](const char* coluna, const QString& texto) {
    return diadolido(lido, QString::fromUtf8(coluna), datadigitada(texto));
  };
  // Each column is paired with the value on the form. producao p1 is written as false, which makes
  // this the order's main row, the same one that the daordem query selects.
  const std::pair<const char*, QVariant> colunas[] = {
      {"NUMERO RETIRADA", g.numero},
      {"VEICULO", c.veiculo},
      {"CHAPA", c.chapa},
      {"DATA EMISSAO", data("DATA EMISSAO", c.emissao)},
      {"CODIGO CLIENTE", c.cliente},
      {"RETIRADO POR", c.retiradopor},
      {"DATA RETIRADA", data("DATA RETIRADA", c.dataretirada)},
      {"OBSERVACAO", c.observacao},
      {"SELO INICIAL", c.seloinicial},
      {"SELO FINAL", c.selofinal},
      {"DATA ENTRADA", data("DATA ENTRADA", c.entrada)},
      {"RETIRADO", g.retirado},
      {"NOME DO CLIENTE", c.nome},
      {"DATA SAIDA", data("DATA SAIDA", c.saida)},
      {"OBS PRODUCAO", c.obsproducao},
      {"NUMERO ORDEM", c.numeroordem},
      {"NF REMESSA", c.nfremessa},
      {"DATA NOTA", data("DATA NOTA", c.datanota)},
      {"TRIAGEM", data("TRIAGEM", c.triagem)},
      {"PROCEDIMENTO", c.procedimento},
      {"SIGLA", c.sigla},
      {"producao p1", false},
      {"NF SAIDA", c.nfsaida},
      {"OBSERVA PRODUCAO", c.observaproducao},
      {"DATA NFSAIDA", data("DATA NFSAIDA", c.datanfsaida)},
      {"DATA ENTREGA", data("DATA ENTREGA", c.entrega)},
      {"ATIVO FIXO", c.ativofixo},
  };
  // With the order as the screen loaded it, the columns its user changed.
  db::ColumnValues tela;
  for (const auto& [coluna, valor] : colunas) tela.push_back({QString::fromUtf8(coluna), valor});
  // With a loaded row, openForSave leaves in conflito the columns the user changed, or a clash. On
  // a clash the function returns before the commit, and the caller reads the details from
  // g.conflito. Without a loaded row, or for a new order, every column in the table is written.
  if (c.lido && !c.novo) {
    g.conflito = db::openForSave(rs, bnc4, daordem, {g.numero}, *c.lido, tela);
    if (!g.conflito.free()) return g;
  } else {
    rs.open(bnc4, daordem, {g.numero});
    g.conflito.writes = tela;
  }
  db::setWrites(rs, g.conflito);
  rs.update();
  // The client's quotes and orders share its counter.
  if (c.novo) registers::avancacontador(bnc, g.numero);
  // The order's first progress row, in the turn the progress sheet takes.
  db::insertIfAbsent(bnc4, QStringLiteral("ANDAMENTO"), {QStringLiteral("[NUMERO RETIRADA] = ?"), {g.numero}},
                     {{QStringLiteral("NUMERO RETIRADA"), g.numero}});
  tx.commit();
  g.gravada = true;
  // The stored row goes back to the caller, so that the next save from the same screen compares
  // with what this one left.
  g.gravado = g.conflito.saved(db::loadedRow(rs));
  return g;
}

std::optional<PainelDatas> lepaineldatas(const db::Connection& bnc4, const QString& numero) {
  const db::LoadedRow linha = db::loadedRow(bnc4, QStringLiteral("ORDEM"), linhaprincipal(numero));
  // No main row means no panel: the caller gets nullopt, not a panel of empty boxes.
  if (!linha.stored) return std::nullopt;
  auto dia = [&](const char* coluna) { return textodia(linha.value(QString::fromUtf8(coluna))); };
  auto texto = [&](const char* coluna) { return db::toText(linha.value(QString::fromUtf8(coluna)).value_or(QVariant())); };
  PainelDatas p;
  p.numero = numero;
  p.emissao = dia("DATA EMISSAO");
  p.retirada = dia("DATA RETIRADA");
  p.entrada = dia("DATA ENTRADA");
  p.triagem = dia("TRIAGEM");
  p.saida = dia("DATA SAIDA");
  p.finalizacao = dia("DATA FINALIZACAO");
  p.aprovacao = dia("DATA APROVACAO");
  p.aprovacaofinal = dia("data aprovacao final");
  p.entrega = dia("DATA ENTREGA");
  p.retiradopor = texto("RETIRADO POR");
  p.entreguepor = texto("entregue por");
  // The whole row travels with the panel. gravapaineldatas needs it to see which boxes changed and
  // to give back the times of day that the boxes do not show.
  p.lido = linha;
  return p;
}

GravacaoPainel gravapaineldatas(const db::Connection& bnc4, const db::Connection& bnc, const PainelDatas& p, QString* producao) {
  if (p.numero.trimmed().isEmpty())
    throw ErroNaLinha(db::err::CommandError, QStringLiteral("O Número da Ordem Está em Branco"), 10);
  // linha records the step in progress, and the handlers at the end put it into ErroNaLinha.
  // Existing and new orders use different values for the same step, so a new step needs its value
  // set before it runs.
  int linha = 20;
  try {
    GravacaoPainel g;
    db::Transaction tx(bnc4.database());
    QString numero = p.numero;
    const QString cliente = numero.left(5);
    registers::travacliente(bnc, cliente);

    linha = 30;
    // The proposal was made outside this save: the client's next free
    // number when another station has saved it meanwhile.
    if (p.numeronovo) numero = registers::numerolivre(bnc, numero);
    if (registers::passoudomaximo(numero))
      throw db::DbError(db::err::CommandError, QStringLiteral("O cliente passou de 999 ordens no ano"));
    // Existence is tested inside the order's turn, because the choice between update and insert
    // below depends on the answer still being true when it writes.
    registers::travaordem(bnc4, numero);
    const bool existe = registers::existeordem(bnc4, numero);

    linha = existe ? 70 : 190;
    // The production number belongs to this transaction. producao is filled here, before the save
    // is complete, so a caller should use it only once the save has succeeded.
    const QString op = numeroproducao(bnc4, numero);
    if (producao) *producao = op;

    // The date columns of the non-empty panel fields, in the panel's order.
    const std::pair<const char*, const QString*> datas[] = {
        {"DATA EMISSAO", &p.emissao}, {"DATA RETIRADA", &p.retirada},       {"DATA ENTRADA", &p.entrada},
        {"DATA SAIDA", &p.saida},     {"DATA FINALIZACAO", &p.finalizacao}, {"TRIAGEM", &p.triagem},
        {"DATA ENTREGA", &p.entrega}, {"DATA APROVACAO", &p.aprovacao},     {"data aprovacao final", &p.aprovacaofinal},
    };
    linha = existe ? 310 : 640;
    QStringList colunas;
    db::Params valores;
    // Two lists are built side by side. tela feeds the update and the comparison with the loaded
    // row, with times of day restored; colunas and valores feed the insert, with plain days.
    db::ColumnValues tela{{QStringLiteral("RETIRADO POR"), p.retiradopor}, {QStringLiteral("NUMERO ORDEM"), op}};
    for (const auto& [nome, texto] : datas) {
      // An empty box adds no column, so an update leaves the stored date of that column alone. A
      // text that is not a date makes datapainel throw and the whole save fails.
      if (texto->isEmpty()) continue;
      const QString coluna = QString::fromUtf8(nome);
      const QDateTime dia = datapainel(*texto);
      colunas << QStringLiteral("[%1]").arg(coluna);
      valores << dia;
      tela.push_back({coluna, diadolido(p.lido, coluna, dia)});
    }
    const QVariant entrega =
        p.entrega.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(datapainel(p.entrega));
    // The progress row's delivery date is the box's: written when the box
    // shows another day than the order loaded (always for an order not loaded).
    bool entregamudou = true;
    linha = existe ? 610 : 1030;
    std::optional<db::RowClaim> claim;
    if (p.lido) {
      // The claim compares the loaded row with the stored one inside the order's turn. If it is
      // not free, nothing below is written, and the caller gets the number and the conflict.
      claim = db::claimRow(bnc4, QStringLiteral("ORDEM"), linhaprincipal(numero), *p.lido, tela);
      if (!claim->free()) {
        g.numero = numero;
        g.conflito = claim;
        return g;
      }
      if (p.lido->stored) {
        const QVariant antes = p.lido->value(QStringLiteral("DATA ENTREGA")).value_or(QVariant());
        // Compares days, not times, and counts a date appearing or disappearing as a change.
        // Loaded 10/03/2024 08:15 against a box of 10/03/2024 is no change; an empty column
        // against that box is one, and empty against empty is none.
        entregamudou =
            db::isNull(antes) != db::isNull(entrega) || (!db::isNull(entrega) && db::toDate(antes) != db::toDate(entrega));
      }
    }
    if (existe) {
      // The fields the user changed of the order loaded; of one not loaded,
      // every field the panel writes.
      const db::ColumnValues& escritas = claim ? claim->writes : tela;
      // When the user changed nothing the list is empty, and an UPDATE with an empty SET would not
      // be valid SQL.
      if (!escritas.empty()) {
        const db::SetClause sets = db::setClause(escritas);
        bnc4.execute(QStringLiteral("UPDATE ORDEM SET %1 WHERE [NUMERO RETIRADA] = ?").arg(sets.sql),
                     sets.params + db::Params{numero});
      }
      linha = 620;
      if (entregamudou)
        bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {entrega, numero});
    } else {
      // The client the number opens with, when registered, owns the new
      // order: the header shows it and saves it, and its orders list it.
      if (const std::optional<registers::Cliente> dono = registers::lecliente(bnc, cliente)) {
        colunas << QStringLiteral("[CODIGO CLIENTE]") << QStringLiteral("[NOME DO CLIENTE]");
        valores << dono->codigo << dono->cliente;
      }
      // Counted after the client columns were added, so marks, columns and values stay equal in
      // number and order. Two dates and a registered client make four extra columns and four extra
      // marks.
      QStringList marcas(colunas.size(), QStringLiteral("?"));
      const QString sql = QStringLiteral(
                              "INSERT INTO ORDEM ([NUMERO RETIRADA], [RETIRADO POR], [NUMERO ORDEM], [entregue por], "
                              "[producao p1]%1) VALUES (?, ?, ?, ?, FALSE%2)")
                              .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", ")),
                                   marcas.isEmpty() ? QString() : QStringLiteral(", ") + marcas.join(QStringLiteral(", ")));
      bnc4.execute(sql, db::Params{numero, p.retiradopor, op, p.entreguepor} + valores);
      linha = 1040;
      registers::avancacontador(bnc, numero);
      linha = 1060;
      // The order's first progress row, in the turn the progress sheet takes.
      db::takeKeyTurn(bnc4, QStringLiteral("ANDAMENTO"), {numero});
      // A progress row can be there before its order, so it is counted first and then either
      // created or given the delivery date. The turn taken just above keeps another station from
      // adding one between the count and the insert.
      if (bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero}).toInt() == 0) {
        linha = 1080;
        bnc4.execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA]) VALUES (?)"), {numero});
      } else {
        linha = 1100;
        bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {entrega, numero});
      }
    }
    // Read before the commit, while the turn is still held, so it shows what this save wrote and
    // not a later change by another station.
    const db::LoadedRow agora = db::loadedRow(bnc4, QStringLiteral("ORDEM"), linhaprincipal(numero));
    tx.commit();
    g.numero = numero;
    g.gravado = claim ? claim->saved(agora) : agora;
    return g;
  } catch (const ErroNaLinha&) {
    // This handler stands first so that an error already carrying its step passes on unchanged and
    // is not wrapped again with the current value of linha.
    throw;
  } catch (const platform::NumberedError& e) {
    throw ErroNaLinha(e.number(), e.description(), linha);
  } catch (const std::exception& e) {
    throw ErroNaLinha(5, QString::fromUtf8(e.what()), linha);
  }
}

// ---- Items --------------------------------------------------------------

void gravaitem(const db::Connection& bnc4, const ItemOrdem& item) {
  bool ok = false;
  double retirado = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(item.retirado.trimmed(), &ok);
  // The Brazilian reading comes first: "2,5" gives 2.5 and "1.234,5" gives 1234.5. A text it
  // refuses is tried again with commas turned into points, and one that is no number even then
  // counts as 0, as an empty one does.
  if (!ok) retirado = item.retirado.trimmed().isEmpty() ? 0 : QString(item.retirado).replace(u',', u'.').toDouble();
  db::Transaction tx(bnc4.database());
  // In the order's turn, which the roads that write its items again take
  // too: two stations writing the same item leave one row.
  registers::travaordem(bnc4, item.numero);
  // An item is written at once, under an order whose header may not be
  // saved yet.
  db::FreeNaming livre(bnc4.database(), QStringLiteral("ITENS"), {QStringLiteral("NUMERO RETIRADA")}, QStringLiteral("ORDEM"));
  db::RecordSet rs;
  // Order, client, description and extinguisher code together identify an item. Saving the same
  // four again updates the row found, while changing one of them adds a new row.
  rs.open(bnc4,
          QStringLiteral("SELECT * FROM ITENS WHERE [NUMERO RETIRADA] = ? AND [CODIGO CLIENTE] = ? AND DESCRICAO = ? AND "
                         "[CODIGO EXTINTOR] = ?"),
          {item.numero, item.cliente, item.descricao, item.codigo});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("NUMERO RETIRADA"), item.numero);
  rs.set(QStringLiteral("CODIGO CLIENTE"), item.cliente);
  rs.set(QStringLiteral("CODIGO EXTINTOR"), item.codigo);
  rs.set(QStringLiteral("DESCRICAO"), item.descricao);
  rs.set(QStringLiteral("RETIRADO"), retirado);
  rs.set(QStringLiteral("CAPACIDADE"), item.capacidade);
  rs.set(QStringLiteral("TIPO"), item.tipo);
  rs.update();
  tx.commit();
}

QString consultaitens() { return QStringLiteral("SELECT * FROM ITENS WHERE [NUMERO RETIRADA] = ? ORDER BY [CODIGO EXTINTOR]"); }

// ---- Deleting -----------------------------------------------------------

bool temequipamento(const db::Connection& bnc4, const QString& retirada) {
  return db::anyRow(bnc4.database(), bnc4.catalog(), QStringLiteral("SELECT 1 FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? LIMIT 1"), {retirada});
}

void marcanotasaida(const db::Connection& bnc4, const QString& retirada, const QString& nota, const QDate& dia) {
  // Replaces whatever note the order had; acrescentanotasaida is the one that adds to it.
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [NF SAIDA] = ?, [DATA NFSAIDA] = ? WHERE [NUMERO RETIRADA] = ?"),
               {nota, QDateTime(dia, QTime(0, 0)), retirada});
}

void acrescentanotasaida(const db::Connection& bnc4, const QString& retirada, const QString& nota) {
  // The note is appended exactly as given, so any separator has to come with it: "123" and "/456"
  // make "123/456". A second call finds the text already there and changes nothing, not even the
  // date. Orders without a note are skipped by the null test.
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [NF SAIDA] = [NF SAIDA] || ?, [DATA NFSAIDA] = NOW() "
                              "WHERE [NUMERO RETIRADA] = ? AND [NF SAIDA] IS NOT NULL AND CHARINDEX(?, [NF SAIDA]) = 0"),
               {nota, retirada, nota});
}

OrdemMantida excluiordem(const db::Connection& bnc4, const QString& retirada, bool segundalinha) {
  db::Transaction tx(bnc4.database());
  // In turn with the saves of the order's units, so a unit saved meanwhile
  // is seen here, or waits and finds its order gone.
  travaunidades(bnc4, retirada);
  if (temequipamento(bnc4, retirada)) return OrdemMantida::Equipamento;
  // With the order taken, every table that names it: a certificate made of
  // it keeps it too.
  const QStringList nomeada =
      db::namingsOf(bnc4.database(), bnc4.catalog(), QStringLiteral("ORDEM"), {{QStringLiteral("NUMERO RETIRADA"), retirada}});
  // Equipment is tested before the rest, because it has its own message with instructions. Any
  // other table that names the order is reported as a certificate. Both answers return before
  // anything is deleted.
  if (nomeada.contains(QStringLiteral("NOVA HIDRO"), Qt::CaseInsensitive)) return OrdemMantida::Equipamento;
  if (!nomeada.isEmpty()) return OrdemMantida::Certificado;
  bnc4.execute(QStringLiteral("DELETE FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {retirada});
  // segundalinha chooses which of the order's rows goes: false the main one, where a null flag
  // counts as false, true the second.
  bnc4.execute(QStringLiteral("DELETE FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND COALESCE([producao p1], FALSE) = ?"),
               {retirada, segundalinha});
  tx.commit();
  return OrdemMantida::Nenhuma;
}

QStringList mensagensordemmantida(OrdemMantida m) {
  switch (m) {
    case OrdemMantida::Equipamento:
      return {QStringLiteral("Sinto Muito!! Mas Esta Retirada Já Foi Confirmada E Não Pode Ser Excluida!"),
              QStringLiteral("Para Exclui-la Vá até a Identificação dos Equipamentos e exclua todos os Equipamentos!")};
    case OrdemMantida::Certificado:
      return {QStringLiteral("Esta Ordem tem Certificado emitido e Não Pode Ser Excluida!")};
    case OrdemMantida::Nenhuma:
      break;
  }
  // Nenhuma gives an empty list, so a caller that shows each text in turn shows nothing.
  return {};
}

int eliminaduplicatas(const db::Connection& bnc4) {
  db::Transaction tx(bnc4.database());
  // DUPLIC is emptied first, so that numbers left by an earlier run cannot bring orders into this
  // delete.
  bnc4.execute(QStringLiteral("DELETE FROM DUPLIC"));
  int apagadas = 0;
  if (common::executaprocedure(QStringLiteral("BNC4"), QStringLiteral("DUPLICADOS"))) {
    // The row DUPLICADOS kept of each number and line is its first one.
    apagadas = int(bnc4.execute(
        QStringLiteral("DELETE FROM ORDEM WHERE [NUMERO RETIRADA] IN (SELECT [NUMERO RETIRADA] FROM DUPLIC) AND [__chave] NOT IN "
                       "(SELECT MIN([__chave]) FROM ORDEM GROUP BY [NUMERO RETIRADA], COALESCE([producao p1], FALSE))")));
  }
  tx.commit();
  return apagadas;
}

}  // namespace workshop
