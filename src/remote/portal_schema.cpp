/*
 * Declares the portal's tables to a db::Schema and lends out the column lists of six of them. Each
 * list is a constant array whose entries pair two column names with a Forma. declara builds a
 * table from such an array, taking the portal name and the type that tipode gives for the Forma,
 * while the span functions expose the same array, so one edit changes both the declared table and
 * what callers see. The other tables are spelled out column by column in declaraportal and have no
 * list. Nothing here opens a connection or touches a row.
 */
#include "remote/portal_schema.h"

#include <iterator>

#include "platform/db/schema.h"
#include "registers/portal_account.h"
#include "registers/remote_server.h"

namespace remote {
namespace {

using F = Forma;
using db::ColumnType;

// The keys of every row the transfer writes.
#define CHAVE(nome) \
  { nome, nome, F::Chave }

// The entries' order is the order in which declara adds the columns and in which callers of
// colunasordem meet them. The Forma decides the type, not the name: TRIAGEM is a date here, while
// the ANDAMENTO list has a text column Triagem with its date apart in Data Triagem. NUMERO
// RETIRADA is Texto, so the order's number is declared as text and not as a number. RETIRADO,
// ATIVO FIXO and producao p1 are the yes/no columns. The three keys at the end must stay, since
// the index declara adds is built on them.
const ColunaPortal kOrdem[] = {
    {"NUMERO RETIRADA", "NUMERO RETIRADA", F::Texto},
    {"VEICULO", "VEICULO", F::Texto},
    {"CHAPA", "CHAPA", F::Texto},
    {"DATA EMISSAO", "DATA EMISSAO", F::Data},
    {"CODIGO CLIENTE", "CODIGO CLIENTE", F::Texto},
    {"APROVADO POR", "APROVADO POR", F::Texto},
    {"RETIRADO POR", "RETIRADO POR", F::Texto},
    {"DATA RETIRADA", "DATA RETIRADA", F::Data},
    {"OBSERVACAO", "OBSERVACAO", F::Texto},
    {"SELO INICIAL", "SELO INICIAL", F::Texto},
    {"SELO FINAL", "SELO FINAL", F::Texto},
    {"DATA ENTRADA", "DATA ENTRADA", F::Data},
    {"RETIRADO", "RETIRADO", F::SimNao},
    {"NOME DO CLIENTE", "NOME DO CLIENTE", F::Texto},
    {"DATA SAIDA", "DATA SAIDA", F::Data},
    {"OBS PRODUCAO", "OBS PRODUCAO", F::Texto},
    {"DATA APROVACAO", "DATA APROVACAO", F::Data},
    {"DATA FINALIZACAO", "DATA FINALIZACAO", F::Data},
    {"NUMERO ORDEM", "NUMERO ORDEM", F::Texto},
    {"NF REMESSA", "NF REMESSA", F::Texto},
    {"DATA NOTA", "DATA NOTA", F::Data},
    {"TRIAGEM", "TRIAGEM", F::Data},
    {"PROCEDIMENTO", "PROCEDIMENTO", F::Texto},
    {"SIGLA", "SIGLA", F::Texto},
    {"ATIVO FIXO", "ATIVO FIXO", F::SimNao},
    {"producao p1", "producao p1", F::SimNao},
    {"LOTE", "LOTE", F::Texto},
    {"RI DO PO", "RI DO PO", F::Texto},
    {"LOTE1", "LOTE1", F::Texto},
    {"DATA ENTREGA", "DATA ENTREGA", F::Data},
    {"MEIO TRANSPORTE", "MEIO TRANSPORTE", F::Texto},
    CHAVE("empresa"),
    CHAVE("regiao"),
    CHAVE("cidade"),
};

// Each stage's releaser (text) and its date.
const ColunaPortal kAndamento[] = {
    {"NUMERO RETIRADA", "NUMERO RETIRADA", F::Texto},
    {"Triagem", "Triagem", F::Texto},
    {"Data Triagem", "Data Triagem", F::Data},
    {"Remocao rotulos", "Remocao rotulos", F::Texto},
    {"Data Remocao", "Data Remocao", F::Data},
    {"marcacao", "marcacao", F::Texto},
    {"data marcacao", "data marcacao", F::Data},
    {"Rastreabilidade", "Rastreabilidade", F::Texto},
    {"data rastreabilidade", "data rastreabilidade", F::Data},
    {"TESTE Baixa", "TESTE Baixa", F::Texto},
    {"data baxia", "data baxia", F::Data},
    {"Teste alta", "Teste alta", F::Texto},
    {"data teste alta", "data teste alta", F::Data},
    {"PINTURA", "PINTURA", F::Texto},
    {"LIBERADO PNT", "LIBERADO PNT", F::Data},
    {"RECARGA CO2", "RECARGA CO2", F::Texto},
    {"data co2", "data co2", F::Data},
    {"recarga ABC", "recarga ABC", F::Texto},
    {"data abc", "data abc", F::Data},
    {"recarga BC", "recarga BC", F::Texto},
    {"data bc", "data bc", F::Data},
    {"recarga AP", "recarga AP", F::Texto},
    {"data ap", "data ap", F::Data},
    {"Recarga Esa", "Recarga Esa", F::Texto},
    {"data ESa", "data ESa", F::Data},
    {"INSPECAO", "INSPECAO", F::Texto},
    {"LIBERADO INSP", "LIBERADO INSP", F::Data},
    {"V INTERNA", "V INTERNA", F::Texto},
    {"LIBERADO VINT", "LIBERADO VINT", F::Data},
    {"V EXTERNA", "V EXTERNA", F::Texto},
    {"LIBERADO EXTER", "LIBERADO EXTER", F::Data},
    {"V ROSCAS", "V ROSCAS", F::Texto},
    {"LIBERADO ROSC", "LIBERADO ROSC", F::Data},
    {"DECAPAGEM", "DECAPAGEM", F::Texto},
    {"LIBERADO DEC", "LIBERADO DEC", F::Data},
    {"FOSFATIZACAO", "FOSFATIZACAO", F::Texto},
    {"LIBERADO FOS", "LIBERADO FOS", F::Data},
    {"PINTURA INTERNA", "PINTURA INTERNA", F::Texto},
    {"LIBERADO PNTINT", "LIBERADO PNTINT", F::Data},
    {"TESTE DESCARGA", "TESTE DESCARGA", F::Texto},
    {"LIBERADO DESC", "LIBERADO DESC", F::Data},
    {"SECAGEM INTERNA", "SECAGEM INTERNA", F::Texto},
    {"LIBERADO INT", "LIBERADO INT", F::Data},
    {"TESTE ESTANQUEIDADE", "TESTE ESTANQUEIDADE", F::Texto},
    {"LIBERADO EST", "LIBERADO EST", F::Data},
    {"Pressurizacao", "Pressurizacao", F::Texto},
    {"data press", "data press", F::Data},
    {"selagem", "selagem", F::Texto},
    {"data selo", "data selo", F::Data},
    {"INSPECAO FINAL", "INSPECAO FINAL", F::Texto},
    {"LIBERADO FIN", "LIBERADO FIN", F::Data},
    {"expedicao", "expedicao", F::Texto},
    {"data expedicao", "data expedicao", F::Data},
    {"DATA FINALIZACÃO", "DATA FINALIZACÃO", F::Data},
    {"DATA ENTREGA", "DATA ENTREGA", F::Data},
    CHAVE("regiao"),
    CHAVE("empresa"),
    CHAVE("cidade"),
};

// Here the two names of an entry can differ, so they can't be swapped or merged: NUMERO SERIE goes
// with CILINDRO, DESCRICAO with NOME DA PEÇA, CODIGO PEÇA with CODIGO PECA (the cedilla only) and
// QUANTIDADE with quantidade (the case only). Only the portal name of each becomes a column of the
// declared table. The order's number is in CODIGO RETIRADA, the name declaraportal passes for the
// index. VALOR DA PEÇA and QUANTIDADE are the two columns declared as Double.
const ColunaPortal kPecas[] = {
    {"PATRIMONIO", "PATRIMONIO", F::Texto},
    {"CODIGO RETIRADA", "CODIGO RETIRADA", F::Texto},
    {"NUMERO SERIE", "CILINDRO", F::Texto},
    {"CODIGO PEÇA", "CODIGO PECA", F::Texto},
    {"DESCRICAO", "NOME DA PEÇA", F::Texto},
    {"VALOR DA PEÇA", "VALOR DA PEÇA", F::PontoNumero},
    {"LOTE", "LOTE", F::Texto},
    {"DATA DA TROCA", "DATA DA TROCA", F::Data},
    {"GARANTIA", "GARANTIA", F::Texto},
    {"MOTIVO", "MOTIVO", F::Texto},
    {"QUANTIDADE", "quantidade", F::PontoNumero},
    {"EPI", "EPI", F::Texto},
    CHAVE("empresa"),
    CHAVE("regiao"),
    CHAVE("cidade"),
};

// The slots' columns, in the local table's order.
#define SLOTS(c, f)                                                                                                 \
  {c "1", c "1", f}, {c "2", c "2", f}, {c "3", c "3", f}, {c "4", c "4", f}, {c "5", c "5", f}, {c "6", c "6", f}, \
      {c "7", c "7", f}, {                                                                                          \
    c "8", c "8", f                                                                                                 \
  }
// Each SLOTS line grows into eight entries, the digit being joined to the name as adjacent string
// literals: SLOTS("PECA", F::Texto) gives PECA1 to PECA8. The columns are therefore grouped by
// kind and not by slot. Counting from 0 with OSNUMERO, slot 3 has its part at entry 3, its
// description at 11 and its quantity at 19. With the three keys that makes 28 entries. A ninth
// slot means a change in the macro, which adds the column to all three groups at once.
const ColunaPortal kPecasMangueira[] = {
    {"OSNUMERO", "OSNUMERO", F::Texto},
    SLOTS("PECA", F::Texto),
    SLOTS("DESCRICAO", F::Texto),
    SLOTS("QUANTIDADE", F::PontoNumero),
    CHAVE("EMPRESA"),
    CHAVE("REGIAO"),
    CHAVE("CIDADE"),
};
#undef SLOTS

// No entry here is a Data: MESANO DE FABRICACAO, PROXIMA INSPECAO and PROXIMO MANUTENCAO are Texto
// and end up as Memo, so the database can't compare them as dates. The four COMPRIMENTO columns
// are numbers, but DIAMETRO and PRESSAO DE ENSAIO are text. MARCACAO is a yes/no here, unlike the
// marcacao of the ANDAMENTO list, which holds text. The two names are the same in each entry, and
// OSNUMERO holds the order's number.
const ColunaPortal kTesteMangueira[] = {
    {"OSNUMERO", "OSNUMERO", F::Texto},
    {"IDENTIFICACAO", "IDENTIFICACAO", F::Texto},
    {"MARCA DO DUTO FLEXIVEL", "MARCA DO DUTO FLEXIVEL", F::Texto},
    {"MARCA DA UNIAO", "MARCA DA UNIAO", F::Texto},
    {"DIAMETRO", "DIAMETRO", F::Texto},
    {"COMPRIMENTO NOMINAL", "COMPRIMENTO NOMINAL", F::PontoNumero},
    {"TIPO", "TIPO", F::Texto},
    {"MESANO DE FABRICACAO", "MESANO DE FABRICACAO", F::Texto},
    {"PRESSAO DE ENSAIO", "PRESSAO DE ENSAIO", F::Texto},
    {"COMPRIMENTO REAL", "COMPRIMENTO REAL", F::PontoNumero},
    {"COMPRIMENTO LUVA DE EMPATAMENTO", "COMPRIMENTO LUVA DE EMPATAMENTO", F::PontoNumero},
    {"CARCAÇA TEXTIL E REVESTIMENTO APROV", "CARCAÇA TEXTIL E REVESTIMENTO APROV", F::SimNao},
    {"UNIOES", "UNIOES", F::SimNao},
    {"VEDACAO DE BORRACHA", "VEDACAO DE BORRACHA", F::SimNao},
    {"MARCACAO", "MARCACAO", F::SimNao},
    {"ENSAIO HIDROSTATICO APROV", "ENSAIO HIDROSTATICO APROV", F::SimNao},
    {"REEMPATACAO", "REEMPATACAO", F::SimNao},
    {"COMPRIMENTO FINAL", "COMPRIMENTO FINAL", F::PontoNumero},
    {"SUBSTITUICAO UNIOES", "SUBSTITUICAO UNIOES", F::SimNao},
    {"SUBSTITUICAO VEDACOES", "SUBSTITUICAO VEDACOES", F::SimNao},
    {"SUBSTITUICAO ANEIS", "SUBSTITUICAO ANEIS", F::SimNao},
    {"NOVO ENSAIO HIDROSTATICO SIM", "NOVO ENSAIO HIDROSTATICO SIM", F::SimNao},
    {"NOVO ENSAIO HIDROSTATICO APROV", "NOVO ENSAIO HIDROSTATICO APROV", F::SimNao},
    {"SECAGEM", "SECAGEM", F::SimNao},
    {"LIMPEZA", "LIMPEZA", F::SimNao},
    {"RESULTADO FINAL APROV", "RESULTADO FINAL APROV", F::SimNao},
    {"OBSERVACOES", "OBSERVACOES", F::Texto},
    {"NUMERO DO CLIENTE", "NUMERO DO CLIENTE", F::Texto},
    {"NUMERO LACRE", "NUMERO LACRE", F::Texto},
    {"PROXIMA INSPECAO", "PROXIMA INSPECAO", F::Texto},
    {"PROXIMO MANUTENCAO", "PROXIMO MANUTENCAO", F::Texto},
    {"SERVICO", "SERVICO", F::Texto},
    CHAVE("empresa"),
    CHAVE("cidade"),
    CHAVE("regiao"),
};

// PATRIMONIO is the one entry whose two names differ; it goes with NUMERO FABRICANTE. NUMERO NO
// CLIENTE and NUMERO DO CLIENTE are two separate columns, one letter apart. Most measures are
// text, and only TARA and PERDA MASSA are declared as numbers; QUANTIDADE is text too, though it
// is a number in the PECAS list. DATA SAIDA and DATA ENTREGA are the only dates, the MES/ANO
// columns being text. Stages such as PINTURA, DECAPAGEM and V EXTERNA are yes/no here, while the
// ANDAMENTO list has text under the same names.
const ColunaPortal kNovaHidro[] = {
    {"ORDEM RETIRADA", "ORDEM RETIRADA", F::Texto},
    {"CODIGO EXTINTOR", "CODIGO EXTINTOR", F::Texto},
    {"NUMERO NO CLIENTE", "NUMERO NO CLIENTE", F::Texto},
    {"PATRIMONIO", "NUMERO FABRICANTE", F::Texto},
    {"LOCALIZACAO", "LOCALIZACAO", F::Texto},
    {"MES/ANO FABRICACAO", "MES/ANO FABRICACAO", F::Texto},
    {"MES/ANO ULTIMO TESTE", "MES/ANO ULTIMO TESTE", F::Texto},
    {"MARCA/FABRICANTE", "MARCA/FABRICANTE", F::Texto},
    {"TIPO", "TIPO", F::Texto},
    {"CAPACIDADE NORMAL", "CAPACIDADE NORMAL", F::Texto},
    {"UNIDADE", "UNIDADE", F::Texto},
    {"PRESSAO TRABALHO", "PRESSAO TRABALHO", F::Texto},
    {"PESO CILINDRO VAZIO", "PESO CILINDRO VAZIO", F::Texto},
    {"PESO CILINDRO CHEIO", "PESO CILINDRO CHEIO", F::Texto},
    {"VOLUME", "VOLUME", F::Texto},
    {"CAPACIDADE CARGA", "CAPACIDADE CARGA", F::Texto},
    {"PRESSAO TESTE", "PRESSAO TESTE", F::Texto},
    {"TESTADO A PRESS DE", "TESTADO A PRESS DE", F::Texto},
    {"VOLUMETRICA INSTANTANEA", "VOLUMETRICA INSTANTANEA", F::Texto},
    {"VOLUMETRICA PERMANENTE", "VOLUMETRICA PERMANENTE", F::Texto},
    {"PERC DE DEFORMACAO", "PERC DE DEFORMACAO", F::PontoTexto},
    {"NUMERO DO SELO", "NUMERO DO SELO", F::Texto},
    {"PROXIMA INSP/REC", "PROXIMA INSP/REC", F::Texto},
    {"PROXIMO TESTE", "PROXIMO TESTE", F::Texto},
    {"V EXTERNA", "V EXTERNA", F::SimNao},
    {"OBSERVACAO", "OBSERVACAO", F::Texto},
    {"V INTERNA", "V INTERNA", F::SimNao},
    {"INSPECAO ROSCAS", "INSPECAO ROSCAS", F::SimNao},
    {"FOSFATIZACAO", "FOSFATIZACAO", F::SimNao},
    {"PINTURA INTERNA", "PINTURA INTERNA", F::SimNao},
    {"SECAGEM INTERNA", "SECAGEM INTERNA", F::SimNao},
    {"INSPECAO ESTANQUEIDADE", "INSPECAO ESTANQUEIDADE", F::SimNao},
    {"INSPECAO FINAL", "INSPECAO FINAL", F::SimNao},
    {"INSPEÇAO", "INSPEÇAO", F::SimNao},
    {"RECARGA", "RECARGA", F::SimNao},
    {"TESTE", "TESTE", F::SimNao},
    {"PINTURA", "PINTURA", F::SimNao},
    {"DECAPAGEM", "DECAPAGEM", F::SimNao},
    {"APROVADO", "APROVADO", F::SimNao},
    {"NUMERO DO CLIENTE", "NUMERO DO CLIENTE", F::Texto},
    {"TRANSFERIDO", "TRANSFERIDO", F::SimNao},
    {"JA EXISTE", "JA EXISTE", F::SimNao},
    {"TROCA DE AGENTE", "TROCA DE AGENTE", F::SimNao},
    {"ULTIMA VISTORIADORA", "ULTIMA VISTORIADORA", F::Texto},
    {"ULTIMA RECARGA", "ULTIMA RECARGA", F::Texto},
    {"OBS PRODUCAO", "OBS PRODUCAO", F::Texto},
    {"EXP ELASTICA", "EXP ELASTICA", F::Texto},
    {"NORMA", "NORMA", F::Texto},
    {"MEDIDAS", "MEDIDAS", F::Texto},
    {"FAIXA DE OPERACAO", "FAIXA DE OPERACAO", F::Texto},
    {"DATA SAIDA", "DATA SAIDA", F::Data},
    {"DEC INTERNA", "DEC INTERNA", F::SimNao},
    {"DEC EXTERNA", "DEC EXTERNA", F::SimNao},
    {"INSPECAO 0", "INSPECAO 0", F::SimNao},
    {"CALIBRAGEM ROSCAS", "CALIBRAGEM ROSCAS", F::SimNao},
    {"NUMERO ORDEM", "NUMERO ORDEM", F::Texto},
    {"QUANTIDADE", "QUANTIDADE", F::Texto},
    {"NUMERO PINTURA", "NUMERO PINTURA", F::Texto},
    {"ENSAIO COMPONENTES", "ENSAIO COMPONENTES", F::SimNao},
    {"INSPECAO GERAL", "INSPECAO GERAL", F::SimNao},
    {"PECAS", "PECAS", F::Texto},
    {"CODIGO REPROVACAO", "CODIGO REPROVACAO", F::Texto},
    {"PRESSURIZACAO", "PRESSURIZACAO", F::SimNao},
    {"PADRAO", "PADRAO", F::SimNao},
    {"REVISAO", "REVISAO", F::SimNao},
    {"CAP EXTINTORA", "CAP EXTINTORA", F::Texto},
    {"NUMERO LACRE", "NUMERO LACRE", F::Texto},
    {"CODIGO PROJETO", "CODIGO PROJETO", F::Texto},
    {"TARA", "TARA", F::PontoNumero},
    {"PERDA MASSA", "PERDA MASSA", F::PontoNumero},
    {"DATA ENTREGA", "DATA ENTREGA", F::Data},
    {"PRODUCAO", "PRODUCAO", F::SimNao},
    {"VALIDA CARGA", "VALIDA CARGA", F::Texto},
    {"LOTE MP", "LOTE MP", F::Texto},
    {"LOTE MP1", "LOTE MP1", F::Texto},
    {"Verif Conj segurança", "Verif Conj segurança", F::SimNao},
    {"Ensaio Pneum Manometro", "Ensaio Pneum Manometro", F::SimNao},
    {"Ensaio Pneum Valvula", "Ensaio Pneum Valvula", F::SimNao},
    {"Subst Conj segurança", "Subst Conj segurança", F::SimNao},
    {"Ensaio Hidrost Valvula", "Ensaio Hidrost Valvula", F::SimNao},
    {"Ensaio Hidrost Mangueira", "Ensaio Hidrost Mangueira", F::SimNao},
    CHAVE("empresa"),
    CHAVE("regiao"),
    CHAVE("cidade"),
};
#undef CHAVE

// Gives the column type alone; the width is added by declara. The switch has no default, so a
// compiler that warns about unhandled enumerators will point here when a Forma is added, and until
// it gets a case the new one is declared as Memo.
ColumnType tipode(Forma f) {
  switch (f) {
    // Covers columns whose names don't sound like dates, such as LIBERADO PNT in the ANDAMENTO
    // list.
    case F::Data:
      return ColumnType::DateTime;
    // A number in the database as well, unlike PontoTexto below, which stays text there.
    case F::PontoNumero:
      return ColumnType::Double;
    // The same type as empresa, regiao and cidade have in MATERIAIS and TRANSFERENCIA DE LOCAL, so
    // the keys compare alike across the portal's tables.
    case F::Chave:
      return ColumnType::Int32;
    // Stored as text and not as a bit or a number. It is the one Forma to which declara gives a
    // width, 5.
    case F::SimNao:
      return ColumnType::Text;
    // Both leave the switch for the Memo below. PERC DE DEFORMACAO is the only PontoTexto in these
    // lists: its value belongs to a text column even though it reads as a number.
    case F::Texto:
    case F::PontoTexto:
      break;
  }
  // Memo has no width to declare, which is why declara passes 0 for these columns.
  return ColumnType::Memo;
}

// `ordem` is the column that holds the order's number.
void declara(db::Schema& s, const char* nome, const char* ordem, std::span<const ColunaPortal> colunas) {
  // Adds the list's columns in order, then an id the database numbers itself, then the index. For
  // example, RETIRADO (SimNao) becomes Text of width 5, and VALOR DA PEÇA (PontoNumero) becomes
  // Double with width 0. `ordem` must name a column of `colunas`, as must the three keys. It is
  // read as Latin-1 while the table and column names are read as UTF-8, so it has to be plain
  // ASCII, as the names passed below are. No key is declared, since an order can have several
  // rows, as with its parts.
  db::TableBuilder t = s.table(QString::fromLatin1(registers::CatalogoPortal), QString::fromUtf8(nome));
  for (const ColunaPortal& c : colunas) t.col(QString::fromUtf8(c.portal), tipode(c.forma), c.forma == F::SimNao ? 5 : 0);
  t.col(QStringLiteral("id"), ColumnType::Identity);
  // A transfer finds and replaces an order's rows for one company, region and city.
  t.index({QString::fromLatin1(ordem), QStringLiteral("empresa"), QStringLiteral("regiao"), QStringLiteral("cidade")});
  // The portal's empresa is its account's number, no issuing company.
  t.repeats(QStringLiteral("the portal's copy of an order's rows, which each transfer replaces whole"))
      .neverFinal(QStringLiteral("the portal's copy, which each transfer replaces"))
      .shared(QStringLiteral("the portal's rows, each of a portal account (empresa), none of an issuing company"))
      .namedByNothing(QStringLiteral("rows of the portal, which the transfer writes whole: nothing of the program holds their key"));
}

}  // namespace

// Like the five functions after it, returns a view of the constant array and copies nothing. The
// array lives as long as the program, so the span may be kept, and its entries can't be changed
// through it.
std::span<const ColunaPortal> colunasordem() { return kOrdem; }
// From Triagem to data expedicao the list runs in pairs, a text column followed by its date, so a
// new stage needs two entries. The names become the declared columns letter by letter, "data
// baxia" and "DATA FINALIZACÃO" included; respelling one declares another column. The latter is
// written without the tilde in the ORDEM list, so the two can't share one literal.
std::span<const ColunaPortal> colunasandamento() { return kAndamento; }
// A caller that needs both names of a column has to read both from the entry, as they differ for
// several columns here.
std::span<const ColunaPortal> colunaspecas() { return kPecas; }
// The slots come flattened, one entry per column, with no mark of which entries belong together;
// only the digit at the end of the name tells the slot.
std::span<const ColunaPortal> colunaspecasmangueira() { return kPecasMangueira; }
// Has OSNUMERO in common with the list of hose parts, the column both tables are indexed by.
std::span<const ColunaPortal> colunastestemangueira() { return kTesteMangueira; }
// The longest of the six lists, and the one with the PontoTexto column, so code that goes through
// it has to handle each Forma.
std::span<const ColunaPortal> colunasnovahidro() { return kNovaHidro; }

// The first six tables go through declara because the transfer writes them from the lists above.
// The rest are declared by hand: they need widths, small integers and keys that a Forma can't
// express. The empresa that marks rows throughout is numbered by "cadastro empresas clientes",
// where it is the Identity column; an account numbered 7 there is the owner of the ORDEM rows with
// empresa 7.
void declaraportal(db::Schema& s) {
  const QString portal = QString::fromLatin1(registers::CatalogoPortal);
  // The third argument names the column that leads the index, so that an order's rows can be found
  // by its number first and then by company, region and city. It differs from table to table and
  // has to match the list given beside it.
  declara(s, "ORDEM", "NUMERO RETIRADA", kOrdem);
  declara(s, "ANDAMENTO", "NUMERO RETIRADA", kAndamento);
  // The order's number is called CODIGO RETIRADA here, not NUMERO RETIRADA as in the two tables
  // above.
  declara(s, "PECAS", "CODIGO RETIRADA", kPecas);
  // Both hose tables know the order as OSNUMERO: this one has the parts used, in eight slots a
  // row, and the next one the test's results.
  declara(s, "PECAS TESTE DE MANGUEIRA", "OSNUMERO", kPecasMangueira);
  declara(s, "TESTE DE MANGUEIRA", "OSNUMERO", kTesteMangueira);
  // ORDEM RETIRADA is the order's number; the list's NUMERO ORDEM is another column and would
  // index the wrong value.
  declara(s, "NOVA HIDRO", "ORDEM RETIRADA", kNovaHidro);

  // The portal's register of each client's equipment, per company, region
  // and city: an item is its PATRIMONIO and TIPO there.
  s.table(portal, QStringLiteral("MATERIAIS"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("predio"), ColumnType::Text, 100)
      .col(QStringLiteral("PATRIMONIO"), ColumnType::Text, 50)
      .col(QStringLiteral("condenado"), ColumnType::Text, 1)
      .col(QStringLiteral("cilindro"), ColumnType::Int16)
      .col(QStringLiteral("NUMERO DE SERIE"), ColumnType::Text, 50)
      .col(QStringLiteral("DOCUMENTO"), ColumnType::Text, 20)
      .col(QStringLiteral("DATA FABRICACAO"), ColumnType::Text, 20)
      .col(QStringLiteral("ULTIMO TESTE"), ColumnType::Text, 20)
      .col(QStringLiteral("FABRICANTE"), ColumnType::Text, 100)
      .col(QStringLiteral("TIPO"), ColumnType::Text, 30)
      .col(QStringLiteral("CAPACIDADE"), ColumnType::Double)
      .col(QStringLiteral("MEDIDAS"), ColumnType::Text, 50)
      .col(QStringLiteral("SELO"), ColumnType::Text, 50)
      .col(QStringLiteral("PROXIMA RECARGA"), ColumnType::Text, 20)
      .col(QStringLiteral("PROXIMO TESTE"), ColumnType::Text, 20)
      .col(QStringLiteral("OBSERVACOES"), ColumnType::Memo)
      .col(QStringLiteral("LOCALIZACAO"), ColumnType::Text, 100)
      .col(QStringLiteral("UNIDADE MEDIDA"), ColumnType::Text, 10)
      .col(QStringLiteral("DATA CADASTRO"), ColumnType::DateTime)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 200)
      .col(QStringLiteral("empresa"), ColumnType::Int32)
      .col(QStringLiteral("cidade"), ColumnType::Int32)
      .col(QStringLiteral("regiao"), ColumnType::Int32)
      .col(QStringLiteral("DATA ATUALIZACAO"), ColumnType::DateTime)
      .col(QStringLiteral("PERIODO INSPECAO"), ColumnType::Int16)
      .col(QStringLiteral("ULTIMA INSPECAO"), ColumnType::Text, 20)
      .col(QStringLiteral("PROXIMA INSPECAO"), ColumnType::Text, 20)
      .col(QStringLiteral("ULTIMA RECARGA"), ColumnType::Text, 20)
      .col(QStringLiteral("ultima manutencao"), ColumnType::DateTime)
      .col(QStringLiteral("EPI"), ColumnType::Int16)
      .col(QStringLiteral("Capacidade Extintora"), ColumnType::Text, 50)
      .col(QStringLiteral("NORMA"), ColumnType::Text, 50)
      .col(QStringLiteral("RETIRA"), ColumnType::Int16)
      .col(QStringLiteral("no local"), ColumnType::Text, 5)
      .key({QStringLiteral("id")})
      .index({QStringLiteral("PATRIMONIO"), QStringLiteral("empresa"), QStringLiteral("cidade"), QStringLiteral("regiao")})
      .repeats(QStringLiteral("the portal's own register, whose keys the portal keeps"))
      .neverFinal(QStringLiteral("the portal's own register, which its users edit"))
      .shared(QStringLiteral("the portal's rows, each of a portal account (empresa), none of an issuing company"))
      .namedByNothing(QStringLiteral("rows of the portal, which the transfer writes whole: nothing of the program holds their key"));

  // One row per change of an item's place.
  s.table(portal, QStringLiteral("TRANSFERENCIA DE LOCAL"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("PATRIMONIO"), ColumnType::Text, 50)
      .col(QStringLiteral("LOCALIZACAO ANTERIOR"), ColumnType::Text, 100)
      .col(QStringLiteral("DATA DA TRANSFERENCIA"), ColumnType::DateTime)
      .col(QStringLiteral("empresa"), ColumnType::Int32)
      .col(QStringLiteral("cidade"), ColumnType::Int32)
      .col(QStringLiteral("regiao"), ColumnType::Int32)
      .col(QStringLiteral("INSPECIONADORA"), ColumnType::Text, 50)
      .col(QStringLiteral("NINSPECIONADORA"), ColumnType::Text, 50)
      .key({QStringLiteral("id")})
      .repeats(QStringLiteral("a history: one row per change of an item's place"))
      .neverFinal(QStringLiteral("the portal's own history, kept by the portal"))
      .shared(QStringLiteral("the portal's rows, each of a portal account (empresa), none of an issuing company"))
      .namedByNothing(QStringLiteral("rows of the portal, which the transfer writes whole: nothing of the program holds their key"));

  // The companies with an account, their administrators and regions.
  s.table(portal, QStringLiteral("cadastro empresas clientes"))
      .col(QStringLiteral("empresa"), ColumnType::Identity)
      .col(QStringLiteral("razao social"), ColumnType::Text, 50)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .col(QStringLiteral("cpf"), ColumnType::Text, 20)
      .col(QStringLiteral("responsavel"), ColumnType::Text, 50)
      .col(QStringLiteral("senha"), ColumnType::Text, 50)
      .col(QStringLiteral("email"), ColumnType::Text, 250)
      .key({QStringLiteral("empresa")})
      .repeats(QStringLiteral("the portal's own accounts, whose keys the portal keeps"))
      .neverFinal(QStringLiteral("the portal's own accounts, which it edits"))
      .shared(QStringLiteral("the portal's accounts, each a client's, none an issuing company"))
      .namedByNothing(QStringLiteral("rows of the portal, which the transfer writes whole: nothing of the program holds their key"));
  // The builder is kept in a variable, unlike in the tables above, because a loop has to add
  // columns between the fixed ones and the closing notes, which one chain of calls can't do.
  db::TableBuilder administradores = s.table(portal, QStringLiteral("administradores clientes"));
  administradores.col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("senha"), ColumnType::Text, 50)
      .col(QStringLiteral("empresa"), ColumnType::Int32)
      .col(QStringLiteral("regiao"), ColumnType::Int32);
  // One small integer column for each right that direitosportal lists, in its order. A right added
  // to that list becomes a column here without any change to this code, and one renamed there
  // renames its column. The names are read as Latin-1, so they should be plain ASCII.
  for (const registers::DireitoPortal& d : registers::direitosportal())
    administradores.col(QString::fromLatin1(d.coluna), ColumnType::Int16);
  // Continues on the same table once the rights are in. Neither a key nor an id is declared, so
  // nothing in this schema keeps two rows with the same usuario apart.
  administradores.repeats(QStringLiteral("the portal's own logins, whose keys the portal keeps"))
      .neverFinal(QStringLiteral("the portal's own logins, which it edits"))
      .shared(QStringLiteral("the portal's accounts, each a client's, none an issuing company"))
      .namedByNothing(QStringLiteral("rows of the portal, which the transfer writes whole: nothing of the program holds their key"));
  // Gives a description to the numbers that the other tables hold in regiao. A region's number is
  // read together with empresa, as the index of the order tables does, and not alone. As with the
  // logins, no key is declared.
  s.table(portal, QStringLiteral("regioes"))
      .col(QStringLiteral("empresa"), ColumnType::Int32)
      .col(QStringLiteral("regiao"), ColumnType::Int32)
      .col(QStringLiteral("descricao"), ColumnType::Text, 100)
      .repeats(QStringLiteral("the portal's own regions, whose keys the portal keeps"))
      .neverFinal(QStringLiteral("the portal's own regions, which it edits"))
      .shared(QStringLiteral("the portal's accounts, each a client's, none an issuing company"))
      .namedByNothing(QStringLiteral("rows of the portal, which the transfer writes whole: nothing of the program holds their key"));
}

}  // namespace remote
